// Coins from coinwatch to the player, both as installed programs: coins
// taken while the player is down arrive once it starts, and a kill -9 of
// either program in the middle of a burst loses no coin and doubles none.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <string>

#include "coin/tests/child_process.h"
#include "platform/files/binary_file.h"
#include "platform/files/written_record.h"
#include "platform/runtime/runtime.h"
#include "platform/secrets/pin_digest.h"
#include "platform/system/window_messages.h"
#include "player/playback/play_history.h"
#include "player/requests/requests_files.h"
#include "player/settings/kept_settings.h"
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
  int steps = 0;
  long long coins_metered = 0, credits_given = 0;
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
    ++steps;
    coins_metered += metered_twos();
    credits_given += player_credits();
  }
  std::printf("coin road: %d steps killed at, %lld coins metered, %lld credits given (2 a coin: %lld owed)\n", steps,
              coins_metered, credits_given, 2 * coins_metered);
}

// The money files are the programs' own: one digit changed by hand in any
// of them, still reading as a count, gives no credits once both programs
// start again, and no coin the meters show is lost. A coin then gives its
// two credits, once.
TEST_F(CoinsToPlayer, ADigitChangedInAMoneyFileGivesNoCreditsAndLosesNoMeteredCoin) {
  testing_support::XKeys x;
  ASSERT_TRUE(x.usable());
  struct Case {
    const char* what;
    const char* file;
    size_t line;
    const char* changed;
    long long credits_after;  // the player's, once the next coin is in
    bool journal;             // coinwatch killed with the second coin's journal written
  } cases[] = {
      // Nothing else holds the credits not yet spent: they start from 0.
      {"credits_left.dat: waiting 0 -> 7", "credits_left.dat", 1, " 7 ", 2, false},
      {"coin_pending.dat: waiting 0 -> 9, no coin unpaid", "coin_pending.dat", 0, " 9 ", 4, false},
      {"coin_pending.dat: batch 2 -> 1, behind the last taken", "coin_pending.dat", 3, " 1 ", 4, false},
      // The journal's coin never reached the meters: it is not owed.
      {"coin_journal.dat: waiting 2 -> 9", "coin_journal.dat", 3, " 9 ", 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(home.path())) {
      const std::string name = e.path().filename().string();
      if (name.rfind("meter", 0) == 0 || name.find(".dat.damaged") != std::string::npos ||
          name == "coin_pending.dat" || name == "coin_journal.dat" || name == "credits_left.dat")
        fs::remove(e.path());
    }
    auto player = start_player();
    auto coins = start_coinwatch();
    x.tap(XK_b);
    ASSERT_TRUE(wait_until([&] { return player_credits() == 2 && waiting() == 0 && metered_twos() == 1; }, 15000))
        << player_credits() << " credits";
    if (c.journal) {
      kill9(coins);
      coins = start_coinwatch("coin_journal");
      x.tap(XK_b);
      ASSERT_NE(coins->wait_exit(10000), -1) << "the journal's step was never reached";
      coins.reset();
    } else {
      kill9(coins);
    }
    kill9(player);
    const long long metered_before = metered_twos();

    const fs::path file = home.path() / c.file;
    std::string bytes = home.read(c.file);
    size_t at = 0;
    for (size_t i = 0; i < c.line && at != std::string::npos; ++i) {
      at = bytes.find("\r\n", at);
      if (at != std::string::npos) at += 2;
    }
    ASSERT_NE(at, std::string::npos) << bytes;
    const size_t end = bytes.find("\r\n", at);
    ASSERT_EQ(end - at, std::strlen(c.changed)) << bytes;
    bytes.replace(at, end - at, c.changed);
    home.write(c.file, bytes);

    player = start_player();
    coins = start_coinwatch();
    x.tap(XK_b);
    EXPECT_TRUE(wait_until([&] { return metered_twos() == metered_before + 1 && waiting() == 0 &&
                                        player_credits() >= c.credits_after; },
                           15000))
        << metered_twos() << " on the meter, " << waiting() << " waiting, " << player_credits() << " credits";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(player_credits(), c.credits_after);
    EXPECT_EQ(metered_twos(), metered_before + 1) << "the meters keep every coin they showed";
    EXPECT_EQ(home.read(std::string(c.file) + ".damaged"), bytes) << "set aside for the owner";
    kill9(coins);
    kill9(player);
  }
}

// An owner tidying files that look stale deletes the lock files while both
// programs run: a second player and a second coinwatch still end at once.
TEST_F(CoinsToPlayer, WithTheLockFilesDeletedASecondCopyOfEitherProgramEndsAtOnce) {
  auto player = start_player();
  auto coins = start_coinwatch();
  for (const char* lock : {".corvane.lock", ".coinwatch.lock"}) {
    ASSERT_TRUE(fs::exists(home.path() / lock)) << lock;
    fs::remove(home.path() / lock);
  }
  for (const fs::path& exe : {corvane, coinwatch}) {
    SCOPED_TRACE(exe.filename().string());
    Child second(exe.c_str(), {}, {}, true);
    EXPECT_NE(second.wait_exit(10000), -1) << "a second copy is still running";
  }
  EXPECT_TRUE(player->running());
  EXPECT_TRUE(coins->running());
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

// The settings a cabinet's owner saved (credit mode on, the PIN asked for),
// written as the player writes them: corvane.ini, its last good copy and
// corvane.pin. The text written.
std::string save_cabinet_settings(const fs::path& home) {
  player::SettingsFile s = player_testing::default_settings();
  s.check7 = 1;
  s.check13 = 1;
  s.admin_pin = platform::make_pin_digest("2468");
  const std::string text = player::write_settings(s);
  platform::write_file_atomic(home / "corvane.ini", text, platform::NewFileAccess::owner_only);
  player::settings_written(text);
  return text;
}

int lines_holding(const fs::path& log, const std::string& text) {
  std::ifstream in(log);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
  return n;
}

void close_window(const char* caption) {
  if (auto w = platform::find_window(caption)) platform::post_close(*w);
  wait_until([&] { return !platform::find_window(caption).has_value(); }, 10000);
}

// Every regular file of the folder but the programs left open to others'
// writes, as a careless restore leaves it.
void open_to_others(const fs::path& home) {
  for (const auto& e : fs::directory_iterator(home))
    if (e.is_regular_file() && e.path().filename() != "corvane" &&
        e.path().filename() != "coinwatch")
      ::chmod(e.path().c_str(), 0666);
}

// A restore that left every file of the folder open to others' writes,
// onto a machine where the programs' records of their writes are lost: no
// file is taken, and none of that turns the cabinet into free play. The
// player keeps credit mode on (so it starts its coin program itself) and
// the PIN prompt, and says so in debug.log.
TEST_F(CoinsToPlayer, AFolderOfFilesOthersCouldWriteIsNoFreePlay) {
  save_cabinet_settings(home.path());
  for (const auto& e : fs::directory_iterator(home.path())) platform::forget_written(e.path());
  open_to_others(home.path());
  auto player = start_player();
  EXPECT_TRUE(wait_until([&] { return platform::find_window("Coin Watch").has_value(); }, 20000))
      << "credit mode starts the coin program";
  const fs::path log = home.path() / "debug.log";
  EXPECT_EQ(
      lines_holding(
          log, "corvane.ini refused (writable by other users): set aside as corvane.ini.refused"),
      1);
  EXPECT_EQ(lines_holding(
                log,
                "corvane.ini could not be used: the defaults are loaded, with credit mode and the "
                "PIN prompt kept on"),
            1);
  close_window("Coin Watch");
}

// The same restore where the records are kept: every file that holds what
// the programs last wrote there (the settings, the PIN, the coin settings'
// copies, the meters and the credits) is taken as it is and closed to
// others' writes again, so the cabinet goes on as it was: credit mode, the
// credits held, and a coin counted at its value.
TEST_F(CoinsToPlayer, FilesOthersCouldWriteThatHoldWhatTheProgramsWroteAreTaken) {
  testing_support::XKeys x;
  ASSERT_TRUE(x.usable());
  save_cabinet_settings(home.path());
  {
    auto player = start_player();
    ASSERT_TRUE(wait_until([&] { return platform::find_window("Coin Watch").has_value(); }, 20000));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    x.tap(XK_b);
    ASSERT_TRUE(wait_until([&] { return player_credits() == 2 && waiting() == 0 && metered_twos() == 1; }, 15000))
        << player_credits() << " credits";
    close_window("Coin Watch");
    kill9(player);
  }
  open_to_others(home.path());
  auto player = start_player();
  ASSERT_TRUE(wait_until([&] { return platform::find_window("Coin Watch").has_value(); }, 20000))
      << "credit mode starts the coin program";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  x.tap(XK_b);
  EXPECT_TRUE(wait_until([&] { return player_credits() == 4 && waiting() == 0 && metered_twos() == 2; }, 15000))
      << player_credits() << " credits, " << metered_twos() << " coins";
  const fs::path log = home.path() / "debug.log";
  for (const char* name : {"corvane.ini", "corvane.pin", "credits_left.dat", "meter 1.TOT"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(lines_holding(log, std::string(name) +
                                     " was writable by other users but holds what was last written "
                                     "to it: taken, and made writable by its owner alone"),
              1);
    EXPECT_FALSE(fs::exists(home.path() / (std::string(name) + ".refused")));
  }
  EXPECT_EQ(lines_holding(log, "corvane.ini could not be used"), 0);
  close_window("Coin Watch");
}

// The owner's hand edits of corvane.ini after a save: credit mode off with
// an attract change is taken (free play: no coin program started); a line
// that does not read takes the value saved while credit mode, as written,
// starts the coin program; the file stays as the owner wrote it.
TEST_F(CoinsToPlayer, TheOwnersHandEditsOfTheSettingsAreTaken) {
  const std::string saved = save_cabinet_settings(home.path());
  const std::string free_play =
      player::replace_line(player::replace_line(saved, 13, " 0 "), 15, "75");
  home.write("corvane.ini", free_play);
  {
    auto player = start_player();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    EXPECT_FALSE(platform::find_window("Coin Watch").has_value())
        << "free play, as the owner wrote";
    close_window("Invisible Window to Receive a String");
  }
  EXPECT_EQ(home.read("corvane.ini"), free_play);
  EXPECT_EQ(home.read("corvane.ini.last-good"), free_play);

  const std::string typo =
      player::replace_line(player::replace_line(saved, 34, " O "), 32, "-900 ");
  home.write("corvane.ini", typo);
  auto player = start_player();
  EXPECT_TRUE(wait_until([&] { return platform::find_window("Coin Watch").has_value(); }, 20000));
  EXPECT_EQ(home.read("corvane.ini"), typo);
  EXPECT_FALSE(fs::exists(home.path() / "corvane.ini.damaged"));
  EXPECT_EQ(
      lines_holding(
          home.path() / "debug.log",
          "corvane.ini: line 34 does not read, so its value comes from the settings last saved "
          "(corvane.ini.last-good)"),
      1);
  close_window("Coin Watch");
}

}  // namespace
