// Draws the Texture Viewer on a real X display over a generated skin:
// a picture of its own for each of the 24 thumbnails that pick, picked
// through the viewer, the bars grabbed, the skin saved and loaded again,
// so the menu thumbnail shows too. One PNG in CORVANE_SCREENSHOT_DIR
// (else the temporary folder).
#include <QApplication>
#include <QPainter>
#include <cstdio>

#include "files/skin_files.h"
#include "tests/editor_fixture.h"
#include "tests/screenshot_run.h"

using namespace restyler;
namespace ui = platform::ui;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const fs::path out = testing::screenshot_folder();

  testing::EditorFixture fx;
  fx.write_settings({"Demo"}, "Demo");
  fs::create_directories(fx.skin_dir("Demo") / "images");
  auto& app = fx.start(ui::vbOK);
  app.form1.Move(0, 0);
  app.form4.Hide();
  app.form6.Hide();
  app.form2.Hide();

  std::vector<ui::Image*> thumbs;
  for (const auto& p : app.form5.picks()) thumbs.push_back(p.thumbnail);
  int k = 0;
  for (ui::Image* thumb : thumbs) {
    // A picture of its own: a colour and its number.
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(QColor::fromHsv((k * 360 / 24) % 360, 160, 220));
    QPainter g(&img);
    g.setPen(Qt::black);
    QFont font;
    font.setPixelSize(260);
    g.setFont(font);
    g.drawText(img.rect(), Qt::AlignCenter, QString::number(k + 1));
    g.end();
    const fs::path file = fx.dir.path() / "Art" / "images" / ("pic" + std::to_string(k) + ".bmp");
    fs::create_directories(file.parent_path());
    img.save(QString::fromStdString(file.string()), "BMP");
    fx.responder->answer_text(file.string());
    thumb->Click();
    ++k;
  }
  app.form5.Command1.Click();
  save_skin(app);
  load_skin(app, ReadingSequence::choice);
  app.form5.Show();
  app.form5.Move(0, 0);

  return testing::save_screen_shot(out, "texture_viewer") ? 0 : 1;
}
