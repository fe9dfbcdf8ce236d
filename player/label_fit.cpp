#include "player/label_fit.h"

#include <algorithm>

namespace player {

namespace ui = platform::ui;

float caption_width(ui::PictureBox& container, const ui::Label& l) {
  const ui::Font kept = container.font();
  container.set_font(l.font());
  const float w = container.TextWidth(l.Caption());
  container.set_font(kept);
  return w;
}

void fit_label_to_caption(ui::PictureBox& container, ui::Label& l, float left_limit) {
  if (l.Caption().empty() || l.WordWrap()) return;
  const float px = float(container.units_per_pixel_x());
  const float need = caption_width(container, l) + 4 * px;
  if (need <= l.Width()) return;
  const float end = container.ScaleWidth() - 2 * px;
  float x = l.Left();
  if (x + need > end) x = std::max(std::min(left_limit, x), end - need);
  l.Move(x, l.Top(), std::max(l.Width(), end - x));
}

}  // namespace player
