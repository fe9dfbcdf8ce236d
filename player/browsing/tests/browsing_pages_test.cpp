// The album page's and track list's rules without a window.
#include <gtest/gtest.h>

#include "player/browsing/browsing_pages.h"
#include "records/records.h"
#include "testing/temp_folder.h"

namespace {

using namespace player::browsing;

// Pins page_of to the whole quotient of start by covers, with pages counted from 0. A start of 25
// with 12 covers gives 2, and a start of 12 already gives 1. No page comes back for a negative
// start, for a start beyond the records (37 of 25, 13 of 1), or when covers is 0, where there is
// nothing to divide by.
TEST(BrowsingPages, PageTest) {
  struct Case {
    long start, records;
    int covers;
    std::optional<long> page;
  } cases[] = {
      {0, 25, 12, 0},  {1, 25, 12, 0},  {12, 25, 12, 1}, {13, 25, 12, 1}, {25, 25, 12, 2},
      {37, 25, 12, {}}, {-11, 25, 12, {}}, {-1, 25, 12, {}}, {1, 1, 12, 0}, {13, 1, 12, {}},
      {1, 25, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    EXPECT_EQ(page_of(c.start, c.records, c.covers), c.page);
  }
}

TEST(BrowsingPages, Texts) {
  EXPECT_EQ(page_label(0, 2), "Current Page : 0/ 2");
  EXPECT_EQ(page_label(12, 0), "Current Page : 12/ 0");
  // last_page counts from 0 as well and works on the records less one: 25 gives 24 / 12 = 2, while
  // 24 gives 23 / 12 = 1, so a full last page opens no empty one after it. No records still gives
  // page 0, not a negative page.
  EXPECT_EQ(last_page(25, 12), 2);
  EXPECT_EQ(last_page(24, 12), 1);
  EXPECT_EQ(last_page(13, 12), 1);
  EXPECT_EQ(last_page(1, 12), 0);
  EXPECT_EQ(last_page(0, 12), 0);
  // The number is padded to four digits, and a longer one keeps its last four: 12345 becomes 2345.
  EXPECT_EQ(with_album_digits("ABBA", 7), "ABBA (0007)");
  EXPECT_EQ(with_album_digits("ABBA", 12345), "ABBA (2345)");
  struct Prefix {
    long n;
    // Two digits at most, taken from the right, so track 105 reads "05. ".
    const char* text;
  } prefixes[] = {{1, "01. "}, {7, "07. "}, {9, "09. "}, {10, "10. "}, {12, "12. "}, {105, "05. "}};
  for (const auto& p : prefixes) EXPECT_EQ(track_number_prefix(p.n), p.text) << p.n;
  EXPECT_EQ(undoubled("Simon && Garfunkel"), "Simon & Garfunkel");
  // Three repairs in one: outer blanks go, a doubled separator becomes one, and the closing
  // separator is dropped. The next case shows that text already in that form comes back unchanged.
  EXPECT_EQ(normal_folder_text("  /music//Abba/ "), "/music/Abba");
  EXPECT_EQ(normal_folder_text("/music/Abba"), "/music/Abba");
}

TEST(BrowsingPages, RecentMeansFewerThanSevenDays) {
  platform::DateTime today{2026, 12, 15};
  // The 9th is six days before the 15th and counts; the 8th is exactly seven days back and does
  // not. Both year-first and month/day/year texts are read, and text that is no date is simply not
  // recent.
  EXPECT_TRUE(is_recent("2026-12-09", today));
  EXPECT_FALSE(is_recent("2026-12-08", today));
  EXPECT_TRUE(is_recent("12/15/2026", today));
  EXPECT_FALSE(is_recent("", today));
  EXPECT_FALSE(is_recent("yesterday", today));
}

TEST(BrowsingPages, CoverLookup) {
  testing_support::TempFolder t;
  t.write("Gold/COVER.jpg", "x");
  t.write("Gold/b.jpg", "x");
  t.write("Gold/a.JPG", "x");
  t.write("Gold/Gold.jpg", "x");
  // Serves twice: it leaves Empty without a picture, and it is a real file that the name
  // "../Empty/notes.txt" would reach if the lookup followed it out of Gold.
  t.write("Empty/notes.txt", "x");
  std::string gold = (t.path() / "Gold").string() + "/";
  CoverOptions by_name{false, false, "Cover.jpg"};
  EXPECT_EQ(find_cover(gold, by_name), (t.path() / "Gold/COVER.jpg").string());
  // With the second flag set, the first picture in name order wins, whatever its name. The order
  // ignores case: by bytes "COVER.jpg" would come before "a.JPG".
  EXPECT_EQ(find_cover(gold, {false, true, "Cover.jpg"}), (t.path() / "Gold/a.JPG").string());
  // With the first flag set, the picture named after its folder is taken, so the folder name has
  // to be found despite the closing slash and the blanks around the path.
  EXPECT_EQ(find_cover("  " + gold + " ", {true, false, "Cover.jpg"}), (t.path() / "Gold/Gold.jpg").string());
  std::string empty = (t.path() / "Empty").string();
  EXPECT_EQ(find_cover(empty, by_name), "");
  EXPECT_EQ(find_cover(empty, {false, true, ""}), "");
  EXPECT_EQ(find_cover(empty, {true, false, ""}), "");
  EXPECT_EQ(find_cover((t.path() / "Gone").string(), by_name), "");
  EXPECT_EQ(find_cover(gold, {false, false, "../Empty/notes.txt"}), "") << "the name stays inside the folder";
}

// Writes a real index file and runs the quick-jump search over it in three ways that must agree.
// Keys are a shortcut for passing over records and may not change the result, even when they let
// every record through.
class QuickJumpScan : public ::testing::Test {
 protected:
  // Artists by record, from 1; the folders are "/m/<n>/".
  void index(const std::vector<std::string>& artists) {
    // An index is nothing but its encoded records end to end, so record n starts at (n - 1) times
    // the record length, and no artists means an empty file.
    std::string bytes;
    for (size_t i = 0; i < artists.size(); ++i)
      bytes += records::encode_album({"/m/" + std::to_string(i + 1) + "/", artists[i], "Album", "2020-01-01"});
    t.write("records.cvr", bytes);
  }
  // The scan as it reads the whole index; the scan given the index's
  // artist keys, and given keys that all match (as colliding keys would),
  // must find the same.
  std::vector<std::string> scan(long page_start, const std::string& artist, const std::string& shown) {
    AlbumIndex idx((t.path() / "records.cvr").string());
    auto whole = quick_jump_folders(idx, page_start, 2, artist, shown);
    // Every entry holds the key of the artist looked for, so the keys rule nothing out and the
    // search has to compare the names themselves.
    std::vector<uint64_t> keys, colliding(size_t(idx.count()), artist_key(artist));
    // The scan starts at record 1, which puts the key of record n at keys[n - 1]; returning true
    // asks for the next record. The artist field follows directly after the path field.
    idx.scan_bytes(1, [&](int64_t, std::string_view r) {
      keys.push_back(artist_key(r.substr(records::kPathWidth, records::kNameWidth)));
      return true;
    });
    EXPECT_EQ(quick_jump_folders(idx, page_start, 2, artist, shown, &keys), whole) << artist;
    EXPECT_EQ(quick_jump_folders(idx, page_start, 2, artist, shown, &colliding), whole) << artist;
    return whole;
  }
  testing_support::TempFolder t;
};

// The page size is 2, so the walk begins two records before the page start. In the first search
// records 1 and 3 are by the artist too but lie before record 4, where collecting begins, and are
// missed. The shown folder "/m/6" is left out although it lacks the final slash.
TEST_F(QuickJumpScan, CollectsTheArtistsOtherAlbumsToTheEnd) {
  //            1    2    3    4    5    6    7    8    9
  index({"A", "X", "A", "A", "X", "A", "Y", "A", "A"});
  // Page start 7: the walk starts at 5 (X) and ends at once; the scan from 4.
  EXPECT_EQ(scan(7, "a", "/m/6"), (std::vector<std::string>{"/m/4/", "/m/8/", "/m/9/"}));
  // Page start 6: the walk starts at 4, runs back over 4 and 3 to 2 (X); scan from 1.
  EXPECT_EQ(scan(6, "A", "/m/9/"), (std::vector<std::string>{"/m/1/", "/m/3/", "/m/4/", "/m/6/", "/m/8/"}));
  EXPECT_EQ(scan(1, "Nobody", ""), std::vector<std::string>{});
}

TEST_F(QuickJumpScan, AtMostFiftyOneAndNothingFromAnEmptyIndex) {
  index(std::vector<std::string>(60, "Various Artists"));
  // Of 60 matching records 59 are not the shown one, so the limit of 51 is what ends the search.
  // Record 2 is skipped without using up a place, hence "/m/3/" comes second.
  auto got = scan(1, "Various Artists", "/m/2/");
  ASSERT_EQ(got.size(), 51u);
  EXPECT_EQ(got[0], "/m/1/");
  EXPECT_EQ(got[1], "/m/3/");
  index({});
  EXPECT_TRUE(scan(1, "", "").empty());
  // Opening an index that does not exist counts as empty and must not create the file as a side
  // effect.
  AlbumIndex missing((t.path() / "absent.cvr").string());
  EXPECT_EQ(missing.count(), 0);
  EXPECT_FALSE(std::filesystem::exists(t.path() / "absent.cvr"));
}

TEST_F(QuickJumpScan, ArtistKeysMatchAsTheScanComparesAndAreNotKeptForAFreshIndex) {
  EXPECT_EQ(artist_key("  abba "), artist_key("ABBA"));
  EXPECT_EQ(artist_key("Bj\xF6rk"), artist_key("BJ\xD6RK"));  // Windows-1252 letters fold too
  EXPECT_NE(artist_key("ABBA"), artist_key("ABBA 2"));
  EXPECT_NE(artist_key("A\tB"), artist_key("A B"));  // only blanks are trimmed or equal

  // An index written a moment ago could be written again unseen: no keys.
  index({"A", "X"});
  const std::string path = (t.path() / "records.cvr").string();
  // Built without an argument, the key store refuses an index this new; the next test passes 0 to
  // lift that wait.
  ArtistKeys keys;
  EXPECT_EQ(keys.of(AlbumIndex(path), path), nullptr);
  const std::string absent = (t.path() / "absent.cvr").string();
  EXPECT_EQ(keys.of(AlbumIndex(absent), absent), nullptr);
}

TEST_F(QuickJumpScan, KeptKeysAreMadeAgainWhenTheIndexChanges) {
  ArtistKeys keys(0);  // kept however fresh the index
  const std::string path = (t.path() / "records.cvr").string();
  // The index is opened anew on each call, so a rewritten file is really looked at. The keys are
  // copied out, and a null result becomes {99}, which matches none of the expected lists and fails
  // the comparison without being dereferenced.
  auto keys_now = [&] {
    const auto* k = keys.of(AlbumIndex(path), path);
    return k ? *k : std::vector<uint64_t>{99};
  };
  index({"A", "X"});
  EXPECT_EQ(keys_now(), (std::vector<uint64_t>{artist_key("A"), artist_key("X")}));
  EXPECT_EQ(keys_now(), (std::vector<uint64_t>{artist_key("A"), artist_key("X")})) << "asked again";
  index({"X", "A", "Y"});
  EXPECT_EQ(keys_now(), (std::vector<uint64_t>{artist_key("X"), artist_key("A"), artist_key("Y")}));
  // Another file of the same length renamed over it, as a library build writes one.
  const std::string bytes = t.read("records.cvr");
  // The file holds X, A, Y. Moving its first two records behind the third gives Y, X, A at the
  // same length, so a check of the size alone would hand back the old keys.
  const size_t two = 2 * records::kAlbumRecordLength;
  auto other = t.write("new.cvr", bytes.substr(two) + bytes.substr(0, two));
  std::filesystem::rename(other, path);
  EXPECT_EQ(keys_now(), (std::vector<uint64_t>{artist_key("Y"), artist_key("X"), artist_key("A")}));
}

}  // namespace
