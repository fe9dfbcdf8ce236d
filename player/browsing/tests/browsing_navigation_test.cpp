// The menu bar, the BACK buttons and the panel clicks: from which screen
// to which, and what each hides and shows.
#include <gtest/gtest.h>

#include <set>

#include "player/tests/mouse.h"
#include "player/tests/player_fixture.h"

namespace {

using namespace player_testing;
using namespace player;

// Drives a real form through simulated mouse clicks and reads back which screens, pads, bars and
// state fields changed. Each test first puts the form in a known state, often a deliberately
// untidy one, then clicks a control and compares the outcome. The visible screens are gathered
// into a set, so one comparison catches both a missing screen and a leftover one. SetUp must build
// the form through the fixture before a test reaches it or its state.
class Navigation : public ::testing::Test {
 protected:
  void SetUp() override { fx_.make(); }
  Form1& f() { return fx_.form(); }
  PlayerState& st() { return f().st; }
  std::set<int> shown() {
    std::set<int> s;
    for (int i = 0; i < 16; ++i)
      if (f().Picture1[i].Visible()) s.insert(i);
    return s;
  }
  // The album page with an album's track list over it, row 2 highlighted.
  void browsing_a_track_list() {
    // Screens left up by an earlier case would otherwise show up in the next comparison, as the
    // cases of a test share one form.
    f().hide_screens();
    f().Picture1[album_screen].set_Visible(true);
    f().Picture1[tracklist_screen].set_Visible(true);
    // The row number and the opaque labels are separate pieces of state, set together here so a
    // test can tell which of them a click resets.
    st().highlighted_row = 2;
    f().Label63[2].set_BackStyle(ui::vbOpaque);
    f().Label54[2].set_BackStyle(ui::vbOpaque);
  }
  PlayerFixture fx_;
};

TEST_F(Navigation, EveryMenuButtonShowsItsScreen) {
  // An empty screens set means no screen may stay visible: with the PIN asked for, Options shows
  // just the pad. Indexes 4 and 7 appear twice because the outcome also depends on prompt_pin or
  // genre_bar_mode.
  struct Case {
    const char* name;
    int index;
    bool prompt_pin;
    int genre_bar_mode;
    std::set<int> screens;
    bool pin_pad, menu_bar, genre_bar;
  } cases[] = {
      {"History", 0, false, 0, {history_screen}, false, true, false},
      {"Top 20", 1, false, 0, {top20_screen}, false, true, false},
      {"Search", 2, false, 0, {search_type_screen}, false, true, false},
      {"Show Queue", 3, false, 0, {queue_screen}, false, true, false},
      {"Options", 4, false, 0, {options_screen}, false, true, false},
      {"Options behind the PIN", 4, true, 0, {}, true, true, false},
      {"Decades", 5, false, 0, {decades_screen}, false, true, false},
      {"Carousel View", 6, false, 0, {carousel_screen}, false, true, false},
      {"Genres screen", 7, false, 0, {genres_screen}, false, true, false},
      {"Genre bar", 7, false, 1, {album_screen}, false, false, true},
      {"Album View", 8, false, 0, {album_screen}, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    browsing_a_track_list();
    // The menu bar starts shown and the genre bar hidden, so the "Genre bar" case passes only if
    // the click swaps both.
    f().Picture19[0].set_Visible(true);
    f().Picture19[1].set_Visible(false);
    f().Picture21.set_Visible(!c.pin_pad);  // the pad goes unless asked for
    f().Check13.set_Value(c.prompt_pin ? 1 : 0);
    st().genre_bar_mode = c.genre_bar_mode;
    // These starting values differ from the ones expected after the click, so a reset that didn't
    // happen is noticed. For example, idle_seconds must go from 30 to 0 and top20_page_start from
    // 11 to 1.
    st().idle_seconds = 30;
    st().history_top_record = 5;
    st().top20_page_start = 11;
    st().selected_queue_entry = 2;
    st().queue_page_start = 4;
    st().pin_target_screen = 13;
    f().Label53.set_Caption("12");
    click(f().nxButtons_H1[c.index]);
    EXPECT_EQ(shown(), c.screens);
    EXPECT_EQ(f().Picture21.Visible(), c.pin_pad);
    EXPECT_EQ(f().Picture19[0].Visible(), c.menu_bar);
    EXPECT_EQ(f().Picture19[1].Visible(), c.genre_bar);
    EXPECT_EQ(st().idle_seconds, 0);
    // The highlight goes, the row number stays.
    EXPECT_EQ(f().Label63[2].BackStyle(), ui::vbTransparent);
    EXPECT_EQ(st().highlighted_row, 2);
    if (c.index == 0) {
      EXPECT_EQ(st().history_top_record, 0);
    }
    if (c.index == 1) {
      EXPECT_EQ(st().top20_page_start, 1);
      for (int i = 0; i < 3; ++i) EXPECT_FALSE(f().nxButtons_H28[i].Visible());
    }
    if (c.index == 3) {
      EXPECT_EQ(st().selected_queue_entry, -1);
      EXPECT_EQ(st().queue_page_start, 0);
    }
    if (c.index == 4) {
      EXPECT_EQ(st().pin_target_screen, options_screen);
      EXPECT_EQ(f().Label53.Caption(), "");
      // The two Text13 fields appear with the options screen itself and stay hidden while the PIN
      // is still being asked for.
      EXPECT_EQ(f().Text13[0].Visible(), !c.prompt_pin);
      EXPECT_EQ(f().Text13[1].Visible(), !c.prompt_pin);
    }
  }
}

TEST_F(Navigation, DecadesHidesTheMonthPickerAndEveryBackReturnsToTheAlbums) {
  f().Picture6[0].set_Visible(true);
  click(f().nxButtons_H1[5]);
  EXPECT_FALSE(f().Picture6[0].Visible());

  struct Case {
    int index, screen;
  } cases[] = {{0, history_screen}, {1, options_screen},  {2, keyboard_screen}, {3, tracklist_screen},
               {4, queue_screen},   {6, results_screen},  {7, top20_screen},    {8, decades_screen},
               {9, carousel_screen}, {10, genres_screen}};
  // There is no BACK button 5, so the table skips it; 11 and 12 belong to the pickers and are
  // tested separately below.
  EXPECT_FALSE(f().nxButtons_H18.exists(5));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    browsing_a_track_list();
    // The track list was set up for its highlighted row; its screens are hidden again so that the
    // case's own screen is the only one to leave.
    f().hide_screens();
    f().Picture1[c.screen].set_Visible(true);
    st().idle_seconds = 3;
    click(f().nxButtons_H18[c.index]);
    EXPECT_EQ(shown(), std::set<int>{album_screen});
    EXPECT_EQ(st().idle_seconds, 0);
    EXPECT_EQ(f().Label54[2].BackStyle(), ui::vbTransparent);
  }
  // The month and year pickers' BACK closes only the picker.
  for (int i : {11, 12}) {
    SCOPED_TRACE(i);
    f().hide_screens();
    f().Picture1[decades_screen].set_Visible(true);
    // Buttons 11 and 12 map to pickers 0 and 1, hence i - 11.
    f().Picture6[i - 11].set_Visible(true);
    click(f().nxButtons_H18[i]);
    EXPECT_FALSE(f().Picture6[i - 11].Visible());
    EXPECT_EQ(shown(), std::set<int>{decades_screen});
  }
}

TEST_F(Navigation, PanelClicks) {
  // The now-playing screen goes back to the albums and drops the attract picture.
  f().hide_screens();
  f().Picture1[now_playing_screen].set_Visible(true);
  f().Picture5.set_Visible(true);
  click(f().Picture1[now_playing_screen], {600, 400});
  EXPECT_EQ(shown(), std::set<int>{album_screen});
  EXPECT_FALSE(f().Picture5.Visible());

  // The track list's own background keeps it; any other panel's hides it.
  browsing_a_track_list();
  // This click has to come first: it must leave the track list open, or the album panel's click
  // after it would have nothing to hide.
  click(f().Picture1[tracklist_screen], {600, 620});
  EXPECT_TRUE(f().Picture1[tracklist_screen].Visible());
  click(f().Picture1[album_screen], {600, 2});
  EXPECT_FALSE(f().Picture1[tracklist_screen].Visible());

  // The play options in credit mode without credits return to their caller.
  f().Check7.set_Value(1);
  st().return_screen = results_screen;
  // With 0 credits the click leads to return_screen, here the results; with 2 the play options
  // stay up.
  for (int credits : {0, 2}) {
    SCOPED_TRACE(credits);
    st().credit_count = int16_t(credits);
    f().hide_screens();
    f().Picture1[play_options_screen].set_Visible(true);
    click(f().Picture1[play_options_screen], {600, 600});
    EXPECT_EQ(shown(), credits == 0 ? std::set<int>{results_screen} : std::set<int>{play_options_screen});
  }
}

TEST_F(Navigation, AttractPictureAndNowPlayingCover) {
  f().hide_screens();
  f().Picture1[queue_screen].set_Visible(true);
  f().Picture5.set_Visible(true);
  st().idle_seconds = 50;
  click(f().Picture5, {300, 300});
  EXPECT_FALSE(f().Picture5.Visible());
  EXPECT_EQ(shown(), std::set<int>{album_screen});
  EXPECT_EQ(st().idle_seconds, 0);

  // The click before this one zeroed the count and hid the picture, so both are set again to show
  // that the cover hides the picture but keeps the 50.
  st().idle_seconds = 50;
  f().Picture5.set_Visible(true);
  click(f().Image13, {2, 2});
  EXPECT_EQ(shown(), std::set<int>{now_playing_screen});
  EXPECT_FALSE(f().Picture5.Visible());
  EXPECT_EQ(st().idle_seconds, 50);  // the cover leaves the idle count alone
}

TEST_F(Navigation, CarouselControls) {
  click(f().nxButtons_H1[6]);
  EXPECT_FALSE(f().Picture3.Visible());
  click(f().nxButtons_H33);
  EXPECT_TRUE(f().Picture3.Visible());
  // A dummy entry makes the emptying of the list visible. Picture3 is still open from the click
  // above, so Carousel_show must close it too.
  f().List3.AddItem("x");
  f().Carousel_show();
  EXPECT_EQ(f().List3.ListCount(), 0);
  EXPECT_FALSE(f().Picture3.Visible());
  // Starting from 26 proves that picking a carousel cover opens the track list at its beginning,
  // not at the page last viewed.
  st().track_page_start = 26;
  click(f().Image23[3], {2, 2});
  EXPECT_FALSE(f().Picture1[carousel_screen].Visible());
  EXPECT_TRUE(f().Picture1[tracklist_screen].Visible());
  EXPECT_EQ(st().track_page_start, 0);
}

}  // namespace
