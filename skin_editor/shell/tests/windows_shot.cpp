// Draws each of the editor's own windows on a real X display, as an
// operator first sees them over a loaded skin: Tools, File Controls,
// Button Settings, Texture Viewer and the skin chooser. One PNG a window
// in CORVANE_SCREENSHOT_DIR (else the temporary folder); ends with 1 when
// a caption does not show whole.
#include <QApplication>
#include <QWidget>
#include <cstdio>

#include "shell/caption_fit.h"
#include "tests/editor_fixture.h"
#include "tests/screenshot_run.h"

using namespace restyler;
namespace ui = platform::ui;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const fs::path out = testing::screenshot_folder();

  testing::EditorFixture fx;
  fx.write_settings({"Night", "Day"}, "Night");
  fs::create_directories(fx.skin_dir("Night") / "images");
  fs::create_directories(fx.skin_dir("Day"));
  auto& app = fx.start(ui::vbOK);
  fx.responder->clear();
  app.form3.Form_Load();
  app.form3.Show();

  int failures = 0;
  auto shoot = [&](ui::Form& form, const std::string& name) {
    form.Show();
    for (int k = 0; k < 10; ++k) ui::do_events();
    const auto path = out / (name + ".png");
    if (!form.window()->grab().save(QString::fromStdString(path.string())))
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
    for (const std::string& cut : cut_captions(form)) {
      std::fprintf(stderr, "%s: cut off: %s\n", name.c_str(), cut.c_str());
      ++failures;
    }
  };
  shoot(app.form6, "tools");
  shoot(app.form4, "file_controls");
  shoot(app.form2, "button_settings");
  shoot(app.form5, "texture_viewer");
  shoot(app.form3, "skin_chooser");
  return failures ? 1 : 0;
}
