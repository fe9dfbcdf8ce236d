// The search keyboard's live album matches, the song search and its
// results screen, driven by mouse events on the real controls.
#include <gtest/gtest.h>

#include "player/browsing/tests/browsing_fixtures.h"
#include "player/search/search_scan.h"
#include "player/tests/mouse.h"
#include "player/tests/player_fixture.h"

namespace {

using namespace browsing_testing;
using namespace player_testing;
using namespace player;

// Drives a fresh form and folder in each test. The record files are written after the form exists,
// which works because every scan opens its file again.
class Search : public ::testing::Test {
 protected:
  void SetUp() override { fx_.make(); }
  Form1& f() { return fx_.form(); }
  PlayerState& st() { return f().st; }
  // Ends in a separator, so tests that compare it with st.track_folder must cut the last
  // character.
  std::string folder(int n) const { return (fx_.dir.path() / ("music/a" + std::to_string(n))).string() + "/"; }
  // Album names carry the record number, counted from 1, so a line's text shows which record it
  // came from.
  void albums(const std::vector<std::string>& artists) {
    std::vector<records::AlbumRecord> a;
    for (size_t i = 0; i < artists.size(); ++i)
      a.push_back(album(folder(int(i + 1)), artists[i], "Album " + std::to_string(i + 1)));
    // The form asks for "\Records.cvr", so these tests also rely on its file lookup accepting this
    // lower-case name.
    write_index(fx_.dir, "records.cvr", a);
  }
  void tracks(const std::vector<records::TrackRecord>& t) {
    std::string bytes;
    // Records are joined with nothing between them, since the reader finds them by length alone.
    for (const auto& r : t) bytes += records::encode_track(r);
    fx_.dir.write("records.rec", bytes);
  }
  void type(const std::string& text) {
    for (char c : text) {
      // The reverse of the key layout: "0" is 48 - 20 = 28. Letters must be upper case; an "a"
      // would give 32, the key for "4".
      int key = c == ' ' ? 26 : c >= '0' && c <= '9' ? c - 20 : c - 'A';
      click(f().nxButtons_H50[key]);
    }
  }
  // Choosing a type also clears the text and the lines, so a test can call this again to start
  // over.
  void open_keyboard(int type_index) {
    click(f().nxButtons_H1[2]);
    click(f().nxButtons_H35[type_index]);
  }
  std::vector<std::string> lines() {
    std::vector<std::string> v;
    for (int i = 0; i < 4; ++i) v.push_back(f().Label28[i].Caption());
    return v;
  }
  PlayerFixture fx_;
};

TEST_F(Search, LiveMatchesOfferTheFirstRunOfMatchingAlbums) {
  // Abbott, record 9, also begins with "AB" but lies outside the four records from 5 to 8, so it
  // is not offered.
  albums({"Zappa", "Cream", "Doors", "Eagles", "Abba", "ABBA", "Blur", "Cure", "Abbott", "Queen"});
  open_keyboard(1);  // ARTIST
  EXPECT_TRUE(f().Picture1[keyboard_screen].Visible());
  EXPECT_FALSE(f().Picture1[search_type_screen].Visible());
  type("AB");
  EXPECT_EQ(st().search_text, "AB");
  EXPECT_EQ(lines(), (std::vector<std::string>{"Abba - Album 5", "ABBA - Album 6", "", ""}));
  EXPECT_EQ(st().match_start_record, 5);
  // A blank meets the field's padding; a letter more after the name does not.
  type("BA ");
  EXPECT_EQ(lines()[0], "Abba - Album 5");
  type("X");
  EXPECT_EQ(lines(), (std::vector<std::string>{"", "", "", ""}));
  // The failed match leaves the number of the last good one in place.
  EXPECT_EQ(st().match_start_record, 5);
  // Deleting everything lists the first four albums; delete on empty does nothing.
  for (int i = 0; i < 6; ++i) click(f().nxButtons_H50[27]);
  // The typed text was "ABBA X", six characters, so six deletes empty it exactly.
  EXPECT_EQ(f().Label31.Caption(), "");
  EXPECT_EQ(lines()[0], "Zappa - Album 1");
  EXPECT_EQ(lines()[3], "Eagles - Album 4");
  click(f().nxButtons_H50[27]);
  EXPECT_EQ(f().Label31.Caption(), "");
  // The last record is offered and opens.
  type("QU");
  EXPECT_EQ(lines(), (std::vector<std::string>{"Queen - Album 10", "", "", ""}));
  click(f().Label28[0]);
  EXPECT_TRUE(f().Picture1[tracklist_screen].Visible());
  EXPECT_EQ(st().track_folder, folder(10).substr(0, folder(10).size() - 1));
}

TEST_F(Search, ALineWithoutAnAlbumOpensNothing) {
  // The match starts at record 1 and record 2 fails the test again, so a blank line lies between
  // two filled ones.
  albums({"Abba", "Blur", "Abba"});
  open_keyboard(1);
  type("ABBA");
  EXPECT_EQ(lines()[1], "");
  click(f().Label28[1]);
  EXPECT_FALSE(f().Picture1[tracklist_screen].Visible());
  click(f().Label28[0]);
  EXPECT_TRUE(f().Picture1[tracklist_screen].Visible());
}

TEST_F(Search, TrackTypeAndTheOtherTabsLeaveTheLinesAlone) {
  albums({"Abba"});
  open_keyboard(0);  // TRACK
  // The TRACK type returns from the change handler at once; only the typed text changes.
  type("AB");
  EXPECT_EQ(lines(), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(f().Label31.Caption(), "AB");
  // Album type by the album field; on the new-albums tab nothing changes.
  open_keyboard(2);
  EXPECT_EQ(f().Label31.Caption(), "");
  type("ALBUM 1");
  EXPECT_EQ(lines()[0], "Abba - Album 1");
  // The flags are set directly, without a tab click, so no redraw of the form can account for what
  // the lines show.
  st().audio_tab = false;
  st().new_tab = true;
  type("9");
  // The text is now "ALBUM 19", which no album matches; the line would be blank had the index been
  // read.
  EXPECT_EQ(lines()[0], "Abba - Album 1");
  // Clear with ARTIST on the audio tab shows the first albums again.
  st().new_tab = false;
  st().audio_tab = true;
  open_keyboard(1);
  type("Z");
  EXPECT_EQ(lines()[0], "");
  click(f().nxButtons_H41[1]);
  EXPECT_EQ(f().Label31.Caption(), "");
  EXPECT_EQ(st().search_text, "");
  EXPECT_EQ(lines()[0], "Abba - Album 1");
}

TEST_F(Search, TheSongSearchTakesNinetyNineAndCountsThem) {
  std::vector<records::TrackRecord> t;
  // More tracks than the limit of 99, so the scan has to stop before the end of the file.
  for (int i = 1; i <= 120; ++i)
    t.push_back({"/music/a/song" + std::to_string(i) + ".mp3", "Band", "Song " + std::to_string(i), "LP", 0, ""});
  tracks(t);
  open_keyboard(0);
  click(f().nxButtons_H41[0]);  // an empty text: every title with text
  EXPECT_EQ(st().result_count, 99);
  EXPECT_EQ(f().Label50.Caption(), "99 Songs Found, Matching ()");
  // Entry 98 is the last one filled; entry 99 exists in the table but must stay empty.
  EXPECT_TRUE(st().result_paths[98][0].size() > 0);
  EXPECT_TRUE(st().result_paths[99][0].empty());
  EXPECT_TRUE(f().Picture1[results_screen].Visible());
  EXPECT_FALSE(f().Picture2[0].Visible());  // never over the results
  EXPECT_EQ(f().Label51[0].Caption(), "1");
  EXPECT_EQ(f().Label26[0].Caption(), "Song 1");
  // Paging in sevens to the last page of 99.
  for (int i = 0; i < 20; ++i) click(f().nxButtons_H26[1]);
  EXPECT_EQ(st().results_page_start, 98);
  EXPECT_EQ(f().Label51[0].Caption(), "99");
  EXPECT_EQ(f().Label26[1].Caption(), "");
  for (int i = 0; i < 20; ++i) click(f().nxButtons_H26[0]);
  EXPECT_EQ(st().results_page_start, 0);
}

TEST_F(Search, TitlesMatchAnywhereInAnyCaseAndPaddingIsTrimmed) {
  tracks({{"/m/a/1.mp3", "A", "Yellow Submarine", "X", 0, ""},
          {"/m/a/2.mp3", "B", "submarine", "X", 0, ""},
          {"/m/a/3.mp3", "C", "The Sub", "X", 0, ""},
          {"/m/a/4.mp3", "D", "Sub Way", "X", 0, ""}});
  struct Case {
    const char* text;
    // "SUB " finds only "Sub Way": in the two submarines a letter follows, and "The Sub" loses its
    // padding before the comparison.
    int found;
  } cases[] = {{"SUB", 4}, {"MARINE", 2}, {"YELLOW", 1}, {"SUB ", 1}, {"NONE", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Reopening empties the text, so one case's letters do not run into the next.
    open_keyboard(0);
    type(c.text);
    click(f().nxButtons_H41[0]);
    EXPECT_EQ(st().result_count, c.found);
    EXPECT_EQ(f().Label50.Caption(), std::to_string(c.found) + " Songs Found, Matching (" + c.text + ")");
  }
}

TEST_F(Search, SevenResultsDoNotPageEightShowTheEighthAlone) {
  // The two sides of the paging test: 0 < 7 - 7 is false and the page stays, 0 < 8 - 7 is true and
  // it moves to 7.
  for (int n : {7, 8}) {
    SCOPED_TRACE(n);
    std::vector<records::TrackRecord> t;
    for (int i = 1; i <= n; ++i) t.push_back({"/m/a/" + std::to_string(i) + ".mp3", "A", "T", "X", 0, ""});
    // Replaces the file of the round before; the next search reads the new one because it opens
    // the file again.
    tracks(t);
    open_keyboard(0);
    click(f().nxButtons_H41[0]);
    click(f().nxButtons_H26[1]);
    EXPECT_EQ(st().results_page_start, n == 7 ? 0 : 7);
    if (n == 8) {
      // Row 0 of the second page is entry 7, numbered 8. Row 1 would be entry 8, which is not
      // below the count of 8.
      EXPECT_EQ(f().Label51[0].Caption(), "8");
      EXPECT_EQ(f().Label51[1].Caption(), "");
      EXPECT_FALSE(f().Image20[1].Visible());
      // A row past the last result ignores clicks.
      click(f().Label26[1]);
      EXPECT_FALSE(f().Picture1[play_options_screen].Visible());
    }
  }
}

TEST_F(Search, ARowOpensThePlayOptionsAndACoverItsAlbum) {
  const std::string song = (fx_.dir.path() / "music/lp/one.mp3").string();
  fx_.dir.write("music/lp/one.mp3", mp3_bytes("One", "Band", "LP"));
  tracks({{song, "Band", "One", "LP", 0, ""}});
  open_keyboard(0);
  type("ONE");
  click(f().nxButtons_H41[0]);
  click(f().Label21[0]);
  EXPECT_TRUE(f().Picture1[play_options_screen].Visible());
  // The stored path field is padded to its full width, so equality here shows that the click
  // handler trimmed it.
  EXPECT_EQ(st().play_options_path, song);
  EXPECT_EQ(st().return_screen, results_screen);
  f().hide_screens();
  click(f().Image20[0], {2, 2});
  EXPECT_TRUE(f().Picture1[tracklist_screen].Visible());
  // The folder was worked out when search_show drew the row; the click adds a separator, which
  // track_folder does not keep.
  EXPECT_EQ(st().track_folder, (fx_.dir.path() / "music/lp").string());
}

TEST_F(Search, TypeButtonsWaitWhileTheSearchingPanelIsUp) {
  tracks({{"/m/a/1.mp3", "A", "T", "X", 0, ""}});
  open_keyboard(0);
  click(f().nxButtons_H41[0]);
  // Raised by hand to stand for a running search, since a real one has ended by the time its click
  // returns.
  f().Picture2[0].set_Visible(true);
  click(f().nxButtons_H6[1]);
  EXPECT_EQ(st().database_index, 0);
  f().Picture2[0].set_Visible(false);
  click(f().nxButtons_H6[1]);  // videos.rec is missing: no results, not created
  EXPECT_EQ(st().database_index, 1);
  // The file cannot be opened, so the reader counts no records and the search ends as an ordinary
  // one with no hits.
  EXPECT_EQ(st().result_count, 0);
  EXPECT_FALSE(std::filesystem::exists(fx_.dir.path() / "videos.rec"));
  // "New Search" goes back to the chooser with an empty text.
  click(f().nxButtons_H44[0]);
  EXPECT_TRUE(f().Picture1[search_type_screen].Visible());
  EXPECT_FALSE(f().Picture1[results_screen].Visible());
  // Emptied by the button itself, before any type is chosen again.
  EXPECT_EQ(f().Label31.Caption(), "");
}

TEST_F(Search, AListButtonShowsTheResultsWithoutTheSearchingPanel) {
  f().hide_screens();
  f().Picture1[result_list_screen].set_Visible(true);
  f().nxButtons_H4[0].set_Visible(true);
  // A planted entry: without it the blank number checked at the end would prove nothing about the
  // table being cleared.
  st().result_paths[0][0] = "/m/a/1.mp3";
  click(f().nxButtons_H4[0]);
  EXPECT_FALSE(f().Picture1[result_list_screen].Visible());
  EXPECT_TRUE(f().Picture1[results_screen].Visible());
  EXPECT_FALSE(f().Picture2[0].Visible());
  // The database buttons stay hidden until "Search" or "Clear Seach" brings back the ticked ones.
  EXPECT_FALSE(f().nxButtons_H6[0].Visible());
  EXPECT_EQ(f().Label51[0].Caption(), "");  // the table was emptied
}

TEST(ResultFolder, IsThePathUpToItsLastSeparator) {
  struct Case {
    const char* path;
    // Without a "." nothing is cut but a final separator, so a path with no extension comes back
    // whole. The first case is padded, as the stored field is.
    const char* folder;
  } cases[] = {{"/music/lp/one.mp3   ", "/music/lp"},
               {"/music/lp/", "/music/lp"},
               {"/music/no dot here", "/music/no dot here"},
               {"C:\\music\\lp\\one.mp3", "C:\\music\\lp"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(player::search::result_folder(c.path), c.folder) << c.path;
}

}  // namespace
