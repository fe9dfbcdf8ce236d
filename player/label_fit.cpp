#include "player/label_fit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <algorithm>

#include "player/form1.h"

namespace player {

namespace ui = platform::ui;

double reading_floor_points(int screen_width, int screen_height) {
  if (screen_width <= 0 || screen_height <= 0) screen_width = 1024, screen_height = 768;
  return 9.0 * std::min(screen_width / 800.0, screen_height / 600.0);
}

void fit_to_box(ui::Label& l, std::function<double()> floor_points) {
  l.set_fit([floor_points = std::move(floor_points)](QLabel& q, const QString& shown) {
    // The whole box, the room kept above the last text included.
    const QMargins kept = q.contentsMargins();
    const QSize box = q.contentsRect().size() + QSize(0, kept.top());
    const FittedText t = fit_text(shown, q.font(), box, floor_points());
    if (t.points != q.font().pointSizeF()) q.setFont(ui::font_at_points(q.font(), t.points));
    // The lines start below the box's top by what the tallest letters need.
    q.setContentsMargins(kept.left(), ui::accent_room(QFontMetrics(q.font())), kept.right(),
                         kept.bottom());
    q.setText(t.text);
  });
}

void fit_names_to_boxes(Form1& f) {
  auto floor = [&st = f.st] { return reading_floor_points(st.skin_width, st.skin_height); };
  auto fit = [&](ui::Label& l) { fit_to_box(l, floor); };
  // Whole arrays: every member shows a name or a line filled for one.
  for (auto* rows : {&f.Label1, &f.Label2, &f.Label4, &f.Label63, &f.Label58, &f.Label28, &f.Label21, &f.Label26,
                     &f.Label44, &f.Label46, &f.Label47, &f.Label20, &f.Label33, &f.Label34, &f.Label37, &f.Label3,
                     &f.Label35, &f.Label40, &f.Label41, &f.Label42, &f.Label9, &f.Label30})
    for (int i : rows->indexes()) fit((*rows)[i]);
  // Members of arrays that also hold the screen's own captions.
  for (ui::Label* l : {&f.Label16[2], &f.Label16[3], &f.Label24[0], &f.Label24[1], &f.Label39[0], &f.Label39[1],
                       &f.Label45[2]})
    fit(*l);
  fit(f.Label31);
}

float caption_width(ui::PictureBox& container, const ui::Label& l) { return caption_width(container, l, l.Caption()); }

float caption_width(ui::PictureBox& container, const ui::Label& l, const std::string& text) {
  const ui::Font kept = container.font();
  container.set_font(l.font());
  const float w = container.TextWidth(text);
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
