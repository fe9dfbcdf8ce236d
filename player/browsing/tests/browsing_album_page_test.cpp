// The album page over generated album indexes: paging, slot texts, the
// new-album badge, the cover lookups, the random page, the tabs and the
// slot clicks.
#include <gtest/gtest.h>

#include "player/browsing/tests/browsing_fixtures.h"
#include "platform/runtime/clock.h"
#include "player/tests/player_fixture.h"

namespace {

using namespace browsing_testing;
using player::album_screen;
using player::tracklist_screen;

// Each test writes small album indexes into a temporary folder, has a real form draw a page from
// them, and compares the controls and the rows in page_albums with what the index holds. The
// fixture fixes the clock, a page size of 12 and a skin whose not-found picture is red, so dates,
// page numbers and missing covers come out the same on each run. Rows in page_albums count from 1
// and hold title, artist and folder, while the controls count from 0: slot 0 shows row 1.
// AlbumTabs builds on this with an index for each of four tabs.
class AlbumPage : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::set_clock(&clock_);
    fx_.make();
    f().st.covers_per_page = 12;
    f().st.current_skin = "plain";
    // Solid red marks a missing cover: the tests tell it from real covers by colour, so a new test
    // should not use a red cover.
    write_jpeg(fx_.dir.path() / "skins/plain/images/ImageNotFound.jpg", Qt::red);
    f().Check2.set_Value(1);
    f().Text1.set_Text("Cover.jpg");
  }
  // The clock is a member of the fixture and dies with it, so the global pointer must be cleared
  // first.
  void TearDown() override { platform::set_clock(nullptr); }
  player::Form1& f() { return fx_.form(); }
  player::PlayerState& st() { return f().st; }
  // The trailing slash lets tests append a file name directly.
  std::string folder(int n) const { return (fx_.dir.path() / ("music/album" + std::to_string(n))).string() + "/"; }
  // n albums "Album 1".. by "Artist 1".. in records.cvr.
  void audio_index(int n) {
    std::vector<records::AlbumRecord> a;
    for (int i = 1; i <= n; ++i)
      a.push_back(album(folder(i), "Artist " + std::to_string(i), "Album " + std::to_string(i)));
    write_index(fx_.dir, "records.cvr", a);
  }
  // Clears page_drawn first, so a true value afterwards can only come from this draw. It writes
  // slot 0, the audio tab's start, and so suits tests that stay on that tab.
  void show(long start) {
    st().album_page_start[0] = start;
    st().page_drawn = false;
    f().read_albums3();
  }
  // Samples one pixel inside the cover. JPEG does not keep colours exactly, so tests compare
  // channels with limits such as 200 and 60 instead of whole colours.
  QRgb cover_colour(int slot) { return f().Image1[slot].Picture().pixel(4, 4); }

  // The new-album badge test counts its days back from this date.
  platform::FixedClock clock_{platform::DateTime{2026, 12, 15}};
  player_testing::PlayerFixture fx_;
};

// The label's page is (start - 1) / 12, so 13 gives 1 and 25 gives 2. Start 0, which jump_to_start
// stores, must show the same page as start 1.
TEST_F(AlbumPage, PagesOfTwentyFiveAlbumsStartAtRecordsOneThirteenAndTwentyFive) {
  audio_index(25);
  struct Case {
    long start;
    const char* first;
    const char* label;
  } cases[] = {{0, "Album 1", "Current Page : 0/ 2"},
               {1, "Album 1", "Current Page : 0/ 2"},
               {13, "Album 13", "Current Page : 1/ 2"},
               {25, "Album 25", "Current Page : 2/ 2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    show(c.start);
    EXPECT_TRUE(st().page_drawn);
    EXPECT_EQ(st().page_albums[1][0], c.first);
    EXPECT_EQ(f().Label1[0].Caption(), c.first);
    EXPECT_EQ(f().Label14.Caption(), c.label);
  }
  // The third page: one album, the other slots hidden and their rows empty.
  EXPECT_TRUE(f().Image1[0].Visible());
  EXPECT_EQ(st().page_albums[1][2], folder(25));
  // Checks both the controls and the rows: a row left from an earlier page would still name an
  // album for a slot that looks empty.
  for (int i = 1; i < 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(f().Image1[i].Visible());
    EXPECT_FALSE(f().Label1[i].Visible());
    EXPECT_FALSE(f().Label2[i].Visible());
    EXPECT_TRUE(st().page_albums[i + 1][0].empty());
    EXPECT_TRUE(st().page_albums[i + 1][2].empty());
  }
  // The slot counter ends one past the twelfth slot even though only one album was found.
  EXPECT_EQ(st().page_slot, 13);
}

// With 25 albums, 37 is Forward from the last page (25 + 12) and -11 is Back from the first (1 -
// 12). The page buttons rely on this refusal: they store the new start, draw, and put the old
// start back when page_drawn is still false.
TEST_F(AlbumPage, AStartOutsideTheIndexChangesNothing) {
  audio_index(25);
  show(13);
  auto rows = st().page_albums;
  for (long start : {37L, -11L, 100L}) {
    SCOPED_TRACE(start);
    show(start);
    EXPECT_FALSE(st().page_drawn);
    EXPECT_EQ(st().page_albums, rows);
    EXPECT_EQ(f().Label14.Caption(), "Current Page : 1/ 2");
    EXPECT_EQ(f().Label1[0].Caption(), "Album 13");
  }
  EXPECT_EQ(st().album_page_start[0], 100) << "the builder never writes the page start";
}

// The last page is (albums - 1) / 12, which matters at the full pages: 12 albums end on page 0 and
// 13 on page 1, 24 on page 1 and 25 on page 2.
TEST_F(AlbumPage, LastPageNumberIsTheIndexOfTheLastPage) {
  struct Case {
    int albums;
    const char* label;
  } cases[] = {{1, "Current Page : 0/ 0"}, {12, "Current Page : 0/ 0"}, {13, "Current Page : 0/ 1"},
               {24, "Current Page : 0/ 1"}, {25, "Current Page : 0/ 2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.albums);
    audio_index(c.albums);
    show(1);
    EXPECT_EQ(f().Label14.Caption(), c.label);
  }
}

// An empty library still counts as a drawn page, unlike a start outside a filled index. A missing
// file and an empty one must look alike, and record_number stays at 1, not 0.
TEST_F(AlbumPage, EmptyOrMissingIndexShowsAnEmptyPageAndCreatesNothing) {
  for (bool present : {false, true}) {
    SCOPED_TRACE(present);
    std::filesystem::remove(fx_.dir.path() / "records.cvr");
    if (present) fx_.dir.write("records.cvr", "");
    show(1);
    EXPECT_TRUE(st().page_drawn);
    EXPECT_EQ(f().Label14.Caption(), "Current Page : 0/ 0");
    EXPECT_EQ(st().record_number, 1);
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(f().Image1[i].Visible()) << i;
    EXPECT_TRUE(st().page_albums[1][2].empty());
    // Drawing must not create the index as a side effect of opening it.
    EXPECT_EQ(std::filesystem::exists(fx_.dir.path() / "records.cvr"), present);
  }
  // A partial record at the end is not read as an album.
  audio_index(1);
  fx_.dir.write("records.cvr", fx_.dir.read("records.cvr") + std::string(100, 'x'));
  show(1);
  EXPECT_TRUE(f().Image1[0].Visible());
  EXPECT_FALSE(f().Image1[1].Visible());
}

// A single "&" in a caption marks an access key, so labels need it doubled, while the rows keep
// the plain name for other code to use. The digits are the record number padded to four places.
TEST_F(AlbumPage, SlotTextsCarryDigitsAndDoubleAmpersandsOnlyOnTheLabels) {
  std::vector<records::AlbumRecord> a;
  for (int i = 1; i <= 8; ++i) a.push_back(album(folder(i), "ABBA", "Gold"));
  // Element 6 is record 7, which lands in row 7 and on the controls with index 6.
  a[6] = album(folder(7), "ABBA", "Simon & Garfunkel");
  write_index(fx_.dir, "records.cvr", a);
  f().Check22[9].set_Value(1);
  show(1);
  EXPECT_EQ(st().page_albums[7][1], "ABBA (0007)");
  EXPECT_EQ(st().page_albums[7][0], "Simon & Garfunkel");
  EXPECT_EQ(f().Label1[6].Caption(), "Simon && Garfunkel");
  EXPECT_EQ(f().Label2[6].Caption(), "ABBA (0007)");
}

// Only the labels depend on the setting: the row is still filled, so a slot without visible names
// keeps its album.
TEST_F(AlbumPage, NamesHiddenWhenNotAsked) {
  audio_index(3);
  f().Check2.set_Value(0);
  show(1);
  EXPECT_FALSE(f().Label1[0].Visible());
  EXPECT_FALSE(f().Label2[0].Visible());
  EXPECT_TRUE(f().Image1[0].Visible());
  EXPECT_EQ(st().page_albums[1][0], "Album 1");
}

// Counted from 15 December 2026: the 9th is six days back and gets the badge, the 8th is seven
// days back and does not. Both date spellings must be read, and a text that is no date gives no
// badge.
TEST_F(AlbumPage, NewBadgeShowsForFewerThanSevenDays) {
  std::vector<records::AlbumRecord> a = {
      album(folder(1), "A", "Six days", "2026-12-09"), album(folder(2), "A", "Seven days", "2026-12-08"),
      album(folder(3), "A", "Today", "12/15/2026"), album(folder(4), "A", "Not a date", "someday")};
  write_index(fx_.dir, "records.cvr", a);
  // Shown beforehand, so a badge found hidden was hidden by the draw and not merely never shown.
  for (int i = 0; i < 12; ++i) f().Picture4[i].set_Visible(true);
  f().Check18[0].set_Value(1);
  show(1);
  EXPECT_TRUE(f().Picture4[0].Visible());
  EXPECT_FALSE(f().Picture4[1].Visible());
  EXPECT_TRUE(f().Picture4[2].Visible());
  EXPECT_FALSE(f().Picture4[3].Visible());
  for (int i = 4; i < 12; ++i) EXPECT_FALSE(f().Picture4[i].Visible()) << "emptied slot " << i;
}

// Three ways to find a cover are tried in turn: the file named in Text1, the first picture in the
// folder with Check5, and the picture named after the folder with Check4. Each album has a file
// that only some of them accept, so the colour shows which lookup was used.
TEST_F(AlbumPage, CoverLookupsAndTheNotFoundPicture) {
  audio_index(4);
  write_jpeg(folder(1) + "cover.JPG", Qt::green);                 // the name box, any case
  write_jpeg(folder(2) + "b.jpg", Qt::blue);                     // first picture by name
  write_jpeg(folder(2) + "a.jpg", Qt::yellow);
  write_jpeg(folder(3) + "album3.jpg", Qt::cyan);                // named after the folder
  fx_.dir.write("music/album4/Cover.jpg", "not a picture");       // unreadable
  show(1);
  EXPECT_GT(qGreen(cover_colour(0)), 200);
  EXPECT_LT(qRed(cover_colour(0)), 60);
  EXPECT_GT(qRed(cover_colour(1)), 200) << "album 2 has no Cover.jpg";
  EXPECT_GT(qRed(cover_colour(3)), 200) << "an unreadable picture counts as not found";

  f().Check5.set_Value(1);
  show(1);
  EXPECT_GT(qRed(cover_colour(1)), 200);
  // Yellow has as much red as the not-found picture, so the green channel is what proves that
  // a.jpg was loaded.
  EXPECT_GT(qGreen(cover_colour(1)), 200) << "a.jpg comes before b.jpg";
  EXPECT_LT(qBlue(cover_colour(1)), 60);

  // Check5 is cleared first, so the first-picture lookup cannot supply the cover that the folder's
  // name should find.
  f().Check5.set_Value(0);
  f().Check4.set_Value(1);
  show(1);
  EXPECT_GT(qBlue(cover_colour(2)), 200);
  EXPECT_GT(qGreen(cover_colour(2)), 200);
  EXPECT_GT(qRed(cover_colour(0)), 200) << "Cover.jpg is not the folder's name";

  // Without even the not-found picture the slot shows nothing.
  std::filesystem::remove_all(fx_.dir.path() / "skins");
  // Album 2 has no album2.jpg, so slot 1 falls through to the not-found picture, which is now gone
  // as well.
  show(1);
  EXPECT_TRUE(f().Image1[1].Picture().isNull());
}

// Twelve slots from three albums means that albums repeat, and the draw is random, so the test
// accepts any of the three titles and checks that the rest of the row belongs to the same album.
TEST_F(AlbumPage, SpinFillsEverySlotFromASmallIndexAndKeepsThePage) {
  audio_index(3);
  for (int i = 1; i <= 3; ++i) write_jpeg(folder(i) + "Cover.jpg", Qt::green);
  f().Check22[9].set_Value(1);
  for (int i = 0; i < 12; ++i) f().Picture4[i].set_Visible(true);
  f().Check18[0].set_Value(1);
  st().album_page_start[0] = 1;
  st().page_drawn = false;
  f().spin_on_this();
  EXPECT_TRUE(st().page_drawn);
  EXPECT_EQ(f().Label14.Caption(), "Current Page : 0/ 0");
  for (int s = 1; s <= 12; ++s) {
    SCOPED_TRACE(s);
    EXPECT_TRUE(f().Image1[s - 1].Visible());
    const std::string& title = st().page_albums[size_t(s)][0];
    ASSERT_TRUE(title == "Album 1" || title == "Album 2" || title == "Album 3") << title;
    // "Album " is six characters long, so title "Album 2" yields "2" and the expected artist is
    // "Artist 2 (0002)". This holds only for single-digit albums.
    EXPECT_EQ(st().page_albums[size_t(s)][1], "Artist " + title.substr(6) + " (000" + title.substr(6) + ")");
    EXPECT_TRUE(f().Picture4[s - 1].Visible()) << "the random page leaves the badges alone";
  }
  EXPECT_EQ(st().album_page_start[0], 1);

  // With no index the random page must empty the slots that the spin before it filled.
  std::filesystem::remove(fx_.dir.path() / "records.cvr");
  f().spin_on_this();
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(f().Image1[i].Visible()) << "nothing to draw from";
}

// Check14 turns on the animated way of showing covers. The page buttons depend on page_drawn there
// too: true for a drawn page, false for start 40 in an index of three.
TEST_F(AlbumPage, AnimatedCoversStillReportADrawnPage) {
  audio_index(3);
  f().Check14.set_Value(1);
  st().cover_animation_speed = 0;
  show(1);
  EXPECT_TRUE(st().page_drawn);
  show(40);
  EXPECT_FALSE(st().page_drawn);
}

// Slot 0 has an album and a cover, while slot 2 lies past the two albums, so the flags alone must
// not bring up a reflection or a frame there.
TEST_F(AlbumPage, ReflectionsAndFramesFollowTheLayoutFlags) {
  audio_index(2);
  write_jpeg(folder(1) + "Cover.jpg", Qt::green);
  st().cover_reflections_flag = 1;
  st().cover_frames_flag = 1;
  show(1);
  EXPECT_TRUE(f().reflection1[0].Visible());
  EXPECT_TRUE(f().Image18[0].Visible());
  EXPECT_FALSE(f().reflection1[2].Visible());
  EXPECT_FALSE(f().Image18[2].Visible());
}

// A cover is decoded for the box that shows it (128 x 128 pixels): a large
// JPEG at the smallest eighth, quarter or half still as large as the box, a
// small one or another format whole; the reflection is made from the
// decoded cover, so both come out the same size.
TEST_F(AlbumPage, CoversAreDecodedForTheirBoxesNeverSmaller) {
  audio_index(5);
  write_jpeg(folder(1) + "Cover.jpg", Qt::green, 1200);
  write_jpeg(folder(2) + "Cover.jpg", Qt::green, 500);
  write_jpeg(folder(3) + "Cover.jpg", Qt::green, 100);
  QImage png(1200, 1200, QImage::Format_RGB32);
  png.fill(Qt::blue);
  std::filesystem::create_directories(folder(4));
  // The format is given explicitly, so PNG data ends up under a .jpg name and the loader has to go
  // by the content.
  ASSERT_TRUE(png.save(QString::fromStdString(folder(4) + "Cover.jpg"), "PNG"));  // misnamed
  fx_.dir.write("music/album5/Cover.jpg", "not a picture");
  st().cover_reflections_flag = 1;
  show(1);
  // 1200 / 8 is 150, still at least 128. For 500 an eighth is about 62 and a quarter 125, both too
  // small, so it is halved to 250. The 100 pixel JPEG and the PNG stay whole, and the last entry
  // is the 32 pixel not-found picture.
  const QSize expected[] = {{150, 150}, {250, 250}, {100, 100}, {1200, 1200}, {32, 32}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f().Image1[i].widget()->size(), QSize(128, 128)) << "the box stays as laid out";
    EXPECT_EQ(f().Image1[i].Picture().size(), expected[i]);
    EXPECT_EQ(f().reflection1[i].Picture().size(), expected[i]);
  }
  EXPECT_GT(qGreen(cover_colour(0)), 200);
  EXPECT_GT(qBlue(cover_colour(3)), 200) << "a PNG under a JPEG's name still loads";
  EXPECT_GT(qRed(cover_colour(4)), 200) << "the not-found picture stands in";
}

// The stored genre name differs in case from the file, so the first half also shows that the name
// is matched without regard to case.
TEST_F(AlbumPage, GenrePagesComeFromTheGenresFolderAndStayInIt) {
  write_index(fx_.dir, "Genres/Rock & Roll.cvr", {album(folder(1), "Elvis", "Hits")});
  // This index really exists beside the genres folder, so the empty page below shows that the name
  // was refused, not that the file was missing.
  write_index(fx_.dir, "secret.cvr", {album(folder(2), "Nobody", "Outside")});
  st().audio_tab = false;
  st().genre_tab = true;
  st().current_genre = "rock & roll.cvr";
  st().album_page_start[4] = 1;
  f().read_albums3();
  EXPECT_EQ(st().page_albums[1][0], "Hits");
  st().current_genre = "../secret.cvr";
  f().read_albums3();
  EXPECT_FALSE(f().Image1[0].Visible()) << "a name that leaves the genres folder opens nothing";
  EXPECT_TRUE(st().page_albums[1][0].empty());
}

// Gives the audio, video, karaoke and new-album tabs 40 albums each, with titles that name their
// tab, so the first row tells which index was read and from which record.
class AlbumTabs : public AlbumPage {
 protected:
  void SetUp() override {
    AlbumPage::SetUp();
    // Indexed by tab button, not by page-start slot: button 4 is new albums, whose start is kept
    // in slot 3. Button 3 has no index of its own and is skipped below.
    const char* names[] = {"records.cvr", "videos.cvr", "karaoke.cvr", "", "new.cvr"};
    const char* kinds[] = {"Audio", "Video", "Karaoke", "", "New"};
    for (int t : {0, 1, 2, 4}) {
      std::vector<records::AlbumRecord> a;
      for (int i = 1; i <= 40; ++i)
        a.push_back(album(folder(i), "A", std::string(kinds[t]) + " " + std::to_string(i)));
      write_index(fx_.dir, names[t], a);
    }
    for (auto& s : st().album_page_start) s = 1;
    f().read_albums3();
  }
  std::string first() { return st().page_albums[1][0]; }
};

// Each tab keeps its own page start: video opens at its own record 1, and going back to audio
// finds record 25 again. database_index has to follow the tab both ways.
TEST_F(AlbumTabs, ATabSwitchesTheIndexAndComesBackToItsPage) {
  st().album_page_start[0] = 25;
  f().read_albums3();
  EXPECT_EQ(first(), "Audio 25");
  f().nxButtons_H27_Click(1);
  EXPECT_TRUE(st().video_tab);
  EXPECT_FALSE(st().audio_tab);
  EXPECT_EQ(first(), "Video 1");
  EXPECT_EQ(st().database_index, 1);
  f().nxButtons_H27_Click(0);
  EXPECT_EQ(first(), "Audio 25");
  EXPECT_EQ(st().database_index, 0);
  EXPECT_EQ(st().album_page_start[0], 25);
}

TEST_F(AlbumTabs, TheShownTabRedrawsNothing) {
  // The marker stands in for the first title: any redraw would overwrite it, so finding it again
  // proves that the page was not read anew.
  st().page_albums[1][0] = "marker";
  st().database_index = 2;
  f().nxButtons_H27_Click(0);  // audio is shown
  EXPECT_EQ(first(), "marker");
  EXPECT_EQ(st().database_index, 2) << "a value set by the search screen stays";

  f().nxButtons_H27_Click(2);
  EXPECT_EQ(first(), "Karaoke 1");
  st().page_albums[1][0] = "marker";
  st().database_index = 0;
  f().nxButtons_H27_Click(2);
  EXPECT_EQ(first(), "marker");
  // Unlike the audio button, the karaoke button sets database_index even when its tab is already
  // shown.
  EXPECT_EQ(st().database_index, 2);

  f().nxButtons_H27_Click(4);
  EXPECT_TRUE(st().new_tab);
  EXPECT_EQ(first(), "New 1");
  st().page_albums[1][0] = "marker";
  f().nxButtons_H27_Click(4);
  EXPECT_EQ(first(), "marker");

  // This button must neither redraw nor leave the new-album tab.
  f().nxButtons_H27_Click(3);  // "Most Played"
  EXPECT_EQ(first(), "marker");
  EXPECT_TRUE(st().new_tab);
}

// Button 5 fills the page at random, but the label still reports the stored page: (13 - 1) / 12 is
// 1, and the last page is (40 - 1) / 12, which is 3.
TEST_F(AlbumTabs, SpinTabKeepsTheStoredPage) {
  st().album_page_start[0] = 13;
  f().read_albums3();
  f().nxButtons_H27_Click(5);
  EXPECT_EQ(f().Label14.Caption(), "Current Page : 1/ 3");
  EXPECT_EQ(st().album_page_start[0], 13);
  EXPECT_TRUE(st().audio_tab);
}

TEST_F(AlbumTabs, ASlotClickOpensItsAlbumOrClosesTheTrackList) {
  std::filesystem::create_directories(folder(5));
  fx_.dir.write("music/album5/01.mp3", mp3_bytes("Song", "A", "Audio 5"));
  // These three start away from their reset values, so the checks after the click prove that it
  // reset them.
  st().idle_seconds = 30;
  st().highlighted_row = 3;
  st().track_page_start = 13;
  f().Picture1[tracklist_screen].set_Visible(false);
  // Slot 4 is the fifth album, so folder 5 is expected. The click goes to the artist label, which
  // must open the album as the cover does.
  f().Label2[4].Click();
  EXPECT_EQ(st().selected_slot, 4);
  EXPECT_EQ(st().idle_seconds, 0);
  EXPECT_EQ(st().highlighted_row, -1);
  EXPECT_EQ(st().track_page_start, 0);
  // track_folder is kept without the closing slash that folder() adds.
  EXPECT_EQ(st().track_folder + "/", folder(5));
  EXPECT_TRUE(f().Picture1[tracklist_screen].Visible());
  EXPECT_TRUE(f().Picture1[album_screen].Visible()) << "the list opens over the album screen";

  // With the track list open, a click on another slot only closes it. Slot 4 and its folder must
  // survive, although slot 0 was clicked.
  f().Image1[0].Click();
  EXPECT_FALSE(f().Picture1[tracklist_screen].Visible());
  EXPECT_EQ(st().selected_slot, 4) << "the click only closed the list";
  EXPECT_EQ(st().track_folder + "/", folder(5));
}

}  // namespace
