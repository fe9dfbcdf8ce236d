#include "player/label_fit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVariant>
#include <QWidget>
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

namespace {

constexpr const char* kSkinFontSize = "corvane_skin_font_size";

bool label_fits(const ui::Label& l) {
  auto* q = qobject_cast<QLabel*>(l.widget());
  if (!q) return true;
  const QFontMetrics fm(q->font());
  // One pixel of rounding, as a label's box is scaled from the skin's units.
  return fm.horizontalAdvance(q->text()) <= q->width() + 1;
}

}  // namespace

void keep_label_font(ui::Label& l) { l.widget()->setProperty(kSkinFontSize, double(l.FontSize())); }

void fit_label_font(ui::Label& l) {
  const QVariant kept = l.widget()->property(kSkinFontSize);
  if (kept.isValid() && l.FontSize() != float(kept.toDouble())) l.set_FontSize(float(kept.toDouble()));
  if (l.Caption().empty() || l.WordWrap()) return;
  while (!label_fits(l) && l.FontSize() > 7) l.set_FontSize(std::max(7.0f, l.FontSize() - 1));
}

namespace {

bool caption_fits(controls::nxButtons_H& b) {
  const QString text = QString::fromStdString(b.Caption()).replace("||", "\n");
  // The room the button leaves a caption of any length: its face less the
  // margins. Asked of the widget, not of the button's caption layout, which
  // would draw a button whose drawing start-up is holding back.
  const int w = b.widget()->width() - 8, h = b.widget()->height() - 9;
  if (w <= 0 || h <= 0) return true;  // nothing to fit into
  const QRect need = QFontMetrics(b.widget()->font())
                         .boundingRect(QRect(0, 0, w, 100000), Qt::TextWordWrap | Qt::TextShowMnemonic, text);
  return need.width() <= w && need.height() <= h;
}

}  // namespace

void fit_caption_to_button(controls::nxButtons_H& b) {
  if (b.Caption().empty()) return;
  while (!caption_fits(b) && b.FontSize() > 7) b.set_FontSize(std::max(7.0f, b.FontSize() - 1));
  if (!caption_fits(b) && b.FontBold()) b.set_FontBold(false);
  if (!caption_fits(b) && b.FontSize() > 6) b.set_FontSize(6);
}

}  // namespace player
