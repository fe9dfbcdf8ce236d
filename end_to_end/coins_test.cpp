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
#include <regex>
#include <set>
#include <string>

#include "coin/tests/child_process.h"
#include "platform/runtime/runtime.h"
#include "platform/system/window_messages.h"
#include "player/playback/play_history.h"
#include "player/requests/requests_files.h"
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

// What a system call trace (strace -ff, one file a thread) shows of the
// writes a power cut could undo: each rename of a money file must be
// followed by a flush of its folder before the next money file is renamed
// or removed, and each record written into the play history must be
// flushed before the file is closed.
struct FlushTrace {
  int money_renames = 0, history_writes = 0;
  std::vector<std::string> faults;
};

bool is_money_file(const std::string& name) {
  static const std::regex money(R"(meter \d\.(TOT|CUR)|coin_pending\.dat|coin_journal\.dat|credits_left\.dat|paid_requests\.dat)");
  return std::regex_match(name, money);
}

FlushTrace read_flush_trace(const fs::path& folder, const std::string& prefix) {
  FlushTrace out;
  static const std::regex call(R"(^(\w+)\((.*)\)\s+=\s+(-?\d+))");
  static const std::regex quoted(R"re("((?:[^"\\]|\\.)*)")re");
  for (const auto& e : fs::directory_iterator(folder)) {
    if (e.path().filename().string().rfind(prefix, 0) != 0) continue;
    std::ifstream in(e.path());
    std::set<long> folders, history;
    std::vector<std::string> renamed;  // money files not yet flushed into their folder
    std::set<long> unflushed;          // history descriptors with a record not yet flushed
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (!std::regex_search(line, m, call)) continue;
      const std::string name = m[1], args = m[2];
      const long ret = std::stol(m[3]);
      std::vector<std::string> paths;
      for (auto it = std::sregex_iterator(args.begin(), args.end(), quoted); it != std::sregex_iterator(); ++it)
        paths.push_back((*it)[1]);
      const long fd = std::atol(args.c_str());
      auto base = [](const std::string& p) { return fs::path(p).filename().string(); };
      if (name == "openat" && ret >= 0 && !paths.empty()) {
        if (args.find("O_DIRECTORY") != std::string::npos) folders.insert(ret);
        if (base(paths[0]) == "User_history.dat") history.insert(ret);
      } else if ((name == "fsync" || name == "fdatasync") && ret == 0) {
        if (folders.count(fd)) renamed.clear();
        unflushed.erase(fd);
      } else if (name == "pwrite64" && history.count(fd) && ret > 0) {
        ++out.history_writes;
        unflushed.insert(fd);
      } else if (name == "close") {
        if (unflushed.count(fd)) out.faults.push_back("User_history.dat closed with a record not flushed");
        unflushed.erase(fd);
        history.erase(fd);
        folders.erase(fd);
      } else if ((name.rfind("rename", 0) == 0 || name.rfind("unlink", 0) == 0) && ret == 0 && !paths.empty()) {
        const std::string target = base(paths.back());
        if (!is_money_file(target)) continue;
        if (!renamed.empty())
          out.faults.push_back(name + " of " + target + " before the folder was flushed after " + renamed.back());
        if (name.rfind("rename", 0) == 0) {
          ++out.money_renames;
          renamed.push_back(target);
        }
      }
    }
    for (const auto& r : renamed) out.faults.push_back(r + " renamed, its folder never flushed");
  }
  return out;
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

// A power cut rather than a kill: both programs traced as they take a coin
// (meters, waiting credits, journal; the player's kept credits) and the
// player plays the queued track it was left (its history): no money file
// is renamed or removed before the folder holds the one renamed before it,
// and no play is left unflushed in the history.
TEST_F(CoinsToPlayer, EachMoneyFileRenamedAndEachPlayLoggedIsOnTheDiskBeforeTheNextStep) {
  if (std::system("strace -qq -o /dev/null true >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs strace, and ptrace allowed";
  testing_support::XKeys x;
  ASSERT_TRUE(x.usable());
  const fs::path tone = home.path() / "tone.wav";
  ASSERT_EQ(std::system(("sox -q -n -r 22050 -c 1 '" + tone.string() + "' synth 0.3 sine 440").c_str()), 0);
  home.write("queue.dat", player::requests::write_queue_file({{tone.string(), ""}}));
  testing_support::TempFolder traces;
  auto traced = [&](const fs::path& exe, const char* name, const char* caption) {
    std::vector<std::string> args{"-ff", "-qq", "-s", "256", "-o", (traces.path() / name).string(),
                                  "-e", "trace=openat,rename,renameat,renameat2,unlink,unlinkat,fsync,fdatasync,pwrite64,close",
                                  exe.string()};
    auto c = std::make_unique<Child>("strace", args, std::vector<std::string>{}, true);
    EXPECT_TRUE(wait_until([&] { return platform::find_window(caption).has_value(); }, 30000)) << caption;
    return c;
  };
  auto player = traced(corvane, "corvane", "Invisible Window to Receive a String");
  auto coins = traced(coinwatch, "coinwatch", "Coin Watch");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  x.tap(XK_b);
  EXPECT_TRUE(wait_until([&] { return player_credits() == 2 && waiting() == 0; }, 15000))
      << player_credits() << " credits, " << waiting() << " waiting";
  EXPECT_TRUE(wait_until(
      [&] {
        std::error_code ec;
        return fs::file_size(home.path() / "User_history.dat", ec) >= player::kHistoryRecordLength && !ec;
      },
      15000))
      << "the queued track played";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // strace leaves what it traces running when it is ended: each program is
  // ended itself, and strace ends with it.
  for (auto* c : {&coins, &player}) {
    std::ifstream children("/proc/" + std::to_string((*c)->pid) + "/task/" + std::to_string((*c)->pid) + "/children");
    pid_t traced_pid = 0;
    if (children >> traced_pid) ::kill(traced_pid, SIGKILL);
    EXPECT_GE((*c)->wait_exit(10000), 0);
    c->reset();
  }

  for (const char* program : {"coinwatch", "corvane"}) {
    SCOPED_TRACE(program);
    const FlushTrace t = read_flush_trace(traces.path(), program);
    EXPECT_GT(t.money_renames, 0) << "the trace saw the money files written";
    EXPECT_EQ(t.faults, std::vector<std::string>{});
    if (std::string(program) == "corvane") {
      EXPECT_GT(t.history_writes, 0);
    }
  }
}

}  // namespace
