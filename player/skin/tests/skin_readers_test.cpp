// The per-file readers of the screens' skins over plain fake controls: what
// each value of each file reaches, in which order a button takes its shape
// and picture, and where a short or damaged file stops its reader.
#include <gtest/gtest.h>

#include "player/skin/tests/skin_reader_fakes.h"
#include "player/skin/tests/skin_reading_cases.h"
#include "player/skin/tests/skin_screen_files.h"
#include "testing/temp_folder.h"

namespace {

namespace sr = player::skin_readers;
using namespace skin_testing;
using skin_fakes::Screens;
namespace fs = std::filesystem;

using skin_reading::first_lines;
using skin_reading::Reading;
using skin_reading::with_line;

// A skin folder one level below a temporary root, with one picture in it, and a set of fake
// screens. Tests that read several times in a loop make their own fresh Screens for each pass
// instead of using s, so a value left by an earlier pass cannot satisfy a later expectation.
class SkinReaders : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = tmp.path() / "skin";
    fs::create_directories(folder / "images");
    // The path counts from the temporary root, not from folder. The name is lower case on disk, so
    // that "\IMAGES\Play.BMP" in the menu test differs from it in both folder and file name.
    tmp.write("skin/images/play.bmp", "BM");
  }
  testing_support::TempFolder tmp;
  fs::path folder;
  Screens s;
};

// A button whose values tell which record and which property they came from. numbered(3) has style
// 13, colours 103, 203 and 303, top 13, left 23, height 33 and width 43, so a swapped colour or a
// record read one place off shows up. Mode 2 differs from the description's default of 1. Style
// and top share a number, so these two alone would not reveal a swap between them.
Button numbered(int i, const std::string& picture = "") {
  Button b;
  b.caption = "C" + std::to_string(i);
  // Shape stays 0 here; tests about the order of shape and picture set another one after the call.
  b.shape = 0;
  b.style = 10 + i;
  b.back = 100 + i, b.fore = 200 + i, b.gradient = 300 + i, b.mode = 2;
  b.top = float(10 + i), b.left = float(20 + i), b.height = float(30 + i), b.width = float(40 + i);
  b.picture = picture;
  return b;
}

// Compares a fake control with the description its file was written from. Pass place = false where
// the file holds no top and left, and check separately that they kept their old values. The
// picture's name is not compared either, since what is found depends on the folder and not on the
// record alone.
void expect_button(const skin_fakes::Button& b, const Button& want, bool place = true) {
  EXPECT_EQ(b.caption, want.caption);
  EXPECT_EQ(b.shape, want.shape);
  EXPECT_EQ(b.style, want.style);
  EXPECT_EQ(b.back, want.back);
  EXPECT_EQ(b.fore, want.fore);
  EXPECT_EQ(b.gradient, want.gradient);
  EXPECT_EQ(b.mode, want.mode);
  EXPECT_EQ(b.height, want.height);
  EXPECT_EQ(b.width, want.width);
  if (place) {
    EXPECT_EQ(b.top, want.top);
    EXPECT_EQ(b.left, want.left);
  }
  // The fakes start with -1 here, so 3 also proves that the reader got as far as the picture step
  // of this button, whether or not the record names a picture.
  EXPECT_EQ(b.picture_size, 3);
}

// ---- menu.ini --------------------------------------------------------------

TEST_F(SkinReaders, MenuVersionTwoSizesTheBarAndPlacesEveryButton) {
  MenuIni m;
  m.bar_height = 48, m.bar_width = 1010;
  // Only button 4 names a picture, so its recorded steps can be checked while the others go
  // through the same reader with an empty picture line.
  for (int i = 0; i < 9; ++i) m.buttons[size_t(i)] = numbered(i, i == 4 ? "\\IMAGES\\Play.BMP" : "");
  m.buttons[4].shape = 7;
  Reading run(m.write(), folder);
  auto t = s.menu_targets();

  ASSERT_TRUE(sr::read_menu_ini(run.r, t)) << run.in.fault();

  EXPECT_EQ(s.menu_bar.height, 48);
  EXPECT_EQ(s.menu_bar.width, 1010);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    expect_button(s.menu[size_t(i)], m.buttons[size_t(i)]);
  }
  // The picture is found whatever its letter case; the shape follows it.
  EXPECT_EQ(s.menu[4].picture, "play.bmp");
  // The shape goes to 0 before size and picture are set, and the stored shape 7 comes only after
  // them. With the picture found, no second "height" follows the final shape, unlike the button
  // whose picture is missing.
  EXPECT_EQ(s.menu[4].steps(), (std::vector<std::string>{"shape 0", "height", "picture", "shape 7", "refresh"}));
  // All 121 lines are used up: two for the version, two for the bar and nine records of 13. A
  // reader that took one line too few would still pass the checks above but fail here.
  EXPECT_TRUE(run.in.at_end());
}

TEST_F(SkinReaders, MenuOfAnotherVersionKeepsTheBarAndTheButtonsPlaces) {
  // Another number, a word, an empty line and a fraction close to 2 all count as another version.
  // The writer leaves out the bar and each button's top and left for them, so a reader that
  // rounded "2.5" to 2 would take the following records' lines as sizes.
  for (std::string version : {"1", "Two", "", "2.5"}) {
    SCOPED_TRACE(version);
    Screens fresh;
    MenuIni m;
    m.version = version;
    for (int i = 0; i < 9; ++i) m.buttons[size_t(i)] = numbered(i);
    Reading run(m.write(), folder);
    auto t = fresh.menu_targets();

    ASSERT_TRUE(sr::read_menu_ini(run.r, t)) << run.in.fault();

    // -100 is the geometry the fakes start with, so finding it again means that nothing was
    // applied.
    EXPECT_EQ(fresh.menu_bar.height, -100);
    for (int i = 0; i < 9; ++i) {
      expect_button(fresh.menu[size_t(i)], m.buttons[size_t(i)], false);
      EXPECT_EQ(fresh.menu[size_t(i)].top, -100);
      EXPECT_EQ(fresh.menu[size_t(i)].left, -100);
    }
  }
}

// Without a picture the button is given its stored height and width a second time, after the final
// shape. The order of the steps is the point of the test, as the end values alone would not show
// when the size was set.
TEST_F(SkinReaders, MenuButtonWithoutItsPictureTakesItsStoredSizeAgainAfterTheShape) {
  MenuIni m;
  m.buttons[0] = numbered(0, "\\images\\missing.bmp");
  m.buttons[0].shape = 8;
  Reading run(m.write(), folder);
  auto t = s.menu_targets();
  // A picture from before the reading, so that the empty name expected below proves it was taken
  // away and not merely never set.
  s.menu[0].picture = "play.bmp";

  ASSERT_TRUE(sr::read_menu_ini(run.r, t));

  EXPECT_EQ(s.menu[0].picture, "");
  EXPECT_EQ(s.menu[0].steps(),
            (std::vector<std::string>{"shape 0", "height", "picture", "shape 8", "height", "refresh"}));
  EXPECT_EQ(s.menu[0].height, 30);
  EXPECT_EQ(s.menu[0].width, 40);
}

// ---- player.ini ------------------------------------------------------------

TEST_F(SkinReaders, PlayerVolumeModeShowsAndHidesTheVolumeControls) {
  // Mode 0 always hides the volume buttons, and shows the slider if it is ticked or else leaves it
  // as it was. Any other number always hides the slider, and shows the buttons if they are ticked
  // or else leaves them. The before columns are there to tell "kept" from "set".
  struct Case {
    const char* mode;
    bool slider_ticked, buttons_ticked;
    bool buttons_before, slider_before;
    bool buttons_after, slider_after;
  };
  const Case cases[] = {
      {"0", true, false, true, false, false, true},     // slider shown, buttons hidden
      {"0", false, true, true, false, false, false},    // the slider keeps its state
      {"0", false, true, true, true, false, true},      // ... shown or hidden
      {"1", false, true, false, true, true, false},     // buttons shown, slider hidden
      {"1", true, false, false, true, false, false},    // the buttons keep theirs; slider hidden anyway
      {"3", true, false, true, true, true, false},      // any other number is the buttons' mode
      {"Slider", true, false, true, false, false, true},  // a text counts 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " ticked " + std::to_string(c.slider_ticked) +
                 std::to_string(c.buttons_ticked) + " before " + std::to_string(c.buttons_before) +
                 std::to_string(c.slider_before));
    Screens fresh;
    // Both volume buttons start alike and must end alike, so one column of the table speaks for
    // the two.
    fresh.volume_down.visible = fresh.volume_up.visible = c.buttons_before;
    fresh.slider.visible = c.slider_before;
    PlayerIni p;
    p.volume_mode = c.mode;
    Reading run(p.write(), folder);
    auto t = fresh.player_targets(c.slider_ticked, c.buttons_ticked);

    ASSERT_TRUE(sr::read_player_ini(run.r, t)) << run.in.fault();

    EXPECT_EQ(fresh.volume_down.visible, c.buttons_after);
    EXPECT_EQ(fresh.volume_up.visible, c.buttons_after);
    EXPECT_EQ(fresh.slider.visible, c.slider_after);
  }
}

// The version is told by the caption lines, and only the second one has four slider lines after
// the buttons: 70 lines against 66. The five buttons must read the same either way, and the
// shorter file must read through without those lines being missed.
TEST_F(SkinReaders, PlayerSliderPlaceOnlyInTheSecondVersion) {
  for (bool v2 : {true, false}) {
    SCOPED_TRACE(v2);
    Screens fresh;
    PlayerIni p;
    p.version2 = v2;
    for (int i = 0; i < 5; ++i) p.buttons[size_t(i)] = numbered(i);
    Reading run(p.write(), folder);
    auto t = fresh.player_targets(true, true);

    ASSERT_TRUE(sr::read_player_ini(run.r, t)) << run.in.fault();

    for (int i = 0; i < 5; ++i) expect_button(fresh.player[size_t(i)], p.buttons[size_t(i)]);
    // The values are the description's defaults, which the file holds as height, width, top, left.
    // All four differ, so a mixed-up order would show.
    EXPECT_EQ(fresh.slider_place.height, v2 ? 20 : -100);
    EXPECT_EQ(fresh.slider_place.width, v2 ? 200 : -100);
    EXPECT_EQ(fresh.slider_place.top, v2 ? 10 : -100);
    EXPECT_EQ(fresh.slider_place.left, v2 ? 500 : -100);
  }
}

TEST_F(SkinReaders, PlayerVersionTestCountsLetterCase) {
  PlayerIni p;
  p.version2 = false;
  auto text = p.write().contents();
  // The fifth caption line, in another case, followed by the slider values.
  text = with_line(text, 1 + 4 * 13 + 1, "version 2 Player Button VOL +") + "1\r\n2\r\n3\r\n4\r\n";
  Reading run(text, folder);
  auto t = s.player_targets(true, true);

  ASSERT_TRUE(sr::read_player_ini(run.r, t));
  EXPECT_EQ(s.slider_place.height, -100);
}

// ---- font.ini, back.ini, label.ini, tab.ini ---------------------------------

TEST_F(SkinReaders, FontBackAndLabelStylesReachTheirControls) {
  int32_t text_colour = -1;
  {
    Reading run(two_colours(777, 255), folder);
    // The file holds two colours, 777 and 255, and it is the second that must be left in the
    // variable.
    ASSERT_TRUE(sr::read_font_ini(run.r, [&](int32_t c) { text_colour = c; }));
  }
  EXPECT_EQ(text_colour, 255);
  {
    // A negative colour close to the lower end of 32 bits has to arrive with its sign and all its
    // digits.
    Reading run(two_colours(-2147483633, 65535), folder);
    ASSERT_TRUE(sr::read_back_ini(run.r, s.back_ini_text));
  }
  EXPECT_EQ(s.back_ini_text.back, -2147483633);
  EXPECT_EQ(s.back_ini_text.fore, 65535);
  {
    LabelIni l;
    Reading run(l.write(), folder);
    ASSERT_TRUE(sr::read_label_ini(run.r, s.artists, s.album_titles));
  }
  EXPECT_EQ(s.artists.alignment, 2);
  EXPECT_EQ(s.artists.back, 100);
  EXPECT_EQ(s.artists.fore, 200);
  EXPECT_EQ(s.album_titles.alignment, 1);
  EXPECT_EQ(s.album_titles.back, 300);
  EXPECT_EQ(s.album_titles.fore, 400);
}

// One record styles two controls, the album tab and the results button of the same index. Each tab
// has its own shape, and the single recorded step shows that the shape is set once, with no
// passage through 0 and no refresh, because these records carry neither size nor picture.
TEST_F(SkinReaders, TabRecordsGoToTheAlbumTabAndTheResultsButtonAlikeWithTheShapeInPlace) {
  TabIni tab;
  for (int i = 0; i < 5; ++i) tab.tabs[size_t(i)] = numbered(i), tab.tabs[size_t(i)].shape = i;
  Reading run(tab.write(), folder);

  ASSERT_TRUE(sr::read_tab_ini(run.r, s.tab_targets()));

  for (size_t i = 0; i < 5; ++i) {
    for (auto* b : {&s.album_tabs[i], &s.result_tabs[i]}) {
      EXPECT_EQ(b->caption, tab.tabs[i].caption);
      EXPECT_EQ(b->shape, int(i));
      EXPECT_EQ(b->steps(), (std::vector<std::string>{"shape " + std::to_string(i)}));
      EXPECT_EQ(b->style, tab.tabs[i].style);
      EXPECT_EQ(b->gradient, tab.tabs[i].gradient);
      EXPECT_EQ(b->mode, 2);
      EXPECT_EQ(b->top, -100);  // no geometry, no picture
      EXPECT_EQ(b->picture, "untouched");
    }
  }
}

// ---- nav.ini ---------------------------------------------------------------

TEST_F(SkinReaders, NavigationStyleChoosesTheMeans) {
  struct Case {
    const char* style;
    int applied;  // -1: no style applied, only the letters hidden
  };
  // 0 to 3 are the styles that get applied, and an empty line counts as 0. For 5 and -1 no style
  // is applied; the letters are hidden then and only then.
  for (const auto& c : {Case{"0", 0}, Case{"1", 1}, Case{"2", 2}, Case{"3", 3}, Case{"5", -1}, Case{"", 0},
                        Case{"-1", -1}}) {
    SCOPED_TRACE(c.style);
    Screens fresh;
    NavIni n;
    n.style = c.style;
    Reading run(n.write(), folder);
    auto t = fresh.nav_targets();

    ASSERT_TRUE(sr::read_nav_ini(run.r, t)) << run.in.fault();

    EXPECT_EQ(fresh.style, c.applied);
    EXPECT_EQ(fresh.letters_hidden, c.applied < 0);
    // Both panels are placed whatever the style.
    EXPECT_EQ(fresh.panels_placed, (std::vector<int>{0, 1}));
  }
}

TEST_F(SkinReaders, NavigationRecordsReachButtonsPageLabelTabsPanelsAndThumbs) {
  NavIni n;
  for (int i = 0; i < 3; ++i) n.nav[size_t(i)] = numbered(i);
  n.nav[1].picture = "\\images\\play.bmp";
  // Tabs count from 10 and thumbs from 20, so that no record in this file can pass for one of
  // another group.
  for (int i = 0; i < 5; ++i) n.tabs[size_t(i)] = numbered(10 + i);
  n.page = Label{11, 22, 33, 44, 55, 66, "Page Font", "9.5"};
  n.panels[0] = Label{1, 2, 60, 990, 500, 30};
  n.panels[1] = Label{3, 4, 560, 100, 30, 800};
  n.thumbs[0] = numbered(20);
  n.thumbs[1] = numbered(21);
  // Zero is a real place for a button: it must replace the -100 the fake starts with.
  n.thumbs[1].top = 0, n.thumbs[1].left = 0;
  Reading run(n.write(), folder);
  auto t = s.nav_targets();

  ASSERT_TRUE(sr::read_nav_ini(run.r, t)) << run.in.fault();

  for (int i = 0; i < 3; ++i) expect_button(s.nav[size_t(i)], n.nav[size_t(i)]);
  EXPECT_EQ(s.nav[1].picture, "play.bmp");
  EXPECT_EQ(s.nav[0].picture, "");
  EXPECT_EQ(s.page_label.back, 11);
  EXPECT_EQ(s.page_label.fore, 22);
  EXPECT_EQ(s.page_label.top, 33);
  EXPECT_EQ(s.page_label.width, 66);
  EXPECT_EQ(s.page_label.font, "Page Font");
  // The fraction of the size survives here, though it stands on a text line.
  EXPECT_FLOAT_EQ(s.page_label.size, 9.5f);
  for (int i = 0; i < 5; ++i) expect_button(s.library_tabs[size_t(i)], n.tabs[size_t(i)]);
  EXPECT_EQ(s.panels[0].top, 60);
  EXPECT_EQ(s.panels[0].left, 990);
  EXPECT_EQ(s.panels[1].back, 3);
  EXPECT_EQ(s.panels[1].width, 800);
  expect_button(s.thumbs[0], n.thumbs[0]);
  expect_button(s.thumbs[1], n.thumbs[1]);
  EXPECT_TRUE(run.in.at_end());
}

TEST_F(SkinReaders, NavigationDropsItsCaptionLinesWhateverTheyHold) {
  NavIni n;
  n.nav[0] = numbered(0);
  auto text = n.write().contents();
  text = with_line(text, 2, "999");                 // first caption line
  text = with_line(text, 41, "not empty at all");   // the empty line
  text = with_line(text, 42, "-5");                 // "Current Position Label"
  Reading run(text, folder);
  auto t = s.nav_targets();

  ASSERT_TRUE(sr::read_nav_ini(run.r, t));
  expect_button(s.nav[0], n.nav[0]);
  EXPECT_EQ(s.page_label.font, "DejaVu Sans");
}

// ---- search.ini ------------------------------------------------------------

TEST_F(SkinReaders, SearchTakesKeysTheThreeButtonsTheTypedTextMatchesAndDigitKeys) {
  SearchIni in;
  for (int i = 0; i < 38; ++i) in.keys[size_t(i)] = numbered(i);
  in.keys[0].caption = "Z";
  in.search = numbered(50);
  in.search.top = 100, in.search.left = 200, in.search.height = 300, in.search.width = 400;
  // These two records stand between the search and clear buttons and reach no control. Their own
  // numbers would give them away: if they were not skipped, the clear button would get style 70
  // instead of 61.
  in.editor_only[0] = numbered(60);
  in.editor_only[1] = numbered(61);
  in.clear = numbered(51);
  in.back = numbered(52);
  in.typed = Label{5, 6, 7, 8, 9, 10};
  for (int i = 0; i < 4; ++i) in.matches[size_t(i)] = Label{i, i, float(i), 1, 2, 3, "F" + std::to_string(i), "10"};
  // Written bare, as a line the editor could not have quoted.
  Reading run(with_line(in.write().contents(), 364 + 12 * 5 + 6 + 8 * 2 + 8, "8,25"), folder);
  auto t = s.search_targets();

  ASSERT_TRUE(sr::read_search_ini(run.r, t)) << run.in.fault();

  // Keys 0 to 27 open the file and keys 28 to 37 close it, after the matches, yet they land in one
  // row of controls.
  for (int i = 0; i < 38; ++i) expect_button(s.keys[size_t(i)], in.keys[size_t(i)]);
  EXPECT_EQ(s.keys[0].caption, "Z");
  expect_button(s.search, in.search);
  EXPECT_EQ(s.search.top, 100);
  EXPECT_EQ(s.search.left, 200);
  EXPECT_EQ(s.search.height, 300);
  EXPECT_EQ(s.search.width, 400);
  expect_button(s.clear, in.clear);
  expect_button(s.back, in.back);
  EXPECT_EQ(s.typed_text.back, 5);
  EXPECT_EQ(s.typed_text.width, 10);
  // The typed text has colours and a place in the file but no font lines, so its font must stay as
  // it was.
  EXPECT_EQ(s.typed_text.font, "untouched");
  EXPECT_EQ(s.matches[2].size, 8);
  // The size's whole line is taken: the next match starts on the next line.
  EXPECT_EQ(s.matches[3].font, "F3");
  EXPECT_TRUE(run.in.at_end());
}

// ---- now_playing.ini -------------------------------------------------------

TEST_F(SkinReaders, NowPlayingOf76ValuesKeepsThePanelOf81PlacesIt) {
  for (bool with_panel : {false, true}) {
    SCOPED_TRACE(with_panel);
    Screens fresh;
    NowPlayingIni np;
    np.with_panel = with_panel;
    np.panel_picture = "\\images\\play.bmp";
    np.full_screen = numbered(3);
    auto w = np.write();
    // Four boxes of 6 lines, five labels of 8 and a button of 12 make 76; the panel's four numbers
    // and its picture make 81. Counting the lines holds the writer to the two lengths the reader
    // has to tell apart.
    int lines = 0;
    for (char ch : w.contents()) lines += ch == '\n';
    EXPECT_EQ(lines, with_panel ? 81 : 76);
    Reading run(w, folder);
    auto t = fresh.now_playing_targets();

    ASSERT_TRUE(sr::read_now_playing_ini(run.r, t)) << run.in.fault();

    expect_button(fresh.full_screen, np.full_screen);
    // The border goes off only when the panel's values are there; in the shorter file the panel
    // keeps border, place and picture.
    EXPECT_EQ(fresh.panel_border, !with_panel);
    EXPECT_EQ(fresh.panel.top, with_panel ? 300 : -100);
    EXPECT_EQ(fresh.panel.width, with_panel ? 250 : -100);
    EXPECT_EQ(fresh.panel_picture.has_value(), with_panel);
  }
}

TEST_F(SkinReaders, NowPlayingKeepsPlacesOfMinusOneOrLessButTheButtonTakesThem) {
  NowPlayingIni np;
  np.boxes[0] = Label{7, 8, -15, 0, 120, 130};   // Top kept, Left 0 applied
  // Both -1 and -1.5 mean "keep", while "22 pt" yields the number at its start and "none" below
  // yields 0.
  np.labels[3] = Label{1, 2, -1, -1.5f, 40, 600, "Big", "22 pt"};
  np.labels[4].size = "none";
  np.full_screen = numbered(1);
  np.full_screen.top = -15;
  np.panel_top = -1;
  np.panel_picture = "";
  Reading run(np.write(), folder);
  auto t = s.now_playing_targets();
  // Places other than the fakes' starting values, so that the label is seen to keep what it had
  // and not to be reset.
  s.np_labels[3].top = 5, s.np_labels[3].left = 6;

  ASSERT_TRUE(sr::read_now_playing_ini(run.r, t)) << run.in.fault();

  EXPECT_EQ(s.np_boxes[0].top, -100);
  // Each coordinate is judged by itself: Top is kept at -15 while Left takes 0, and height and
  // width are applied regardless.
  EXPECT_EQ(s.np_boxes[0].left, 0);
  EXPECT_EQ(s.np_boxes[0].height, 120);
  EXPECT_EQ(s.np_boxes[0].width, 130);
  EXPECT_EQ(s.np_boxes[0].back, -1);  // the boxes' colours mean nothing
  EXPECT_EQ(s.np_labels[3].top, 5);
  EXPECT_EQ(s.np_labels[3].left, 6);
  EXPECT_EQ(s.np_labels[3].size, 22);
  EXPECT_EQ(s.np_labels[4].size, 0);
  // The same -15 that a box ignores is applied to the button.
  EXPECT_EQ(s.full_screen.top, -15);
  // The panel: border off even with no picture; its picture is kept.
  EXPECT_FALSE(s.panel_border);
  EXPECT_EQ(s.panel.top, -100);
  EXPECT_EQ(s.panel.left, 700);
  EXPECT_FALSE(s.panel_picture.has_value());
}

// ---- tracklist.ini ---------------------------------------------------------

TEST_F(SkinReaders, TrackListStylesEveryGroupAndAllThirteenRows) {
  TrackListIni tl;
  for (int i = 0; i < 10; ++i) tl.buttons[size_t(i)] = numbered(i);
  tl.buttons[0].picture = "\\images\\missing.bmp";
  tl.cover = Label{0, 0, 1, 2, 3, 4};
  for (int i = 0; i < 13; ++i) {
    // A title's size may have text behind its number, so "14abc" counts as 14. The play times
    // below use "12.5" because their line must be a number from end to end.
    tl.titles[size_t(i)] = Label{i, i + 1, float(i), 0, 10, 20, "T", "14abc"};
    tl.times[size_t(i)] = Label{i, i + 2, float(i), 50, 10, 20, "M", "12.5"};
  }
  tl.jump_buttons[0] = numbered(40);
  tl.jump_buttons[1] = numbered(41);
  Reading run(tl.write(), folder);
  auto t = s.tracklist_targets();

  ASSERT_TRUE(sr::read_tracklist_ini(run.r, t)) << run.in.fault();

  for (int i = 0; i < 10; ++i) expect_button(s.tl_buttons[size_t(i)], tl.buttons[size_t(i)]);
  EXPECT_EQ(s.tl_buttons[0].picture, "");
  EXPECT_EQ(s.tl_cover.top, 1);
  EXPECT_EQ(s.tl_cover.width, 4);
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(s.titles[size_t(i)].fore, i + 1);
    EXPECT_EQ(s.titles[size_t(i)].size, 14);
    EXPECT_FLOAT_EQ(s.times[size_t(i)].size, 12.5f);
    EXPECT_EQ(s.times[size_t(i)].left, 50);
  }
  expect_button(s.jump_buttons[1], tl.jump_buttons[1]);
  // Ten buttons of 12 lines, the cover's 4, three headings of 8, four jump covers of 4, 26 rows of
  // 8 and two more buttons: 396 lines, all used.
  EXPECT_TRUE(run.in.at_end());
}

// The line as a whole must be a number; a fraction is fine, as "12.5" in the test above shows. The
// titles get "14 pt" to show that the same kind of text does not stop the reader there, only in
// the play times.
TEST_F(SkinReaders, TrackListPlayTimeSizeThatIsNoWholeNumberStopsTheReader) {
  for (std::string size : {"12.5 points", "", "pt"}) {
    SCOPED_TRACE(size);
    Screens fresh;
    TrackListIni tl;
    for (int i = 0; i < 13; ++i) tl.titles[size_t(i)].size = "14 pt";
    tl.times[0] = Label{7, 8, 1, 2, 3, 4, "M", size};
    tl.jump_buttons[0] = numbered(40);
    Reading run(tl.write(), folder);
    auto t = fresh.tracklist_targets();

    EXPECT_FALSE(sr::read_tracklist_ini(run.r, t));

    EXPECT_EQ(fresh.titles[12].size, 14);
    // The font was applied before the size stopped the reader, and the size still has the fake's
    // -1. The empty logs show that neither the next row nor the jump buttons were touched.
    EXPECT_EQ(fresh.times[0].font, "M");
    EXPECT_EQ(fresh.times[0].size, -1);
    EXPECT_TRUE(fresh.times[1].log.empty());
    EXPECT_TRUE(fresh.jump_buttons[0].log.empty());
  }
}

// ---- pictures --------------------------------------------------------------

TEST_F(SkinReaders, PictureNamesOutsideTheSkinFolderAreRefusedAndFindNothing) {
  // The file really exists one level above the skin folder, and the first two names lead to it. So
  // an empty picture means the name was refused, not that nothing was there.
  tmp.write("outside.bmp", "BM");
  for (std::string name : {"\\..\\outside.bmp", "\\images\\..\\..\\outside.bmp", "C:\\outside.bmp"}) {
    SCOPED_TRACE(name);
    Screens fresh;
    TrackListIni tl;
    tl.buttons[0].picture = name;
    Reading run(tl.write(), folder);
    auto t = fresh.tracklist_targets();

    ASSERT_TRUE(sr::read_tracklist_ini(run.r, t));
    EXPECT_EQ(fresh.tl_buttons[0].picture, "");
    // The name is recorded once and exactly as the file spells it; a refusal does not stop the
    // reading.
    EXPECT_EQ(run.r.refused, std::vector<std::string>{name});
  }
}

// ---- short and damaged files -------------------------------------------------

// Every reader over a whole file, over the same file cut short and over
// the same file with one value too large for its property: a whole file
// reads through, the others stop at the fault and keep what came before.
TEST_F(SkinReaders, ShortAndDamagedFilesStopTheirReaderAndKeepWhatCameBefore) {
  struct Case {
    const char* file;
    std::string text;
    int cut_at;     // lines kept for the short file
    // Must lie behind cut_at, because the same kept and not_yet checks serve both the short and
    // the damaged file.
    int bad_line;   // a number line given a value too large
    std::function<bool(sr::Reading&, Screens&)> read;
    std::function<void(Screens&)> kept;     // applied before the fault
    // These checks compare with -1, the value the fakes start with, so the property chosen must be
    // one that the file's defaults do not set to -1.
    std::function<void(Screens&)> not_yet;  // after the fault: untouched
  };
  MenuIni menu;
  PlayerIni player;
  NavIni nav;
  SearchIni search;
  NowPlayingIni np;
  TrackListIni tl;
  TabIni tab;
  LabelIni label;
  const std::vector<Case> cases = {
      {"menu.ini", menu.write().contents(), 2 + 2 + 13 * 3, 2 + 2 + 13 * 3 + 5,
       [](sr::Reading& r, Screens& s) { auto t = s.menu_targets(); return sr::read_menu_ini(r, t); },
       [](Screens& s) { EXPECT_EQ(s.menu[2].picture_size, 3); },
       [](Screens& s) { EXPECT_EQ(s.menu[3].back, -1); }},
      {"player.ini", player.write().contents(), 1 + 13 * 2, 1 + 13 * 2 + 6,
       [](sr::Reading& r, Screens& s) { auto t = s.player_targets(true, true); return sr::read_player_ini(r, t); },
       [](Screens& s) { EXPECT_EQ(s.player[1].picture_size, 3); },
       [](Screens& s) { EXPECT_EQ(s.player[2].gradient, -1); }},
      {"nav.ini", nav.write().contents(), 1 + 13 * 3 + 2 + 8 + 13, 1 + 13 * 3 + 2 + 8 + 13 + 4,
       [](sr::Reading& r, Screens& s) { auto t = s.nav_targets(); return sr::read_nav_ini(r, t); },
       [](Screens& s) { EXPECT_EQ(s.page_label.font, "DejaVu Sans"); },
       [](Screens& s) { EXPECT_EQ(s.library_tabs[1].back, -1); }},
      {"search.ini", search.write().contents(), 13 * 28, 13 * 28 + 5,
       [](sr::Reading& r, Screens& s) { auto t = s.search_targets(); return sr::read_search_ini(r, t); },
       [](Screens& s) { EXPECT_EQ(s.keys[27].picture_size, 3); },
       [](Screens& s) { EXPECT_EQ(s.search.picture_size, -1); }},
      {"now_playing.ini", np.write().contents(), 6 * 4 + 8 * 2, 6 * 4 + 8 * 2 + 1,
       [](sr::Reading& r, Screens& s) { auto t = s.now_playing_targets(); return sr::read_now_playing_ini(r, t); },
       [](Screens& s) { EXPECT_EQ(s.np_labels[1].font, "DejaVu Sans"); },
       [](Screens& s) { EXPECT_EQ(s.np_labels[2].back, -1); }},
      {"tracklist.ini", tl.write().contents(), 12 * 10 + 4 + 8 * 3 + 16 + 8 * 13, 12 * 10 + 4 + 8 * 3 + 16 + 8 * 13 + 2,
       [](sr::Reading& r, Screens& s) { auto t = s.tracklist_targets(); return sr::read_tracklist_ini(r, t); },
       [](Screens& s) { EXPECT_EQ(s.titles[12].font, "DejaVu Sans"); },
       [](Screens& s) { EXPECT_EQ(s.times[0].fore, -1); }},
      {"tab.ini", tab.write().contents(), 8 * 2, 8 * 2 + 4,
       [](sr::Reading& r, Screens& s) { return sr::read_tab_ini(r, s.tab_targets()); },
       [](Screens& s) { EXPECT_EQ(s.result_tabs[1].mode, 1); },
       [](Screens& s) { EXPECT_EQ(s.album_tabs[2].fore, -1); }},
      {"label.ini", label.write().contents(), 5, 7,
       [](sr::Reading& r, Screens& s) { return sr::read_label_ini(r, s.artists, s.album_titles); },
       [](Screens& s) { EXPECT_EQ(s.artists.fore, 200); },
       [](Screens& s) { EXPECT_EQ(s.album_titles.alignment, -1); }},
  };
  skin_reading::expect_stops_where_damaged(cases, folder);
}

TEST_F(SkinReaders, ABrokenOffButtonKeepsTheShapeItHad) {
  TrackListIni tl;
  tl.buttons[0].shape = 7;
  // Nine lines reach from the caption to the button's left; height, width and picture are missing.
  // The stored 7 must not be applied, and the 8 the control had before must be there at the end,
  // whatever the reader did with the shape meanwhile.
  Reading run(first_lines(tl.write().contents(), 9), folder);
  auto t = s.tracklist_targets();
  s.tl_buttons[0].shape = 8;

  EXPECT_FALSE(sr::read_tracklist_ini(run.r, t));
  EXPECT_EQ(s.tl_buttons[0].shape, 8);
  EXPECT_EQ(s.tl_buttons[0].top, 5);  // applied before the break
}

}  // namespace
