#include "shell/colour_chooser.h"

#include <QColorDialog>

#include "platform/ui/ui.h"

namespace restyler {

namespace {
constexpr int kSystemColours = 31;  // the platform's system colour indexes 0 to 30

int32_t bgr_of(const QColor& c) { return platform::ui::RGB(c.red(), c.green(), c.blue()); }
QColor qcolor_of_bgr(int32_t c) { return QColor(c & 255, (c >> 8) & 255, (c >> 16) & 255); }
}  // namespace

int32_t translate_ole_colour(int32_t colour) {
  const auto bits = uint32_t(colour);
  if ((bits & 0xFF000000u) == 0) return colour;
  if ((bits & 0xFF000000u) == 0x80000000u && (bits & 0x00FFFFFFu) < kSystemColours)
    return bgr_of(platform::ui::qcolor_of(colour));
  return -1;
}

int32_t ColorChooser::choose_colour(int32_t initial, int32_t flags) {
  const int32_t start = translate_ole_colour(initial);
  // The Qt dialog keeps its custom colours for the process; hand it ours
  // and take back what the operator defined.
  for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, qcolor_of_bgr(custom_colours[i]));
  auto chosen = platform::ui::choose_colour(start < 0 ? 0 : start, flags);
  for (int i = 0; i < 16; ++i) custom_colours[i] = bgr_of(QColorDialog::customColor(i));
  return chosen ? *chosen : initial;
}

}  // namespace restyler
