// Start-up and shutdown of the main window over generated program folders.
#include <gtest/gtest.h>
#include <QWidget>

#include "platform/runtime/clock.h"
#include "platform/system/window_flags.h"
#include "platform/system/window_messages.h"
#include "platform/ui/core.h"
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdlib>
#include "player/form1.h"
#include "player/settings/settings_file.h"
#include "player/tests/player_fixture.h"

namespace {

using player::PowerRequest;
using player_testing::PlayerFixture;
namespace ui = platform::ui;

// Has to be called before f.start(), since start-up is what reads the program folder. A test that
// needs other settings changes a copy of default_settings() and passes it in.
void write_defaults(PlayerFixture& f, const player::SettingsFile& s = player_testing::default_settings()) {
  f.dir.write("corvane.def", player::write_settings(s));
}

// Compared as a whole vector, so a missing, extra, reworded or swapped line fails the test. A new
// start-up step that logs needs its line here at the place where it runs.
const std::vector<std::string> kStartupLog = {
    "Songfacts Loaded", "Genres Check Complete", "Combo Buttons Set Up", "History Set Up",
    "Keyboard Shortcuts Loaded", "Set app Path", "Year Buttons Set Up", "Start UP Complete",
    "INI File load Complete", "Skin Load Complete", "QUEUE Load Complete", "Key Load Complete",
    "Permissions Load Complete", "CostLoad Complete", "BETABRITE Settings Load Complete",
    "Teminal/Master Load Complete", "History CHART Load Complete", "Random PLAY Load Complete"};

TEST(Startup, FullStartUpLogsEveryStepInOrderAndStartsBothTimers) {
  PlayerFixture f;
  write_defaults(f);
  f.dir.write("songfacts.dat", "");
  // An empty file is enough here. Without Records.rec start-up offers the database builder and
  // ends, as WithoutTrackDatabasesStartsTheBuilderAndEnds shows.
  f.dir.write("Records.rec", "");
  f.dir.write("genres/Rock.cvr", "");
  f.dir.write("genres/Blues.cvr", "");
  // This date is the source of the values checked below: "MARCH", "2005", chart month 3 and the
  // last visible year button.
  platform::FixedClock clock({2005, 3, 9, 10, 0, 0});
  platform::set_clock(&clock);
  auto& w = f.start();
  // The clock is a local declared after the fixture, so it is destroyed first. Withdrawing the
  // pointer here keeps the global clock from pointing at a dead object while the fixture is torn
  // down.
  platform::set_clock(nullptr);

  EXPECT_EQ(f.log_texts(), kStartupLog);
  EXPECT_TRUE(f.message_boxes().empty());
  EXPECT_TRUE(w.Timer1.Enabled());
  EXPECT_TRUE(w.StateTimer.Enabled());
  EXPECT_EQ(w.Timer1.Interval(), 10);
  // The state timer's counters, such as idle_seconds, go up by one a tick, so they count seconds
  // only while this interval stays at 1000 ms.
  EXPECT_EQ(w.StateTimer.Interval(), 1000);
  EXPECT_FALSE(f.player->splash.Visible());
  EXPECT_TRUE(w.Picture1[player::album_screen].Visible());
  EXPECT_FALSE(w.Picture1[player::tracklist_screen].Visible());
  EXPECT_EQ(f.rec.exits, 0);
  // Free play shows its two captions.
  EXPECT_EQ(w.Label11[0].Caption(), "FREEPLAY");
  EXPECT_EQ(w.Label11[1].Caption(), "Play NOW");
  // The lists whose indexes the files store, the slots, the dates.
  EXPECT_EQ(w.Combo8.ListCount(), 2);  // the two monitors there are
  EXPECT_EQ(w.Combo12.ListCount(), 48);
  EXPECT_EQ(w.Combo9[34].ListCount(), 131);
  // List indexes start at 0, so entry 8 is the ninth. The leading space belongs to the expected
  // text.
  EXPECT_EQ(w.Combo4[2].List(8), " 9");
  EXPECT_TRUE(w.Label1.exists(50));
  // One entry for each .cvr file written above, without its extension. Blues comes first although
  // Rock was written first.
  EXPECT_EQ(w.List4[0].ListCount(), 2);
  EXPECT_EQ(w.List4[0].List(0), "Blues");
  EXPECT_EQ(w.Label8[0].Caption(), "MARCH");
  EXPECT_EQ(w.Label8[1].Caption(), "2005");
  EXPECT_EQ(f.player->state.chart_month, 3);
  // Button 52 carries the fixed clock's year, and the next one stays hidden.
  EXPECT_TRUE(w.nxButtons_H42[52].Visible());
  EXPECT_EQ(w.nxButtons_H42[52].Caption(), " 2005");
  EXPECT_FALSE(w.nxButtons_H42[53].Visible());
  EXPECT_EQ(w.Label29.Caption(), "Version 3.0.24");
  // Hooks of the other parts ran in start-up order.
  std::vector<std::string> order;
  // Other recorded calls are skipped, so the check fixes the order of these three without tying
  // the test to everything else start-up calls.
  for (auto& c : f.rec.calls)
    if (c == "load_skin" || c == "load_queue" || c == "read_albums3") order.push_back(c);
  EXPECT_EQ(order, (std::vector<std::string>{"load_skin", "load_queue", "read_albums3"}));
}

// The settings choose the skin's cover layout before the skin is loaded;
// the album page is drawn once, at the end of start-up, and a layout the
// operator picks afterwards draws it at once.
TEST(Startup, TheFirstAlbumPageIsDrawnOnceAfterTheLayoutTheSettingsChose) {
  PlayerFixture f;
  auto s = player_testing::default_settings();
  s.current_skin = "Blue";
  // The index counts from 0: with a.cov and b.cov in the skin's folder, 1 picks b.cov, which is
  // the path expected first below.
  s.file6_index = 1;
  write_defaults(f, s);
  f.dir.write("Records.rec", "");
  f.dir.write("skins/Blue/a.cov", "");
  f.dir.write("skins/Blue/b.cov", "");
  std::vector<std::string>* calls = &f.rec.calls;
  // The replacement records its path along with its name, so the test can tell which layout was
  // loaded. It must be set before start(), which already loads a layout. The pointer it keeps
  // leads into the fixture's own recorder.
  f.adjust_hooks = [calls](player::NeighbourHooks& h) {
    h.load_cover_layout = [calls](const std::string& path) { calls->push_back("load_cover_layout " + path); };
  };
  auto& w = f.start();
  // The layout entry has a path after its name, so it is matched by prefix: rfind with position 0
  // can only find a match at the very start. The list is built afresh at each call, from whatever
  // has been recorded by then.
  auto watched = [&] {
    std::vector<std::string> order;
    for (auto& c : f.rec.calls)
      if (c.rfind("load_cover_layout", 0) == 0 || c == "load_skin" || c == "load_queue" || c == "read_albums3")
        order.push_back(c);
    return order;
  };
  EXPECT_EQ(watched(), (std::vector<std::string>{"load_cover_layout Blue\\b.cov", "load_skin", "load_queue",
                                                 "read_albums3"}));
  EXPECT_EQ(w.File6.ListIndex(), 1);
  EXPECT_EQ(f.player->state.album_page_start[0], 1);
  EXPECT_TRUE(f.player->state.page_drawn);

  // Start-up's calls are dropped, so the next check sees only what picking a layout causes.
  f.rec.calls.clear();
  w.File6.set_ListIndex(0);
  EXPECT_EQ(watched(), (std::vector<std::string>{"load_cover_layout Blue\\a.cov", "read_albums3"}));
  EXPECT_FALSE(f.player->state.page_drawn);
}

// The fact lies in its strip, so hiding the strip hides it, and over the
// strip's marker.
TEST(Startup, TheSongFactLiesOverItsPanel) {
  PlayerFixture f;
  auto& w = f.start();
  QWidget* strip = w.Label6.widget()->parentWidget();
  // Fatal on failure, because the child order compared below says something about the label only
  // if this strip is its parent.
  ASSERT_EQ(strip, w.Picture11.client_widget());
  // Qt stacks a widget's children in list order, the last on top.
  const auto& order = strip->children();
  EXPECT_GT(order.indexOf(w.Label6.widget()), order.indexOf(w.Picture13.widget()));
}

// A jukebox whose files a power cut damaged starts unattended: no box
// waits for OK, start-up runs to its end on the defaults.
TEST(Startup, DamagedSettingsAndPermissionsDoNotStopAnUnattendedStart) {
  PlayerFixture f;
  write_defaults(f);
  f.dir.write("Records.rec", "");
  // Three lines do not fit the settings layout, and the two lines of permissions.ini below are
  // refused as well, so one start meets both kinds of damage.
  f.dir.write("corvane.ini", "only\r\nthree\r\nlines\r\n");
  f.dir.write("permissions.ini", " 1 \r\n 1 \r\n");
  auto& w = f.start();
  // Compared with an empty list instead of tested with empty(), so a failure prints the text of
  // the box that appeared.
  EXPECT_EQ(f.message_boxes(), std::vector<std::string>{});
  EXPECT_EQ(f.responder->notices(),
            (std::vector<std::string>{"corvane.ini is damaged: the defaults are loaded, with "
                                      "credit mode and the PIN prompt kept on",
                                      "Permissions INI is corrupt"}));
  // Each line is looked for by itself, as the damage reports stand among the ordinary step lines.
  // The last one sought is also the last of kStartupLog, which shows that start-up reached its
  // end.
  auto log = f.log_texts();
  for (const char* line :
       {"corvane.ini is damaged: set aside as corvane.ini.damaged; it does not fit its layout; "
        "the defaults are loaded, with credit mode and the PIN prompt kept on",
        "Permissions INI is corrupt", "Random PLAY Load Complete"})
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
  EXPECT_TRUE(w.Timer1.Enabled());
  EXPECT_TRUE(w.StateTimer.Enabled());
}

// Temporary files that killed writes left are swept at start, but only
// those of the player's own files: the coin program may be writing its own.
TEST(Startup, StaleTemporaryFilesOfThePlayersOwnFilesAreRemoved) {
  PlayerFixture f;
  write_defaults(f);
  f.dir.write("Records.rec", "");
  // The swept names have a leading dot, the file's name, eight hex digits and .tmp. The upper-case
  // CORVANE.INI shows that case does not matter.
  const char* ours[] = {".keyboard.dat.0a1b2c3d.tmp", ".credits_left.dat.ffffffff.tmp", ".CORVANE.INI.12345678.tmp",
                        ".queue.dat.00000000.tmp"};
  // The first two have the same shape but belong to files that are not the player's. The third
  // names a player's file but lacks the dot and the digits. All three must survive.
  const char* others[] = {".meter 0.CUR.12345678.tmp", ".coin_pending.dat.12345678.tmp", "keyboard.dat.tmp"};
  for (auto n : ours) f.dir.write(n, "half");
  for (auto n : others) f.dir.write(n, "half");
  f.start();
  for (auto n : ours) EXPECT_FALSE(std::filesystem::exists(f.dir.path() / n)) << n;
  for (auto n : others) EXPECT_TRUE(std::filesystem::exists(f.dir.path() / n)) << n;
}

TEST(Startup, SecondInstanceEndsBeforeLoggingAnything) {
  PlayerFixture f;
  write_defaults(f);
  f.dir.write("Records.rec", "");
  f.rec.another_instance = true;
  f.start();
  // The exit is only counted by the recorder, so the test process lives on and can look at what
  // was left behind.
  EXPECT_EQ(f.rec.exits, 1);
  EXPECT_EQ(f.dir.read("debug.log"), "");
  EXPECT_TRUE(f.rec.started.empty());
}

TEST(Startup, WithoutTrackDatabasesStartsTheBuilderAndEnds) {
  PlayerFixture f;
  write_defaults(f);
  f.start();
  EXPECT_EQ(f.message_boxes(),
            std::vector<std::string>{"You don't have any databases created, Click OK to run the CONFIG"});
  EXPECT_EQ(f.rec.started, std::vector<std::string>{"\\Setlister.exe"});
  EXPECT_EQ(f.rec.exits, 1);
  EXPECT_TRUE(f.player->state.exit_flag);
  auto log = f.log_texts();
  ASSERT_FALSE(log.empty());
  // This is the tenth of the eighteen lines in kStartupLog. The queue load would come next, and
  // the loop below checks that it was never called.
  EXPECT_EQ(log.back(), "Skin Load Complete");
  for (auto& c : f.rec.calls) EXPECT_NE(c, "load_queue");
  EXPECT_EQ(f.rec.end_tasks, std::vector<std::string>{"Coin Watch"});
}

TEST(Startup, StartupSoundOnlyOffATerminal) {
  // Each pass builds its own fixture, so the terminal.ini of the second pass cannot affect the
  // first.
  for (bool terminal : {false, true}) {
    PlayerFixture f;
    write_defaults(f);
    f.dir.write("Records.rec", "");
    f.dir.write("startup.mp3", "ID3");
    if (terminal) f.dir.write("terminal.ini", "Terminal \\ Master config\r\n/srv/\r\nFalse\r\nTrue\r\n");
    auto& w = f.start();
    EXPECT_EQ(f.rec.played.size(), terminal ? 0u : 1u) << terminal;
    EXPECT_EQ(f.player->state.play_now_flag, 0);
    EXPECT_EQ(f.player->state.random_pick, !terminal);
    // step_what_plays_next picks random tracks only while Check9 is both enabled and ticked, so
    // disabling it keeps a terminal from starting any by itself.
    EXPECT_EQ(w.Check9.Enabled(), !terminal);
  }
}

TEST(Shutdown, ClosingTheWindowIsRefusedButTheCoinProgramIsAskedToClose) {
  PlayerFixture f;
  write_defaults(f);
  f.dir.write("Records.rec", "");
  auto& w = f.start();
  EXPECT_FALSE(w.Unload(ui::vbFormControlMenu));
  EXPECT_TRUE(w.Loaded());
  // The request goes out even though the close was refused. Each further attempt sends another,
  // hence two after the window system's close below.
  EXPECT_EQ(f.rec.end_tasks, std::vector<std::string>{"Coin Watch"});
  // Through the window system's close as well.
  w.window()->close();
  EXPECT_TRUE(w.Loaded());
  EXPECT_EQ(f.rec.end_tasks.size(), 2u);
}

TEST(Shutdown, RefusedCloseReachesARunningCoinWatchWindow) {
  testing_support::TempFolder runtime;
  // Set before the window is registered and before the player starts, so that both use this test's
  // folder.
  setenv("CORVANE_RUNTIME_DIR", runtime.path().c_str(), 1);
  PlayerFixture f;
  write_defaults(f);
  f.dir.write("Records.rec", "");
  int closes = 0;
  auto coin = platform::register_window("Coin Watch", {.on_set_text = {}, .on_close = [&] { ++closes; }});
  ASSERT_TRUE(coin);
  // Lets the request go through to the registered window instead of only being recorded.
  f.rec.real_end_task = true;
  auto& w = f.start();
  EXPECT_FALSE(w.Unload(ui::vbFormControlMenu));
  // The close arrives through the event loop, so events are pumped until it does. The five-second
  // limit turns a lost request into a failed check instead of a hang.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (closes == 0 && std::chrono::steady_clock::now() < until) ui::do_events();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(w.Loaded());
  // The registration is given up while the variable it was made under is still set.
  coin.reset();
  unsetenv("CORVANE_RUNTIME_DIR");
}

TEST(Shutdown, PowerDownAsksForWhatEachOptionsCaptionNames) {
  // The wanted requests are a list, so an empty one can state that no power request is made at
  // all, and a second request would fail the comparison.
  struct Case { int option; std::vector<PowerRequest> want; };
  const Case cases[] = {
      {0, {PowerRequest::shut_down}},
      {1, {PowerRequest::restart}},   // "Reboot"
      {2, {PowerRequest::log_off}},   // "Log Off"
      {3, {PowerRequest::power_off}},
      {4, {}},                        // "Exit To Windows": only the player ends
  };
  for (const Case& c : cases) {
    PlayerFixture f;
    write_defaults(f);
    f.dir.write("Records.rec", "");
    auto& w = f.start();
    w.Option1[c.option].set_Value(true);
    w.Text11.set_Text("echo \"done, bye\"");
    // Check1[0] decides whether the queue is saved and Check1[1] whether the random lists are. One
    // is on and the other off, so the counts below must come out as 1 and 0.
    w.Check1[0].set_Value(1);
    w.Check1[1].set_Value(0);
    w.nxButtons_H23[1].raise_Click();
    EXPECT_EQ(f.rec.power, c.want) << c.option;
    EXPECT_EQ(f.rec.exits, 1);
    EXPECT_TRUE(f.player->state.exit_flag);
    EXPECT_FALSE(w.Loaded()) << "with exit_flag set the window lets go";
    // The quotes and the comma must arrive unchanged, as one command line.
    EXPECT_EQ(f.rec.command_lines, std::vector<std::string>{"echo \"done, bye\""});
    int queue_saves = 0, carousel_saves = 0;
    for (auto& call : f.rec.calls) {
      queue_saves += call == "save_queue";
      carousel_saves += call == "save_random_lists";
    }
    EXPECT_EQ(queue_saves, 1);
    EXPECT_EQ(carousel_saves, 0);
  }
}

TEST(Screens, HideScreensLeavesOnlyTheSecondResultList) {
  PlayerFixture f;
  auto& w = f.make();
  // All sixteen start visible, so each check below shows what hide_screens itself did. Panel 14 is
  // on beforehand, so its check proves only that it is not hidden.
  for (int i = 0; i < 16; ++i) w.Picture1[i].set_Visible(true);
  w.hide_screens();
  for (int i = 0; i < 14; ++i) EXPECT_FALSE(w.Picture1[i].Visible()) << i;
  EXPECT_TRUE(w.Picture1[14].Visible());
  EXPECT_FALSE(w.Picture1[15].Visible()) << "the artist view is left by every way";
}

// The close command goes; the caption, the other buttons, the place and
// the window on screen stay. A second call changes nothing more.
TEST(Screens, DisableXTakesOnlyTheCloseCommandOffAWindow) {
  PlayerFixture f;
  auto& w = f.make();
  QWidget* top = w.top_level();
  top->show();
  // Qt hides a shown widget when its window flags are set, so place and visibility are compared
  // again after each call.
  const QRect place = top->geometry();
  // Without a close button to begin with, the checks below would pass even if DisableX did
  // nothing.
  ASSERT_TRUE(platform::has_close_button(top));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    player::DisableX(w);
    EXPECT_FALSE(platform::has_close_button(top));
    EXPECT_FALSE(top->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(platform::has_title_bar(top));
    EXPECT_TRUE(top->windowFlags().testFlag(Qt::WindowSystemMenuHint))
        << "the window menu stays, less its Close";
    EXPECT_TRUE(top->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(top->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(top->isVisible());
    EXPECT_EQ(top->geometry(), place);
  }
}

}  // namespace
