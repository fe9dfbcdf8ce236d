// The historic chart files and their matching against a generated track
// database: which entries are found, which are not, and why.
#include <gtest/gtest.h>

#include "player/charts/chart_files.h"
#include "records/records.h"
#include "testing/temp_folder.h"

namespace {

using namespace player::charts;
using testing_support::TempFolder;

std::string chart_text(int entries, bool with_paths) {
  std::string s;
  for (int i = 1; i <= entries; ++i) {
    s += "\"Artist " + std::to_string(i) + "\",\"Title " + std::to_string(i) + "\"," + std::to_string(i) + ".gif";
    if (with_paths) s += ",/music/a" + std::to_string(i) + "/t.mp3";
    s += "\r\n";
  }
  return s;
}

std::string database(const std::vector<records::TrackRecord>& tracks) {
  std::string bytes;
  for (const auto& t : tracks) bytes += records::encode_track(t);
  return bytes;
}

records::TrackRecord track(const std::string& path, const std::string& artist, const std::string& title) {
  return {path, artist, title, "Album", 0, "2020-01-01"};
}

ChartEntry entry(const std::string& artist, const std::string& title) { return {artist, title, "", ""}; }

TEST(ChartFiles, PrecomputedNameChangesOnlyTheExtension) {
  EXPECT_EQ(precomputed_name("/txtjuke/history/1985/03.txt"), "/txtjuke/history/1985/03.pre");
  EXPECT_EQ(precomputed_name("/j/history/1985/12.TXT"), "/j/history/1985/12.pre");
  EXPECT_EQ(precomputed_name("/j/history/1985/12.dat"), "");
  EXPECT_EQ(precomputed_name(""), "");
}

TEST(ChartFiles, ReadsTenEntriesOfEitherForm) {
  TempFolder dir;
  auto txt = dir.write("03.txt", chart_text(12, false));  // items after the tenth entry are not read
  auto chart = read_chart(txt, false);
  ASSERT_TRUE(chart);
  EXPECT_EQ((*chart)[0], (ChartEntry{"Artist 1", "Title 1", "1.gif", ""}));
  EXPECT_EQ((*chart)[9], (ChartEntry{"Artist 10", "Title 10", "10.gif", ""}));

  auto pre = dir.write("03.pre", chart_text(10, true));
  chart = read_chart(pre, true);
  ASSERT_TRUE(chart);
  EXPECT_EQ((*chart)[4].path, "/music/a5/t.mp3");

  // Commas inside quotes stay in the item; an ampersand is kept as it stands.
  auto odd = dir.write("odd.txt", "\"Smith & Jones\",\"Rain, Rain\",x.gif\r\n" + chart_text(9, false));
  chart = read_chart(odd, false);
  ASSERT_TRUE(chart);
  EXPECT_EQ((*chart)[0].artist, "Smith & Jones");
  EXPECT_EQ((*chart)[0].title, "Rain, Rain");
  EXPECT_EQ((*chart)[1].artist, "Artist 1");
}

TEST(ChartFiles, MissingOrShortFilesAreNoChart) {
  TempFolder dir;
  EXPECT_FALSE(read_chart(dir.path() / "none.txt", false));
  EXPECT_FALSE(read_chart(dir.write("short.txt", chart_text(9, false)), false));
  // Three items an entry do not make a precomputed chart.
  EXPECT_FALSE(read_chart(dir.write("short.pre", chart_text(10, false)), true));
  EXPECT_FALSE(read_chart(dir.write("empty.txt", ""), false));
  // A huge line is cut, not read whole: the file is still ten entries short.
  EXPECT_FALSE(read_chart(dir.write("huge.txt", std::string(1 << 20, 'x')), false));
}

TEST(ChartFiles, KeysAreTrimmedCutAndUpperCased) {
  EXPECT_EQ(title_key("  Summer Nights Again "), "SUMMER N");
  EXPECT_EQ(artist_key("The Bluebells"), "THE BLU");
  EXPECT_EQ(title_key("Stay"), "STAY");
  EXPECT_EQ(artist_key("   "), "");
  EXPECT_EQ(upper_text("caf\xE9 \xFF"), "CAF\xC9 \x9F");
}

TEST(ChartFiles, MatchesTheFirstRecordHoldingBothKeys) {
  TempFolder dir;
  auto db = dir.write("Records.rec", database({
                                         track("/m/1.mp3", "The Blue Notes", "Stay With Me"),
                                         track("/m/2.mp3", "The Bluebells", "Stay"),
                                         track("/m/3.mp3", "Nova", "Summer Night"),
                                         track("/m/4.mp3", "  the bluebells ", " stay! "),
                                         track("/m/5.mp3", "", ""),
                                         track("/m/6.mp3", "Somebody", "Else"),
                                         track("/m/7.mp3", "", "Lonely Road"),
                                     }));
  struct Case {
    ChartEntry e;
    std::string path;
  } cases[] = {
      // "THE BLU" is held by The Blue Notes too, which comes first.
      {entry("The Bluebells", "Stay"), "/m/1.mp3"},
      {entry("Nova", "Summer Nights Again"), "/m/3.mp3"},
      // Neither letter case nor the padding counts: only the fourth
      // record holds "STAY!".
      {entry("  the BLUEBELLS", "STAY!  "), "/m/4.mp3"},
      {entry("NOVA", "summer night"), "/m/3.mp3"},
      {entry("Nova", "Winter"), ""},
      {entry("Nobody", "Stay"), ""},
      // An empty key is in every text that is not empty and in no empty
      // one; an entry blank on both sides matches nothing.
      {entry("", ""), ""},
      {entry("Nova", ""), "/m/3.mp3"},
      {entry("", "Else"), "/m/6.mp3"},
      {entry("", "Lonely"), ""},
      // The same song twice takes the same record.
      {entry("Somebody", "Else"), "/m/6.mp3"},
  };
  std::vector<ChartEntry> entries;
  for (auto& c : cases) entries.push_back(c.e);
  entries.push_back(entry("somebody", "else"));
  auto r = match_chart(db, entries);
  EXPECT_EQ(r.record_count, 7);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(r.paths[i], cases[i].path) << "entry " << i;
  EXPECT_EQ(r.paths.back(), "/m/6.mp3");
}

TEST(ChartFiles, WholeRecordsOnlyAndNoDatabase) {
  TempFolder dir;
  std::string bytes = database({track("/m/a.mp3", "A", "One"), track("/m/b.mp3", "B", "Two")});
  // The six bytes after two records are no record.
  auto db = dir.write("Records.rec", bytes + records::encode_track(track("/m/c.mp3", "C", "Three")).substr(0, 6));
  ASSERT_EQ(std::filesystem::file_size(db), 900u);
  auto r = match_chart(db, {entry("B", "Two"), entry("C", "Three")});
  EXPECT_EQ(r.record_count, 2);
  EXPECT_EQ(r.paths, (std::vector<std::string>{"/m/b.mp3", ""}));

  r = match_chart(dir.path() / "missing.rec", {entry("B", "Two")});
  EXPECT_EQ(r.record_count, 0);
  EXPECT_EQ(r.paths, (std::vector<std::string>{""}));
}

TEST(ChartFiles, ShippedMonthsAreWholeCharts) {
  for (const char* m : {"/1962/03.txt", "/1975/07.txt", "/1985/03.txt", "/1999/12.txt"}) {
    SCOPED_TRACE(m);
    auto chart = read_chart(std::string(SHIPPED_CHARTS) + m, false);
    ASSERT_TRUE(chart);
    for (const auto& e : *chart) {
      EXPECT_FALSE(artist_key(e.artist).empty());
      EXPECT_FALSE(title_key(e.title).empty());
      EXPECT_FALSE(e.picture.empty());
    }
  }
}

TEST(ChartFiles, FolderOfAPath) {
  EXPECT_EQ(folder_of("/music/a/b.mp3"), "/music/a/");
  EXPECT_EQ(folder_of("C:\\music\\b.mp3"), "C:\\music\\");
  EXPECT_EQ(folder_of("b.mp3"), "");
}

}  // namespace
