// Draws the editor on a real X display: a demo program folder with one
// skin, start-up answered OK, then each screen panel in turn with the File
// Controls window beside the preview. One PNG a panel in
// CORVANE_SCREENSHOT_DIR (else the temporary folder).
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "files/skin_files.h"
#include "tests/editor_fixture.h"

using namespace restyler;
namespace ui = platform::ui;

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const char* env = std::getenv("CORVANE_SCREENSHOT_DIR");
  const std::filesystem::path out = env ? env : std::filesystem::temp_directory_path();
  std::filesystem::create_directories(out);

  testing::EditorFixture fx;
  fx.write_settings({"default", "Night"}, "default");
  // Twelve slots in three rows of four, as a skin would place them.
  std::string cov = " 0 \r\n 11 \r\n";
  const char* groups[] = {"Album Covers", "Album Frames", "Album Title", "Artist Title"};
  for (int g = 0; g < 4; ++g) {
    cov += std::string(groups[g]) + "\r\n";
    for (int i = 0; i < 12; ++i) {
      const int left = 20 + 150 * (i % 4), top = 50 + 150 * (i / 4);
      const int box[4][4] = {{100, 100, left + 10, top}, {120, 110, left, top - 5},
                             {130, 16, left, top + 108}, {130, 16, left, top + 124}};
      for (int v : box[g]) cov += " " + std::to_string(v) + " \r\n";
    }
  }
  cov += " 0 \r\n 0 \r\n 1 \r\n";
  fx.dir.write("Skins/default/twelve.cov", cov);
  auto& app = fx.start(ui::vbOK);
  app.form1.Move(0, 0);
  app.form4.Move(12300, 0);
  app.form2.Hide();
  app.form5.Hide();
  app.form6.Move(12300 + 3400, 0);
  app.form4.Combo2.user_select(1);  // the vertical slider shows on the album view

  auto shoot = [&](const std::string& name) {
    for (int k = 0; k < 10; ++k) ui::do_events();
    QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const auto path = out / (name + ".png");
    if (!screen.save(QString::fromStdString(path.string()))) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  };
  for (int i = 0; i < screen_count; ++i) {
    hide_all_screens(app);
    app.form1.Picture12[0].set_Visible(false);
    app.form1.Picture1[i].set_Visible(true);
    app.form1.Picture1[i].ZOrder(ui::vbBringToFront);
    char name[32];
    std::snprintf(name, sizeof name, "panel_%02d", i);
    shoot(name);
  }
  hide_all_screens(app);
  app.form1.Picture12[0].set_Visible(true);
  shoot("genre_bar");
  return 0;
}
