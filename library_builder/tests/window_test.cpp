// The builder's window offscreen: its start-up defaults, the library type
// switch, which controls work disables, and a build started by its button.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "fixtures.h"
#include "library_builder/setlister_window.h"
#include "platform/files/paths.h"
#include "platform/ui/testing/scripted_responder.h"
#include "records/records.h"
#include "testing/display.h"
#include "testing/temp_folder.h"
#include "testing/x_window.h"

namespace {

namespace ui = platform::ui;
using setlister::Form1;

// Prepares the program folder and the scripted dialogs but no window. Each test makes its own
// Form1, because the databases it writes beforehand and the command line it passes decide how the
// window opens.
class SetlisterWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.make_program_folder();
    responder_ = &ui::testing::install_scripted_responder();
  }
  testing_support::TempFolder program_;
  ui::testing::ScriptedResponder* responder_ = nullptr;
};

TEST_F(SetlisterWindow, OpensWithItsStartUpDefaults) {
  // Only the album database is written. For the records library that is enough to list the album,
  // while the video library also needs its track database, as the library switch test shows.
  records::write_albums(program_.path() / "records.cvr", {{"/m/a/", "A", "X", "2026-01-01"}});
  Form1 w;
  w.Show();
  EXPECT_EQ(w.Caption(), "Corvane Config");
  EXPECT_EQ(w.Text4.Text(), "records");
  EXPECT_EQ(w.Combo8.ListIndex(), 0);
  EXPECT_EQ(w.Combo8.ListCount(), 3);
  EXPECT_TRUE(w.records_selected);
  EXPECT_EQ(w.ListView1.ListItems_Count(), 1);
  EXPECT_EQ(w.ListView1.ColumnHeaders_Count(), 5);
  EXPECT_EQ(w.ListView2.ColumnHeaders_Count(), 7);
  EXPECT_EQ(w.Check4.Value(), ui::vbChecked);
  for (auto* c : {&w.Check18, &w.Check9, &w.Check10, &w.Check2, &w.Check1, &w.Check3})
    EXPECT_EQ(c->Value(), ui::vbUnchecked);
  EXPECT_FALSE(w.Check1.Enabled());
  EXPECT_FALSE(w.Check2.Enabled());
  EXPECT_EQ(w.Text5.Text(), "cover.jpg");
  EXPECT_EQ(w.Text9.Text(), "My_File");
  // This is the program to start when a build is done, by default one in the program folder.
  // /LAUNCH replaces it, as the next test shows.
  EXPECT_EQ(w.Text7.Text(), (platform::program_folder() / "corvane").string());
  EXPECT_EQ(w.Combo1[0].ListCount(), 26);
  EXPECT_EQ(w.Combo1[1].Text(), "A:");
  EXPECT_TRUE(w.Option1[2].Value());
  EXPECT_EQ(w.Check8[4].Caption(), "Prompt me before perfoming Copy/Move");
  EXPECT_FALSE(w.Picture1[1].Visible());
  EXPECT_FALSE(w.Picture2.Visible());
  EXPECT_FALSE(w.Picture3.Visible());
  // Command10 is on only until the first piece of work: enable_form() leaves it off afterwards,
  // while Command6 comes back.
  EXPECT_TRUE(w.Command10.Enabled());
  EXPECT_TRUE(w.Command6.Enabled());
  EXPECT_EQ(w.Label4.Caption(), "WORKING...");
  EXPECT_TRUE(responder_->calls().empty());
}

TEST_F(SetlisterWindow, CommandLineOptionsShowInTheControls) {
  testing_support::TempFolder music;
  // /LAUNCH and /DRIVE each take the argument after them as their value, while /HTML and /NAMESWAP
  // stand alone.
  Form1 w(setlister::parse_command_line({"/HTML", "/NAMESWAP", "/LAUNCH", "/opt/player", "/DRIVE",
                                         music.path().string()}));
  w.Show();
  // The box for /HTML is ticked but stays disabled, so it reports the option without letting the
  // user change it. Check18 shows the name swap and Check3 the launch.
  EXPECT_EQ(w.Check2.Value(), ui::vbChecked);
  EXPECT_FALSE(w.Check2.Enabled());
  EXPECT_EQ(w.Check18.Value(), ui::vbChecked);
  EXPECT_EQ(w.Check3.Value(), ui::vbChecked);
  EXPECT_EQ(w.Text7.Text(), "/opt/player");
  EXPECT_EQ(w.Dir11.Path(), music.path().string());
  EXPECT_TRUE(w.builder.command_line_mode);
}

TEST_F(SetlisterWindow, SwitchesLibraryType) {
  // The albums are written without videos.rec at first, to see what the switch does when half of
  // the library is there.
  records::write_albums(program_.path() / "videos.cvr",
                        {{"/v/a/", "A", "X", "2026-01-01"}, {"/v/b/", "B", "Y", "2026-01-02"}});
  Form1 w;
  w.Show();
  EXPECT_EQ(w.ListView1.ListItems_Count(), 0);
  // Without its track database the video library lists nothing.
  w.Combo8.set_ListIndex(1);
  EXPECT_EQ(w.ListView1.ListItems_Count(), 0);
  // Going back to the first type makes the next choice of the second one a real change, which
  // loads the library again now that its track database exists.
  w.Combo8.set_ListIndex(0);
  records::write_tracks(program_.path() / "videos.rec", {{"/v/a/1.avi", "A", "One", "X", 0, "2026-01-01"}});
  w.Combo8.set_ListIndex(1);
  EXPECT_EQ(w.Text4.Text(), "videos");
  EXPECT_EQ(w.Frame1.Caption(), "( 2 ) Loaded Albums");
  EXPECT_TRUE(w.videos_selected);
  EXPECT_FALSE(w.records_selected);
  ASSERT_EQ(w.ListView1.ListItems_Count(), 2);
  EXPECT_EQ(w.ListView1.ListItems(2).SubItems(2), "/v/b/");
  w.Combo8.set_ListIndex(2);
  EXPECT_EQ(w.Text4.Text(), "karaoke");
  // Nothing was written for karaoke, so the two video rows must be gone from the list.
  EXPECT_EQ(w.ListView1.ListItems_Count(), 0);
  EXPECT_FALSE(w.Picture2.Visible());
}

TEST_F(SetlisterWindow, WorkDisablesExactlyTheListedControls) {
  Form1 w;
  w.Show();
  // Together with the next list this fixes what disable_form() may touch. A control added to that
  // method belongs here as well, or the test will not notice when it fails to come back.
  std::vector<ui::Control*> listed{
      &w.Command4, &w.Command5,  &w.Command7[0], &w.Command7[1], &w.Command7[2], &w.Command8,  &w.Command18,
      &w.Check18,  &w.Check10,   &w.Check1,      &w.Check2,      &w.Check3,      &w.Check4,    &w.Check9,
      &w.Combo8,   &w.Text5,     &w.Text7,       &w.Label5,      &w.ListView1,   &w.Command6,  &w.Dir11,
      &w.Drive1,   &w.Command10, &w.Command9,    &w.Command12[0], &w.Command12[1], &w.Command13, &w.Command14,
      &w.Text9,    &w.File3,     &w.Combo1[0],   &w.Combo1[1]};
  std::vector<ui::Control*> untouched{&w.Text12, &w.Command15, &w.Command16[0], &w.Text10, &w.Check7,
                                      &w.Command11, &w.Command1, &w.ListView2};
  // Called directly and not through a build, because a build has enabled the form again by the
  // time its click returns.
  w.disable_form();
  EXPECT_TRUE(w.Picture2.Visible());
  for (auto* c : listed) EXPECT_FALSE(c->Enabled());
  for (auto* c : untouched) EXPECT_TRUE(c->Enabled());
  w.enable_form();
  EXPECT_FALSE(w.Picture2.Visible());
  for (auto* c : listed) {
    // enable_form() does not restore the earlier state. Check1 and Check2 were off from the start,
    // but Command10 was on when the window opened and is off now.
    bool stays_off = c == &w.Check1 || c == &w.Check2 || c == &w.Command10;
    EXPECT_EQ(c->Enabled(), !stays_off);
  }
  for (auto* c : untouched) EXPECT_TRUE(c->Enabled());
}

TEST_F(SetlisterWindow, GenerateLibraryFromItsButton) {
  testing_support::TempFolder music;
  setlister_test::write_file(music.path() / "Abba/Gold/01.mp3",
                             setlister_test::mp3_bytes({}, setlister_test::Id3{"Intro", "Abba", "Gold", "", "", "Pop", ""}));
  Form1 w;
  w.Show();
  w.Dir11.set_Path(music.path().string());
  // The whole build runs inside this call, so the boxes, the database and the list can be checked
  // straight after it.
  w.Command4.raise_Click();
  ASSERT_EQ(responder_->calls().size(), 2u);
  EXPECT_EQ(responder_->calls()[0].text, "Finished Searching 1 files found, Now building DATABASE");
  EXPECT_EQ(responder_->calls()[1].text, "Complete... No Errors Found");
  EXPECT_EQ(responder_->calls()[1].title, "Setlister");
  EXPECT_EQ(records::track_count(program_.path() / "records.rec"), 1);
  // The album list is the one shown once the build is over, with the new album already in it.
  EXPECT_TRUE(w.ListView1.Visible());
  EXPECT_FALSE(w.ListView2.Visible());
  ASSERT_EQ(w.ListView1.ListItems_Count(), 1);
  EXPECT_EQ(w.ListView1.ListItems(1).Text(), "Abba");
  EXPECT_EQ(w.txtArtist.Text(), "Abba");
  EXPECT_TRUE(w.Command4.Enabled());
  // As after other work, Command10 stays off while the build button is on again.
  EXPECT_FALSE(w.Command10.Enabled());
}

// Each of the window's three builds leaves out a file whose name holds a
// line feed and names it in one box, the break written out.
TEST_F(SetlisterWindow, EveryButtonsBuildNamesTheFilesItLeavesOut) {
  testing_support::TempFolder music;
  // Both files get the same bytes, so only the name can be the reason for leaving one out.
  auto mp3 = setlister_test::mp3_bytes({}, setlister_test::Id3{"Intro", "Abba", "Gold", "", "", "Pop", ""});
  setlister_test::write_file(music.path() / "Abba/Gold/01.mp3", mp3);
  setlister_test::write_file(music.path() / "Abba/Gold/02\nTwo.mp3", mp3);
  // The name on disk holds a real line feed. The box must show it as a backslash and the letter n,
  // which keeps the message on one line.
  const std::string box = "Left out of the library, its path holds a line break: " +
                          (music.path() / "Abba/Gold/02\\nTwo.mp3").string();
  Form1 w;
  w.Show();
  w.Dir11.set_Path(music.path().string());
  // The buttons work one after another on the same database. When Command8 runs its update, 01.mp3
  // is already known, and the file left out must be named again all the same.
  for (auto* button : {&w.Command4, &w.Command5, &w.Command8}) {
    SCOPED_TRACE(button->Caption());
    // The responder keeps the calls of every button, so the count starts where the earlier ones
    // ended.
    size_t before = responder_->calls().size();
    button->raise_Click();
    size_t boxes = 0;
    // The comparison adds 1 for a match and 0 otherwise. The build's other boxes are passed over,
    // and naming the file twice would fail.
    for (size_t i = before; i < responder_->calls().size(); ++i) boxes += responder_->calls()[i].text == box;
    EXPECT_EQ(boxes, 1u);
    auto tracks = records::read_tracks(program_.path() / "records.rec");
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0].path, (music.path() / "Abba/Gold/01.mp3").string());
  }
}

// The boxes that only the command line can tick are drawn greyed, as the
// other disabled boxes, not like the live boxes beside them.
TEST_F(SetlisterWindow, TheDisabledBoxesLookDisabled) {
  Form1 w;
  w.Show();
  // The lowest grey level in the control's picture, from 0 for black to 255 for white. In effect
  // it measures how dark the caption and the frame are drawn.
  auto darkest = [](ui::Control& c) {
    const QImage shot = c.widget()->grab().toImage();
    int least = 255;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) least = std::min(least, qGray(shot.pixel(x, y)));
    return least;
  };
  // The lighter of the two live boxes is the measure, so a disabled box must be clearly lighter
  // than both. With live boxes at 0 and 10, a disabled one would need more than 50.
  const int live = std::max(darkest(w.Check4), darkest(w.Check9));
  for (ui::CheckBox* c : {&w.Check1, &w.Check2, &w.Check5, &w.Check6}) {
    ASSERT_FALSE(c->Enabled()) << c->Caption();
    EXPECT_GT(darkest(*c), live + 40) << c->Caption() << " looks as live as the boxes that work";
  }
}

TEST_F(SetlisterWindow, ACommandLineBuildRunsInTheShownWindowWithoutBoxes) {
  testing_support::TempFolder music;
  setlister_test::write_file(music.path() / "Who/Tommy/01.mp3",
                             setlister_test::mp3_bytes({}, setlister_test::Id3{"Overture", "The Who", "Tommy", "", "", "Rock", ""}));
  // The name swap comes after the build on the line, so it is never applied.
  Form1 w(setlister::parse_command_line({"/DRIVE", music.path().string(), "/NEW", "Records", "/NAMESWAP"}));
  w.Show();

  // The return value is the exit status for the process: 0 for a finished build, 1 for the empty
  // folder below.
  EXPECT_EQ(w.run_command_line_build(), 0);

  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.Text4.Text(), "Records");
  // Check18 is the name swap, ticked in the options test, where no build comes before it on the
  // line. The artist below therefore stays "The Who" and does not become "Who, The".
  EXPECT_EQ(w.Check18.Value(), ui::vbUnchecked);
  const auto tracks = records::read_tracks(program_.path() / "Records.rec");
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks[0].artist, "The Who");
  EXPECT_TRUE(w.ListView1.Visible());
  EXPECT_FALSE(w.Picture2.Visible());
  // The button's build shows two boxes, one with the count and one at the end. From the command
  // line there must be none, as nobody may be there to close them.
  EXPECT_TRUE(responder_->calls().empty());

  // A build that finds nothing ends the run with a failing status.
  testing_support::TempFolder empty;
  Form1 none(setlister::parse_command_line({"/DRIVE", empty.path().string(), "/UPDATE", "Records"}));
  none.Show();
  EXPECT_EQ(none.run_command_line_build(), 1);
}

// The real program under the X server the test runner provides.
TEST(SetlisterWindowUnderX, OpensOnTheDisplay) {
  // Without a display or xdotool the test is skipped, not failed, so the suite still runs on a
  // machine that has neither.
  if (!testing_support::x_display()) GTEST_SKIP() << "no X display";
  if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "no xdotool";
  testing_support::TempFolder home;
  pid_t pid = fork();
  if (pid == 0) {
    // Set in the child only, so the test process keeps its own environment. The xcb platform makes
    // Qt open a real X window.
    setenv("CORVANE_HOME", home.path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    execl(SETLISTER_EXE, SETLISTER_EXE, "/HTML", static_cast<char*>(nullptr));
    // Reached only if the program could not be started. _exit() ends the child at once, without
    // running the exit handlers it inherited from the test process.
    _exit(127);
  }
  const bool found = !testing_support::visible_window(pid, "Corvane Config").empty();
  int status = 0;
  // With WNOHANG the call returns 0 while the child runs. If the child has ended, this call reaps
  // it, and its number must not be signalled any more, hence the condition below.
  bool still_running = waitpid(pid, &status, WNOHANG) == 0;
  if (still_running) {
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
  }
  // Checked only after the child has been stopped, so a failure here leaves no process behind.
  EXPECT_TRUE(still_running);
  EXPECT_TRUE(found);
}

// Started with "Run when completed:" on, a build from the window starts the
// program and the builder then ends: window and process.
TEST(SetlisterWindowUnderX, RunWhenCompletedEndsTheProcessToo) {
  if (!testing_support::x_display()) GTEST_SKIP() << "no X display";
  if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "no xdotool";
  testing_support::TempFolder home, music;
  setlister_test::write_file(music.path() / "Abba/Gold/01.mp3",
                             setlister_test::mp3_bytes({}, setlister_test::Id3{"Intro", "Abba", "Gold", "", "", "Pop", ""}));
  const std::string marker = (home.path() / "launched.txt").string();
  // Stands in for the player: its only act is to write the marker file, which proves that it was
  // started.
  home.write("player.sh", "#!/bin/sh\necho started > '" + marker + "'\n");
  // The script needs the execute permission to be started as a program.
  std::filesystem::permissions(home.path() / "player.sh", std::filesystem::perms::owner_all);
  const std::string player = (home.path() / "player.sh").string(), root = music.path().string();
  pid_t pid = fork();
  if (pid == 0) {
    setenv("CORVANE_HOME", home.path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // A command line: the build then shows no closing box.
    execl(SETLISTER_EXE, SETLISTER_EXE, "/LAUNCH", player.c_str(), "/DRIVE", root.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::string window = testing_support::visible_window(pid, "Corvane Config");
  ASSERT_FALSE(window.empty());
  // "Generate Library" on the Creation Tools page.
  EXPECT_TRUE(testing_support::send_click(window, 68, 440));
  int status = 0;
  bool ended = false;
  // A steady clock keeps the limit at 60 seconds even if the system time is changed during the
  // wait.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // The child is asked first and the time looked at second, so an end in the last pause is still
  // noticed. The successful call also reaps the child, and so the kill below runs only when it has
  // not ended.
  while (!(ended = waitpid(pid, &status, WNOHANG) == pid) && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!ended) {
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
  }
  EXPECT_TRUE(ended) << "Setlister still runs after starting the program";
  // Ending is not enough: an end by a signal or with a failing status must not pass.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The program it started runs on its own.
  const auto started = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // The builder does not wait for the program it starts, so the marker may appear after the
  // builder has gone. It gets a time limit of its own.
  while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < started)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(std::filesystem::exists(marker)) << "the program was not started";
  // CORVANE_HOME made this folder the program folder, so the new database is found here, complete
  // with its one track.
  EXPECT_EQ(records::track_count(home.path() / "records.rec"), 1);
}

}  // namespace
