// The track list over generated album folders: pages, row texts,
// compilations, the quick-jump strip, and the row actions with the mode
// flags each request carries.
#include <gtest/gtest.h>

#include <functional>

#include "player/browsing/tests/browsing_fixtures.h"
#include "player/tests/player_fixture.h"

namespace {

using namespace browsing_testing;
using player::album_screen;
using player::tracklist_screen;

// What the list asked for, with the mode flags as they stood at that moment. The defaulted
// comparison lets a test match whole lists of requests in order.
struct Request {
  std::string path;
  int play_now, play_next;
  bool random_pick;
  bool operator==(const Request&) const = default;
};

class TrackList : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.make();
    st().tracks_per_page = 13;
    st().covers_per_page = 12;
    st().current_skin = "plain";
    // Plain red, so a single pixel tells whether the not-found picture is on show.
    write_jpeg(fx_.dir.path() / "skins/plain/images/ImageNotFound.jpg", Qt::red);
    f().Text1.set_Text("Cover.jpg");
    f().request_track = [this](const std::string& p) {
      // The flags have to be read inside the call: they are cleared again once the request is
      // made, and a test looking afterwards would find 0.
      requests.push_back({p, st().play_now_flag, st().play_next_flag, st().random_pick});
    };
    f().open_play_options = [this](const std::string& p) { play_options.push_back(p); };
    // Unticks every row action first, so a test sees just the buttons it ticks itself.
    for (int i = 0; i < 11; ++i) f().Check26[i].set_Value(0);
  }
  player::Form1& f() { return fx_.form(); }
  player::PlayerState& st() { return f().st; }
  std::string dir(const std::string& rel) const { return (fx_.dir.path() / rel).string(); }
  // An album of n tracks "Song 01".. by one artist.
  std::string album_of(const std::string& rel, int n, const std::string& artist = "Artist A") {
    for (int i = 1; i <= n; ++i) {
      char name[16];
      // Zero-padded names keep the files in track order when sorted by name, so row r of the first
      // page is track r + 1.
      std::snprintf(name, sizeof name, "%02d.mp3", i);
      char title[16];
      std::snprintf(title, sizeof title, "Song %02d", i);
      fx_.dir.write(rel + "/" + name, mp3_bytes(title, artist, "Thirty", "1999"));
    }
    // The closing slash matters: the list stores its folder without one, so this text differs from
    // the stored folder and is taken as an album being opened, not as a redraw.
    return dir(rel) + "/";
  }
  void open(const std::string& folder) {
    // Page and marked row outlive an album in the state, so they are set back here before the list
    // is drawn.
    st().track_page_start = 0;
    st().highlighted_row = -1;
    f().track_List2(folder);
  }
  std::vector<int> visible_rows() {
    std::vector<int> v;
    for (int r = 0; r < 13; ++r)
      if (f().Label63[r].Visible()) v.push_back(r);
    return v;
  }
  bool shown(int button) { return f().nxButtons_H31[button].Visible(); }

  player_testing::PlayerFixture fx_;
  std::vector<Request> requests;
  std::vector<std::string> play_options;
};

// Thirty tracks over 13 rows start pages at 0, 13 and 26, the last with 30 - 26 = 4 rows. The
// third Down and the third Up find no further page and change nothing.
TEST_F(TrackList, ThirtyTracksOverThirteenRows) {
  std::string a = album_of("music/thirty", 30);
  open(a);
  EXPECT_EQ(visible_rows().size(), 13u);
  EXPECT_EQ(f().Label63[0].Caption(), "Song 01");
  EXPECT_EQ(f().Label54[0].Caption(), "(0:05)");
  EXPECT_EQ(f().Label4[0].Caption(), "Album : Thirty");
  EXPECT_EQ(f().Label4[1].Caption(), "Artist : Artist A");
  EXPECT_EQ(f().Label4[2].Caption(), "Released : 1999");

  std::vector<long> starts;
  for (int i = 0; i < 3; ++i) {
    starts.push_back(st().track_page_start);
    f().nxButtons_H20_Click(1);
  }
  EXPECT_EQ(starts, (std::vector<long>{0, 13, 26}));
  EXPECT_EQ(st().track_page_start, 26) << "Down does nothing on the last page";
  EXPECT_EQ(visible_rows(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FALSE(f().Label54[4].Visible());
  EXPECT_EQ(f().Label63[3].Caption(), "Song 30");
  for (long expected : {13L, 0L, 0L}) {
    f().nxButtons_H20_Click(0);
    EXPECT_EQ(st().track_page_start, expected);
  }
  EXPECT_EQ(f().Label63[0].Caption(), "Song 01");
}

TEST_F(TrackList, NumberPrefixesAndFileNamesForUntaggedTracks) {
  std::string a = album_of("music/thirty", 13);
  // Zero bytes hold no tag, so the row has no title to show and falls back on the file name.
  fx_.dir.write("music/thirty/14 Untagged & Co.mp3", std::string(8000, '\0'));
  // The M4A reader doubles nothing, so its file name is doubled once only.
  fx_.dir.write("music/thirty/15 Tom & Jerry.m4a", std::string(8000, '\0'));
  f().Check24[1].set_Value(1);
  f().Check24[0].set_Value(1);
  open(a);
  EXPECT_EQ(f().Label63[0].Caption(), "01. Song 01");
  EXPECT_EQ(f().Label63[8].Caption(), "09. Song 09");
  EXPECT_EQ(f().Label63[9].Caption(), "10. Song 10");
  EXPECT_EQ(f().Label63[12].Caption(), "13. Song 13");
  f().nxButtons_H20_Click(1);
  EXPECT_EQ(f().Label63[0].Caption(), "14. 14 Untagged && Co.mp3");
  EXPECT_EQ(f().Label63[1].Caption(), "15. 15 Tom && Jerry.m4a");
  f().Check24[0].set_Value(0);
  f().Check24[1].set_Value(0);
  // Redraws the second page in place; open() would go back to the first. With both options off the
  // untagged row has neither number nor file name and stays blank.
  f().track_List2(st().track_folder);
  EXPECT_EQ(f().Label63[0].Caption(), "");
}

// Two artists among the rows of one page put the artist into each row and "Various Artists" into
// the header. The choice is made for the page, not for the album.
TEST_F(TrackList, APageWithTwoArtistsIsACompilation) {
  fx_.dir.write("music/mix/01.mp3", mp3_bytes("Intro", "Abba", "Mix"));
  fx_.dir.write("music/mix/02.mp3", mp3_bytes("Rock & Roll", "Queen", "Mix"));
  fx_.dir.write("music/mix/03.mp3", mp3_bytes("Outro", "Abba", "Mix"));
  open(dir("music/mix") + "/");
  EXPECT_EQ(f().Label63[0].Caption(), "Abba - Intro");
  EXPECT_EQ(f().Label63[1].Caption(), "Queen - Rock && Roll");
  EXPECT_EQ(f().Label4[1].Caption(), "Artist : Various Artists");
  EXPECT_TRUE(st().compilation_page);
  // Turns the row text round, from artist first to title first.
  f().Check24[2].set_Value(1);
  open(dir("music/mix"));  // the folder listed: a redraw
  EXPECT_EQ(f().Label63[1].Caption(), "Rock && Roll - Queen");

  // A later page of one artist is not a compilation.
  st().tracks_per_page = 2;
  open(dir("music/mix") + "/");
  f().nxButtons_H20_Click(1);
  EXPECT_EQ(f().Label63[0].Caption(), "Outro");
  EXPECT_EQ(f().Label4[1].Caption(), "Artist : Abba");
}

TEST_F(TrackList, AFolderThatIsGoneOrHoldsNoMediaListsNothing) {
  open(album_of("music/thirty", 3));
  ASSERT_EQ(visible_rows().size(), 3u);
  // The first folder does not exist and the second holds nothing but a text file; both must end in
  // an empty list.
  for (std::string gone : {dir("music/nothing") + "/", dir("music/plain") + "/"}) {
    SCOPED_TRACE(gone);
    fx_.dir.write("music/plain/readme.txt", "x");
    // A real album is drawn first, so rows, cover or headers left over from it would be noticed.
    open(album_of("music/thirty", 3));
    // Opened from its album slot, as a patron does.
    st().page_albums[1] = {"Gone Album", "Gone & Co", gone, ""};
    f().Picture1[tracklist_screen].set_Visible(false);
    f().album_slot_Click(0);
    EXPECT_TRUE(visible_rows().empty());
    EXPECT_TRUE(f().track_row_path(0).empty());
    // JPEG does not keep colours exactly, hence a threshold and not pure red.
    EXPECT_GT(qRed(f().Image15.Picture().pixel(2, 2)), 200) << "the not-found cover";
    // Its own headers, not those of the album shown before.
    EXPECT_EQ(f().Label4[0].Caption(), "Album : Gone Album");
    EXPECT_EQ(f().Label4[1].Caption(), "Artist : Gone && Co");
    EXPECT_EQ(f().Label4[2].Caption(), "Released : ");
  }
}

TEST_F(TrackList, FolderTextIsTrimmedAndDoubledSeparatorsJoined) {
  std::string a = album_of("music/thirty", 2);
  open("  " + dir("music") + "//thirty/  ");
  // The folder is kept in the repaired form, without its closing slash, and the row paths are
  // built on it.
  EXPECT_EQ(st().track_folder, dir("music/thirty"));
  EXPECT_EQ(f().track_row_path(1), dir("music/thirty/02.mp3"));
}

TEST_F(TrackList, RowsBeyondThirteenAreNeverDrawn) {
  open(album_of("music/thirty", 20));
  // More than the 13 rows that exist: the page size is cut to 13, so Down goes to 13 and not to
  // 40, and tracks 14 to 20 can still be reached.
  st().tracks_per_page = 40;
  open(dir("music/thirty") + "/");
  EXPECT_EQ(visible_rows().size(), 13u);
  f().nxButtons_H20_Click(1);
  EXPECT_EQ(st().track_page_start, 13);
  // With no rows to a page Down has no distance to move and must leave the start at 0.
  st().tracks_per_page = 0;
  open(dir("music/thirty") + "/");
  f().nxButtons_H20_Click(1);
  EXPECT_EQ(st().track_page_start, 0);
}

TEST_F(TrackList, TheTimeLabelSelectsARowAndOffersTheTickedButtons) {
  open(album_of("music/thirty", 5));
  // The option numbers are not the button numbers: option 0 shows button 2 and option 10 shows
  // button 4.
  f().Check26[0].set_Value(1);   // "Play It Now"
  f().Check26[10].set_Value(1);  // "Download Track"
  st().idle_seconds = 9;
  f().Label54_Click(3);
  EXPECT_EQ(st().idle_seconds, 0);
  EXPECT_EQ(st().highlighted_row, 3);
  EXPECT_EQ(f().Label63[3].BackStyle(), platform::ui::vbOpaque);
  EXPECT_EQ(f().Label54[3].BackStyle(), platform::ui::vbOpaque);
  EXPECT_TRUE(shown(2));
  EXPECT_TRUE(shown(4));
  EXPECT_FALSE(shown(0));
  EXPECT_FALSE(shown(1));

  // The button sends track 4 with the play-now flag up, then the flag, the buttons and the
  // highlight all go. The row number itself stays at 3.
  f().nxButtons_H31_Click(2);
  ASSERT_EQ(requests, (std::vector<Request>{{dir("music/thirty/04.mp3"), 1, 0, false}}));
  EXPECT_EQ(st().play_now_flag, 0);
  EXPECT_FALSE(shown(2));
  EXPECT_FALSE(shown(4));
  EXPECT_EQ(f().Label63[3].BackStyle(), platform::ui::vbTransparent);
  EXPECT_EQ(st().highlighted_row, 3);

  // A row past the album's end selects nothing.
  f().Label54_Click(8);
  EXPECT_EQ(f().Label63[8].BackStyle(), platform::ui::vbTransparent);
  EXPECT_FALSE(shown(2));
}

// The row buttons belong to the row chosen on the page shown: a page turn,
// a row button or a title click takes them away, and the key poll, which
// runs every 10 ms while the list is up, does not bring them back over a
// row nobody chose.
TEST_F(TrackList, RowButtonsGoWithAPageTurnAButtonOrATitleClickAndTheKeyPollKeepsThemAway) {
  open(album_of("music/thirty", 30));
  for (int i : {0, 1, 2}) f().Check26[i].set_Value(1);
  f().Picture1[tracklist_screen].set_Visible(true);
  // The order counts: Down turns to the second page and Up comes back to the first, and row 3
  // holds a track on both.
  struct Case {
    const char* name;
    std::function<void()> act;
  } cases[] = {{"Down", [&] { f().nxButtons_H20_Click(1); }},
               {"Up", [&] { f().nxButtons_H20_Click(0); }},
               {"Play NOW", [&] { f().nxButtons_H31_Click(2); }},
               {"a title", [&] { f().Label63_Click(5); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    f().Picture1[tracklist_screen].set_Visible(true);
    f().Label54_Click(3);
    // One poll before the check shows that the buttons stay while their row is still chosen; the
    // three polls after the action show that they do not return.
    f().Timer1_Timer();
    ASSERT_TRUE(shown(0) && shown(1) && shown(2));
    ASSERT_EQ(f().Label63[3].BackStyle(), platform::ui::vbOpaque);
    c.act();
    for (int tick = 0; tick < 3; ++tick) f().Timer1_Timer();
    for (int i : {0, 1, 2}) EXPECT_FALSE(shown(i)) << i;
    for (int r = 0; r < 13; ++r) EXPECT_EQ(f().Label63[r].BackStyle(), platform::ui::vbTransparent) << r;
  }
  EXPECT_EQ(st().highlighted_row, 5) << "a title click names its row, unhighlighted";
}

// Button 0 sends the row with no flag and button 1 sends it with play-next. The clicks on 5, 3 and
// 6 add a single run of the album's three files between them, in track order.
TEST_F(TrackList, EachButtonSendsItsModeAndTheAlbumButtonSendsEveryFile) {
  open(album_of("music/thirty", 3));
  // Left over from an earlier random choice; every request must go out with it off, the first one
  // included.
  st().random_pick = true;
  f().Label54_Click(1);
  f().nxButtons_H31_Click(0);
  f().Label54_Click(2);
  f().nxButtons_H31_Click(1);
  f().nxButtons_H31_Click(5);
  f().nxButtons_H31_Click(3);
  f().nxButtons_H31_Click(6);
  std::string a = dir("music/thirty/");
  EXPECT_EQ(requests, (std::vector<Request>{{a + "02.mp3", 0, 0, false},
                                            {a + "03.mp3", 0, 1, false},
                                            {a + "01.mp3", 0, 0, false},
                                            {a + "02.mp3", 0, 0, false},
                                            {a + "03.mp3", 0, 0, false}}));
  EXPECT_EQ(st().play_next_flag, 0);
}

TEST_F(TrackList, ATitleClickOpensThePlayOptionsToComeBackHere) {
  open(album_of("music/thirty", 3));
  // Set to another screen first, so the change to the track list can be seen.
  st().return_screen = album_screen;
  f().Label63_Click(2);
  EXPECT_EQ(play_options, std::vector<std::string>{dir("music/thirty/03.mp3")});
  EXPECT_EQ(st().return_screen, tracklist_screen);
  EXPECT_EQ(st().highlighted_row, 2);
  EXPECT_EQ(f().Label63[2].BackStyle(), platform::ui::vbTransparent) << "not highlighted";
  // The album has three tracks, so there is no file behind row 7 and the options stay closed.
  f().Label63_Click(7);  // empty row
  EXPECT_EQ(play_options.size(), 1u);
}

TEST_F(TrackList, DoubleClickDoesTheChosenActionAndMayGoBack) {
  open(album_of("music/thirty", 3));
  f().Picture1[tracklist_screen].set_Visible(true);
  // A real double click arrives after a single one, which has already marked the row.
  f().Label63_Click(1);
  f().Label63_DblClick(1);
  EXPECT_TRUE(requests.empty()) << "double click not enabled";
  f().Check15[0].set_Value(1);
  // Filled here if the form has not done so, because index 1 below has to be an item that exists.
  if (f().Combo14.ListCount() == 0)
    for (const char* item : {"Play Now", "Play Next", "Add To Queue"}) f().Combo14.AddItem(item);
  f().Combo14.set_ListIndex(1);  // "Play Next"
  // The second option sends the patron back to the album screen once the action is done; without
  // it ticked nothing here would hide the list.
  f().Check15[1].set_Value(1);
  f().Label63_DblClick(1);
  EXPECT_EQ(requests, (std::vector<Request>{{dir("music/thirty/02.mp3"), 0, 1, false}}));
  EXPECT_TRUE(f().Picture1[album_screen].Visible());
  EXPECT_FALSE(f().Picture1[tracklist_screen].Visible());
}

// The copy is named "artist - title" from the tag, with the characters "/" and ":" replaced by
// "-", since a slash would otherwise be read as a folder. A name already taken gets " (2)" and the
// earlier copy stays as it is.
TEST_F(TrackList, DownloadNamesTheCopyFromItsTagAndKeepsEarlierCopies) {
  fx_.dir.write("music/live/01 Intro.mp3", mp3_bytes("Live: Intro", "AC/DC", "Live"));
  fx_.dir.write("music/live/02 Simon.mp3", mp3_bytes("Boxer", "Simon & Garfunkel", "Live"));
  fx_.dir.write("music/live/clip.mpeg", std::string(500, 'v'));
  open(dir("music/live") + "/");
  auto download = [&](int row) {
    f().Label54_Click(row);
    f().nxButtons_H31_Click(4);
  };
  download(0);
  std::string copy = fx_.dir.read("DOWNLOAD/AC-DC - Live- Intro.mp3");
  EXPECT_EQ(copy, fx_.dir.read("music/live/01 Intro.mp3"));
  download(0);
  EXPECT_TRUE(std::filesystem::exists(fx_.dir.path() / "DOWNLOAD/AC-DC - Live- Intro (2).mp3"));
  download(1);
  EXPECT_TRUE(std::filesystem::exists(fx_.dir.path() / "DOWNLOAD/Simon & Garfunkel - Boxer.mp3"));
  download(2);
  // A file with no tag leaves both parts of the name empty, so what remains is the dash between
  // them and the ending.
  EXPECT_EQ(fx_.dir.read("DOWNLOAD/ - .mpeg"), std::string(500, 'v'));
  // A file gone from its folder is not copied.
  std::filesystem::remove(fx_.dir.path() / "music/live/clip.mpeg");
  // The earlier copy goes too; otherwise it would still be there and hide whether a new one was
  // made.
  std::filesystem::remove(fx_.dir.path() / "DOWNLOAD/ - .mpeg");
  download(2);
  EXPECT_FALSE(std::filesystem::exists(fx_.dir.path() / "DOWNLOAD/ - .mpeg"));
  // Both copies of the intro and the one of Boxer make three; anything else in the folder would be
  // a leftover of an unfinished copy.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(fx_.dir.path() / "DOWNLOAD")) files += e.is_regular_file();
  EXPECT_EQ(files, 3) << "no partial copies left behind";
}

// Adds an index to the albums on disk, so that opening one fills the strip with the artist's
// others. Album 0 is the one the tests open, which leaves albums - 1 for the strip, drawn in up to
// four places.
class QuickJump : public TrackList {
 protected:
  // Records: other artists, then the artist's albums (the shown one first).
  void index_with(const std::string& artist, int albums, int others_before = 2) {
    std::vector<records::AlbumRecord> a;
    for (int i = 0; i < others_before; ++i) a.push_back(album(dir("music/o" + std::to_string(i)) + "/", "Other", "O"));
    for (int i = 0; i < albums; ++i) {
      // The artist is written both in the file's tag and in the index record. The two must agree
      // for an album to be found from the track list.
      std::string rel = "music/" + std::to_string(i);
      fx_.dir.write(rel + "/01.mp3", mp3_bytes("T", artist, "A" + std::to_string(i)));
      a.push_back(album(dir(rel) + "/", artist, "A" + std::to_string(i)));
    }
    write_index(fx_.dir, "records.cvr", a);
  }
  std::vector<int> places() {
    std::vector<int> v;
    for (int i = 0; i < 4; ++i)
      if (f().Image3[i].Visible()) v.push_back(i);
    return v;
  }
};

// Six others over four places allow offsets 0 to 2, so the third click stays at 2. Place 0 then
// pictures entry 2, which is album 3, as the entries begin with album 1.
TEST_F(QuickJump, SixOtherAlbumsScrollOneAtATime) {
  index_with("Abba", 7);
  open(dir("music/0") + "/");
  EXPECT_EQ(places(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(f().nxButtons_H22[0].Visible());
  EXPECT_TRUE(f().nxButtons_H22[1].Visible());
  EXPECT_EQ(st().quick_jump_folders[0], dir("music/1") + "/");
  EXPECT_TRUE(st().quick_jump_folders[6].empty());
  for (int expected : {1, 2, 2}) {
    f().nxButtons_H22_Click(1);
    EXPECT_EQ(st().quick_jump_offset, expected);
  }
  // After a page turn of the list, place 0 still opens the album it pictures.
  f().nxButtons_H20_Click(1);
  f().Image3_Click(0);
  EXPECT_EQ(st().track_folder, dir("music/3"));
  for (const auto& e : st().quick_jump_folders) EXPECT_NE(e, dir("music/3") + "/") << "never its own album";
  EXPECT_EQ(st().quick_jump_offset, 0);
  f().nxButtons_H22_Click(0);
  EXPECT_EQ(st().quick_jump_offset, 0);
}

// The big cover (190 x 190 pixels) and the strip's (130 x 100) are decoded
// for their boxes; a box a skin has since made larger than its cover gets
// the cover decoded again when the same album is shown, so it is not blurred.
TEST_F(QuickJump, CoversAreDecodedForTheirBoxesAndAgainForALargerBox) {
  index_with("Abba", 2);
  // From 1,200 pixels a picture is reduced by 2, 4 or 8, as far as it still covers its box: 300
  // for the box of 190, and 150 for the one of 130 x 100.
  for (int i = 0; i < 2; ++i) write_jpeg(dir("music/" + std::to_string(i)) + "/Cover.jpg", Qt::green, 1200);
  open(dir("music/0") + "/");
  ASSERT_EQ(places(), (std::vector<int>{0}));
  EXPECT_EQ(f().Image15.Picture().size(), QSize(300, 300));
  EXPECT_EQ(f().Image3[0].Picture().size(), QSize(150, 150));

  // Sizes are in units of 15 to the pixel. A box of 400 needs the half size, 600, and a strip box
  // now 200 high is no longer covered by 150, so it gets 300.
  f().Image15.set_Width(400 * 15);
  f().Image15.set_Height(400 * 15);
  f().Image3[0].set_Height(200 * 15);
  f().track_List2(st().track_folder);
  EXPECT_EQ(f().Image15.Picture().size(), QSize(600, 600));
  EXPECT_EQ(f().Image3[0].Picture().size(), QSize(300, 300));
  EXPECT_GT(qGreen(f().Image3[0].Picture().pixel(4, 4)), 200) << "the same album's cover";
}

TEST_F(QuickJump, TwoOrNoOtherAlbums) {
  index_with("Abba", 3);
  open(dir("music/0") + "/");
  EXPECT_EQ(places(), (std::vector<int>{0, 1}));
  EXPECT_TRUE(f().nxButtons_H22[1].Visible());
  // Two albums fit into four places, so there is nowhere to scroll although the button is visible.
  f().nxButtons_H22_Click(1);
  EXPECT_EQ(st().quick_jump_offset, 0);
  EXPECT_EQ(st().quick_jump_folders[1], dir("music/2") + "/") << "the index's last album is in the strip";

  // Replaces the index with one that holds a single album by the artist; with nothing to jump to,
  // the places and both arrows go.
  index_with("Solo", 1);
  open(dir("music/0") + "/");
  EXPECT_TRUE(places().empty());
  EXPECT_FALSE(f().nxButtons_H22[0].Visible());
  EXPECT_FALSE(f().nxButtons_H22[1].Visible());
}

TEST_F(QuickJump, AnIndexWrittenAgainAtItsLengthIsReadAgain) {
  index_with("Abba", 3);
  open(dir("music/0") + "/");
  EXPECT_EQ(places(), (std::vector<int>{0, 1}));
  // The same length, written at once: the first other album is now Abba's.
  std::vector<records::AlbumRecord> a{album(dir("music/o0") + "/", "Abba", "O"),
                                      album(dir("music/o1") + "/", "Other", "O")};
  for (int i = 0; i < 3; ++i) a.push_back(album(dir("music/" + std::to_string(i)) + "/", "Abba", "A" + std::to_string(i)));
  // Five records before and five after, so the length is no sign of the change. Keys kept from the
  // first opening would miss "o0", which now belongs to Abba.
  write_index(fx_.dir, "records.cvr", a);
  open(dir("music/0") + "/");
  EXPECT_EQ(places(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(st().quick_jump_folders[0], dir("music/o0") + "/");
}

TEST_F(QuickJump, ArtistsWithAnAmpersandMatchTheirAlbums) {
  // The header doubles the ampersand for display, but the index holds a single one, so the search
  // has to use the undoubled name.
  index_with("Simon & Garfunkel", 2);
  open(dir("music/0") + "/");
  EXPECT_EQ(places(), (std::vector<int>{0}));
}

TEST_F(QuickJump, HiddenStripIsNotFilledAndARedrawKeepsIt) {
  index_with("Abba", 3);
  // Ticking this hides the strip, and its folders are then not even collected; the same album
  // opened after unticking fills them.
  f().Check18[1].set_Value(1);
  open(dir("music/0") + "/");
  EXPECT_TRUE(st().quick_jump_folders[0].empty());
  f().Check18[1].set_Value(0);
  open(dir("music/0") + "/");
  EXPECT_FALSE(st().quick_jump_folders[0].empty());
  // A marker that no index could supply: a redraw that collected the strip again would overwrite
  // it.
  st().quick_jump_folders[0] = "kept";
  f().track_List2(st().track_folder);
  EXPECT_EQ(st().quick_jump_folders[0], "kept");
}

}  // namespace
