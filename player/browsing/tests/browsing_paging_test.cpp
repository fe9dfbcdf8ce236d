// Album paging, the letter controls, the artist view and the genres,
// driven by mouse events on the real controls over generated indexes.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "player/browsing/tests/browsing_fixtures.h"
#include "player/tests/mouse.h"
#include "player/tests/player_fixture.h"

namespace {

using namespace browsing_testing;
using namespace player_testing;
using player::album_screen;
using player::tracklist_screen;

// Drives a real form and checks its state. The tests read and set st(), which is the form's own
// state and not a copy. album_page_start keeps a separate start for each tab: slot 0 for the audio
// tab and slot 4 for the genre tab. page_at() changes slot 0 and then redraws, since setting the
// number alone draws nothing.
class Paging : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.make();
    // Twelve covers put the page starts at 1, 13, 25 and so on; the expected numbers in the tests
    // below rest on it.
    st().covers_per_page = 12;
    st().current_skin = "plain";
    f().Check2.set_Value(1);
  }
  player::Form1& f() { return fx_.form(); }
  player::PlayerState& st() { return f().st; }
  // Folders count from 1 like the records, so record n lies in "a<n>", and the closing slash is
  // part of the stored path.
  std::string folder(int n) const { return (fx_.dir.path() / ("music/a" + std::to_string(n))).string() + "/"; }
  // Albums by the given artists, "Album 1".. in records.cvr.
  void index_of(const std::vector<std::string>& artists, const std::string& name = "records.cvr") {
    std::vector<records::AlbumRecord> a;
    for (size_t i = 0; i < artists.size(); ++i)
      a.push_back(album(folder(int(i + 1)), artists[i], "Album " + std::to_string(i + 1)));
    write_index(fx_.dir, name, a);
  }
  void albums(int n) { index_of(std::vector<std::string>(size_t(n), "Artist")); }
  void page_at(long start) {
    st().album_page_start[0] = start;
    f().read_albums3();
  }
  long start() { return st().album_page_start[0]; }
  player_testing::PlayerFixture fx_;
};

// Thirty albums fill pages starting at 1, 13 and 25. The label counts pages from 0, so the third
// and last reads 2/ 2.
TEST_F(Paging, BackOnTheFirstAndForwardOnTheLastPageChangeNothing) {
  albums(30);
  page_at(1);
  click(f().nxButtons_H5[0]);
  EXPECT_EQ(start(), 1);
  EXPECT_EQ(f().Label1[0].Caption(), "Album 1");
  click(f().nxButtons_H5[2]);
  click(f().nxButtons_H5[2]);
  EXPECT_EQ(start(), 25);
  EXPECT_EQ(f().Label1[0].Caption(), "Album 25");
  EXPECT_EQ(f().Label14.Caption(), "Current Page : 2/ 2");
  click(f().nxButtons_H5[2]);
  EXPECT_EQ(start(), 25);
  EXPECT_EQ(f().Label1[0].Caption(), "Album 25");
  // The busy flag has to be down again after a refused click too; the click back that follows
  // shows that paging still works.
  EXPECT_FALSE(st().paging_busy);
  // Any value but 0 would do: a click on a control must set the idle count back.
  st().idle_seconds = 9;
  click(f().nxButtons_H5[0]);
  EXPECT_EQ(start(), 13);
  EXPECT_EQ(st().idle_seconds, 0);
}

TEST_F(Paging, ASecondForwardDuringTheRevealMovesNoFurther) {
  albums(40);
  page_at(1);
  f().Check14.set_Value(1);  // animated covers: the reveal yields to events
  st().cover_animation_speed = 0;
  f().Show();
  auto post = [&](QEvent::Type t, Qt::MouseButtons held) {
    QWidget* w = f().nxButtons_H5[2].widget();
    // Posted events wait in Qt's queue instead of running now, and the queue owns and deletes
    // them, hence the new. They are delivered when the reveal started by the click below yields,
    // which puts the second press in the middle of the first page turn.
    QCoreApplication::postEvent(
        w, new QMouseEvent(t, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, held, Qt::NoModifier));
  };
  post(QEvent::MouseButtonPress, Qt::LeftButton);
  // A release reports the buttons still held, which no longer include the one let go.
  post(QEvent::MouseButtonRelease, Qt::NoButton);
  click(f().nxButtons_H5[2]);
  // Delivers whatever the reveal left in the queue. Without it the test could pass merely because
  // the second click had not arrived yet; a click that did count would show as a start of 25.
  QCoreApplication::processEvents();
  EXPECT_EQ(start(), 13);
  EXPECT_EQ(f().Label1[0].Caption(), "Album 13");
}

// The jump goes to the start of the page that holds the first matching record, not to the record
// itself: "the Band" is record 21 and opens 13, "Queen" is record 30 and opens 25. Z finds record
// 2, the first "Zed", and so opens page 1.
TEST_F(Paging, LetterJumpsOpenThePageOfTheFirstMatch) {
  std::vector<std::string> artists(30, "Zed");
  artists[0] = "abba";       // lower case, found under A
  artists[5] = " Blank";     // a leading blank matches no letter
  artists[6] = "";           // nor does an empty artist
  artists[13] = "Blur";      // record 14: the page starts at 13
  artists[20] = "the Band";  // found under T
  artists[29] = "Queen";     // the last record
  index_of(artists);
  page_at(1);
  struct Case {
    int letter;
    long start;
  } cases[] = {{'B', 13}, {'A', 1}, {'T', 13}, {'Q', 25}, {'Z', 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(char(c.letter));
    // 7 is the start of no page, so each jump has to move it, the one to A included.
    page_at(7);
    click(f().nxButtons_H11[c.letter - 'A']);
    EXPECT_EQ(start(), c.start);
  }
  // A letter without an album leaves the page and the open panel alone.
  page_at(13);
  // The middle button opens the letter panel. A jump that finds an album closes it, and one that
  // finds nothing leaves it open for another choice.
  click(f().nxButtons_H5[1]);
  EXPECT_TRUE(f().Picture12[0].Visible());
  click(f().nxButtons_H11['X' - 'A']);
  EXPECT_EQ(start(), 13);
  EXPECT_TRUE(f().Picture12[0].Visible());
  click(f().nxButtons_H11['B' - 'A']);
  EXPECT_FALSE(f().Picture12[0].Visible());
  // The panel's and the letter bar's "Jump To Start".
  click(f().nxButtons_H5[1]);
  click(f().nxButtons_H12[0]);
  // "Jump To Start" stores 0 rather than 1, and both draw the page from the first album.
  EXPECT_EQ(start(), 0);
  EXPECT_FALSE(f().Picture12[0].Visible());
  EXPECT_EQ(f().Label1[0].Caption(), "Album 1");
  page_at(13);
  // The bar has its letters at 0 to 25 and its start button after them at 26.
  click(f().nxButtons_H36[26]);
  EXPECT_EQ(start(), 0);
  click(f().nxButtons_H36['Q' - 'A']);
  EXPECT_EQ(start(), 25);
}

TEST_F(Paging, LetterJumpsWorkOnAGenreTab) {
  fx_.dir.write("genres/Rock.cvr", "");
  // Fourteen records, the last being "Ee", so E opens the page starting at 13. The jump must
  // search the genre's own index and store the result in slot 4.
  index_of({"Abc", "Def", "Ghi", "Jkl", "Mno", "Pqr", "Stu", "Vwx", "Yz", "Aa", "Bb", "Cc", "Dd", "Ee"},
           "genres/Rock.cvr");
  st().audio_tab = false;
  st().genre_tab = true;
  st().current_genre = "Rock.cvr";
  click(f().nxButtons_H11['E' - 'A']);
  EXPECT_EQ(st().album_page_start[4], 13);
  EXPECT_EQ(f().Label1[0].Caption(), "Album 13");
}

// One artist for each letter in order makes letter n record n: A to L are on page 1, M to X on
// page 13, Y and Z on page 25.
class Slider : public Paging {
 protected:
  void SetUp() override {
    Paging::SetUp();
    std::vector<std::string> artists;
    for (char c = 'A'; c <= 'Z'; ++c) artists.push_back(std::string(1, c) + " artist");
    index_of(artists);
    page_at(13);
    // A horizontal track whose thumb has a span of 2,700.
    f().Picture9[1].Move(0, 0, 2980, 510);
    // 2,980 less the thumb's 280 leaves 2,700, which divides evenly into 27 zones of 100 and 25
    // zones of 108.
    thumb().Move(0, 0, 280, 510);
  }
  controls::nxButtons_H& thumb() { return f().nxButtons_H5[4]; }
  float span() { return f().Picture9[1].ScaleWidth() - thumb().Width(); }
};

// The same place means different letters. At 2,650 a press falls in zone 25 of 25 (2,650 / 108 is
// 24.5), which is Y. A drag falls in zone 27 of 27 (2,650 / 100 is 26.5), which is Z, since its
// first zone is "#" and A comes second.
TEST_F(Slider, APressPicksOfTwentyFiveZonesAndADragOfTwentySeven) {
  // A pixel is 15 units, so the check allows one pixel, as much as a border may take from the
  // track.
  ASSERT_NEAR(span(), 2700, 15);
  // The thumb at 2,650, pressed on its centre (pixel 186 of the track).
  thumb().set_Left(2650);
  // A press on the track centres the thumb under the pointer: 186 * 15 = 2,790, less half the
  // thumb's 140, is 2,650 again, so the thumb stays where it was.
  press(f().Picture9[1], {186, 5});
  EXPECT_FLOAT_EQ(thumb().Left(), 2650);
  EXPECT_EQ(st().slider_letter, 25);
  EXPECT_EQ(thumb().Caption(), "Y");
  release(f().Picture9[1], {186, 5});
  EXPECT_EQ(start(), 25);  // "Y artist" is record 25

  // A drag from 2,650 shows Z; released, it jumps to Z's page.
  press(thumb(), {5, 5});
  // Moving to the point of the press shifts the thumb by nothing but still sets the caption from
  // its position.
  drag_to(thumb(), {5, 5});
  EXPECT_EQ(thumb().Caption(), "Z");
  release(thumb(), {5, 5});
  EXPECT_EQ(start(), 25);

  // At position 50: «A» for a press, «#» for a drag, which jumps to the start.
  thumb().set_Left(50);
  // The whole-number division gives pixel 12, which centres the thumb at 12 * 15 - 140 = 40, still
  // inside the first zone of either scale.
  press(f().Picture9[1], {(50 + 140) / 15, 5});
  EXPECT_EQ(thumb().Caption(), "A");
  press(thumb(), {5, 5});
  drag_to(thumb(), {5, 5});
  EXPECT_EQ(thumb().Caption(), "#");
  release(thumb(), {5, 5});
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(f().Label1[0].Caption(), "Album 1");
}

TEST_F(Slider, ADragToTheEndShowsZAndTheThumbStaysInItsTrack) {
  press(thumb(), {5, 5});
  drag_to(thumb(), {400, 5});  // far past the track's end
  EXPECT_FLOAT_EQ(thumb().Left(), span());
  // The caption follows the position the thumb had before the move, so it lags by one. A second
  // move that goes nowhere is needed before the end of the track shows as Z.
  drag_to(thumb(), {5, 5});
  EXPECT_EQ(thumb().Caption(), "Z");
  // Back to the start in one fast move: the letter is still the one before it.
  drag_to(thumb(), {-400, 5});
  EXPECT_FLOAT_EQ(thumb().Left(), 0);
  EXPECT_EQ(thumb().Caption(), "Z");
  drag_to(thumb(), {5, 5});
  EXPECT_EQ(thumb().Caption(), "#");
}

TEST_F(Slider, TheVerticalThumbReachesTheEndOfItsOwnTrack) {
  f().Picture9[0].Move(0, 0, 330, 6000);
  auto& v = f().nxButtons_H5[3];
  v.Move(0, 0, 330, 600);
  press(v, {5, 5});
  drag_to(v, {5, 1000});
  // The limit comes from the vertical track's height less this thumb's 600. 995 pixels are 14,925
  // units, far more than the track has, so the thumb must stop at the end.
  EXPECT_FLOAT_EQ(v.Top(), f().Picture9[0].ScaleHeight() - 600);
  drag_to(v, {5, 5});
  EXPECT_EQ(v.Caption(), "Z");
}

// No letter is chosen, so slider_letter is 0, and the character one before "A" is "@". The release
// still searches for it, finds nothing and leaves the page as it was.
TEST_F(Slider, ARightButtonPressMovesNothingAndLooksForTheAtSign) {
  thumb().set_Left(1000);
  press(f().Picture9[1], {10, 5}, Qt::RightButton);
  EXPECT_FLOAT_EQ(thumb().Left(), 1000);
  EXPECT_EQ(st().slider_letter, 0);
  EXPECT_EQ(thumb().Caption(), "@");
  release(f().Picture9[1], {10, 5}, Qt::RightButton);
  EXPECT_EQ(start(), 13);  // no artist begins with "@"
}

// ---- the artist view --------------------------------------------------------

class Artists : public Paging {};

// Neighbouring records join one row without regard to case, and the row takes the last spelling,
// "ABBA". The album with an empty artist does not get a row of its own: it joins the one that
// follows, so Cream has three covers from records 4, 5 and 6.
TEST_F(Artists, RowsGroupConsecutiveAlbumsOfOneArtist) {
  index_of({"Abba", "ABBA", "Blur", "", "Cream", "Cream", "Doors"});
  st().album_page_start[0] = 1;
  f().read_artists();
  EXPECT_TRUE(st().page_drawn);
  const char* labels[] = {"ABBA", "Blur", "Cream", "Doors", ""};
  int covers[] = {2, 1, 3, 1, 0};
  for (int r = 0; r < 5; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(f().Label58[r].Caption(), labels[r]);
    // The five rows are separate control arrays whose numbers skip from Image12 to Image14.
    auto& row = r == 0 ? f().Image9 : r == 1 ? f().Image10 : r == 2 ? f().Image11 : r == 3 ? f().Image12 : f().Image14;
    for (int c = 0; c < 5; ++c) EXPECT_EQ(row[c].Visible(), c < covers[r]) << c;
  }
  // The third cover of row 2 opens that album on its first page.
  st().track_page_start = 4;
  click(f().Image11[2]);
  EXPECT_EQ(st().track_page_start, 0);
  EXPECT_EQ(st().highlighted_row, -1);
  EXPECT_TRUE(f().Picture1[tracklist_screen].Visible());
  EXPECT_FALSE(f().Picture1[player::artist_screen].Visible());
  EXPECT_EQ(st().artist_album_folders[2][2], folder(6));
}

// Five covers are all a row can draw, yet the folders of the sixth and seventh albums are kept
// too. The ampersand is doubled because a single one in a caption marks a shortcut key and would
// not be shown.
TEST_F(Artists, SevenAlbumsShowFiveCoversAndAnAmpersandShowsOnce) {
  index_of({"Sly & Co", "Sly & Co", "Sly & Co", "Sly & Co", "Sly & Co", "Sly & Co", "Sly & Co"});
  st().album_page_start[0] = 1;
  f().read_artists();
  EXPECT_EQ(f().Label58[0].Caption(), "Sly && Co");
  for (int c = 0; c < 5; ++c) EXPECT_TRUE(f().Image9[c].Visible());
  EXPECT_FALSE(st().artist_album_folders[0][6].empty());
  EXPECT_TRUE(st().artist_album_folders[0][7].empty());
}

// The row takes 100 folders, at 0 to 99, and slot 100 stays empty. The other 50 albums of the run
// do not spill over into a second row.
TEST_F(Artists, ALongRunOfOneArtistFillsOneRowOfAHundred) {
  albums(150);
  st().album_page_start[0] = 1;
  f().read_artists();
  EXPECT_FALSE(st().artist_album_folders[0][99].empty());
  EXPECT_TRUE(st().artist_album_folders[0][100].empty());
  EXPECT_EQ(st().artist_album_folders[1][0], "");
}

// Up and Down work on the audio tab, so the first click also switches to it from the new tab.
// Twenty albums make pages at 1 and 13, and a click beyond either end leaves the start alone.
TEST_F(Artists, UpAndDownPageTheAudioTabAndRefuseTheEnds) {
  albums(20);
  st().audio_tab = false;
  st().new_tab = true;
  st().album_page_start[0] = 1;
  click(f().nxButtons_H15[0]);
  EXPECT_TRUE(st().audio_tab);
  EXPECT_FALSE(st().new_tab);
  EXPECT_EQ(st().album_page_start[0], 1);
  click(f().nxButtons_H15[1]);
  EXPECT_EQ(st().album_page_start[0], 13);
  click(f().nxButtons_H15[1]);
  EXPECT_EQ(st().album_page_start[0], 13);
  // The album page follows.
  f().read_albums3();
  EXPECT_EQ(f().Label1[0].Caption(), "Album 13");
}

// Opened on a genre, the view pages through that genre's artists, not the
// whole library's, and the album browser is still on the genre afterwards.
TEST_F(Artists, OpenedOnAGenreUpAndDownPageThatGenre) {
  // The library's albums are by "Artist", so a view reading the wrong index would show that name
  // in place of a Rocker.
  albums(30);
  std::vector<std::string> rock;
  // Twenty different artists, A to T, give one record each. The page starting at 13 therefore
  // begins with the thirteenth letter, M.
  for (int i = 0; i < 20; ++i) rock.push_back("Rocker " + std::string(1, char('A' + i)));
  index_of(rock, "genres/Rock.cvr");
  st().audio_tab = false;
  st().genre_tab = true;
  st().current_genre = "Rock.cvr";
  st().album_page_start[4] = 1;
  f().read_albums3();
  click(f().ArtistView);
  EXPECT_EQ(f().Label58[0].Caption(), "Rocker A");
  click(f().nxButtons_H15[1]);
  EXPECT_EQ(st().album_page_start[4], 13);
  EXPECT_EQ(st().album_page_start[0], 1) << "the audio tab does not move";
  EXPECT_EQ(f().Label58[0].Caption(), "Rocker M");
  click(f().nxButtons_H15[1]);  // past the genre's last page
  EXPECT_EQ(st().album_page_start[4], 13);
  click(f().nxButtons_H15[0]);
  EXPECT_EQ(f().Label58[0].Caption(), "Rocker A");
  EXPECT_TRUE(st().genre_tab);
  EXPECT_FALSE(st().audio_tab);
  click(f().ArtistBack);
  EXPECT_EQ(f().Label2[0].Caption(), "Rocker A");
}

// Paged in the artist view, back on the album screen: the covers and the
// page label are those of the page the view left, not of the page before.
TEST_F(Artists, BackShowsTheAlbumPageTheViewLeftWithItsOwnLabel) {
  albums(30);
  st().album_page_start[0] = 1;
  f().read_albums3();
  click(f().ArtistView);
  click(f().nxButtons_H15[1]);
  click(f().nxButtons_H15[1]);
  // Taken as a copy before going back, because the album screen uses the same label and may write
  // it again.
  const std::string view_label = f().Label14.Caption();
  click(f().ArtistBack);
  EXPECT_TRUE(f().Picture1[album_screen].Visible());
  EXPECT_EQ(f().Label1[0].Caption(), "Album 25");
  EXPECT_EQ(f().Label14.Caption(), "Current Page : 2/ 2");
  EXPECT_EQ(view_label, f().Label14.Caption()) << "the same page in both views";
}

// ---- genres -----------------------------------------------------------------

class Genres : public Paging {
 protected:
  // The two-digit numbers keep name order and number order the same; without the zero G10 would
  // sort before G2.
  void genres(int n) {
    for (int i = 1; i <= n; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "genres/G%02d.cvr", i);
      fx_.dir.write(name, "");
    }
  }
};

// Places 1 to 27 hold genres, and place 0 is the way back to the audio tab. With 27 genres the
// next page wraps straight to G01; with 28 it holds G28 alone and the click after that wraps.
TEST_F(Genres, PagesOfTwentySevenWrapForwardOnly) {
  struct Case {
    int count;
    std::vector<std::string> after_next;  // shown on the second page
  } cases[] = {{27, {"G01"}}, {28, {"G28"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // Clears the files of the case before, so the folder holds exactly the count under test.
    std::filesystem::remove_all(fx_.dir.path() / "genres");
    genres(c.count);
    st().genre_page_start = 0;
    f().show_genres();
    EXPECT_TRUE(f().Label12[27].Visible());
    click(f().nxButtons_H25[0]);
    EXPECT_EQ(f().Label12[1].Caption(), c.after_next[0]);
    // Place 2 tells the cases apart: it shows G02 after the wrap with 27 genres and is empty
    // beside the lone G28.
    EXPECT_EQ(f().Label12[2].Visible(), c.count == 27);
    click(f().nxButtons_H25[0]);
    EXPECT_EQ(st().genre_page_start, 0);
    click(f().nxButtons_H25[1]);  // no wrap backwards
    EXPECT_EQ(st().genre_page_start, 0);
    EXPECT_EQ(f().Label12[1].Caption(), "G01");
  }
}

// The caption carries a doubled ampersand for display, while the file has a single one. A click
// must undo the doubling, or the genre's index would not be found.
TEST_F(Genres, AGenreWithAnAmpersandOpensItsOwnFile) {
  fx_.dir.write("genres/Rock & Roll.cvr", "");
  index_of({"Elvis"}, "genres/Rock & Roll.cvr");
  f().show_genres();
  EXPECT_EQ(f().Label12[1].Caption(), "Rock && Roll");
  click(f().Label12[1]);
  EXPECT_TRUE(st().genre_tab);
  EXPECT_EQ(st().current_genre, "Rock & Roll.cvr");
  EXPECT_EQ(st().album_page_start[4], 1);
  EXPECT_TRUE(f().Picture1[album_screen].Visible());
  EXPECT_EQ(f().Label1[0].Caption(), "Album 1");
  click(f().Label12[0]);
  EXPECT_TRUE(st().audio_tab);
  EXPECT_FALSE(st().genre_tab);
}

// "ALL GENRES" counts as the first entry, so 15 genres make 16 entries and the bar starts at 0, 7
// and 14. The last page holds G14 and G15. Button 0 goes back, 8 goes forward, and neither wraps.
TEST_F(Genres, TheBarPagesBySevenAndItsBackBringsTheMenu) {
  genres(15);
  f().genre_scroll_show();
  EXPECT_EQ(f().nxButtons_H34[1].Caption(), "ALL GENRES");
  EXPECT_EQ(f().nxButtons_H34[7].Caption(), "G06");
  click(f().nxButtons_H34[0]);
  EXPECT_EQ(st().genre_bar_start, 0);
  click(f().nxButtons_H34[8]);
  EXPECT_EQ(f().nxButtons_H34[1].Caption(), "G07");
  EXPECT_EQ(f().nxButtons_H34[7].Caption(), "G13");
  click(f().nxButtons_H34[8]);
  EXPECT_EQ(f().nxButtons_H34[1].Caption(), "G14");
  EXPECT_TRUE(f().nxButtons_H34[2].Visible());
  EXPECT_FALSE(f().nxButtons_H34[3].Visible());
  click(f().nxButtons_H34[8]);  // nothing past the last genre
  EXPECT_EQ(st().genre_bar_start, 14);
  // Puts the bar up in place of the menu. Choosing a genre has to leave it up; button 9 is what
  // swaps the two again.
  f().Picture19[1].set_Visible(true);
  f().Picture19[0].set_Visible(false);
  click(f().nxButtons_H34[2]);
  EXPECT_EQ(st().current_genre, "G15.cvr");
  EXPECT_TRUE(f().Picture19[1].Visible());
  click(f().nxButtons_H34[9]);
  EXPECT_FALSE(f().Picture19[1].Visible());
  EXPECT_TRUE(f().Picture19[0].Visible());
  EXPECT_TRUE(f().Picture1[album_screen].Visible());
}

}  // namespace
