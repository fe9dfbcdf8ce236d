// The request side's files and rules: cost.dat, queue.dat, queue.upl, the
// terminal request files, the media kind a request is charged by, covers
// and download names.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <vector>

#include "player/requests/requests_files.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace player::requests;

// A cell holds a list index, one less than the price, and cost_line gives its place among the nine
// lines. Audio at 1, 2 and 3 credits is therefore written as 0, 1 and 2.
TEST(CostFile, WritesNineIndexesInMediaThenKindOrder) {
  // Add To Queue 1/2/3, Play Next 2/3/4, Play Now 3/4/5 for audio/video/karaoke.
  CostCells cells{};
  int add[] = {1, 2, 3}, next[] = {2, 3, 4}, now[] = {3, 4, 5};
  for (int m = 0; m < 3; ++m) {
    cells[size_t(cost_line(m, kAddToQueue))] = add[m] - 1;
    cells[size_t(cost_line(m, kPlayNext))] = next[m] - 1;
    cells[size_t(cost_line(m, kPlayNow))] = now[m] - 1;
  }
  EXPECT_EQ(write_costs(cells), " 0 \r\n 1 \r\n 2 \r\n 1 \r\n 2 \r\n 3 \r\n 2 \r\n 3 \r\n 4 \r\n");
  auto back = parse_costs(write_costs(cells));
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(back[i], cells[i]) << i;
}

// A line that does not read, or whose value is outside -1 to 8, leaves just its own cell unset;
// later lines keep their places. A tenth line has no cell and is ignored.
TEST(CostFile, ReadsUntilTheFirstBadLineAndSkipsValuesOutsideTheLists) {
  struct Case {
    const char* content;
    std::vector<std::optional<int>> expected;  // the first cells; the rest unread
  } cases[] = {
      {"", {}},
      {" 2 \r\n 3 \n", {2, 3}},                         // short file, LF ends
      {" 2 \r\nabc\r\n 4 \r\n", {2, std::nullopt, 4}},  // the line that does not read alone
      {" 9 \r\n-1 \r\n-2 \r\n 8 \r\n", {std::nullopt, -1, std::nullopt, 8}},  // 9 and -2 skipped
      {"-1\r\n-1\r\n-1\r\n-1\r\n-1\r\n-1\r\n-1\r\n-1\r\n-1\r\n 5 \r\n",
       {-1, -1, -1, -1, -1, -1, -1, -1, -1}},
  };
  for (const auto& c : cases) {
    auto got = parse_costs(c.content);
    for (size_t i = 0; i < 9; ++i) {
      // Cells past the end of the expected list must be unset, so an empty list demands that all
      // nine are.
      std::optional<int> want = i < c.expected.size() ? c.expected[i] : std::nullopt;
      EXPECT_EQ(got[i], want) << c.content << " cell " << i;
    }
  }
}

TEST(Prices, CellIndexAndRequestKind) {
  // Index -1 is a list with no selection, and it prices the request at nothing.
  EXPECT_EQ(price_of_index(-1), 0);
  EXPECT_EQ(price_of_index(0), 1);
  EXPECT_EQ(price_of_index(8), 9);
  EXPECT_EQ(request_kind(0, 0), kAddToQueue);
  EXPECT_EQ(request_kind(0, 1), kPlayNext);
  EXPECT_EQ(request_kind(1, 0), kPlayNow);
  // The arguments are the Play Now and Play Next flags in that order; both set at once gives no
  // kind instead of favouring one.
  EXPECT_EQ(request_kind(1, 1), kNoKind);
  EXPECT_EQ(insert_coins_text(kAudio), "Insert Coins To Play AUDIO");
  EXPECT_EQ(insert_coins_text(kVideo), "Insert Coins To Play VIDEO");
  EXPECT_EQ(insert_coins_text(kKaraoke), "Insert Coins To KARAOKE");
}

// A library tab that is on decides the kind whatever the file is, so one song.mp3 is charged three
// ways. With no tab on, the file decides, and an empty path counts as audio.
TEST(Prices, MediaKindFromTheLibraryShownElseFromTheFile) {
  testing_support::TempFolder dir;
  auto song = dir.write("a/song.mp3", "x").string();
  auto kar = dir.write("k/Tune.MP3", "x").string();
  // The twin has to be on disk beside the track, since it alone makes this MP3 karaoke while
  // a/song.mp3 stays audio. The missing files further down are judged by their extension.
  dir.write("k/tune.cdg", "x");
  auto clip = dir.write("v/clip.MPG", "x").string();
  LibraryTabs none{false, false, false};  // new albums or a genre shown
  struct Case {
    std::string path;
    LibraryTabs tabs;
    int kind;
  } cases[] = {
      {song, {true, false, false}, kAudio},
      {song, {false, true, false}, kVideo},
      {song, {false, false, true}, kKaraoke},
      {song, none, kAudio},
      {kar, none, kKaraoke},  // a ".cdg" twin, letter case aside
      {clip, none, kVideo},
      {dir.path().string() + "/x/missing.wmv", none, kVideo},
      {dir.path().string() + "/x/missing.cdg", none, kKaraoke},
      {"", none, kAudio},
  };
  for (const auto& c : cases) EXPECT_EQ(media_kind_of(c.path, c.tabs), c.kind) << c.path;
}

// Seven lines are the count, a path and a cover for each of two entries, and two blank lines at
// the end. An empty cover still takes its line, or the lines after it would be read out of step.
TEST(QueueFile, TwoEntriesGiveSevenLinesAndReadBack) {
  std::vector<QueueEntry> q = {{"/m/a b, c.mp3", "/m/Cover.jpg"}, {" /m/lead.mp3", ""}};
  std::string text = write_queue_file(q);
  EXPECT_EQ(text, " 2 \r\n/m/a b, c.mp3\r\n/m/Cover.jpg\r\n /m/lead.mp3\r\n\r\n\r\n\r\n");
  auto back = parse_queue_file(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[0].path, "/m/a b, c.mp3");
  EXPECT_EQ((*back)[1].path, " /m/lead.mp3");  // kept as read
  EXPECT_EQ((*back)[1].cover, "");
}

TEST(QueueFile, EmptyShortAndDamagedFiles) {
  EXPECT_EQ(write_queue_file({}), " 0 \r\n\r\n\r\n");
  // A count of zero, no count and a negative count all give no value, so a caller gets no empty
  // list to handle and cannot tell these apart by the result.
  EXPECT_FALSE(parse_queue_file(" 0 \r\n\r\n\r\n"));
  EXPECT_FALSE(parse_queue_file(""));
  EXPECT_FALSE(parse_queue_file("two\r\n/a.mp3\r\n"));
  EXPECT_FALSE(parse_queue_file("-3 \r\n"));
  // Announces three, holds one and a blank pair: the one is kept.
  auto short_file = parse_queue_file(" 3 \r\n/a.mp3\r\n/a.jpg\r\n  \r\n\r\n");
  ASSERT_TRUE(short_file);
  ASSERT_EQ(short_file->size(), 1u);
  EXPECT_EQ((*short_file)[0].cover, "/a.jpg");
}

// An entry with a path takes five lines and one without takes two, its tags left out. A reader has
// to look at the path line to know how many lines follow.
TEST(QueueUploadList, TagLinesOnlyForEntriesWithAPath) {
  std::vector<UplEntry> q = {{"/m/a.mp3", "/m/a.jpg", "Simon && Garfunkel", "Boxer", "Bridge"},
                             {"", "/m/x.jpg", "ignored", "ignored", "ignored"}};
  EXPECT_EQ(write_queue_upl(q),
            " 2 \r\n/m/a.mp3\r\n/m/a.jpg\r\nSimon && Garfunkel\r\nBoxer\r\nBridge\r\n\r\n/m/x.jpg\r\n\r\n\r\n");
  EXPECT_EQ(write_queue_upl({}), " 0 \r\n\r\n\r\n");
}

TEST(Shuffle, ElevenMovesToTheEndFromTheSeededDraws) {
  std::vector<QueueEntry> one = {{"a", "ca"}};
  // Shared by the first two shuffles: it must still be 0 after the single entry, which uses up no
  // random numbers, so the 11 counted later belong to the second shuffle alone.
  int draws = 0;
  shuffle_entries(one, [&] { ++draws; return 0.5; });
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(one[0].path, "a");

  // Always the first entry: 11 moves of two entries leave them swapped.
  std::vector<QueueEntry> two = {{"a", "ca"}, {"b", "cb"}};
  shuffle_entries(two, [&] { ++draws; return 0.0; });
  EXPECT_EQ(draws, 11);
  EXPECT_EQ(two[0].path, "b");
  EXPECT_EQ(two[1].cover, "ca");  // the cover travels with its entry

  // A draw just below 1 takes the last entry, which stays last.
  std::vector<QueueEntry> three = {{"a", ""}, {"b", ""}, {"c", ""}};
  // 0.9999 times 3 is 2.9997, cut to index 2: the last entry is moved to where it already stands.
  shuffle_entries(three, [] { return 0.9999; });
  EXPECT_EQ(three[0].path, "a");
  EXPECT_EQ(three[2].path, "c");

  // A draw of 0.4 over four entries is index 1 each time.
  std::vector<QueueEntry> four = {{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}};
  // Taking index 1 to the end turns abcd into acdb, then adbc, then abcd again. Eleven moves are
  // three full rounds and two more, which stops at adbc.
  shuffle_entries(four, [] { return 0.4; });
  // Index 1 each time cycles with period 3: 11 moves end two past the start.
  EXPECT_EQ(four[0].path + four[1].path + four[2].path + four[3].path, "adbc");
}

// The first line is the Play Now flag, the second the Play Next flag; both 0 means Add To Queue.
TEST(TerminalRequest, Format) {
  RequestFile r{1, 0, "/music/A, B/song one.mp3"};
  EXPECT_EQ(write_terminal_request(r), " 1 \r\n 0 \r\n/music/A, B/song one.mp3\r\n");
  EXPECT_EQ(terminal_request_name(0), "Queue 0.QUE");
  EXPECT_EQ(terminal_request_name(12), "Queue 12.QUE");
}

TEST(TerminalRequest, TakesTheFirstFreeNameAndLeavesNoTemporaryFile) {
  testing_support::TempFolder master;
  RequestFile r{0, 1, "/m/a.mp3"};
  EXPECT_EQ(post_terminal_request(master.path(), r), "Queue 0.QUE");
  EXPECT_EQ(post_terminal_request(master.path(), r), "Queue 1.QUE");
  fs::remove(master.path() / "Queue 0.QUE");
  // The lowest free number is used again, so names do not count upwards: 0 is refilled although 1
  // is still there.
  EXPECT_EQ(post_terminal_request(master.path(), r), "Queue 0.QUE");
  // A name taken in another letter case counts as taken.
  master.write("queue 2.que", "someone else's");
  EXPECT_EQ(post_terminal_request(master.path(), r), "Queue 3.QUE");
  EXPECT_EQ(master.read("queue 2.que"), "someone else's");
  EXPECT_EQ(master.read("Queue 3.QUE"), " 0 \r\n 1 \r\n/m/a.mp3\r\n");
  int files = 0;
  for (auto& e : fs::directory_iterator(master.path())) {
    ++files;
    EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
  }
  // Queue 0, 1 and 3 plus the other file named 2; a temporary file left behind would make it five.
  EXPECT_EQ(files, 4);
  // A missing folder is reported by an empty result and not created, which lets the caller give
  // the price back.
  EXPECT_FALSE(post_terminal_request(master.path() / "missing", r));
}

TEST(TerminalRequest, FileIsReadableAsTheUmaskAllows) {
  // The master may run as another user: the request file is made as any
  // new file is, not private to the terminal's user.
  testing_support::TempFolder master;
  // The mask belongs to the whole process, so it is fixed for a known result and put back before
  // the first assertion that could leave the test early. A new file's 0666 less 0022 gives the
  // 0644 expected below.
  mode_t old_mask = ::umask(0022);
  auto name = post_terminal_request(master.path(), RequestFile{0, 0, "/m/a.mp3"});
  ::umask(old_mask);
  ASSERT_TRUE(name);
  struct stat st {};
  ASSERT_EQ(::stat((master.path() / *name).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// Blanks around the typed folder are dropped and backslashes become slashes, while a separator at
// the end stays. Joining a name gives one separator whether or not it was typed.
TEST(TerminalRequest, MasterFolderTypedWithEitherSeparator) {
  EXPECT_EQ(master_folder_path(" /srv/master/ ").string(), "/srv/master/");
  EXPECT_EQ(master_folder_path("\\srv\\master\\").string(), "/srv/master/");
  EXPECT_EQ((master_folder_path("/srv/master") / "Queue 0.QUE").string(), "/srv/master/Queue 0.QUE");
}

TEST(Covers, NamedCoverOrFirstImageOrPlaceholder) {
  testing_support::TempFolder dir;
  std::string album = dir.path().string() + "/album/";
  dir.write("album/song.mp3", "x");
  // Written before a.jpg, yet a.jpg is the one chosen: the images are taken by name and not by
  // when they were made.
  dir.write("album/b.JPG", "x");
  dir.write("album/a.jpg", "x");
  dir.write("bare/song.mp3", "x");
  std::string bare = dir.path().string() + "/bare/";
  EXPECT_EQ(folder_with_separator("/m/x/y.mp3"), "/m/x/");
  EXPECT_EQ(folder_with_separator("C:\\m\\y.mp3"), "C:\\m\\");
  EXPECT_EQ(folder_with_separator("y.mp3"), "");
  // One separator between the folder and the typed name, existing or not.
  EXPECT_EQ(queued_cover(album + "song.mp3", false, "Cover.jpg", "PH"), album + "Cover.jpg");
  // The flag turns from the typed name to the first image in the folder; the placeholder is used
  // when there is none.
  EXPECT_EQ(queued_cover(album + "song.mp3", true, "Cover.jpg", "PH"), album + "a.jpg");
  EXPECT_EQ(queued_cover(bare + "song.mp3", true, "Cover.jpg", "PH"), "PH");
  // Unlike queued_cover, shown_cover wants the named file to exist: there is no Cover.jpg in the
  // album, so the placeholder is given.
  EXPECT_EQ(shown_cover(album + "song.mp3", false, "Cover.jpg", "PH"), "PH");
  EXPECT_EQ(shown_cover(album + "song.mp3", false, "b.JPG", "PH"), album + "b.JPG");
}

// Slashes, backslashes and colons in a tag become dashes, and "No Tag" counts as empty. The
// extension comes from the source file, so a title ending in a dot gives two dots in a row.
TEST(Download, NamesFromTheTagAndNeverReplacesACopy) {
  struct Case {
    const char* artist;
    const char* title;
    const char* file;
    const char* name;
    // A doubled "&&" is made single only where the reader doubled it; with false, "Salt && Pepper"
    // really has two and keeps them.
    bool doubled = true;  // false: the M4A reader, which leaves "&" single
  } cases[] = {
      {"AC/DC", "T.N.T.", "x.mp3", "AC-DC - T.N.T..mp3"},
      {"a\\b:c", "Song", "x.mpeg", "a-b-c - Song.mpeg"},
      {"Simon && Garfunkel", "Boxer", "x.wma", "Simon & Garfunkel - Boxer.wma"},
      {"", "", "noext", " - "},
      {"No Tag", "No Tag", "clip.mpeg", " - .mpeg"},
      {"Salt && Pepper", "A&B", "x.m4a", "Salt && Pepper - A&B.m4a", false},
  };
  for (const auto& c : cases) EXPECT_EQ(download_name(c.artist, c.title, c.file, c.doubled), c.name) << c.name;

  testing_support::TempFolder dir;
  auto src = dir.write("src/a.mp3", "first");
  auto src2 = dir.write("src/b.mp3", "second");
  fs::create_directories(dir.path() / "DOWNLOAD");
  auto one = copy_without_replacing(src, dir.path() / "DOWNLOAD", "A - B.mp3");
  auto two = copy_without_replacing(src2, dir.path() / "DOWNLOAD", "A - B.mp3");
  // Both results are dereferenced below, so the test has to stop here if either copy failed.
  ASSERT_TRUE(one && two);
  EXPECT_EQ(one->filename(), "A - B.mp3");
  EXPECT_EQ(two->filename(), "A - B (2).mp3");
  EXPECT_EQ(dir.read("DOWNLOAD/A - B.mp3"), "first");
  EXPECT_EQ(dir.read("DOWNLOAD/A - B (2).mp3"), "second");
  EXPECT_FALSE(copy_without_replacing(dir.path() / "src/missing.mp3", dir.path() / "DOWNLOAD", "C.mp3"));
  int files = 0;
  for (auto& e : fs::directory_iterator(dir.path() / "DOWNLOAD")) files += e.is_regular_file();
  // The failed copy of the missing source must not leave an empty or partial C.mp3, which would
  // make three.
  EXPECT_EQ(files, 2);
}

}  // namespace
