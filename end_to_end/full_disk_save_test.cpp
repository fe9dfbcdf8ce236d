// "Save Settings" pressed on the installed player's options screen while
// its disk is full, at random moments of a paid track's start, many times
// over: the box that names what could not be saved stops nothing. Once there
// is room, whether the box is still open or closed, the player's one-second
// timer writes the credits the disk refused (so the file says what the
// screen says), logs "written again", and the track plays to its end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "coin/tests/child_process.h"
#include "platform/runtime/runtime.h"
#include "platform/system/window_messages.h"
#include "player/settings/settings_file.h"
#include "player/tests/player_fixture.h"
#include "testing/full_disk.h"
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


std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

// Places on the player's window without a skin, in its own pixels: the
// first cover, its first song and "Add To Queue" (a patron's request);
// the menu's "Options", and on the options screen "Save Settings" and BACK.
struct Place {
  int x, y;
};
constexpr Place kFirstCover{93, 210}, kFirstSong{330, 65}, kAddToQueue{512, 314};
constexpr Place kOptions{425, 24}, kSaveSettings{88, 654}, kOptionsBack{963, 654};

struct FullDiskSave : ::testing::Test, end_to_end::FolderBooks {
  testing_support::TempFolder music, home, runtime;
  std::unique_ptr<Child> player, coins;
  std::unique_ptr<testing_support::FullDisk> disk;

  void SetUp() override {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) GTEST_SKIP() << "no X display";
    if (!run("command -v xdotool >/dev/null && command -v xprop >/dev/null"))
      GTEST_SKIP() << "needs xdotool and xprop";
    // Room for the programs and the library, and some to fill.
    std::error_code ec;
    int64_t room = 16 << 20;
    for (const char* prog : {"corvane", "Setlister"})
      room += int64_t(fs::file_size(fs::path(CORVANE_BIN_DIR) / prog, ec));
    disk = std::make_unique<testing_support::FullDisk>(home.path(), room);
    if (!disk->usable()) GTEST_SKIP() << disk->why();
    setenv("CORVANE_RUNTIME_DIR", runtime.path().c_str(), 1);
    setenv("CORVANE_HOME", home.path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    ASSERT_TRUE(install_paid_cabinet(music.path(), home));
  }

  void TearDown() override {
    for (auto* c : {&player, &coins})
      if (*c) {
        (*c)->kill_now();
        c->reset();
      }
  }

  std::string log() { return contents(home.path() / "debug.log"); }
  std::string pid() const { return std::to_string(player->pid); }
  std::string main_window() {
    return trimmed(shell("xdotool search --all --onlyvisible --pid " + pid() +
                         " --name '^Corvane Player$' 2>/dev/null | head -n 1"));
  }
  // The player's visible windows.
  std::set<std::string> windows() {
    std::set<std::string> out;
    std::istringstream all(
        shell("xdotool search --all --onlyvisible --pid " + pid() + " 2>/dev/null"));
    for (std::string w; std::getline(all, w);)
      if (!trimmed(w).empty()) out.insert(trimmed(w));
    return out;
  }
  // A dialog window shown since `before` was taken: the box "Save
  // Settings" opens (the options screen may show windows of its own).
  // Empty when there is none.
  std::string box(const std::set<std::string>& before) {
    for (const auto& w : windows())
      if (!before.count(w) &&
          shell("xprop -id " + w + " _NET_WM_WINDOW_TYPE 2>/dev/null").find("DIALOG") !=
              std::string::npos)
        return w;
    return "";
  }
  void start_programs() {
    coins = std::make_unique<Child>((fs::path(CORVANE_BIN_DIR) / "coinwatch").c_str(),
                                    std::vector<std::string>{}, std::vector<std::string>{}, true);
    ASSERT_TRUE(wait_until([] { return platform::find_window("Coin Watch").has_value(); }, 20000));
    player = std::make_unique<Child>((home.path() / "corvane").c_str(), std::vector<std::string>{},
                                     std::vector<std::string>{}, true);
    ASSERT_TRUE(wait_until(
        [&] {
          return occurrences(log(), "Random PLAY Load Complete") > 0 && !main_window().empty();
        },
        30000))
        << log();
  }

  // A touch on the player's window, as queued X events. The window found may
  // be replaced by the time it is raised (BadWindow, and xdotool stops
  // before the click): it is found again until one holds.
  bool click(Place at) {
    return wait_until(
        [&] {
          const std::string w = main_window();
          return !w.empty() && run("xdotool windowraise " + w + " mousemove --window " + w + " " +
                                   std::to_string(at.x) + " " + std::to_string(at.y) + " click 1");
        },
        15000);
  }
  bool request_first_song() {
    return click(kFirstCover) && click(kFirstSong) && click(kAddToQueue);
  }
  // The box's default button, pressed with the box holding the focus.
  ::testing::AssertionResult close_box(const std::set<std::string>& before) {
    const bool closed = wait_until(
        [&] {
          const std::string w = box(before);
          if (w.empty()) return true;
          run("xdotool windowfocus --sync " + w + " key Return 2>/dev/null");
          return wait_until([&] { return box(before) != w; }, 1000);
        },
        10000);
    if (closed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the box stays open: "
           << shell("for w in $(xdotool search --all --onlyvisible --pid " + pid() +
                    "); do echo $w: $(xdotool getwindowname $w); done");
  }

  // ---- what the files say ----
  fs::path books_folder() const override { return home.path(); }
};

TEST_F(FullDiskSave,
       SaveSettingsOnAFullDiskDuringATracksStartStopsNeitherTheClockNorTheMoneyWrites) {
  testing_support::XKeys x;
  ASSERT_TRUE(x.usable());
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  // From the request's last touch to "Save Settings": the track starts at
  // the next tick of the one-second timer, within about a second, and
  // plays for one.
  std::uniform_int_distribution<int> save_after_ms(0, 1600), fill_before_ms(0, 400);
  start_programs();

  constexpr int kRounds = 24;
  const auto budget = std::chrono::steady_clock::now() + std::chrono::seconds(210);
  int rounds = 0, boxes = 0, clock_going = 0, credits_equal = 0, written_again = 0,
      freed_while_open = 0;
  // The credits the player holds (and shows): one a coin, less one a request.
  long long screen = held();
  // A round that cannot be played out (a touch or a key that does not
  // reach its program) ends the run; a round whose money or clock fails is
  // counted and the next one goes on from what the player holds.
  for (; rounds < kRounds && std::chrono::steady_clock::now() < budget; ++rounds) {
    SCOPED_TRACE("round " + std::to_string(rounds));
    const bool free_while_open = rounds % 2 == 0;
    const long long plays0 = plays();
    const int written0 = occurrences(log(), "credits_left.dat written again");

    // A coin in, kept by both programs while there is room.
    const long long metered0 = metered();
    bool heard = false;
    for (int tries = 0; tries < 10 && !heard; ++tries) {
      x.tap(XK_c);
      heard = wait_until([&] { return metered() > metered0; }, 2000);
    }
    if (!heard) {
      ADD_FAILURE() << "coinwatch does not hear its key";
      break;
    }
    ++screen;
    EXPECT_TRUE(wait_until([&] { return pending() == 0 && held() == screen; }, 20000))
        << "the coin's credit: credits_left.dat says " << held() << ", the screen " << screen;

    // The disk full, then the paid request: its charge is refused.
    if (!disk->fill()) {
      ADD_FAILURE() << "the disk could not be filled";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(fill_before_ms(rng)));
    if (!request_first_song()) {
      ADD_FAILURE() << "the request's touches did not reach the player";
      break;
    }
    --screen;
    std::this_thread::sleep_for(std::chrono::milliseconds(save_after_ms(rng)));
    if (!click(kOptions)) {
      ADD_FAILURE() << "the options could not be touched";
      break;
    }
    const std::set<std::string> before = windows();
    if (!click(kSaveSettings)) {
      ADD_FAILURE() << "\"Save Settings\" could not be touched";
      break;
    }
    const bool box_opened = wait_until([&] { return !box(before).empty(); }, 10000);
    EXPECT_TRUE(box_opened) << "\"Save Settings\" on a full disk told nothing";
    boxes += box_opened;

    // Room again, with the box open or after it is closed: only the timer
    // writes the credits from here.
    if (free_while_open) {
      disk->free_space();
      freed_while_open += box_opened;
    } else {
      EXPECT_TRUE(close_box(before));
      disk->free_space();
    }
    const bool equal = wait_until([&] { return held() == screen; }, 10000);
    EXPECT_TRUE(equal) << "credits_left.dat says " << held() << ", the screen " << screen
                       << "; box " << (free_while_open ? "open" : "closed");
    const bool logged = wait_until(
        [&] { return occurrences(log(), "credits_left.dat written again") > written0; }, 5000);
    EXPECT_TRUE(logged) << "no \"written again\" logged";
    if (free_while_open) {
      EXPECT_TRUE(close_box(before));
    }
    // The track played to its end and into the history, and nothing is owed.
    const bool played = wait_until([&] { return plays() == plays0 + 1 && owed() == 0; }, 15000);
    EXPECT_TRUE(played) << plays() - plays0 << " plays, " << owed() << " owed";
    credits_equal += equal;
    written_again += logged;
    clock_going += equal && played;
    if (!click(kOptionsBack)) {
      ADD_FAILURE() << "BACK could not be touched";
      break;
    }
  }
  std::printf(
      "full disk save: %d rounds (%d boxes opened, %d with room back while open), %d with the "
      "clock going, %d with credits_left.dat equal to the screen, %d with \"written again\" "
      "logged\n",
      rounds, boxes, freed_while_open, clock_going, credits_equal, written_again);
  EXPECT_GE(rounds, 20) << "the time ran out";
  EXPECT_EQ(clock_going, rounds);
  EXPECT_EQ(credits_equal, rounds);
  EXPECT_EQ(written_again, rounds);
}

}  // namespace
