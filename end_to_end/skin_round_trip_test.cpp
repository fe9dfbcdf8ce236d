// A skin made in the installed editor plays in the installed player: the
// editor, driven by real pointer and key input under X, moves a track-list
// button, gives a track-list label another font, colours the queue's count
// label and the queue and search backdrop, and saves the skin under a new
// name; the player started with that skin shows them on its screens.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "coin/tests/child_process.h"
#include "files/skin_files.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/core.h"
#include "platform/ui/testing/scripted_responder.h"
#include "player/form1.h"
#include "player/settings/settings_file.h"
#include "player/tests/player_fixture.h"
#include "testing/shell.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using coin_testing::Child;
using coin_testing::wait_until;
using namespace std::chrono_literals;

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The shipped skin, "default", under the program folder's "skins", as the
// generator that makes it for the demo writes it.
void make_start_skin(const fs::path& folder) {
  const std::string command = "CORVANE_HOME=" + quoted(folder) + " QT_QPA_PLATFORM=offscreen '" MAKE_DEFAULT_SKIN
                              "' > " + quoted(folder / "generator.out") + " 2>&1";
  ASSERT_TRUE(run(command)) << contents(folder / "generator.out");
  ASSERT_TRUE(fs::exists(folder / "skins" / "default" / "12 Covers.cov"));
}

// The settings file both programs read its skin list and current skin from.
std::string settings_naming(const std::vector<std::string>& skins, const std::string& current) {
  player::SettingsFile s = player_testing::default_settings();
  s.skins = skins;
  s.current_skin = current;
  return player::write_settings(s);
}

// What the player's own skin readers make of a saved skin folder.
struct PlayerLook {
  float button_top = 0, button_left = 0;  // the track list's "Up" button
  std::string label_font;                 // the track list's first line
  float label_size = 0;
  int32_t queue_count = 0;                // the queue's "songs in queue" back colour
};

PlayerLook player_look(const fs::path& skin_folder, const std::string& name) {
  player_testing::PlayerFixture pf;
  const fs::path d = pf.dir.path() / "skins" / name;
  fs::create_directories(d);
  for (auto& e : fs::directory_iterator(skin_folder)) fs::copy(e.path(), d / e.path().filename());
  pf.adjust_hooks = [](player::NeighbourHooks& h) { h.load_skin = nullptr; };
  auto& p = pf.make();
  p.st.current_skin = name;
  p.load_skin();
  for (const auto& l : pf.log_texts()) EXPECT_EQ(l.find(" is corrupt"), std::string::npos) << l;
  PlayerLook look;
  look.button_top = p.nxButtons_H20[0].Top();
  look.button_left = p.nxButtons_H20[0].Left();
  look.label_font = p.Label63[0].FontName();
  look.label_size = p.Label63[0].FontSize();
  look.queue_count = p.Label45[2].BackColor();
  return look;
}

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

// A visible top-level window of a process, by its whole caption.
std::string window_of(pid_t pid, const std::string& caption) {
  std::string id;
  wait_until(
      [&] {
        id = trimmed(testing_support::shell_output("xdotool search --all --onlyvisible --pid " + std::to_string(pid) +
                                                   " --name '^" + caption + "$' 2>/dev/null | head -n 1"));
        return !id.empty();
      },
      15000);
  return id;
}

// Pointer and keys as an operator gives them, at a window's own coordinates;
// the window is raised first, since without a window manager the editor's
// windows may lie over each other.
struct Operator {
  std::string window;
  void at(int x, int y) const {
    run("xdotool windowraise " + window + " mousemove --sync --window " + window + " " + std::to_string(x) + " " +
        std::to_string(y));
  }
  void click(int x, int y) const {
    at(x, y);
    run("xdotool click 1");
    std::this_thread::sleep_for(300ms);
  }
  // Replaces what the box under the pointer holds by text.
  void type_over(int x, int y, const std::string& text) const {
    click(x, y);
    run("xdotool key ctrl+a BackSpace type --delay 40 '" + text + "'");
    std::this_thread::sleep_for(300ms);
  }
  void drag(int x0, int y0, int x1, int y1) const {
    at(x0, y0);
    run("xdotool mousedown 1");
    for (int step = 1; step <= 8; ++step) {
      std::this_thread::sleep_for(40ms);
      run("xdotool mousemove --sync --window " + window + " " + std::to_string(x0 + (x1 - x0) * step / 8) + " " +
          std::to_string(y0 + (y1 - y0) * step / 8));
    }
    run("xdotool mouseup 1");
    std::this_thread::sleep_for(300ms);
  }
};

// How many of a folder's files are skin files (its ".ini" files).
long skin_files_in(const fs::path& folder) {
  std::error_code ec;
  long n = 0;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    n += it->path().extension() == ".ini";
  return n;
}

// The share of pixels two pictures of one size have alike.
double alike(const fs::path& a, const fs::path& b) {
  QImage one(QString::fromStdString(a.string())), two(QString::fromStdString(b.string()));
  if (one.isNull() || one.size() != two.size()) return 0;
  long same = 0;
  for (int y = 0; y < one.height(); ++y)
    for (int x = 0; x < one.width(); ++x) same += (one.pixel(x, y) & 0xffffff) == (two.pixel(x, y) & 0xffffff);
  return double(same) / (double(one.width()) * one.height());
}

// How many pixels of a picture file have this colour.
int pixels_of(const fs::path& file, QRgb colour) {
  QImage shot(QString::fromStdString(file.string()));
  int n = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) n += (shot.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
  return n;
}

// The whole screen as a picture; blank means one colour all over.
void screenshot(const fs::path& file) {
  ASSERT_TRUE(run("import -window root " + quoted(file)));
  QImage shot(QString::fromStdString(file.string()));
  ASSERT_FALSE(shot.isNull()) << file;
  std::set<QRgb> colours;
  for (int y = 0; y < shot.height() && colours.size() < 3; y += 7)
    for (int x = 0; x < shot.width() && colours.size() < 3; x += 7) colours.insert(shot.pixel(x, y));
  EXPECT_GE(colours.size(), 3u) << file << " is blank";
}

struct SkinRoundTrip : ::testing::Test {
  // The player as installed, started on a skin, its first screen shot.
  void player_on(const std::string& skin, const fs::path& shot) {
    home.write("corvane.ini", settings_naming({"default", skin}, skin));
    fs::remove(home.path() / "debug.log");
    Child player((home.path() / "corvane").c_str(), {}, on_screen, true);
    ASSERT_TRUE(wait_until(
        [&] { return contents(home.path() / "debug.log").find("Random PLAY Load Complete") != std::string::npos; },
        30000))
        << contents(home.path() / "debug.log");
    ASSERT_FALSE(window_of(player.pid, "Corvane Player").empty());
    std::this_thread::sleep_for(1500ms);
    screenshot(shot);
  }

  testing_support::TempFolder home, music, runtime;
  fs::path shots;
  std::vector<std::string> on_screen;

  void SetUp() override {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) GTEST_SKIP() << "no X display";
    if (!run("command -v xdotool >/dev/null && command -v import >/dev/null")) GTEST_SKIP() << "needs xdotool";
    // The test's own editor and player stay off the screen; the programs
    // it starts are on it.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ui::testing::ensure_application();
    ui::set_modal_loops_enabled(false);
    on_screen = {"QT_QPA_PLATFORM=xcb", "CORVANE_RUNTIME_DIR=" + runtime.path().string(),
                 "CORVANE_HOME=" + home.path().string()};
    const char* keep = std::getenv("CORVANE_SCREENSHOT_DIR");
    shots = keep && *keep ? fs::path(keep) : home.path();
    fs::create_directories(shots);

    for (const char* prog : {"restyler", "corvane", "Setlister"})
      fs::copy_file(fs::path(CORVANE_BIN_DIR) / prog, home.path() / prog);
    // One album of two songs, so that the track list has lines to show.
    for (int i = 1; i <= 2; ++i) {
      fs::path wav = music.path() / "tone.wav";
      fs::path mp3 = music.path() / "Band" / "Album" / ("0" + std::to_string(i) + " Song " + std::to_string(i) + ".mp3");
      fs::create_directories(mp3.parent_path());
      ASSERT_TRUE(run("sox -q -V1 -n -r 44100 -c 2 " + quoted(wav) + " synth 2 sine " + std::to_string(300 * i)));
      ASSERT_TRUE(run("lame --quiet --tt 'Song " + std::to_string(i) + "' --ta Band --tl Album --tn " +
                      std::to_string(i) + " " + quoted(wav) + " " + quoted(mp3)));
      fs::remove(wav);
    }
    ASSERT_TRUE(run("cd " + quoted(home.path()) + " && CORVANE_HOME=" + quoted(home.path()) +
                    " QT_QPA_PLATFORM=offscreen ./Setlister /DRIVE " + quoted(music.path()) +
                    " /NEW Records >/dev/null 2>&1"));
    make_start_skin(home.path());
    home.write("corvane.ini", settings_naming({"default"}, "default"));
  }
};

TEST_F(SkinRoundTrip, WhatTheEditorChangesAndSavesThePlayerShows) {
  const fs::path start = home.path() / "skins" / "default";
  const fs::path saved = home.path() / "skins" / "RoundTrip";
  const PlayerLook before = player_look(start, "default");

  {
    Child editor((home.path() / "restyler").c_str(), {}, on_screen, true);
    // "Load Current Skin": OK, the default button.
    const std::string question = window_of(editor.pid, "Load Current Skin");
    ASSERT_FALSE(question.empty()) << "the editor's start-up question did not show";
    run("xdotool windowraise " + question + " windowfocus --sync " + question + " key Return");
    Operator tools{window_of(editor.pid, "Tools")};
    Operator preview{window_of(editor.pid, "Corvane Skin Creator ALPHA")};
    Operator files{window_of(editor.pid, "File Controls/Settings")};
    ASSERT_FALSE(tools.window.empty() || preview.window.empty() || files.window.empty());
    // Side by side, as an operator lays them out.
    run("xdotool windowmove " + preview.window + " 0 0");
    run("xdotool windowmove " + tools.window + " 808 0");
    run("xdotool windowmove " + files.window + " 1062 476");
    // The two windows this run does not use, below the preview.
    for (const char* other : {"Button Settings", "Texture Viewer"}) {
      const std::string w = window_of(editor.pid, other);
      if (!w.empty()) run("xdotool windowmove " + w + " 0 722");
    }
    std::this_thread::sleep_for(500ms);

    // Edit Section: down the list to "Track Listing Screen".
    tools.click(300, 26);
    for (int i = 0; i < 10; ++i) run("xdotool key Down"), std::this_thread::sleep_for(100ms);
    std::this_thread::sleep_for(500ms);
    // The preview over the Tools window's edge, whole in the picture.
    run("xdotool windowraise " + preview.window);
    screenshot(shots / "skin-1-editor-track-list.png");

    // The "Up" button dragged from the top of the panel to an empty place
    // at its foot.
    preview.drag(675, 127, 650, 710);
    // The first track line: another font from the list, 19 points.
    preview.click(640, 162);
    tools.click(60, 290);
    tools.type_over(120, 361, "19");
    // The queue and search backdrop, back colour, from the colour dialog.
    tools.click(124, 164);
    tools.click(270, 440);
    tools.at(410, 418);
    run("xdotool click 1");
    const std::string dialog = window_of(editor.pid, "Select Color");
    ASSERT_FALSE(dialog.empty()) << "the colour dialog did not show";
    run("xdotool windowraise " + dialog + " windowfocus --sync " + dialog +
        " key alt+h key ctrl+a type --delay 40 '#3a7f2c'");
    run("xdotool key Return");
    std::this_thread::sleep_for(700ms);
    // The queue screen's count label, a typed back colour.
    tools.click(300, 26);
    for (int i = 0; i < 6; ++i) run("xdotool key Up"), std::this_thread::sleep_for(100ms);
    preview.click(816, 645);
    tools.click(270, 440);
    tools.type_over(410, 449, "#1F4E9A");
    run("xdotool windowraise " + preview.window);
    screenshot(shots / "skin-2-editor-changed.png");

    // Saved under a new name.
    files.type_over(144, 26, "RoundTrip");
    files.click(108, 64);
    EXPECT_TRUE(wait_until([&] { return skin_files_in(saved) == 33; }, 10000)) << skin_files_in(saved) << " files saved";
    std::this_thread::sleep_for(500ms);
  }

  // What the player's readers take from the new skin: the three changes,
  // and nothing of them in the skin it started from.
  const PlayerLook after = player_look(saved, "RoundTrip");
  EXPECT_FLOAT_EQ(after.button_left, before.button_left - 25 * 15);
  EXPECT_FLOAT_EQ(after.button_top, before.button_top + 583 * 15);
  EXPECT_NE(after.label_font, before.label_font);
  EXPECT_FLOAT_EQ(after.label_size, 19);
  EXPECT_NE(before.label_size, 19);
  EXPECT_EQ(after.queue_count, 0x009a4e1f);
  EXPECT_NE(before.queue_count, 0x009a4e1f);
  // The backdrop is saved; on the player's search screen the screen's own
  // record of the same box, read after it, decides its colour. The file's
  // first line is the back colour; the fore colour follows it.
  const std::string back = contents(saved / "back.ini");
  EXPECT_EQ(platform::val(back.substr(0, back.find_first_of("\r\n"))), 0x002c7f3a);

  // The player as installed, started on the new skin: its track list.
  home.write("corvane.ini", settings_naming({"default", "RoundTrip"}, "RoundTrip"));
  Child player((home.path() / "corvane").c_str(), {}, on_screen, true);
  ASSERT_TRUE(wait_until(
      [&] { return contents(home.path() / "debug.log").find("Random PLAY Load Complete") != std::string::npos; },
      30000))
      << contents(home.path() / "debug.log");
  Operator patron{window_of(player.pid, "Corvane Player")};
  ASSERT_FALSE(patron.window.empty());
  std::this_thread::sleep_for(1s);
  screenshot(shots / "skin-3-player-albums.png");
  // The album's title, in the first of the album page's slots, opens its
  // track list.
  patron.click(344, 340);
  std::this_thread::sleep_for(1500ms);
  screenshot(shots / "skin-4-player-track-list.png");
  // The fourth menu button shows the queue.
  patron.click(102, 309);
  std::this_thread::sleep_for(1500ms);
  screenshot(shots / "skin-5-player-queue.png");
  // The count label's new back colour is on the screen, and was not before.
  EXPECT_EQ(pixels_of(shots / "skin-4-player-track-list.png", qRgb(0x1f, 0x4e, 0x9a)), 0);
  EXPECT_GT(pixels_of(shots / "skin-5-player-queue.png", qRgb(0x1f, 0x4e, 0x9a)), 1000);
  if (shots != home.path())
    fs::copy_file(home.path() / "debug.log", shots / "skin-player-debug.log", fs::copy_options::overwrite_existing);
}

// Saved under a new name, a skin is whole: the new folder has the old
// one's pictures and cover layouts, the editor goes on with the new skin
// (its cover file is saved there), and the player shows it as the old one.
TEST_F(SkinRoundTrip, ASkinSavedUnderANewNameLooksAsTheOldOne) {
  const fs::path start = home.path() / "skins" / "default";
  const fs::path saved = home.path() / "skins" / "Copied";
  {
    Child editor((home.path() / "restyler").c_str(), {}, on_screen, true);
    const std::string question = window_of(editor.pid, "Load Current Skin");
    ASSERT_FALSE(question.empty()) << "the editor's start-up question did not show";
    run("xdotool windowraise " + question + " windowfocus --sync " + question + " key Return");
    Operator files{window_of(editor.pid, "File Controls/Settings")};
    ASSERT_FALSE(files.window.empty());
    run("xdotool windowmove " + files.window + " 1062 100");
    std::this_thread::sleep_for(500ms);

    files.type_over(144, 26, "Copied");
    files.click(108, 64);
    EXPECT_TRUE(wait_until([&] { return skin_files_in(saved) == 33; }, 10000)) << skin_files_in(saved);
    std::this_thread::sleep_for(500ms);
    screenshot(shots / "skin-6-editor-saved-as-copied.png");
    // "Save Cover File" now writes into the new skin's folder.
    files.type_over(144, 329, "Mine");
    files.click(108, 360);
    EXPECT_TRUE(wait_until([&] { return fs::exists(saved / "Mine.cov"); }, 10000));
    EXPECT_FALSE(fs::exists(start / "Mine.cov"));
  }
  for (const char* f : {"12 Covers.cov", "images"}) EXPECT_TRUE(fs::exists(saved / f)) << f;
  long pictures = 0;
  for (auto& e : fs::recursive_directory_iterator(start / "images")) {
    if (!e.is_regular_file()) continue;
    ++pictures;
    EXPECT_EQ(contents(e.path()), contents(saved / fs::relative(e.path(), start))) << e.path();
  }
  EXPECT_GT(pictures, 0);

  player_on("default", shots / "skin-7-player-default.png");
  player_on("Copied", shots / "skin-8-player-copied.png");
  EXPECT_GT(alike(shots / "skin-7-player-default.png", shots / "skin-8-player-copied.png"), 0.99);
}

}  // namespace
