// Coins from coinwatch to the player, both as installed programs: coins
// taken while the player is down arrive once it starts, and a kill -9 of
// either program in the middle of a burst loses no coin and doubles none.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "coin/tests/child_process.h"
#include "platform/runtime/runtime.h"
#include "platform/system/window_messages.h"
#include "player/settings/settings_file.h"
#include "player/tests/player_fixture.h"
#include "testing/temp_folder.h"
// Last: Xlib defines names such as None and Bool.
#include "testing/x_keys.h"

namespace {

namespace fs = std::filesystem;
using coin_testing::Child;
using coin_testing::wait_until;

// The count at the start of a file's first line; 0 when it is absent.
long long first_count(const fs::path& p) {
  std::ifstream in(p);
  std::string line;
  if (!std::getline(in, line)) return 0;
  return static_cast<long long>(platform::val(line));
}

struct CoinsToPlayer : ::testing::Test {
  testing_support::TempFolder home;
  testing_support::TempFolder runtime;
  fs::path corvane, coinwatch;

  void SetUp() override {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) GTEST_SKIP() << "no X display";
    // Installed side by side: the program folder is the programs' own.
    for (const char* prog : {"corvane", "coinwatch"})
      fs::copy_file(fs::path(CORVANE_BIN_DIR) / prog, home.path() / prog);
    corvane = home.path() / "corvane";
    coinwatch = home.path() / "coinwatch";
    setenv("CORVANE_RUNTIME_DIR", runtime.path().c_str(), 1);
    // The programs' folder is their own; the test names it too, so that it
    // finds their windows where they registered them.
    setenv("CORVANE_HOME", home.path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Free play, so that the player does not start its own coinwatch: the
    // test starts and kills that one itself.
    player::SettingsFile s = player_testing::default_settings();
    s.check7 = 0;
    home.write("corvane.def", player::write_settings(s));
    home.write("Records.rec", "");
    // Slot 2, on key C, is worth one credit a coin.
    home.write("keycredit.dat", "Admin Pin\r\n0123\r\nKey mappings\r\n-1 \r\n-1 \r\n 67 \r\n-1 \r\n-1 \r\n");
    home.write("credits.dat", "1\r\n1\r\n1\r\n1\r\n1\r\n");
  }

  std::unique_ptr<Child> start(const fs::path& exe, const char* caption) {
    auto c = std::make_unique<Child>(exe.c_str(), std::vector<std::string>{}, std::vector<std::string>{}, true);
    EXPECT_TRUE(wait_until([&] { return platform::find_window(caption).has_value(); }, 20000)) << caption;
    return c;
  }
  std::unique_ptr<Child> start_coinwatch() {
    auto c = start(coinwatch, "Coin Watch");
    // Its key hook listens from before it registers; let the server settle.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return c;
  }
  std::unique_ptr<Child> start_player() { return start(corvane, "Invisible Window to Receive a String"); }
  static void kill9(std::unique_ptr<Child>& c) {
    ::kill(c->pid, SIGKILL);
    ::waitpid(c->pid, nullptr, 0);
    c->pid = -1;
    c.reset();
  }
  long long metered() { return first_count(home.path() / "meter 2.TOT"); }
  long long player_credits() { return first_count(home.path() / "credits_left.dat"); }
  long long waiting() { return first_count(home.path() / "coin_pending.dat"); }
};

TEST_F(CoinsToPlayer, CoinsTakenWhileThePlayerIsDownArriveOnceItStarts) {
  testing_support::XKeys x;
  ASSERT_TRUE(x.usable());
  auto coins = start_coinwatch();
  for (int i = 0; i < 50; ++i) x.tap(XK_c, false);
  x.sync();
  ASSERT_TRUE(wait_until([&] { return metered() == 50; }, 10000)) << metered();
  EXPECT_TRUE(wait_until([&] { return waiting() == 50; }, 5000)) << waiting();

  auto player = start_player();
  EXPECT_TRUE(wait_until([&] { return player_credits() == 50 && waiting() == 0; }, 15000))
      << player_credits() << " credits, " << waiting() << " waiting";
  // Handed over once: nothing more arrives later.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_EQ(player_credits(), 50);
  EXPECT_EQ(waiting(), 0);
}

// Every coin on the meter ends in the player's count, whichever program a
// kill -9 takes in the middle of a burst.
TEST_F(CoinsToPlayer, AKillOfEitherProgramInABurstLosesAndDoublesNoCoin) {
  testing_support::XKeys x;
  ASSERT_TRUE(x.usable());
  std::mt19937 rng(std::random_device{}());
  std::uniform_int_distribution<int> kill_after_ms(0, 200);
  auto coins = start_coinwatch();
  auto player = start_player();
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (int i = 0; i < 50; ++i) x.tap(XK_c, false);
    x.sync();
    std::this_thread::sleep_for(std::chrono::milliseconds(kill_after_ms(rng)));
    if (round % 2 == 0) {
      kill9(coins);
      coins = start_coinwatch();
    } else {
      kill9(player);
      player = start_player();
    }
  }
  ASSERT_GT(metered(), 0);
  EXPECT_TRUE(wait_until([&] { return waiting() == 0 && player_credits() == metered(); }, 20000))
      << player_credits() << " credits in the player, " << metered() << " on the meter, " << waiting()
      << " waiting";
}

}  // namespace
