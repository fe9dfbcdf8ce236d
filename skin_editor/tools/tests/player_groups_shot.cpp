// The player on a real X display, loading a skin whose track-list lines
// were aligned, spaced and recoloured with the Tools window's group
// buttons: a picture of the editor's screen and of the player's, in
// CORVANE_SCREENSHOT_DIR (else the temporary folder). Ends with 1 when the
// player's lines are not where the editor put them.
#include <QApplication>
#include <QWidget>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "files/skin_files.h"
#include "player/form1.h"
#include "player/skin/skin_binding.h"
#include "player/tests/player_fixture.h"
#include "preview/element_kinds.h"
#include "tests/editor_fixture.h"

using namespace restyler;
namespace ui = platform::ui;
namespace fs = std::filesystem;

// The editor half and the player half run in separate blocks and share only `files`, the saved
// bytes, and `places`, the positions read back after the edits. The expected positions are
// therefore what the editor really produced, not constants worked out here.
int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const char* env = std::getenv("CORVANE_SCREENSHOT_DIR");
  const fs::path out = env ? env : fs::temp_directory_path();
  fs::create_directories(out);
  auto shoot = [&](const std::string& name) {
    // Several rounds of event handling let pending moves, shows and repaints reach the display
    // before it is grabbed.
    for (int k = 0; k < 10; ++k) ui::do_events();
    // Window 0 means the whole screen, so whatever is visible and in front ends up in the picture.
    // That is why unwanted forms are hidden and the others moved first.
    QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const auto path = out / (name + ".png");
    // A picture that cannot be written is only reported; it does not change the exit code.
    if (!screen.save(QString::fromStdString(path.string()))) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  };

  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::pair<float, float>> places;
  {
    testing::EditorFixture fx;
    fx.write_settings({"Blue"}, "Blue");
    fs::create_directories(fx.skin_dir("Blue"));
    auto& app = fx.start(ui::vbOK);
    app.form2.Hide();
    app.form4.Hide();
    app.form5.Hide();
    app.form1.Move(0, 0);
    app.form6.Move(12150, 0);
    auto& t = app.form6;
    t.Combo6.user_select(10);
    auto& lines = app.form1.Label1;
    for (int i = 0; i <= 12; ++i) {
      lines[i].Move(float(30 + 7 * i), float(40 + 11 * i), 240, 22);
      lines[i].set_Caption("Track title " + std::to_string(i + 1));
    }
    store_selection(app.st, *element_kind(22), 0);
    t.Command8[0].raise_Click();
    t.Text6[0].set_Text("4");
    t.Command9[1].raise_Click();
    // The colour is held as blue, green, red from the high byte down, so this is a blue with red
    // 0x20.
    t.current_colour = 0x00E06020;
    t.Command2[0].raise_Click();
    for (int i = 0; i <= 12; ++i) places.push_back({lines[i].Left(), lines[i].Top()});
    shoot("editor_lines");
    auto path = skin::skin_file(fx.skin_dir("Blue"), "tracklist.ini");
    if (!path || !skin_file_pair("tracklist.ini")->save(app, *path)) return 1;
    // The contents are taken into memory because the editor fixture ends with this block.
    files = testing::EditorFixture::files_of(fx.skin_dir("Blue"));
    for (ui::Form* w : {static_cast<ui::Form*>(&app.form1), static_cast<ui::Form*>(&app.form6)}) w->Hide();
  }

  player_testing::PlayerFixture f;
  const fs::path d = f.dir.path() / "skins" / "Blue";
  fs::create_directories(d);
  // The temporary stream closes at the end of each statement, so every file is complete before the
  // player loads the skin. Binary mode keeps the bytes unchanged.
  for (const auto& [name, bytes] : files) std::ofstream(d / name, std::ios::binary) << bytes;
  f.adjust_hooks = [](player::NeighbourHooks& h) { h.load_skin = nullptr; };
  auto& p = f.make();
  p.Move(0, 0, 15360, 11520);
  // The skin has to be named before load_skin() is called on the next line.
  p.st.current_skin = "Blue";
  p.load_skin();
  p.hide_screens();
  p.Picture1[player::tracklist_screen].set_Visible(true);
  p.Picture1[player::tracklist_screen].ZOrder(ui::vbBringToFront);
  for (int i = 0; i <= 12; ++i) {
    p.Label63[i].set_Caption("Track title " + std::to_string(i + 1));
    p.Label63[i].set_Visible(true);
  }
  // The window alone, without the player's start-up (which wants a library).
  p.client_widget()->window()->show();
  shoot("player_lines");
  int failures = 0;
  for (int i = 0; i <= 12; ++i) {
    player::ControlBinding b(p.Label63[i]);
    // Exact comparison works here because the positions are whole numbers, which a float of this
    // size holds exactly.
    if (b.Left() != places[size_t(i)].first || b.Top() != places[size_t(i)].second || b.ForeColor() != 0x00E06020) {
      std::fprintf(stderr, "line %d at %g,%g\n", i, b.Left(), b.Top());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
