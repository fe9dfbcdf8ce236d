// The whole paid road with the installed programs: coins into coinwatch,
// credits handed to the player, requests paid for on its screens, tracks
// queued and played, while kill -9 takes either program at random moments
// and at each step where money changes hands. After every round each coin
// on the meter is a credit the player holds or one it spent, and each
// credit spent is a track played, one still queued and paid for, or one
// given back.
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "coin/tests/child_process.h"
#include "platform/runtime/runtime.h"
#include "platform/system/window_messages.h"
#include "player/settings/settings_file.h"
#include "player/tests/player_fixture.h"
#include "testing/full_disk.h"
#include "testing/kill_rounds.h"
#include "testing/shell.h"
#include "end_to_end/support.h"
#include "testing/temp_folder.h"
// Last: Xlib defines names such as None and Bool.
#include "testing/x_keys.h"

namespace {

namespace fs = std::filesystem;
using coin_testing::Child;
using coin_testing::wait_until;
using namespace end_to_end;


// Kills pid at the nth time a file of the folder is renamed onto `name`
// (the last step of every whole-file write), so the kill lands between
// that write and the next one.
class KillOnRename {
 public:
  KillOnRename(const fs::path& folder, std::string name, int nth, pid_t pid) : name_(std::move(name)) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0 || inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO) < 0) return;
    watcher_ = std::thread([this, nth, pid] {
      int seen = 0;
      alignas(inotify_event) char buf[8192];
      while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        ssize_t n = ::read(fd_, buf, sizeof buf);
        for (char* at = buf; n > 0 && at < buf + n;) {
          auto* ev = reinterpret_cast<inotify_event*>(at);
          if (ev->len > 0 && name_ == ev->name && ++seen == nth) {
            ::kill(pid, SIGKILL);
            fired_ = true;
            return;
          }
          at += sizeof(inotify_event) + ev->len;
        }
      }
    });
  }
  ~KillOnRename() {
    stop_ = true;
    if (watcher_.joinable()) watcher_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  bool fired() const { return fired_; }

 private:
  std::string name_;
  int fd_ = -1;
  std::thread watcher_;
  std::atomic<bool> stop_{false}, fired_{false};
};

// The names of the files created in a folder since it was watched (each
// whole-file write starts with its temporary file), read when asked.
class Creations {
 public:
  explicit Creations(const fs::path& folder) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_CREATE);
  }
  ~Creations() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A name starting with prefix was created.
  bool seen(const std::string& prefix) {
    alignas(inotify_event) char buf[8192];
    for (ssize_t n; fd_ >= 0 && (n = ::read(fd_, buf, sizeof buf)) > 0;)
      for (char* at = buf; at < buf + n;) {
        auto* ev = reinterpret_cast<inotify_event*>(at);
        if (ev->len > 0) names_.emplace_back(ev->name);
        at += sizeof(inotify_event) + ev->len;
      }
    for (const auto& name : names_)
      if (name.rfind(prefix, 0) == 0) return true;
    return false;
  }

 private:
  int fd_ = -1;
  std::vector<std::string> names_;
};

struct PaidRoad : ::testing::Test, end_to_end::FolderBooks {
  testing_support::TempFolder music, home, runtime;
  std::unique_ptr<Child> player, coins;
  int player_starts = 0;
  // The program folder on a file system of its own, which a round fills.
  std::unique_ptr<testing_support::FullDisk> disk;

  void SetUp() override {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) GTEST_SKIP() << "no X display";
    if (!run("command -v xdotool >/dev/null")) GTEST_SKIP() << "needs xdotool";
    // Room for the programs and the library, and some to fill.
    std::error_code ec;
    int64_t room = 64 << 20;
    for (const char* prog : {"corvane", "Setlister"}) room += int64_t(fs::file_size(fs::path(CORVANE_BIN_DIR) / prog, ec));
    disk = std::make_unique<testing_support::FullDisk>(home.path(), room);
    setenv("CORVANE_RUNTIME_DIR", runtime.path().c_str(), 1);
    setenv("CORVANE_HOME", home.path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    ASSERT_TRUE(install_paid_cabinet(music.path(), home));
  }

  // ---- the two programs ----
  std::string log() { return contents(home.path() / "debug.log"); }
  std::string visible_windows(pid_t pid) {
    return shell("xdotool search --all --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null");
  }
  // Up: start-up logged to its end and the main window showing.
  bool player_up() {
    if (!player || occurrences(log(), "Random PLAY Load Complete") < player_starts) return false;
    return !shell("xdotool search --all --onlyvisible --pid " + std::to_string(player->pid) +
                  " --name '^Corvane Player$' 2>/dev/null")
                .empty();
  }
  // kill_at names a step at which the program is to die (CORVANE_KILL_AT).
  static std::vector<std::string> env_of(const char* kill_at) {
    return kill_at ? std::vector<std::string>{testing_support::kill_at(kill_at)} : std::vector<std::string>{};
  }
  void start_player(const char* kill_at = nullptr) {
    fs::path exe = home.path() / "corvane";
    player = std::make_unique<Child>(exe.c_str(), std::vector<std::string>{}, env_of(kill_at), true);
    ++player_starts;
    ASSERT_TRUE(wait_until([&] { return player_up(); }, 30000))
        << shell("for w in $(xdotool search --all --onlyvisible --pid " + std::to_string(player->pid) +
                 "); do echo $w: $(xdotool getwindowname $w); done")
        << log();
  }
  void start_coins(const char* kill_at = nullptr) {
    fs::path exe = fs::path(CORVANE_BIN_DIR) / "coinwatch";
    coins = std::make_unique<Child>(exe.c_str(), std::vector<std::string>{}, env_of(kill_at), true);
    ASSERT_TRUE(wait_until([] { return platform::find_window("Coin Watch").has_value(); }, 20000));
  }
  static void reap(std::unique_ptr<Child>& c) {
    if (!c) return;
    c->kill_now();
    c.reset();
  }

  // A patron's touches on the player's window, as queued X events: the
  // first cover, its first song, "Add To Queue".
  bool click(int x, int y) {
    // The window found may be replaced by the time it is raised (BadWindow,
    // and xdotool stops before the click): find it again until one holds.
    return wait_until(
        [&] {
          std::string w = shell("xdotool search --all --onlyvisible --pid " + std::to_string(player->pid) +
                                " --name '^Corvane Player$' 2>/dev/null | head -n 1");
          while (!w.empty() && (w.back() == '\n' || w.back() == '\r')) w.pop_back();
          if (w.empty()) return false;
          // Over coinwatch's window, which a restart of it may have put on top.
          return run("xdotool windowraise " + w + " mousemove --window " + w + " " + std::to_string(x) + " " +
                     std::to_string(y) + " click 1");
        },
        15000);
  }
  bool request_first_song() { return click(93, 210) && click(330, 65) && click(512, 314); }

  // The first song (the one requested) replaced by random bytes, as a
  // damaged disk or copy leaves it; undone by restore_first_song.
  fs::path first_song() const { return music.path() / "Band" / "Album" / "01 Song 1.mp3"; }
  void damage_first_song() {
    const fs::path kept = music.path() / "01 Song 1.kept";
    if (!fs::exists(kept)) fs::copy_file(first_song(), kept);
    ASSERT_TRUE(run("head -c 300000 /dev/urandom > " + quoted(first_song())));
  }
  void restore_first_song() {
    const fs::path kept = music.path() / "01 Song 1.kept";
    if (fs::exists(kept)) fs::rename(kept, first_song());
  }

  // ---- what the files say ----
  fs::path books_folder() const override { return home.path(); }
  int given_back() { return occurrences(log(), "credit(s) given back"); }
  // Every coin metered is a credit held, waiting, or spent on a track that
  // played or is still owed (a request costs one credit).
  bool balanced() { return metered() == held() + pending() + plays() + owed(); }
  std::string accounts() {
    std::ostringstream o;
    o << metered() << " metered, " << held() << " held, " << pending() << " waiting, " << plays() << " played, "
      << owed() << " owed, " << given_back() << " given back";
    return o.str();
  }
};

// The player killed with a paid request waiting behind the start-up sound:
// after the restart its credit is back, once, with one log line, and the
// track did not play as well.
TEST_F(PaidRoad, APaidRequestKilledBeforeItStartsIsGivenBackOnce) {
  const fs::path wav = music.path() / "long.wav";
  ASSERT_TRUE(run("sox -q -V1 -n -r 22050 -c 1 " + quoted(wav) + " synth 60 sine 200"));
  ASSERT_TRUE(run("lame --quiet " + quoted(wav) + " " + quoted(home.path() / "startup.mp3")));
  home.write("credits_left.dat", " 10 \r\n");
  start_player();
  ASSERT_TRUE(request_first_song());
  ASSERT_TRUE(wait_until([&] { return held() == 9; }, 15000)) << accounts();
  reap(player);
  start_player();
  EXPECT_TRUE(wait_until([&] { return held() == 10; }, 15000)) << accounts();
  EXPECT_EQ(given_back(), 1) << log();
  EXPECT_EQ(owed(), 0);
  reap(player);
  start_player();
  EXPECT_EQ(held(), 10);
  EXPECT_EQ(given_back(), 1);
  EXPECT_EQ(plays(), 0) << "given back and played";
}

// A paid track whose file is there but is no media (random bytes in place
// of the MP3), queued on the running player: it plays nothing and its
// credit comes back, with one log line.
TEST_F(PaidRoad, ADamagedTrackInTheQueueGivesItsCreditsBack) {
  home.write("credits_left.dat", " 10 \r\n");
  start_player();
  damage_first_song();
  ASSERT_TRUE(request_first_song());
  const std::string line = "Cannot play, not a playable media file, 1 credit(s) given back: " + first_song().string();
  EXPECT_TRUE(wait_until([&] { return occurrences(log(), line) == 1; }, 20000)) << accounts() << "\n" << log();
  EXPECT_TRUE(wait_until([&] { return held() == 10 && owed() == 0; }, 15000)) << accounts();
  EXPECT_EQ(occurrences(log(), "Cannot play"), 1) << log();
  EXPECT_EQ(plays(), 0);
  // Nothing more is owed after a restart.
  reap(player);
  start_player();
  EXPECT_EQ(held(), 10);
  EXPECT_EQ(given_back(), 1) << log();
}

// A paid track played while the disk is full: its play reaches the history
// once there is room, so a restart sees it played and gives nothing back
// (the patron had the track), and every write the disk refused is written.
TEST_F(PaidRoad, APaidTrackPlayedOnAFullDiskIsInTheHistoryOnceThereIsRoom) {
  if (!disk->usable()) GTEST_SKIP() << disk->why();
  home.write("credits_left.dat", " 10 \r\n");
  start_player();
  ASSERT_TRUE(disk->fill());
  ASSERT_TRUE(request_first_song());
  // The one-second song played through while full (nothing can say so on
  // the full disk: the log is there too).
  std::this_thread::sleep_for(std::chrono::seconds(6));
  EXPECT_EQ(plays(), 0) << "the disk took a play";
  disk->free_space();
  EXPECT_TRUE(wait_until([&] { return plays() == 1 && held() == 9 && owed() == 0; }, 20000)) << accounts();
  reap(player);
  start_player();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_EQ(held(), 9) << accounts();
  EXPECT_EQ(given_back(), 0) << "played and given back: " << log();
  EXPECT_EQ(plays(), 1);
}

TEST_F(PaidRoad, KillsAtRandomAndAtEachHandOverLoseAndDoubleNothing) {
  testing_support::XKeys x;
  ASSERT_TRUE(x.usable());
  // A round: coins in, then (unless the kill is on the coins' road) requests
  // paid for; one kill, at random or at a step.
  struct Round {
    std::string name;
    enum { player_random, coins_random, request_step, coin_step, disk_full, disk_full_kill } how;
    // request_step: the nth write of paid_requests.dat the kill follows (1
    // kept before the charge, 2 queued, 3 taken to play, 4 played; for a
    // damaged track 4 is the refund kept and 5 the refund given), 0 the
    // charge itself (credits_left.dat), -1 the refund (its second write).
    int nth = 0;
    const testing_support::CoinRoadStep* coin = nullptr;
    // The track requested is damaged: it cannot play, its price comes back.
    bool damaged = false;
  };
  std::vector<Round> plan = {{"player at random", Round::player_random},
                             {"coinwatch at random", Round::coins_random},
                             {"player, request kept before its charge", Round::request_step, 1},
                             {"player, request charged", Round::request_step, 0},
                             {"player, request queued", Round::request_step, 2},
                             {"player, request taken to play", Round::request_step, 3},
                             {"player, request played", Round::request_step, 4}};
  for (const auto& step : testing_support::kCoinRoadSteps)
    plan.push_back({std::string(step.program) + " at " + step.step, Round::coin_step, 0, &step});
  plan.push_back({"player at random, a damaged track", Round::player_random, 0, nullptr, true});
  plan.push_back({"player, damaged track taken to play", Round::request_step, 3, nullptr, true});
  plan.push_back({"player, damaged track's refund kept", Round::request_step, 4, nullptr, true});
  plan.push_back({"player, damaged track's refund given", Round::request_step, -1, nullptr, true});
  plan.push_back({"player, damaged track's refund forgotten", Round::request_step, 5, nullptr, true});
  for (int i = 0; i < 4; ++i) plan.push_back(plan[size_t(i % 2)]);
  // A coin counted while the disk is full, written once there is room; and
  // the player killed while it holds that coin's credit in memory only.
  if (disk->usable()) {
    plan.push_back({"disk full, then room again", Round::disk_full});
    plan.push_back({"player killed while the disk is full", Round::disk_full_kill});
    plan.push_back({"disk full, then room again", Round::disk_full});
  } else {
    std::printf("paid road: no full-disk rounds: %s\n", disk->why().c_str());
  }

  std::mt19937 rng(std::random_device{}());
  const auto budget = std::chrono::steady_clock::now() + std::chrono::seconds(300);
  int kills_landed = 0, rounds_run = 0, rounds_balanced = 0, coins_tapped = 0, damaged_rounds = 0;
  int full_rounds = 0, full_coins = 0, full_written = 0;
  long long lost_while_full = 0;
  std::string missed;

  start_coins();
  start_player();
  for (const auto& round : plan) {
    if (std::chrono::steady_clock::now() > budget) break;
    SCOPED_TRACE("round " + std::to_string(rounds_run) + ": " + round.name);
    ++rounds_run;
    bool landed = false;
    // The books at the round's start, every earlier round settled.
    const long long metered0 = metered(), held0 = held(), plays0 = plays();

    // Coins in; on a coin step the program concerned was started to die there.
    const bool coin_step_of_player = round.coin && std::string(round.coin->program) == "corvane";
    if (round.coin) {
      auto& target = coin_step_of_player ? player : coins;
      reap(target);
      if (coin_step_of_player) start_player(round.coin->step);
      else start_coins(round.coin->step);
    }
    // A coinwatch just started may not hear its keys yet: a coin is tapped
    // again until the meter or the kill shows it was heard.
    auto tap_heard = [&](const std::function<bool()>& heard) {
      for (int tries = 0; tries < 10; ++tries) {
        x.tap(XK_c);
        ++coins_tapped;
        if (wait_until(heard, 2000)) return true;
      }
      return false;
    };
    if (round.coin) {
      auto& target = coin_step_of_player ? player : coins;
      tap_heard([&] { return !target->running(); });
    } else if (round.how == Round::coins_random) {
      for (int i = 0; i < 3; ++i) x.tap(XK_c, false);
      x.sync();
      coins_tapped += 3;
    } else if (round.how == Round::disk_full || round.how == Round::disk_full_kill) {
      // One coin heard and kept first; then one more while no byte fits,
      // seen counted by coinwatch (its meter's write begun) and taken by
      // the player (its credits' write begun).
      const long long before = metered();
      EXPECT_TRUE(tap_heard([&] { return metered() > before; })) << "coinwatch does not hear its key";
      wait_until([&] { return pending() == 0 && held() > held0; }, 20000);
      const long long metered1 = metered(), held1 = held();
      Creations created(home.path());
      ASSERT_TRUE(disk->fill());
      ++full_rounds;
      x.tap(XK_c);
      ++coins_tapped;
      const bool taken =
          wait_until([&] { return created.seen(".meter 2.TOT.") && created.seen(".credits_left.dat."); }, 15000);
      EXPECT_TRUE(taken) << "the coin on the full disk was not seen counted and taken";
      full_coins += taken;
      if (round.how == Round::disk_full_kill) {
        reap(player);
        landed = true;
      }
      disk->free_space();
      if (!player) start_player();
      // Written once there is room: the meter always; the credit unless the
      // player died holding it in memory only.
      const bool written = wait_until(
          [&] {
            return pending() == 0 && metered() == metered1 + taken &&
                   (round.how == Round::disk_full_kill || held() == held1 + taken);
          },
          20000);
      EXPECT_TRUE(written) << "after room came back: " << accounts();
      full_written += written;
      EXPECT_LE(held(), held1 + 1) << "credited twice";
      if (round.how == Round::disk_full) landed = true;
    } else {
      for (int i = 0; i < 3; ++i) {
        const long long before = metered();
        EXPECT_TRUE(tap_heard([&] { return metered() > before; })) << "coinwatch does not hear its key";
      }
    }
    if (round.how == Round::coins_random) {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 300)(rng)));
      reap(coins);
      landed = true;
    }
    if (round.coin) {
      auto& target = coin_step_of_player ? player : coins;
      landed = wait_until([&] { return !target->running(); }, 15000);
      reap(target);
    }
    if (!coins) start_coins();
    if (!player) start_player();
    wait_until([&] { return pending() == 0 && held() > held0; }, 20000);

    // Requests paid for, queued and played: two for a kill at random, one
    // for a kill at a step, so that the step is that request's.
    if (round.how == Round::player_random || round.how == Round::request_step) {
      if (round.damaged) {
        damage_first_song();
        ++damaged_rounds;
      }
      std::unique_ptr<KillOnRename> watch;
      if (round.how == Round::request_step)
        watch = std::make_unique<KillOnRename>(home.path(), round.nth > 0 ? "paid_requests.dat" : "credits_left.dat",
                                               round.nth > 0 ? round.nth : 1 - round.nth, player->pid);
      ASSERT_TRUE(request_first_song());
      if (round.how == Round::player_random) {
        ASSERT_TRUE(request_first_song());
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 2500)(rng)));
        landed = true;
      }
      if (watch) landed = wait_until([&] { return watch->fired(); }, 15000);
      reap(player);
      start_player();
    }
    kills_landed += landed;
    if (!landed) missed += "; no kill landed in \"" + round.name + "\"";
    // Settled: every coin handed over and every paid request played or
    // given back; then each coin of the round is a credit held or a track.
    // A kill while the disk is full may lose the coin it could not keep.
    const long long may_lose = round.how == Round::disk_full_kill ? 1 : 0;
    auto lost = [&] { return (metered() - metered0) - (held() - held0) - (plays() - plays0); };
    auto round_balanced = [&] { return lost() >= 0 && lost() <= may_lose; };
    bool ok = wait_until([&] { return pending() == 0 && owed() == 0 && round_balanced(); }, 30000);
    if (round.damaged) {
      EXPECT_EQ(plays(), plays0) << "a damaged track logged as played";
      restore_first_song();
    }
    EXPECT_TRUE(ok) << "this round: " << metered() - metered0 << " coins metered, " << held() - held0
                    << " more credits held, " << plays() - plays0 << " tracks played; in all " << accounts() << "\n"
                    << log();
    rounds_balanced += ok;
    if (may_lose) lost_while_full += lost();
  }
  reap(player);
  reap(coins);
  const long long spent = metered() - held() - pending();
  std::printf(
      "paid road: %d rounds (%d balanced, %d with a damaged track), %d kills at their step or at random; %d coin "
      "keys, %lld coins metered, %lld credits given, %lld spent: %lld tracks played, %lld owed; %d refunds given "
      "back (%d for a damaged track)%s\n",
      rounds_run, rounds_balanced, damaged_rounds, kills_landed, coins_tapped, metered(), held() + pending() + spent,
      spent, plays(), owed(), given_back(), occurrences(log(), "Cannot play, not a playable media file, "),
      missed.c_str());
  if (full_rounds)
    std::printf("paid road on a full disk: %d rounds, %d coins counted while full, %d rounds written once there "
                "was room, %lld credits lost to a kill while full\n",
                full_rounds, full_coins, full_written, lost_while_full);
  EXPECT_EQ(rounds_run, int(plan.size())) << "the time ran out";
  EXPECT_GE(kills_landed, rounds_run * 3 / 4) << "too few kills landed at their step";
  EXPECT_GT(plays(), 0);
  EXPECT_GT(given_back(), 0);
}

}  // namespace
