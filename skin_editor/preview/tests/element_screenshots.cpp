// Preview elements selected and dragged on a real X display, the way an
// operator does it with the mouse: a label on the queue screen, a cover on
// the album view (with the see-through slider panel) and a whole screen
// panel, the search screen. Pictures before, with the selection and after,
// in CORVANE_SCREENSHOT_DIR (else the temporary folder). Ends with 1 when
// a step did not take.
#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>
#include <cstdio>

#include "preview/tests/element_support.h"
#include "tests/editor_fixture.h"
#include "tests/screenshot_run.h"

using namespace restyler;
namespace ui = platform::ui;
namespace fs = std::filesystem;

namespace {

QImage backdrop(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, w, h);
  g.setColorAt(0, QColor(20, 40, 90));
  g.setColorAt(1, QColor(150, 60, 30));
  p.fillRect(img.rect(), g);
  p.setPen(QColor(255, 255, 255, 60));
  for (int x = 0; x < w; x += 24) p.drawLine(x, 0, x, h);
  for (int y = 0; y < h; y += 24) p.drawLine(0, y, w, y);
  return img;
}

QImage cover(int size) {
  QImage img(size, size, QImage::Format_RGB32);
  img.fill(QColor(230, 200, 40));
  QPainter p(&img);
  p.setBrush(QColor(30, 30, 30));
  p.drawEllipse(QRect(size / 8, size / 8, size * 3 / 4, size * 3 / 4));
  p.setBrush(QColor(230, 200, 40));
  p.drawEllipse(QRect(size * 7 / 16, size * 7 / 16, size / 8, size / 8));
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const fs::path out = testing::screenshot_folder();

  testing::EditorFixture fx;
  fx.write_settings({"Night"}, "Night");
  fs::create_directories(fx.skin_dir("Night"));
  auto& app = fx.start(ui::vbOK);
  fx.responder->clear();
  auto& f = app.form1;
  f.Move(0, 0);
  app.form2.Hide();
  app.form4.Hide();
  app.form5.Hide();
  app.form6.Move(12150, 0);

  auto shoot = [&](const std::string& name) { testing::save_screen_shot(out, name); };
  testing::ShotChecks check;
  // Presses at a place on the element, moves in hand-sized steps, releases.
  auto drag = [](ui::Control& c, QPoint at, int dx, int dy) {
    testing::Pointer p;
    p.press(c, at);
    p.move_by(dx, dy);
    p.release();
  };

  // ---- a label on the queue screen ----
  f.show_section(queue_screen);
  auto& label = f.Label23[0];
  label.set_BackColor(ui::RGB(255, 255, 200));
  shoot("label_before");
  QTest::mouseClick(label.widget(), Qt::LeftButton, {}, QPoint(10, 8));
  check(app.st.SelectedElementKind == 70 && app.st.SelectedElementIndex == 0, "label selected");
  check(app.form6.Text3[1].Text() == "353", "label width shown");
  shoot("label_selected");
  const float label_left = label.Left(), label_top = label.Top();
  drag(label, {10, 8}, -150, 360);
  check(label.Left() == label_left - 150 && label.Top() == label_top + 360, "label dragged");
  shoot("label_after");

  // ---- a cover on the album view, and the slider panel seen through ----
  f.show_section(album_view);
  auto& album = f.Picture1[album_view];
  album.set_Picture(backdrop(int(album.ScaleWidth()), int(album.ScaleHeight())));
  app.form4.Combo2.user_select(2);  // the horizontal slider
  for (int i = 0; i < kDesignedSlots; ++i) {
    f.Image2[i].set_Picture(cover(100));
    f.Image2[i].set_Visible(i < 4);
    f.Image1[i].set_Visible(false);
    f.Label9[i].set_Visible(false);
    f.Label10[i].set_Visible(false);
  }
  auto& slot = f.Image2[2];
  slot.ZOrder(ui::vbBringToFront);
  shoot("cover_before");
  QTest::mouseClick(slot.widget(), Qt::LeftButton, {}, QPoint(30, 30));
  check(app.st.SelectedElementKind == 111 && app.st.SelectedElementIndex == 2, "cover selected");
  shoot("cover_selected");
  const float slot_left = slot.Left(), slot_top = slot.Top();
  drag(slot, {30, 30}, 300, 140);
  check(slot.Left() == slot_left + 300 && slot.Top() == slot_top + 140, "cover dragged");
  check(f.Caption().rfind("Corvane Skin Creator BETA  X:", 0) == 0, "title shows the place");
  auto& slider = f.Picture13[1];
  testing::Pointer hand;
  const float slider_left = slider.Left();
  hand.press(slider, {30, 200});
  hand.move_by(-250, 40);
  check(slider.Left() == slider_left - 250, "slider panel dragged");
  shoot("cover_after_slider_held");  // borderless, the backdrop under it
  hand.release();
  check(slider.BorderStyle() == ui::vbBorderFixedSingle, "slider bordered again");
  shoot("cover_after");

  // ---- a screen panel: the search screen ----
  f.show_section(search_screen);
  auto& panel = f.Picture1[search_screen];
  shoot("panel_before");
  QTest::mouseClick(panel.widget(), Qt::LeftButton, {}, QPoint(600, 20));
  check(app.st.SelectedElementKind == 101 && app.st.SelectedElementIndex == 3, "panel selected");
  check(app.form6.Text3[0].Text() == "521" && app.form6.Text3[1].Text() == "649", "panel size shown");
  shoot("panel_selected");
  const float panel_left = panel.Left();
  drag(panel, {600, 20}, -150, 200);
  check(panel.Left() == panel_left - 150, "panel dragged left");
  check(f.Picture2[6].Left() == panel.Left() && f.Picture2[6].Top() == panel.Top(), "hidden bar follows");
  shoot("panel_after");
  return check.exit_code();
}
