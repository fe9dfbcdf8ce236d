// A master and its terminal, two installed players on one X server sharing
// the master's program folder: a request paid for on the terminal's screens
// plays on the master and is charged once, and a request file that arrives
// cut short is set aside as ".bad" and logged by the master, never played.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "coin/tests/child_process.h"
#include "platform/runtime/runtime.h"
#include "player/settings/settings_file.h"
#include "player/keys/keys_request.h"
#include "player/settings/small_files.h"
#include "player/tests/player_fixture.h"
#include "testing/shell.h"
#include "end_to_end/support.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using coin_testing::Child;
using coin_testing::wait_until;
using namespace end_to_end;


long long first_count(const fs::path& p) {
  std::ifstream in(p);
  std::string line;
  if (!std::getline(in, line)) return -1;
  return static_cast<long long>(platform::val(line));
}

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string shell(const std::string& command) { return testing_support::shell_output(command); }

// A click at a place of a player's main window, by xdotool, as a patron's
// touch: the window's own coordinates, wherever the screen puts it.
bool click(pid_t player, int x, int y) {
  std::string window = shell("xdotool search --all --onlyvisible --pid " + std::to_string(player) +
                             " --name '^Corvane Player$' | head -n 1");
  while (!window.empty() && (window.back() == '\n' || window.back() == '\r')) window.pop_back();
  if (window.empty()) return false;
  return run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

struct MasterAndTerminal : ::testing::Test {
  testing_support::TempFolder music, master, terminal, runtime;
  fs::path song;

  void SetUp() override {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) GTEST_SKIP() << "no X display";
    if (!run("command -v xdotool >/dev/null")) GTEST_SKIP() << "needs xdotool";
    setenv("CORVANE_RUNTIME_DIR", runtime.path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("CORVANE_HOME");

    // One album of two short songs, shared by both players' libraries.
    fs::create_directories(music.path() / "Band" / "Album");
    for (int i = 1; i <= 2; ++i) {
      fs::path mp3 = music.path() / "Band" / "Album" / ("0" + std::to_string(i) + " Song " + std::to_string(i) + ".mp3");
      fs::path wav = music.path() / "tone.wav";
      ASSERT_TRUE(run("sox -q -V1 -n -r 44100 -c 2 " + quoted(wav) + " synth 3 sine " + std::to_string(300 * i)));
      ASSERT_TRUE(run("lame --quiet --tt 'Song " + std::to_string(i) + "' --ta Band --tl Album --tn " +
                      std::to_string(i) + " " + quoted(wav) + " " + quoted(mp3)));
      fs::remove(wav);
      if (i == 1) song = mp3;
    }
    for (const auto* home : {&master, &terminal})
      for (const char* prog : {"corvane", "Setlister"})
        fs::copy_file(fs::path(CORVANE_BIN_DIR) / prog, home->path() / prog);
    ASSERT_TRUE(run("cd " + quoted(master.path()) + " && QT_QPA_PLATFORM=offscreen ./Setlister /DRIVE " +
                    quoted(music.path()) + " /NEW Records >/dev/null 2>&1"));
    for (const char* db : {"Records.rec", "Records.cvr"})
      fs::copy_file(master.path() / db, terminal.path() / db);

    // The master takes requests from its own folder; the terminal, full
    // screen over it, sells them for one credit each and has five.
    player::SettingsFile s = player_testing::default_settings();
    master.write("corvane.def", player::write_settings(s));
    master.write("terminal.ini", player::write_terminal(master.path().string(), true, false));
    s.check7 = 1;
    s.check6 = 1;
    terminal.write("corvane.def", player::write_settings(s));
    terminal.write("terminal.ini", player::write_terminal(master.path().string(), false, true));
    std::string prices;
    for (int i = 0; i < 9; ++i) prices += " 0 \r\n";
    terminal.write("cost.dat", prices);
    terminal.write("credits_left.dat", " 5 \r\n");
  }

  std::unique_ptr<Child> start(const testing_support::TempFolder& home) {
    fs::path exe = home.path() / "corvane";
    auto c = std::make_unique<Child>(exe.c_str(), std::vector<std::string>{}, std::vector<std::string>{}, true);
    EXPECT_TRUE(wait_until([&] { return contents(home.path() / "debug.log").find("Random PLAY Load Complete") !=
                                        std::string::npos; },
                           30000));
    return c;
  }
  std::string master_log() { return contents(master.path() / "debug.log"); }
  std::string master_plays() { return contents(master.path() / "User_history.dat"); }
};

TEST_F(MasterAndTerminal, ARequestPaidOnTheTerminalPlaysOnTheMasterChargedOnce) {
  auto m = start(master);
  auto t = start(terminal);
  // Let the terminal's full-screen window come up over the master's.
  std::this_thread::sleep_for(std::chrono::seconds(2));

  // A request cut short: two of its three lines. Set aside, never played.
  master.write("Queue 7.QUE", " 0 \r\n 0 \r\n");
  ASSERT_TRUE(wait_until([&] { return fs::exists(master.path() / "Queue 7.QUE.bad"); }, 10000)) << master_log();
  EXPECT_FALSE(fs::exists(master.path() / "Queue 7.QUE"));
  EXPECT_NE(master_log().find("Request Queue 7.QUE refused (it has 2 lines, not 3), renamed .bad"), std::string::npos)
      << master_log();
  EXPECT_EQ(master_plays(), "");

  // On the terminal: the first cover, its first song, Add To Queue.
  ASSERT_TRUE(click(t->pid, 93, 210));
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  ASSERT_TRUE(click(t->pid, 330, 65));
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  ASSERT_TRUE(click(t->pid, 512, 314));

  EXPECT_TRUE(wait_until([&] { return master_plays().find(song.filename().string()) != std::string::npos; }, 15000))
      << "the master played: " << master_plays() << "\nits log:\n" << master_log();
  EXPECT_TRUE(wait_until([&] { return first_count(terminal.path() / "credits_left.dat") == 4; }, 5000));
  // Charged once: nothing on the master, one credit on the terminal, and no
  // request left behind in the shared folder.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_EQ(first_count(terminal.path() / "credits_left.dat"), 4);
  for (auto& e : fs::directory_iterator(master.path()))
    EXPECT_FALSE(player::is_request_file_name(e.path().filename().string())) << e.path();
  EXPECT_FALSE(fs::exists(terminal.path() / "User_history.dat")) << "the terminal played it too";
}

}  // namespace
