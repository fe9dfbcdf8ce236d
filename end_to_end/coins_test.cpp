// Coins from coinwatch to the player, both as installed programs: coins
// taken while the player is down arrive once it starts, and a kill -9 of
// either program in the middle of a burst loses no coin and doubles none.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "coin/tests/child_process.h"
#include "platform/runtime/runtime.h"
#include "platform/system/window_messages.h"
#include "player/settings/settings_file.h"
#include "player/tests/player_fixture.h"
#include "testing/kill_rounds.h"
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
    // Slot 1, on key B, is worth two credits a coin; slot 2, on key C, one.
    home.write("keycredit.dat", "Admin Pin\r\n0123\r\nKey mappings\r\n-1 \r\n 66 \r\n 67 \r\n-1 \r\n-1 \r\n");
    home.write("credits.dat", "1\r\n2\r\n1\r\n1\r\n1\r\n");
  }

  // kill_at names the step at which the program is to die (CORVANE_KILL_AT).
  std::unique_ptr<Child> start(const fs::path& exe, const char* caption, const char* kill_at = nullptr) {
    std::vector<std::string> env;
    if (kill_at) env.push_back(testing_support::kill_at(kill_at));
    auto c = std::make_unique<Child>(exe.c_str(), std::vector<std::string>{}, env, true);
    EXPECT_TRUE(wait_until([&] { return platform::find_window(caption).has_value(); }, 20000)) << caption;
    return c;
  }
  std::unique_ptr<Child> start_coinwatch(const char* kill_at = nullptr) {
    auto c = start(coinwatch, "Coin Watch", kill_at);
    // Its key hook listens from before it registers; let the server settle.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return c;
  }
  std::unique_ptr<Child> start_player(const char* kill_at = nullptr) {
    return start(corvane, "Invisible Window to Receive a String", kill_at);
  }
  static void kill9(std::unique_ptr<Child>& c) {
    c->kill_now();
    c.reset();
  }
  long long metered() { return first_count(home.path() / "meter 2.TOT"); }
  long long player_credits() { return first_count(home.path() / "credits_left.dat"); }
  long long waiting() { return first_count(home.path() / "coin_pending.dat"); }
  long long metered_twos() { return first_count(home.path() / "meter 1.TOT"); }
};

// One two-credit coin, and a kill -9 of coinwatch or of the player at each
// step of its road: from the key read to the meters, the waiting count and
// the hand-over. Once both run again the coin is on the meter once and its
// two credits are in the player's count once.
TEST_F(CoinsToPlayer, AKillAtEachStepOfACoinsRoadCountsItOnceOnTheMeterAndOnceInTheCredits) {
  testing_support::XKeys x;
  ASSERT_TRUE(x.usable());
  for (const auto& road : testing_support::kCoinRoadSteps) {
    const bool in_player = std::string(road.program) == "corvane";
    SCOPED_TRACE(std::string(road.program) + " killed at " + road.step);
    for (const char* f : {"meter 1.TOT", "meter 1.CUR", "coin_pending.dat", "coin_journal.dat", "credits_left.dat"})
      fs::remove(home.path() / f);
    auto player = start_player(in_player ? road.step : nullptr);
    auto coins = start_coinwatch(in_player ? nullptr : road.step);
    x.tap(XK_b);
    auto& killed = in_player ? player : coins;
    if (killed->wait_exit(10000) == -1) {
      ADD_FAILURE() << "the step was never reached";
      continue;
    }
    killed.reset();
    if (in_player) player = start_player();
    else coins = start_coinwatch();
    EXPECT_TRUE(wait_until([&] { return metered_twos() == 1 && waiting() == 0 && player_credits() >= 2; }, 15000))
        << metered_twos() << " on the meter, " << waiting() << " waiting, " << player_credits() << " credits";
    // Nothing waits any more, so nothing more can arrive.
    EXPECT_EQ(player_credits(), 2);
    EXPECT_EQ(metered_twos(), 1);
  }
}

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

// Every coin on the meters ends in the player's count once, whichever
// program a kill -9 takes, at random moments in bursts of one- and
// two-credit coins, over many rounds (bounded in time as well as in number).
TEST_F(CoinsToPlayer, RandomKillsOfEitherProgramInBurstsLoseAndDoubleNoCoin) {
  testing_support::XKeys x;
  ASSERT_TRUE(x.usable());
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> kill_after_ms(0, 200), coin_kind(0, 1), program(0, 1);
  auto coins = start_coinwatch();
  auto player = start_player();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(150);
  int rounds = 0, coinwatch_kills = 0, player_kills = 0;
  for (; rounds < 40 && std::chrono::steady_clock::now() < until; ++rounds) {
    SCOPED_TRACE("round " + std::to_string(rounds));
    for (int i = 0; i < 30; ++i) x.tap(coin_kind(rng) ? XK_b : XK_c, false);
    x.sync();
    std::this_thread::sleep_for(std::chrono::milliseconds(kill_after_ms(rng)));
    if (program(rng) == 0) {
      kill9(coins);
      coins = start_coinwatch();
      ++coinwatch_kills;
    } else {
      kill9(player);
      player = start_player();
      ++player_kills;
    }
  }
  auto owed = [&] { return 2 * metered_twos() + metered(); };
  EXPECT_TRUE(wait_until([&] { return waiting() == 0 && player_credits() == owed(); }, 20000));
  std::printf("%d rounds (%d kills of coinwatch, %d of the player): %lld two-credit and %lld one-credit coins "
              "on the meters, worth %lld credits; %lld credits in the player, %lld waiting\n",
              rounds, coinwatch_kills, player_kills, metered_twos(), metered(), owed(), player_credits(), waiting());
  EXPECT_GT(metered_twos() + metered(), 0);
  EXPECT_EQ(player_credits(), owed());
}

}  // namespace
