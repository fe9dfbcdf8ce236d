// The player stopped by the system rather than from its own screens: a
// service manager's SIGTERM and a terminal's Ctrl+C (SIGINT) end it as the
// timed exit does, with the queue kept ("Save Queue On Shutdown") and the
// coin program closed, and exit status 0.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "coin/tests/child_process.h"
#include "platform/system/window_messages.h"
#include "player/requests/requests_files.h"
#include "player/settings/settings_file.h"
#include "player/settings/small_files.h"
#include "player/tests/player_fixture.h"
#include "end_to_end/support.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using coin_testing::Child;
using coin_testing::wait_until;
using namespace end_to_end;


struct StopSignal : ::testing::Test {
  testing_support::TempFolder music, home, runtime;
  std::vector<fs::path> songs;

  void SetUp() override {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) GTEST_SKIP() << "no X display";
    for (const char* prog : {"corvane", "coinwatch"})
      fs::copy_file(fs::path(CORVANE_BIN_DIR) / prog, home.path() / prog);
    setenv("CORVANE_RUNTIME_DIR", runtime.path().c_str(), 1);
    setenv("CORVANE_HOME", home.path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Two songs long enough that the first still plays when the stop comes.
    const fs::path wav = music.path() / "tone.wav";
    ASSERT_TRUE(run("sox -q -V1 -n -r 22050 -c 1 " + quoted(wav) + " synth 60 sine 300"));
    for (int i = 1; i <= 2; ++i) {
      songs.push_back(music.path() / ("Song " + std::to_string(i) + ".mp3"));
      ASSERT_TRUE(run("lame --quiet " + quoted(wav) + " " + quoted(songs.back())));
    }
    // A master, so that requests left in its folder are queued; the queue
    // saved at the ending.
    player::SettingsFile s = player_testing::default_settings();
    s.check7 = 0;
    s.check1_0 = 1;
    home.write("corvane.def", player::write_settings(s));
    home.write("terminal.ini", player::write_terminal(home.path().string(), true, false));
    home.write("Records.rec", "");
  }

  std::vector<std::string> saved_queue() {
    std::vector<std::string> paths;
    if (auto entries = player::requests::parse_queue_file(contents(home.path() / "queue.dat")))
      for (const auto& e : *entries) paths.push_back(e.path);
    return paths;
  }
};

TEST_F(StopSignal, SigtermAndSigintEndThePlayerAsTheTimedExitDoes) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
    for (const char* f : {"User_history.dat", "queue.dat"}) fs::remove(home.path() / f);
    Child coins((home.path() / "coinwatch").c_str(), {}, {}, true);
    ASSERT_TRUE(wait_until([] { return platform::find_window("Coin Watch").has_value(); }, 20000));
    Child player((home.path() / "corvane").c_str(), {}, {"CORVANE_AUDIO_SINK=fakesink sync=true"},
                 true);
    ASSERT_TRUE(wait_until(
        [&] {
          return contents(home.path() / "debug.log").find("Random PLAY Load Complete") !=
                 std::string::npos;
        },
        30000));
    // Two requests: the first plays at once, the second waits in the queue.
    for (int i = 0; i < 2; ++i)
      ASSERT_TRUE(
          player::requests::post_terminal_request(home.path(), {0, 0, songs[size_t(i)].string()}));
    ASSERT_TRUE(wait_until(
        [&] {
          return fs::exists(home.path() / "User_history.dat") &&
                 !fs::exists(home.path() / player::requests::terminal_request_name(0)) &&
                 !fs::exists(home.path() / player::requests::terminal_request_name(1));
        },
        20000))
        << "both requests taken, the first playing\n"
        << contents(home.path() / "debug.log");

    kill(player.pid, signal);
    EXPECT_EQ(player.wait_exit(10000), 0) << "ended with status 0 within a few seconds";
    EXPECT_EQ(saved_queue(), std::vector<std::string>{songs[1].string()})
        << "the queue as it stood is kept";
    EXPECT_TRUE(wait_until([&] { return !coins.running(); }, 10000))
        << "the coin program is closed";
  }
}

}  // namespace
