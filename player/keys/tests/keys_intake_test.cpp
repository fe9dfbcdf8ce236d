// A master's intake of the request files its terminals leave in its program
// folder: one a tick, deleted once taken, anything malformed set aside.
#include <gtest/gtest.h>

#include <filesystem>

#include "player/keys/tests/keys_fixture.h"

namespace {

using namespace player;
using player_testing::KeysFixture;
using player_testing::QueuedRequest;
namespace fs = std::filesystem;
namespace ui = platform::ui;

// Builds a request file's text with CR LF line ends. The flags are passed as text, blanks
// included, so that a test can also hand in a wrong one such as " 2 " or "True".
std::string request(const std::string& now, const std::string& next, const std::string& path) {
  return now + "\r\n" + next + "\r\n" + path + "\r\n";
}

// A running player set to master by Option2[0], with an audio and a video file to ask for. The
// folder name holds a comma and a blank and the video has an upper-case extension, so splitting
// the path or matching it by letter case would show up.
class Intake : public ::testing::Test {
 protected:
  void SetUp() override {
    w = &f.run();
    w->Option2[0].set_Value(true);
    song = f.dir.write("music/Abba, Live/Song one.mp3", "x").string();
    video = f.dir.write("music/clip.MPG", "x").string();
  }
  bool exists(const std::string& name) { return fs::exists(f.dir.path() / name); }
  bool logged(const std::string& part) {
    for (const auto& l : f.log_texts())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  KeysFixture f;
  Form1* w = nullptr;
  std::string song, video;
};

// Two files wait and each tick takes one, the lower number first. The flags and the prepaid mark
// hold only while the song is being queued: the recorder sees 0, 1 and true, and the state
// afterwards is back to 0 and false, so that they cannot carry over to the next song chosen at the
// master.
TEST_F(Intake, TakesOneRequestATickWithItsFlagsPrepaidAndDeletesIt) {
  f.dir.write("Queue 0.QUE", request(" 0 ", " 1 ", song));
  f.dir.write("Queue 1.QUE", request(" 1 ", " 0 ", video));
  f.tick();
  ASSERT_EQ(f.queued.size(), 1u);
  // The whole third line, comma and blanks included.
  EXPECT_EQ(f.queued[0], (QueuedRequest{song, 0, 1, true}));
  EXPECT_FALSE(exists("Queue 0.QUE"));
  EXPECT_TRUE(exists("Queue 1.QUE"));
  EXPECT_EQ(f.state().play_next_flag, 0);
  EXPECT_FALSE(f.state().request_prepaid);
  f.tick();
  ASSERT_EQ(f.queued.size(), 2u);
  EXPECT_EQ(f.queued[1], (QueuedRequest{video, 1, 0, true}));
  EXPECT_FALSE(exists("Queue 1.QUE"));
  EXPECT_EQ(f.state().play_now_flag, 0);
  // With both files deleted a further tick finds nothing to queue.
  f.tick();
  EXPECT_EQ(f.queued.size(), 2u);
}

TEST_F(Intake, OnlyAMasterTakesRequests) {
  // Turns the master into a terminal. The request is well formed, so its staying in the folder is
  // due to this option.
  w->Option2[1].set_Value(true);
  f.dir.write("Queue 0.QUE", request(" 0 ", " 0 ", song));
  f.tick();
  EXPECT_TRUE(f.queued.empty());
  EXPECT_TRUE(exists("Queue 0.QUE"));
}

TEST_F(Intake, MalformedRequestFilesAreRenamedBadAndLoggedNeverPlayed) {
  struct Case {
    const char* name;
    std::string content;
    const char* fault;
  };
  // The last case is 70 KiB against a limit of 64 and holds a single line. Its fault is "too
  // large" and not a wrong line count, which shows that the size is tested before the text is
  // parsed.
  const std::vector<Case> cases = {
      {"Queue 0.QUE", " 0 \r\n 1 \r\n", "2 lines, not 3"},
      {"Queue 1.QUE", request(" 0 ", " 0 ", song) + "extra\r\n", "4 lines, not 3"},
      {"Queue 2.QUE", request(" 2 ", " 0 ", song), "not 0 or 1"},
      {"Queue 3.QUE", request("True", " 0 ", song), "not 0 or 1"},
      {"Queue 4.QUE", request(" 0 ", " 0 ", ""), "names no file"},
      {"Queue 5.QUE", request(" 0 ", " 0 ", "/nowhere/gone.mp3"), "does not exist"},
      {"Queue 6.QUE", request(" 0 ", " 0 ", "/etc/passwd"), "not a media file"},
      {"notes.que", request(" 0 ", " 0 ", "x.mp3"), "name is not a request's"},
      {"Queue x.QUE", request(" 0 ", " 0 ", "x.mp3"), "name is not a request's"},
      {"Queue 7.QUE", std::string(70 * 1024, 'a'), "too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    f.dir.write(c.name, c.content);
    // One tick for each file, since a tick handles one. The old name must be gone and the ".bad"
    // one present, or the same file would be refused again at later ticks.
    f.tick();
    EXPECT_TRUE(f.queued.empty());
    EXPECT_FALSE(exists(c.name));
    EXPECT_TRUE(exists(std::string(c.name) + ".bad"));
    EXPECT_TRUE(logged(std::string("Request ") + c.name + " refused (")) ;
    EXPECT_TRUE(logged(c.fault));
  }
  // The set-aside files are no requests any more.
  f.tick();
  EXPECT_TRUE(f.queued.empty());
}

TEST_F(Intake, ALinkOrAFolderNamedLikeARequestIsSetAsideAndWhatItNamesLeftAlone) {
  auto target = f.dir.write("elsewhere/real.txt", request(" 0 ", " 0 ", song));
  // The target holds a valid request, so only a check of the entry itself can refuse it. The
  // rename then moves the link and leaves its target where it is.
  fs::create_symlink(target, f.dir.path() / "Queue 0.QUE");
  f.tick();
  EXPECT_TRUE(f.queued.empty());
  EXPECT_TRUE(fs::is_symlink(f.dir.path() / "Queue 0.QUE.bad"));
  EXPECT_TRUE(fs::exists(target));
  EXPECT_TRUE(logged("not an ordinary file"));
}

TEST_F(Intake, AFileThatCannotBeMovedAsideIsLeftAloneAndTheNextOneIsTaken) {
  f.dir.write("Queue 0.QUE", "garbage");
  fs::create_directory(f.dir.path() / "Queue 0.QUE.bad");
  f.dir.write("Queue 0.QUE.bad/keep", "x");  // the rename cannot replace a full folder
  f.dir.write("Queue 1.QUE", request(" 0 ", " 0 ", song));
  f.tick();
  EXPECT_TRUE(exists("Queue 0.QUE"));
  EXPECT_TRUE(logged("could not be moved aside"));
  // The second tick has to get past the file that is stuck and reach the next one. If it began
  // with "Queue 0.QUE" each time, that file would block the intake for good.
  f.tick();
  ASSERT_EQ(f.queued.size(), 1u);
  EXPECT_EQ(f.queued[0].path, song);
  f.tick();
  EXPECT_EQ(f.queued.size(), 1u);
  // Counts log lines over all three ticks: one means that the failure was reported once and not
  // again at each tick.
  int lines = 0;
  for (const auto& l : f.log_texts()) lines += l.find("Queue 0.QUE") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(Intake, AHeldKeyDoesNotHoldUpTheNextTicksRequestOrCreditDisplay) {
  f.map(act_options, 'O');
  w->Check7.set_Value(ui::vbChecked);
  f.keys->press('O');
  f.tick();
  EXPECT_TRUE(w->Picture1[options_screen].Visible());
  // Still held at the next ticks.
  f.dir.write("Queue 0.QUE", request(" 0 ", " 0 ", song));
  f.state().credit_count = 3;
  f.tick();
  ASSERT_EQ(f.queued.size(), 1u);
  EXPECT_EQ(w->Label11[0].Caption(), "CREDITS:  3");
  // More than one query shows that the key was still being polled while it was held, so the
  // results above do not come from a poll that had stopped.
  EXPECT_GT(f.keys->queries('O'), 1);
}

}  // namespace

namespace {

// The request a terminal writes, taken by a master of the same folder: the
// path arrives whole and the price is taken once, by the terminal.
TEST(IntakeRoundTrip, ATerminalsRequestIsQueuedByTheMasterWithoutASecondCharge) {
  KeysFixture f;
  auto& w = f.run();
  w.keys_queue = nullptr;  // the real add_queue4
  std::string song = f.dir.write("music/Abba, Live/Song one.mp3", "x").string();
  w.Check7.set_Value(ui::vbChecked);
  for (int m = 0; m < 3; ++m) w.Combo2[m].set_ListIndex(1);  // Add To Queue costs 2
  // Five credits less the price of 2 leave 3 when the terminal writes its file. The master must
  // end at 3 too, as a second charge would show as 1.
  f.state().credit_count = 5;
  w.Option2[1].set_Value(true);
  // The terminal's target folder is the player's own, so that one player can write the request as
  // a terminal and then take it as a master.
  w.Text17.set_Text(f.dir.path().string() + "/");
  f.state().play_now_flag = 0;
  f.state().play_next_flag = 0;
  w.add_queue4(song);
  ASSERT_TRUE(fs::exists(f.dir.path() / "Queue 0.QUE"));
  EXPECT_EQ(f.state().credit_count, 3);

  w.Option2[0].set_Value(true);
  // Counted before the tick, so the check holds whatever the list already contains.
  int before = w.List1.ListCount();
  f.tick();
  EXPECT_FALSE(fs::exists(f.dir.path() / "Queue 0.QUE"));
  ASSERT_EQ(w.List1.ListCount(), before + 1);
  EXPECT_EQ(w.List1.List(before), song);
  EXPECT_EQ(f.state().credit_count, 3);
  EXPECT_FALSE(f.state().request_prepaid);
}

}  // namespace
