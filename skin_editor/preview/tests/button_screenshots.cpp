// A preview button selected, given a picture and dragged on a real X
// display, the way an operator does it with the mouse; pictures of the
// screen before, with the selection, and after, in CORVANE_SCREENSHOT_DIR
// (else the temporary folder). Ends with 1 when a step did not take.
#include <QApplication>
#include <QPainter>
#include <QTest>
#include <cstdio>

#include "tests/editor_fixture.h"
#include "tests/screenshot_run.h"

using namespace restyler;
namespace ui = platform::ui;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const fs::path out = testing::screenshot_folder();

  testing::EditorFixture fx;
  fx.write_settings({"Night"}, "Night");
  fs::create_directories(fx.skin_dir("Night"));
  // A play sign, as an operator would draw one, outside the skin.
  // Its corner colour is the button's see-through colour.
  QImage sign(48, 36, QImage::Format_RGB32);
  sign.fill(qRgb(255, 255, 255));
  {
    QPainter p(&sign);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 120, 40));
    p.drawEllipse(QRect(7, 1, 34, 34));
    p.setBrush(QColor(250, 250, 250));
    p.drawPolygon(QPolygon({QPoint(19, 9), QPoint(19, 27), QPoint(33, 18)}));
  }
  const fs::path chosen = fx.dir.path() / "pictures" / "images" / "play.bmp";
  fs::create_directories(chosen.parent_path());
  sign.save(QString::fromStdString(chosen.string()), "BMP");

  auto& app = fx.start(ui::vbOK);
  fx.responder->clear();
  app.form1.Move(0, 0);
  app.form2.Hide();
  app.form4.Hide();
  app.form5.Hide();
  app.form6.Move(12150, 0);
  hide_all_screens(app);
  auto& f = app.form1;
  f.Picture1[search_screen].set_Visible(true);
  f.Picture1[search_screen].ZOrder(ui::vbBringToFront);

  auto shoot = [&](const std::string& name) { testing::save_screen_shot(out, name); };
  testing::ShotChecks check;

  auto& b = f.nxButtons_H7[1];
  b.Move(b.Left(), b.Top(), 120, 60);
  shoot("button_before");

  QWidget* w = b.widget();
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(20, 20));
  check(app.st.SelectedElementKind == 10 && app.st.SelectedElementIndex == 1, "selection");
  check(app.form6.Text1.Text() == b.Caption(), "caption field");
  shoot("button_selected");

  fx.responder->answer_text(chosen.string());
  QTest::mouseClick(w, Qt::RightButton, {}, QPoint(20, 20));
  check(app.st.names.image_names_H7[1] == "\\images\\play.bmp", "picture name");
  check(fs::exists(fx.skin_dir("Night") / "images" / "play.bmp"), "picture copied into the skin");

  const float left = b.Left(), top = b.Top();
  QPoint global = w->mapToGlobal(QPoint(20, 20));
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(20, 20));
  for (int k = 0; k < 20; ++k) {
    global += QPoint(-7, -15);
    QTest::mouseMove(w, w->mapFromGlobal(global));
  }
  QTest::mouseRelease(w, Qt::LeftButton, {}, w->mapFromGlobal(global));
  check(b.Left() == left - 140 && b.Top() == top - 300, "drag");
  shoot("button_after");
  return check.exit_code();
}
