// Setlister run as a process from its command line, as the player's
// installer or a cron job would: no window, no box, the exit status says
// how it went, and the program named by /LAUNCH is started at the end.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "fixtures.h"
#include "platform/runtime/clock.h"
#include "records/records.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using records::AlbumRecord;
using setlister_test::Id3;
using setlister_test::mp3_bytes;
using setlister_test::write_file;

struct RunResult {
  int status = -1;
  std::string err;
};

// Runs Setlister with the program folder home and no display (DISPLAY
// unset, or set but empty, which names none): a window or a message box
// would make Qt give up, so the run shows that there is none.
RunResult setlister(const fs::path& home, const std::vector<std::string>& args, bool empty_display = false) {
  fs::path err_file = home / ".stderr";
  pid_t pid = fork();
  if (pid == 0) {
    setenv("CORVANE_HOME", home.c_str(), 1);
    if (empty_display) {
      setenv("DISPLAY", "", 1);
      setenv("WAYLAND_DISPLAY", "", 1);
    } else {
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    FILE* e = freopen(err_file.c_str(), "w", stderr);
    (void)e;
    std::vector<char*> argv{const_cast<char*>(SETLISTER_EXE)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(SETLISTER_EXE, argv.data());
    _exit(127);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  RunResult r;
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  std::ifstream f(err_file);
  r.err.assign(std::istreambuf_iterator<char>(f), {});
  fs::remove(err_file);
  return r;
}

// The program started by /LAUNCH runs on its own, as fast as the machine lets it.
bool wait_for(const fs::path& p) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(p) && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return fs::exists(p);
}

std::vector<std::string> folders_of(const std::vector<AlbumRecord>& albums) {
  std::vector<std::string> out;
  for (const auto& a : albums) out.push_back(a.folder_path);
  return out;
}

class SetlisterEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = music_.path();
    track("Abba/Gold/01.mp3", "Abba", "Gold", "Intro", "Pop");
    track("Abba/Gold/02.mp3", "Abba", "Gold", "Waterloo", "Pop");
    track("Abba/Gold/CD2/01.mp3", "Abba", "Gold CD2", "Encore", "Pop");
    track("Soul/Now/01.mp3", "Aretha", "Soul Now", "Respect", "R&B");
    track("Soul/Now/02.mp3", "Otis", "Soul Now", "Dock", "R&B");
    track("Untagged Genre/01.mp3", "Nobody", "Plain", "Quiet", "");
    marker_ = home_.path() / "launched.txt";
    player_ = home_.path() / "fake player";
    write_file(player_, "#!/bin/sh\necho \"started $CORVANE_START_HINT\" > '" + marker_.string() + "'\n");
    fs::permissions(player_, fs::perms::owner_all);
  }
  void track(const std::string& rel, const std::string& artist, const std::string& album, const std::string& title,
             const std::string& genre) {
    write_file(root_ / rel, mp3_bytes({}, Id3{title, artist, album, "", "", genre, ""}));
  }
  std::string folder(const std::string& rel) const { return (root_ / rel).string() + "/"; }
  std::vector<AlbumRecord> index(const std::string& rel) const { return records::read_albums(home_.path() / rel); }

  testing_support::TempFolder home_, music_;
  fs::path root_, marker_, player_;
};

TEST_F(SetlisterEndToEnd, NewBuildsALibraryAndLaunchesThePlayer) {
  RunResult r = setlister(home_.path(), {"/HTML", "/LAUNCH", player_.string(), "/DRIVE", root_.string(), "/NEW", "Records"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::string today = records::date_text(platform::today());

  auto tracks = records::read_tracks(home_.path() / "Records.rec");
  ASSERT_EQ(tracks.size(), 6u);
  EXPECT_EQ(tracks[3], (records::TrackRecord{(root_ / "Soul/Now/01.mp3").string(), "Aretha", "Respect", "Soul Now",
                                             0, today}));
  // The disc folder that follows its album's own tracks belongs to it.
  std::vector<AlbumRecord> albums{
      {folder("Abba/Gold"), "Abba", "Gold", today},
      {folder("Untagged Genre"), "Nobody", "Plain", today},
      {folder("Soul/Now"), "Various Artists", "Soul Now", today},
  };
  EXPECT_EQ(index("Records.cvr"), albums);
  EXPECT_EQ(folders_of(index("Genres/Pop.cvr")), std::vector<std::string>{folder("Abba/Gold")});
  EXPECT_EQ(folders_of(index("Genres/R&B.cvr")), std::vector<std::string>{folder("Soul/Now")});
  EXPECT_EQ(folders_of(index("Genres/No-Genre.cvr")), std::vector<std::string>{folder("Untagged Genre")});
  // Artist indexes are an option of the window only; a command-line build writes none.
  EXPECT_FALSE(fs::exists(home_.path() / "Artists"));
  EXPECT_EQ(home_.read("Records.html"), "<p><table><td width=400><tr><b>Corvane Catalogue (Records)</b></tr></td>\r\n");
  ASSERT_TRUE(wait_for(marker_));
  EXPECT_NE(home_.read("launched.txt").find("started"), std::string::npos);
}

TEST_F(SetlisterEndToEnd, AnEmptyDisplayIsNoDisplay) {
  RunResult r = setlister(home_.path(), {"/DRIVE", root_.string(), "/NEW", "Records"}, true);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(records::read_tracks(home_.path() / "Records.rec").size(), 6u);
}

TEST_F(SetlisterEndToEnd, UpdateAddsOnlyTheNewAlbumAndListsRecentOnes) {
  ASSERT_EQ(setlister(home_.path(), {"/DRIVE", root_.string(), "/NEW", "Records"}).status, 0);
  // Make two of the albums look six and seven days old.
  auto tracks = records::read_tracks(home_.path() / "Records.rec");
  auto day = [](int back) { return records::date_text(platform::add_days(platform::today(), -back)); };
  for (auto& t : tracks) {
    if (t.path.find("/Soul/Now/") != std::string::npos) t.date_added = day(6);
    else if (t.path.find("/Abba/Gold/") != std::string::npos) t.date_added = day(7);
    else t.date_added = day(30);
  }
  ASSERT_TRUE(records::write_tracks(home_.path() / "Records.rec", tracks));
  track("Fresh/01.mp3", "Newcomer", "Fresh", "Hello", "R&B");

  RunResult r = setlister(home_.path(), {"/DRIVE", root_.string(), "/UPDATE", "Records"});
  EXPECT_EQ(r.status, 0) << r.err;
  auto after = records::read_tracks(home_.path() / "Records.rec");
  ASSERT_EQ(after.size(), 7u);
  size_t fresh = 0;
  for (const auto& t : after) fresh += t.date_added == records::date_text(platform::today());
  EXPECT_EQ(fresh, 1u);
  EXPECT_EQ(folders_of(index("new.cvr")), (std::vector<std::string>{folder("Fresh"), folder("Soul/Now")}));
  EXPECT_EQ(folders_of(index("Genres/R&B.cvr")), (std::vector<std::string>{folder("Fresh"), folder("Soul/Now")}));
  EXPECT_EQ(index("Genres/Pop.cvr").size(), 1u);
}

TEST_F(SetlisterEndToEnd, NothingFoundOrBadLinesExitNonZeroAndChangeNothing) {
  ASSERT_EQ(setlister(home_.path(), {"/DRIVE", root_.string(), "/NEW", "Records"}).status, 0);
  std::string rec = home_.read("Records.rec"), cvr = home_.read("Records.cvr");
  testing_support::TempFolder empty;
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;
  } cases[] = {
      {{"/LAUNCH", player_.string(), "/DRIVE", empty.path().string(), "/NEW", "Records"}, 1, "No Media Files Found"},
      {{"/DRIVE", empty.path().string(), "/UPDATE", "Records"}, 1, "No Media Files Found"},
      {{"/DRIVE", (empty.path() / "gone").string(), "/NEW", "Records"}, 2, "does not exist"},
      {{"/NEW", "../Tapes"}, 2, "CONFIG COMMAND LINE HELP:"},
      {{"/HELP", "/NEW", "Records"}, 0, "CONFIG COMMAND LINE HELP:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    RunResult r = setlister(home_.path(), c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(home_.read("Records.rec"), rec);
    EXPECT_EQ(home_.read("Records.cvr"), cvr);
  }
  EXPECT_FALSE(fs::exists(marker_));
}

}  // namespace

namespace {

// The tag library's question about a damaged header becomes a line on
// stderr; the build takes the box's default answer and goes on.
TEST_F(SetlisterEndToEnd, DamagedHeaderIsReportedWithoutABox) {
  auto wma = root_ / "Videos/cut.wma";
  ASSERT_TRUE(setlister_test::make_wma(wma, "T", "A", "L", "2001"));
  fs::resize_file(wma, 600);
  RunResult r = setlister(home_.path(), {"/DRIVE", root_.string(), "/NEW", "Records"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("Find_Header_Tags"), std::string::npos) << r.err;
  EXPECT_EQ(records::read_tracks(home_.path() / "Records.rec").size(), 7u);
}

}  // namespace

namespace {

// A library type other than the three names its own files, "Import" too.
TEST_F(SetlisterEndToEnd, AnyPlainTypeNamesTheLibrarysFiles) {
  for (const char* type : {"Import", "Jukebox"}) {
    SCOPED_TRACE(type);
    RunResult r = setlister(home_.path(), {"/DRIVE", root_.string(), "/NEW", type});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(records::read_tracks(home_.path() / (std::string(type) + ".rec")).size(), 6u);
    EXPECT_EQ(index(std::string(type) + ".cvr").size(), 3u);
  }
  EXPECT_FALSE(fs::exists(home_.path() / "Records.rec"));
}

// Media whose names hold a line feed or a carriage return stay out of the
// library; the run names each on one line of stderr, the break shown.
TEST_F(SetlisterEndToEnd, PathsWithLineBreaksAreLeftOutAndNamedOnStderr) {
  track("Soul/Now/03\nfed.mp3", "Aretha", "Soul Now", "Fed", "R&B");
  track("Soul/Now/04\rback.mp3", "Aretha", "Soul Now", "Back", "R&B");
  for (const char* build : {"/NEW", "/UPDATE"}) {
    SCOPED_TRACE(build);
    RunResult r = setlister(home_.path(), {"/DRIVE", root_.string(), build, "Records"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines;
    for (size_t at = 0; at < r.err.size();) {
      size_t end = r.err.find('\n', at);
      lines.push_back(r.err.substr(at, end - at));
      at = end == std::string::npos ? r.err.size() : end + 1;
    }
    const std::string says = "Left out of the library, its path holds a line break: ";
    EXPECT_EQ(lines, (std::vector<std::string>{says + (root_ / "Soul/Now/03\\nfed.mp3").string(),
                                               says + (root_ / "Soul/Now/04\\rback.mp3").string()}));
    auto tracks = records::read_tracks(home_.path() / "Records.rec");
    EXPECT_EQ(tracks.size(), 6u);
    for (const auto& t : tracks) EXPECT_EQ(t.path.find_first_of("\r\n"), std::string::npos) << t.path;
  }
}

}  // namespace
