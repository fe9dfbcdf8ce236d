// The folder scan over a generated tree: which files become rows, in which
// order, with which texts, and what an update skips.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "fixtures.h"
#include "recording_view.h"
#include "library_builder/builder.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/runtime.h"
#include "records/records.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using setlister_test::Id3;
using setlister_test::mp3_bytes;
using setlister_test::write_file;

using Recording = setlister_test::RecordingView;

// Builds the same small tree anew for each test, in a folder apart from the program folder, so the
// databases a test writes are not met by its scan. Nearly every file stands for one case of the
// scan, and the comments in SetUp() tell what the tests below expect of it.
class SetlisterScan : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.make_program_folder();
    // New rows carry the day they were added, so the clock is fixed to keep that text at
    // 2026-12-15 on every run.
    platform::set_clock(&clock_);
    root_ = music_.path();
    Id3 v2only{"Z Title", "Zed", "Zed Album", "2001", "", "R&B", "1"};
    Id3 v1{"X Title", "Ex", "Ex Album", "1990", "", "", "2"};
    Id3 both2{"Y Title", "Why", "", "2003", "", "Pop", "3"};
    write_file(root_ / "root.mp3", mp3_bytes({}, Id3{"Root", "The Rooters", "Top", "", "", "", ""}));
    write_file(root_ / "A/B/x.mp3", mp3_bytes(v1, {}));
    write_file(root_ / "A/B/Z.MP3", mp3_bytes({}, v2only));
    // With both tags present the second one wins as a whole: its empty album stays empty in the
    // row and is not filled with "Ex Album".
    write_file(root_ / "A/y.mp3", mp3_bytes(v1, both2));
    write_file(root_ / "A/none.mp3", mp3_bytes({}, {}));
    // A name that begins with a dot is passed over, though its bytes are those of a good MP3.
    write_file(root_ / "A/.hidden.mp3", mp3_bytes(v1, {}));
    write_file(root_ / "A/notes.txt", "not media");
    // The folder's name ends like a media file. It must be entered as a folder and not be listed
    // as a track.
    ASSERT_TRUE(setlister_test::make_wma(root_ / "Music.mp3/in.wma", "In", "Wma Band", "Wma Album", "2004"));
    write_file(root_ / "M/song.m4a", setlister_test::m4a_bytes("M Song", "M Singer", "M Album", "2010", 0, 40000));
    write_file(root_ / "M/song.M4P", setlister_test::m4a_bytes("P Song", "P Singer", "P Album", "2011", 40000));
    write_file(root_ / "V/clip.avi", "RIFF");
    // A video takes its texts from the .tag file beside it. noside.mpeg has none, so its row reads
    // "No Tag" in artist, album, track and genre.
    write_file(root_ / "V/clip.avi.tag",
               setlister_test::tag_file("ABBA", "Clip", "Videos", "Band", "1", "1976", "Disco", ""));
    write_file(root_ / "V/noside.mpeg", "mpeg");
    fs::path deep = root_;
    // Makes ten nested folders and one more. Only deep10.mp3 is expected in the scan, so
    // deep11.mp3 marks the depth at which the walk stops.
    for (int level = 1; level <= 11; ++level) {
      deep /= "L" + std::to_string(level);
      if (level >= 10) write_file(deep / ("deep" + std::to_string(level) + ".mp3"), mp3_bytes({}, {}));
    }
  }
  // The platform was given the address of a member of this fixture, so it must let go of it before
  // the fixture is destroyed.
  void TearDown() override { platform::set_clock(nullptr); }

  std::string at(const std::string& rel) const { return (root_ / rel).string(); }

  testing_support::TempFolder program_, music_;
  fs::path root_;
  platform::FixedClock clock_{platform::DateTime{2026, 12, 15, 10, 0, 0}};
};

TEST_F(SetlisterScan, ListsExactlyTheMediaFilesInWalkOrderWithTheirTexts) {
  Recording view;
  setlister::Builder b(&view);
  b.new_search(root_);
  std::string deep10 = at("L1/L2/L3/L4/L5/L6/L7/L8/L9/L10/deep10.mp3");
  // An M4P is never taken: the player cannot play protected files.
  std::vector<std::string> walk{at("A/B/x.mp3"),      at("A/B/Z.MP3"),     at("A/none.mp3"), at("A/y.mp3"),
                                deep10,               at("M/song.m4a"),    at("Music.mp3/in.wma"),
                                at("V/clip.avi"),     at("V/noside.mpeg"), at("root.mp3")};
  // In each folder the subfolders come before its own files: root.mp3 is last, after V, though r
  // sorts before v. Case is ignored, so x.mp3 comes before Z.MP3.
  EXPECT_EQ(b.scanned_paths(), walk);
  EXPECT_EQ(b.files_found(), 10);
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0], "Finished Searching 10 files found, Now building DATABASE");
  EXPECT_GT(view.events, 0);

  using Row = setlister::TrackRow;
  // An empty rel stands for the deep file. The date is that of the fixed clock.
  auto row = [&](std::string artist, std::string album, std::string track, std::string rel, std::string genre) {
    return Row{artist, album, track, rel.empty() ? deep10 : at(rel), "2026-12-15", "0", genre};
  };
  // The list keeps its rows in order of their paths, without regard to case.
  std::vector<Row> want{
      row("Ex", "Ex Album", "X Title", "A/B/x.mp3", ""),
      row("Zed", "Zed Album", "Z Title", "A/B/Z.MP3", "R&B"),
      row("", "", "", "A/none.mp3", ""),
      row("Why", "", "Y Title", "A/y.mp3", "Pop"),
      row("", "", "", "", ""),
      row("M Singer", "M Album", "M Song", "M/song.m4a", ""),
      row("Wma Band", "Wma Album", "In", "Music.mp3/in.wma", ""),
      row("The Rooters", "Top", "Root", "root.mp3", ""),
      row("ABBA", "Videos", "Clip", "V/clip.avi", "Disco"),
      row("No Tag", "No Tag", "No Tag", "V/noside.mpeg", "No Tag"),
  };
  // Here root.mp3 stands before the two files in V, the reverse of the walk, because whole paths
  // are compared and folders get no precedence.
  EXPECT_EQ(b.track_list.rows(), want);
}

TEST_F(SetlisterScan, NameSwapAndNoCountBoxFromTheCommandLine) {
  struct Case {
    // Only a leading "the" with a space and more text after it is moved, in whatever case it is
    // written, and it comes back as "The": "THE BAND" gives "BAND, The". A bare "The" and
    // "Theatre" stay as they are.
    std::string artist, swapped;
  } cases[] = {{"The Who", "Who, The"}, {"THE BAND", "BAND, The"}, {"the the", "the, The"},
               {"Theatre", "Theatre"},  {"The", "The"}};
  testing_support::TempFolder m;
  // The names t0 to t4 sort in the order of the cases, which lets row i be checked against case i
  // below. From eleven cases on this would fail, as t10 sorts before t2.
  for (size_t i = 0; i < std::size(cases); ++i)
    write_file(m.path() / "F" / ("t" + std::to_string(i) + ".mp3"),
               mp3_bytes({}, Id3{"t", cases[i].artist, "", "", "", "", ""}));
  Recording view;
  setlister::Builder b(&view);
  b.options.name_swap = true;
  // With a command argument set, the box with the count that the first test expects must not
  // appear.
  b.command_args[0] = "/NAMESWAP";
  b.new_search(m.path());
  EXPECT_TRUE(view.messages.empty());
  const auto& rows = b.track_list.rows();
  ASSERT_EQ(rows.size(), std::size(cases));
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].artist, cases[i].swapped);
}

TEST_F(SetlisterScan, UpdateSkipsKnownPathsAndLoadsZeroRecordsAsNone) {
  setlister::Builder b;
  b.type = "Records";
  // An empty track database lists nothing.
  write_file(program_.path() / "Records.rec", "");
  b.load_rec();
  EXPECT_TRUE(b.track_list.empty());

  // Neither record agrees with the disk: x.mp3 has other texts in its tag, and gone.mp3 does not
  // exist. Loading lists both all the same.
  records::write_tracks(program_.path() / "Records.rec",
                        {{at("A/B/x.mp3"), "Stored", "Kept", "Old", 7, "2026-01-01"},
                         {at("gone.mp3"), "Gone", "Gone", "Gone", 0, "2026-01-01"}});
  b.load_rec();
  ASSERT_EQ(b.track_list.size(), 2u);
  b.update_mode = true;
  b.command_args[0] = "/UPDATE";
  b.new_search(root_);
  EXPECT_EQ(b.files_found(), 10);
  EXPECT_EQ(b.scanned_paths().size(), 9u);  // x.mp3 was known
  // The two loaded rows and the nine new ones make 11. The update does not drop gone.mp3, whose
  // file is missing.
  EXPECT_EQ(b.track_list.size(), 11u);
  const auto& first = b.track_list.rows()[0];
  EXPECT_EQ(first.path, at("A/B/x.mp3"));
  // The stored text stays, although the file's tag says "Ex": a known path is not read again.
  EXPECT_EQ(first.artist, "Stored");
  EXPECT_EQ(first.rating, "7");
  EXPECT_EQ(first.added_date, "2026-01-01");
}

// The lists keep their rows in the order of a stable sort on the key
// without regard to case (Windows-1252 letters too): equal keys in the
// order they came, a key before the longer keys it begins.
TEST(SetlisterSortedList, OrderIsTheStableCaselessOrderOfTheKey) {
  // Some Windows-1252 pairs are not 0x20 apart as ASCII letters are, such as 0xFF with 0x9F and
  // 0x9A with 0x8A. "[" and "_" lie between the upper and lower case letters, so their place
  // depends on which way case is folded.
  const std::vector<std::string> keys = {"abc", "ABC", "Abc", "ab", "abcd", "\xE9t\xE9", "\xC9T\xC9", "\xFF",
                                         "\x9F", "\x9A", "\x8A", "b", "B", "", "a b", "a/b", "A/B", "[", "_"};
  // The fixed seed gives the same rows on every run. With 400 draws from 19 keys most keys must
  // repeat, which is what tests the order of equal keys.
  std::mt19937 gen(55);
  std::vector<setlister::TrackRow> rows;
  for (int i = 0; i < 400; ++i) {
    setlister::TrackRow r;
    r.path = keys[gen() % keys.size()];
    r.artist = std::to_string(i);  // which row this is
    rows.push_back(r);
  }
  auto expected = rows;
  std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
    return platform::icompare(a.path, b.path) < 0;
  });
  for (const auto& input : {rows, expected}) {  // shuffled, and already in order
    setlister::SortedList<setlister::TrackRow> list(3);
    for (const auto& r : input) list.add(r);
    EXPECT_EQ(list.rows(), expected);
  }
}

}  // namespace
