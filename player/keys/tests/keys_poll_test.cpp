// The mapped keys through a scripted key state: each action runs once per
// press, however long the key is held.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "platform/ui/keys.h"
#include "player/keys/tests/keys_fixture.h"

namespace {

using namespace player;
using player_testing::KeysFixture;
namespace ui = platform::ui;

// The key used where only the action matters and not which key runs it.
constexpr int kKey = 'K';

// Lists the visible screens in ascending order. Comparing the whole list also catches a second
// screen left open, which a look at the expected one would miss.
std::vector<int> shown_screens(Form1& w) {
  std::vector<int> v;
  for (int i = 0; i < 16; ++i)
    if (w.Picture1[i].Visible()) v.push_back(i);
  return v;
}

// Each case starts a new player, so no held key or open screen carries over from the one before.
// The idle count tells whether the action ran: it is set to 50 beforehand, and 0 means that the
// key was acted on.
TEST(MappedKeys, EachScreenKeyShowsItsScreenOncePerPress) {
  struct Case {
    int action;
    int screen;
  };
  const std::vector<Case> cases = {
      {act_album_view, album_screen}, {act_history, history_screen}, {act_top20, top20_screen},
      {act_search, keyboard_screen},  {act_show_queue, queue_screen}, {act_options, options_screen},
      {act_decades, decades_screen},  {act_carousel, carousel_screen}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    KeysFixture f;
    auto& w = f.run();
    f.map(c.action, kKey);
    // Goes to a screen that none of the cases opens, so that the key's effect, or its absence, can
    // be seen at every step.
    auto elsewhere = [&] {
      w.hide_screens();
      w.Picture1[now_playing_screen].set_Visible(true);
      f.state().idle_seconds = 50;
    };
    elsewhere();
    f.keys->press(kKey);
    f.tick();
    EXPECT_EQ(shown_screens(w), std::vector<int>{c.screen});
    EXPECT_EQ(f.state().idle_seconds, 0);
    // Still held: nothing more happens.
    elsewhere();
    f.tick();
    f.tick();
    EXPECT_EQ(shown_screens(w), std::vector<int>{now_playing_screen});
    EXPECT_EQ(f.state().idle_seconds, 50);
    // Released, then pressed anew.
    f.keys->release(kKey);
    // The poll gets to see the key up before it goes down again; the release by itself must not
    // run the action.
    f.tick();
    EXPECT_EQ(shown_screens(w), std::vector<int>{now_playing_screen});
    f.keys->press(kKey);
    f.tick();
    EXPECT_EQ(shown_screens(w), std::vector<int>{c.screen});
  }
}

TEST(MappedKeys, KeysWithoutACodeAndUnmappedKeysDoNothing) {
  KeysFixture f;
  auto& w = f.run();
  w.hide_screens();
  w.Picture1[now_playing_screen].set_Visible(true);
  // Every action has no key (-1); a key down that no action has.
  f.keys->press(kKey);
  f.tick();
  EXPECT_EQ(shown_screens(w), std::vector<int>{now_playing_screen});
  // Power off is without a key as well, so this also shows that its -1 does not match the key that
  // is down.
  EXPECT_EQ(f.rec.exits, 0);
}

TEST(MappedKeys, TopTwentyAndSearchResetTheirPagesAndTheRandomKeyToggles) {
  KeysFixture f;
  auto& w = f.run();
  f.map(act_top20, 'T');
  f.map(act_search, 'S');
  f.map(act_random, 'R');
  // The two pages count from different starts: the top 20 goes back to 1 and the search results to
  // 0. Both are set to something else first so that a reset can be seen.
  f.state().top20_page_start = 21;
  f.state().results_page_start = 8;
  f.press_and_release('T');
  EXPECT_EQ(f.state().top20_page_start, 1);
  // With no artist in the results' second row the results page is left alone.
  w.Label31.set_Caption("ABB");
  f.press_and_release('S');
  EXPECT_EQ(f.state().results_page_start, 8);
  EXPECT_EQ(w.Label31.Caption(), "") << "the keyboard screen opens with no text";
  // With the second result row filled, the same key that left the page at 8 now resets it to 0.
  f.state().result_paths[1][1] = "ABBA";
  f.press_and_release('S');
  EXPECT_EQ(f.state().results_page_start, 0);

  ASSERT_FALSE(f.state().random_mode);
  f.press_and_release('R');
  EXPECT_TRUE(f.state().random_mode);
  EXPECT_EQ(w.Check9.Value(), ui::vbChecked);
  f.press_and_release('R');
  EXPECT_FALSE(f.state().random_mode);
  EXPECT_EQ(w.Check9.Value(), ui::vbUnchecked);
}

// Takes one player through idle, paused and playing, and reads the effect of each key from the
// counters of the fake media. Pause works in all of these states, while restart and next are
// refused during a pause.
TEST(MappedKeys, PlayerKeysRestartPauseAndSkipOnlyAsPlaybackAllows) {
  KeysFixture f;
  auto& w = f.run();
  f.map(act_restart_track, '1');
  f.map(act_pause, '2');
  f.map(act_next_track, '3');
  auto& m = *f.media;

  // Nothing plays: the key still pauses, so the operator can hold the
  // jukebox before the next song; a queued track waits for the key again.
  f.press_and_release('2');
  EXPECT_TRUE(f.state().playback_paused);
  EXPECT_TRUE(w.Label52.Visible());
  // Each track has an entry in both lists. StateTimer_Timer must leave it queued while the pause
  // lasts and take it once the pause is lifted.
  w.List1.AddItem("/music/next.mp3");
  w.List2.AddItem("");
  w.StateTimer_Timer();
  EXPECT_EQ(w.List1.ListCount(), 1);
  f.press_and_release('2');
  EXPECT_FALSE(f.state().playback_paused);
  EXPECT_FALSE(w.Label52.Visible());
  w.StateTimer_Timer();
  EXPECT_EQ(w.List1.ListCount(), 0) << "the held track starts";
  m.stop_media();
  // The idle part has already moved these counters, so they start again from 0 for the checks on a
  // playing track.
  m.stops = m.pauses = m.resumes = 0;

  m.play_media("/music/a.mp3", false, false);
  // A restart shows as one stop and one resume, a pause as one pause, so the counters tell the
  // keys apart.
  f.press_and_release('1');
  EXPECT_EQ(m.stops, 1);
  EXPECT_EQ(m.resumes, 1);
  f.press_and_release('2');
  EXPECT_TRUE(f.state().playback_paused);
  EXPECT_TRUE(w.Label52.Visible());
  EXPECT_EQ(m.pauses, 1);
  // Paused: restart and next do nothing.
  f.press_and_release('1');
  f.press_and_release('3');
  EXPECT_EQ(m.stops, 1);
  EXPECT_EQ(m.resumes, 1);
  // The pause key again resumes.
  f.press_and_release('2');
  EXPECT_FALSE(f.state().playback_paused);
  EXPECT_FALSE(w.Label52.Visible());
  EXPECT_EQ(m.resumes, 2);
  // Accepted again now that the pause is over: a second stop, after which the fake no longer
  // plays.
  f.press_and_release('3');
  EXPECT_EQ(m.stops, 2);
  EXPECT_FALSE(m.playing);
}

TEST(MappedKeys, ShowQueueDrawsTheRowsAtOnceFromTheTop) {
  KeysFixture f;
  auto& w = f.run();
  f.map(act_show_queue, 'Q');
  // Six tracks against the five rows checked below, so a page start of 1 is a real scrolled
  // position that the key has to undo.
  for (const char* path : {"/music/a.mp3", "/music/b.mp3", "/music/c.mp3", "/music/d.mp3", "/music/e.mp3",
                           "/music/f.mp3"}) {
    w.List1.AddItem(path);
    w.List2.AddItem("");
  }
  // Left scrolled down, with an entry selected, at the last visit.
  f.state().queue_page_start = 1;
  f.state().selected_queue_entry = 2;
  f.press_and_release('Q');
  EXPECT_EQ(shown_screens(w), std::vector<int>{queue_screen});
  EXPECT_EQ(f.state().queue_page_start, 0);
  EXPECT_EQ(f.state().selected_queue_entry, -1);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(w.Label44[r].Caption().rfind("Artist : ", 0), 0u) << "row " << r;
  // The first row carries number 1, so the rows were drawn from the top and not from the old
  // position.
  EXPECT_EQ(w.Label13[0].Caption(), "1");
}

// A press moves the slider by 30, up being louder, and a step that would reach 0 or -4000 is not
// taken. So -31 goes to -1 while -30 stays, and -3969 goes to -3999 while -3970 stays. A refused
// step must not send a volume to the media either.
TEST(MappedKeys, IncreaseVolMakesItLouderAndDecreaseVolQuieterWithinTheSlidersRange) {
  struct Case {
    int action;
    int from;
    int to;      // the slider afterwards
    bool sent;   // set_media_volume called
  };
  const std::vector<Case> cases = {
      {act_volume_up, -500, -470, true},   {act_volume_down, -500, -530, true},
      {act_volume_up, -20, -20, false},    {act_volume_up, -30, -30, false},
      {act_volume_up, -31, -1, true},      {act_volume_down, -3980, -3980, false},
      {act_volume_down, -3970, -3970, false}, {act_volume_down, -3969, -3999, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.action) + " from " + std::to_string(c.from));
    KeysFixture f;
    auto& w = f.run();
    f.map(c.action, kKey);
    w.Slider3.set_Value(c.from);
    f.press_and_release(kKey);
    EXPECT_EQ(w.Slider3.Value(), c.to);
    // Compares the whole list of volumes sent, so a second step during the tick in which the key
    // is still held would fail here too.
    if (c.sent) EXPECT_EQ(f.media->volumes, std::vector<int32_t>{c.to});
    else EXPECT_TRUE(f.media->volumes.empty());
  }
}

// A step is one page of 12 covers, and the draw hook decides whether it stands. It accepts a start
// of 0 or more whose quotient by the page size is below 3: 1, 13 and 25 give 0, 1 and 2, while 37
// gives 3 and is refused. Going back from 1 gives -11, refused as negative. After a refusal the
// old start has to be in place again.
TEST(MappedKeys, BrowseKeysStepTheShownTabsPageByOnePageUnlessTheBuilderRefuses) {
  KeysFixture f;
  int last_page = 3;  // pages start at 1, 13, 25
  int draws = 0;
  f.adjust_hooks = [&](NeighbourHooks& h) {
    h.read_albums3 = [&] {
      ++draws;
      auto& st = f.player->state;
      // The audio tab keeps its page start at index 0 and the video tab at index 1, which is why
      // paging one leaves the other alone.
      int tab = st.audio_tab ? 0 : 1;
      long s = st.album_page_start[tab];
      st.page_drawn = s >= 0 && s / st.covers_per_page < last_page;
    };
  };
  f.run();
  auto& st = f.state();
  f.map(act_browse_back, 'B');
  f.map(act_browse_forward, 'F');
  // Drops any draws made while starting, so that only those of the key presses are counted.
  draws = 0;
  st.idle_seconds = 9;
  f.press_and_release('F');
  EXPECT_EQ(st.album_page_start[0], 13);
  EXPECT_EQ(st.idle_seconds, 0);
  f.press_and_release('F');
  EXPECT_EQ(st.album_page_start[0], 25);
  f.press_and_release('F');  // past the last page
  EXPECT_EQ(st.album_page_start[0], 25);
  f.press_and_release('B');
  EXPECT_EQ(st.album_page_start[0], 13);
  // Three presses forward and one back. The refused one counts as a single draw, so the page it
  // falls back to is not drawn a second time.
  EXPECT_EQ(draws, 4);
  // Another tab keeps its own page; the audio tab's stays.
  st.audio_tab = false;
  st.video_tab = true;
  f.press_and_release('F');
  EXPECT_EQ(st.album_page_start[1], 13);
  EXPECT_EQ(st.album_page_start[0], 13);
  f.press_and_release('B');
  f.press_and_release('B');  // before the first page
  EXPECT_EQ(st.album_page_start[1], 1);
}

// A player showing the track list, with 16 files in the album folder and 13 rows of which the
// first five have a caption. Rows 5 to 12 are left empty for the tests that need a row without a
// track.
class TrackListKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    w = &f.run();
    f.map(act_up, 'U');
    f.map(act_down, 'D');
    f.map(act_select, 'S');
    w->hide_screens();
    w->Picture1[tracklist_screen].set_Visible(true);
    // The zero before one-digit numbers makes the order by name the same as the order by number,
    // so that index 15 is 15.mp3.
    for (int i = 0; i < 16; ++i) f.dir.write("album/" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".mp3", "x");
    auto& files = f.player->form2.File1;
    files.set_Pattern("*.mp3");
    files.set_Path((f.dir.path() / "album").string());
    for (int r = 0; r < 13; ++r) w->Label63[r].set_Caption(r < 5 ? "Track " + std::to_string(r) : "");
  }
  // Returns a reference, so that tests can set the highlighted row as well as read it.
  int& row() { return f.state().highlighted_row; }
  KeysFixture f;
  Form1* w = nullptr;
};

TEST_F(TrackListKeys, DownAndUpMoveTheHighlightOneRowPerPress) {
  // With -1 no row is highlighted, and the first Down goes to row 0. The key then stays down for
  // three ticks and must still move just one row.
  row() = -1;
  f.keys->press('D');
  f.tick();
  f.tick();
  f.tick();
  EXPECT_EQ(row(), 0);
  EXPECT_EQ(w->Label63[0].BackStyle(), ui::vbOpaque);
  EXPECT_EQ(w->Label54[0].BackStyle(), ui::vbOpaque);
  f.keys->release('D');
  f.tick();
  f.press_and_release('D');
  EXPECT_EQ(row(), 1);
  EXPECT_EQ(w->Label63[0].BackStyle(), ui::vbTransparent);
  EXPECT_EQ(w->Label63[1].BackStyle(), ui::vbOpaque);

  // Row 12 holds no track: no highlight and the play buttons hidden.
  row() = 12;
  // Row 12 is the last of the 13, so Down stays there. Up from row 0 stays in the same way further
  // down.
  f.press_and_release('D');
  EXPECT_EQ(row(), 12);
  f.press_and_release('U');
  EXPECT_EQ(row(), 11);
  EXPECT_EQ(w->Label63[12].BackStyle(), ui::vbTransparent);
  EXPECT_EQ(w->Label63[11].BackStyle(), ui::vbTransparent);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(w->nxButtons_H31[i].Visible());
  row() = 0;
  f.press_and_release('U');
  EXPECT_EQ(row(), 0);
  EXPECT_EQ(f.state().idle_seconds, 0);
}

// No key is pressed here: the tick alone sets the buttons. Check26 with index 0 to 2 allows the
// button of the same index, so 0 and 2 appear and 1 does not.
TEST_F(TrackListKeys, AHighlightedTrackShowsThePlayButtonsItsOptionsAllow) {
  w->Check26[0].set_Value(ui::vbChecked);
  w->Check26[1].set_Value(ui::vbUnchecked);
  w->Check26[2].set_Value(ui::vbChecked);
  w->Check31.set_Value(ui::vbChecked);
  // Shown beforehand, so that finding them hidden afterwards proves that the tick hid them.
  w->nxButtons_H31[5].set_Visible(true);
  w->nxButtons_H31[6].set_Visible(true);
  row() = 2;
  f.state().track_row_chosen = true;
  f.tick();
  EXPECT_TRUE(w->nxButtons_H31[2].Visible());
  EXPECT_FALSE(w->nxButtons_H31[1].Visible());
  EXPECT_TRUE(w->nxButtons_H31[0].Visible());
  EXPECT_FALSE(w->nxButtons_H31[5].Visible());
  EXPECT_FALSE(w->nxButtons_H31[6].Visible());
}

TEST_F(TrackListKeys, SelectQueuesTheHighlightedTrackOfTheShownPageAndGoesBackToTheAlbums) {
  // The file index is page start plus row: 13 + 2 = 15, hence 15.mp3. With the row alone it would
  // be 02.mp3.
  f.state().track_page_start = 13;
  row() = 2;
  f.state().track_row_chosen = true;
  // Left over from an earlier choice. The key must queue the track with both flags 0, or the song
  // would be played at once without the patron asking for it.
  f.state().play_now_flag = 1;
  f.press_and_release('S');
  ASSERT_EQ(f.queued.size(), 1u);
  EXPECT_EQ(f.queued[0].path, (f.dir.path() / "album" / "15.mp3").string());
  EXPECT_EQ(f.queued[0].play_now_flag, 0);
  EXPECT_EQ(f.queued[0].play_next_flag, 0);
  EXPECT_FALSE(f.queued[0].prepaid);
  EXPECT_EQ(f.state().track_page_start, 0);
  EXPECT_EQ(shown_screens(*w), std::vector<int>{album_screen});
}

// A row named by an earlier page, a title click or a button already used
// is not chosen on the page shown: no highlight, no buttons, and SELECT
// queues nothing that the patron does not see chosen.
TEST_F(TrackListKeys, ARowNotChosenOnThisPageIsNeitherHighlightedNorQueued) {
  w->Check26[0].set_Value(ui::vbChecked);
  w->Check26[2].set_Value(ui::vbChecked);
  // Hidden to start with although two of them are allowed, so any that shows up was shown by the
  // tick.
  for (int i = 0; i < 3; ++i) w->nxButtons_H31[i].set_Visible(false);
  row() = 2;
  // Row 2 does hold a track, so it is this flag that keeps it from being highlighted and queued.
  f.state().track_row_chosen = false;
  f.tick();
  EXPECT_EQ(w->Label63[2].BackStyle(), ui::vbTransparent);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(w->nxButtons_H31[i].Visible()) << i;
  f.press_and_release('S');
  EXPECT_TRUE(f.queued.empty());
  EXPECT_EQ(shown_screens(*w), std::vector<int>{album_screen});
}

TEST_F(TrackListKeys, SelectOnARowWithoutATrackQueuesNothing) {
  // Row 7 has an empty caption. The press still goes back to the albums, just as one that queues a
  // track does.
  row() = 7;
  f.press_and_release('S');
  EXPECT_TRUE(f.queued.empty());
  EXPECT_EQ(shown_screens(*w), std::vector<int>{album_screen});
}

TEST(AlbumKeys, LeftAndRightMoveTheSlotHighlightWithinThePage) {
  KeysFixture f;
  auto& w = f.run();
  f.map(act_left, 'L');
  f.map(act_right, 'R');
  auto& slot = f.state().selected_slot;
  // Makes slot 2 the last one on the page, so that the third press to the right has nowhere to go.
  f.state().covers_per_page = 3;
  for (int i = 0; i < 3; ++i) {
    w.Label1[i].set_BackColor(100);
    w.Label1[i].set_ForeColor(200);
    w.Label2[i].set_BackColor(100);
    w.Label2[i].set_ForeColor(200);
  }
  // A highlight is the exchange of a label's two colours, so a back colour of 200, the fore colour
  // set above, means highlighted.
  auto lit = [&](int i) { return w.Label1[i].BackColor() == 200 && w.Label2[i].BackColor() == 200; };
  slot = 0;
  f.state().idle_seconds = 5;
  // A move swaps the colours of the slot it leaves and then of the one it enters. Slot 0 was
  // selected above without having been swapped, so leaving it turns it to 200. From slot 1 on, the
  // swap on leaving restores the plain colours.
  f.press_and_release('R');
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(w.Label1[0].BackColor(), 200);  // the first swap: the slot it left
  EXPECT_TRUE(lit(1));
  f.press_and_release('R');
  f.press_and_release('R');  // the last slot: the two swaps cancel
  EXPECT_EQ(slot, 2);
  EXPECT_TRUE(lit(2));
  EXPECT_FALSE(lit(1));
  f.press_and_release('L');
  EXPECT_EQ(slot, 1);
  EXPECT_TRUE(lit(1));
  EXPECT_FALSE(lit(2));
  EXPECT_EQ(f.state().idle_seconds, 5);  // neither resets the idle count
}

TEST(AlbumKeys, SelectOpensTheSelectedSlotsAlbum) {
  KeysFixture f;
  auto& w = f.run();
  f.map(act_select, 'S');
  f.state().selected_slot = 4;
  // Slot 4 is found in row 5 of page_albums, as the table's rows are one above the slot numbers.
  f.state().page_albums[5][2] = (f.dir.path() / "album").string() + "/";
  // What the last visit to a track list left behind. The newly opened album must start on its
  // first page with no row highlighted.
  f.state().highlighted_row = 3;
  f.state().track_page_start = 13;
  f.press_and_release('S');
  EXPECT_EQ(shown_screens(w), std::vector<int>{tracklist_screen});
  EXPECT_EQ(f.state().highlighted_row, -1);
  EXPECT_EQ(f.state().track_page_start, 0);
  // The same press does not also act on the track list now shown.
  EXPECT_TRUE(f.queued.empty());
}

// Check28[9] decides between the two outcomes. When set, the key opens the PIN pad and the player
// keeps running; when clear, the same key ends the player at once.
TEST(PowerKey, EndsThePlayerUnlessAPinIsRequiredToShutDown) {
  {
    KeysFixture f;
    auto& w = f.run();
    f.map(act_power_off, 'P');
    w.Check28[9].set_Value(ui::vbChecked);
    // Digits left from an earlier entry. The pad has to open empty, or they would become part of
    // the next PIN.
    w.Label53.set_Caption("12");
    f.press_and_release('P');
    EXPECT_EQ(f.rec.exits, 0);
    EXPECT_FALSE(f.state().exit_flag);
    EXPECT_TRUE(w.Picture21.Visible());
    EXPECT_EQ(w.Label53.Caption(), "");
    EXPECT_EQ(f.state().pin_target_screen, options_screen);
    EXPECT_TRUE(shown_screens(w).empty());
  }
  {
    KeysFixture f;
    auto& w = f.run();
    f.map(act_power_off, 'P');
    w.Check28[9].set_Value(ui::vbUnchecked);
    f.keys->press('P');
    // A single tick and no release, so the count of exits and the timer are looked at right after
    // the player has ended.
    f.tick();
    EXPECT_EQ(f.rec.exits, 1);
    EXPECT_TRUE(f.state().exit_flag);
    // The ending player's poll timer stays stopped.
    EXPECT_FALSE(w.Timer1.Enabled());
  }
}

// Check13 decides whether the key opens the options directly or the PIN pad first. While the pad
// is open no screen is visible, and pin_target_screen names the options.
TEST(OptionsKey, OpensTheOptionsOrThePinPadWhenAPinIsAsked) {
  KeysFixture f;
  auto& w = f.run();
  f.map(act_options, 'O');
  w.Check13.set_Value(ui::vbChecked);
  f.press_and_release('O');
  EXPECT_TRUE(w.Picture21.Visible());
  EXPECT_TRUE(shown_screens(w).empty());
  EXPECT_EQ(f.state().pin_target_screen, options_screen);
  // The open pad holds the keys: it is closed as a change of screen does.
  w.close_pin_pad();
  w.Check13.set_Value(ui::vbUnchecked);
  f.press_and_release('O');
  EXPECT_FALSE(w.Picture21.Visible());
  EXPECT_EQ(shown_screens(w), std::vector<int>{options_screen});
}

TEST(DisabledKeyMap, OnlyEscapeActsAndItOpensTheOptions) {
  KeysFixture f;
  auto& w = f.run();
  f.map(act_album_view, 'A');
  // Turns the mapped keys off. Code 27 is Escape, which is bound to no action in this test and is
  // still polled.
  w.Check29.set_Value(ui::vbChecked);
  w.hide_screens();
  w.Picture1[queue_screen].set_Visible(true);
  f.press_and_release('A');
  EXPECT_EQ(shown_screens(w), std::vector<int>{queue_screen});
  f.state().idle_seconds = 4;
  f.press_and_release(27);
  EXPECT_EQ(shown_screens(w), std::vector<int>{options_screen});
  EXPECT_EQ(f.state().idle_seconds, 0);
  // Escape is no way round the PIN: with Check13 set it opens the pad and not the options.
  w.Check13.set_Value(ui::vbChecked);
  w.hide_screens();
  f.press_and_release(27);
  EXPECT_TRUE(w.Picture21.Visible());
  EXPECT_TRUE(shown_screens(w).empty());
}

TEST(PollTick, CreditModeRewritesTheCreditDisplay) {
  KeysFixture f;
  auto& w = f.run();
  w.Check7.set_Value(ui::vbChecked);
  f.state().credit_count = 0;
  // Emptied first, so that the text found after the tick was written by it, even for a count of 0.
  w.Label11[0].set_Caption("");
  f.tick();
  EXPECT_EQ(w.Label11[0].Caption(), "CREDITS:  0");
  f.state().credit_count = 12;
  f.tick();
  EXPECT_EQ(w.Label11[0].Caption(), "CREDITS:  12");
  // After an ordinary tick the poll timer is on, in contrast to the tick in which the power key
  // ends the player.
  EXPECT_TRUE(w.Timer1.Enabled());
}

}  // namespace

namespace {

// Typed into a box of the options screen, a mapped key is text, not a
// shortcut; once the focus leaves the box the key acts again.
TEST(MappedKeys, KeysTypedIntoATextBoxOrComboRunNoShortcut) {
  KeysFixture f;
  auto& w = f.run();
  f.map(act_history, 'H');
  f.map(act_random, 'A');
  // The focus needs a shown and active window, so the form is put on screen here although most
  // tests do without.
  w.Show();
  QApplication::setActiveWindow(w.window());
  auto on_options = [&] {
    w.hide_screens();
    w.Picture1[options_screen].set_Visible(true);
    w.Picture23[0].set_Visible(true);
  };
  struct Box {
    const char* name;
    ui::Control* control;
  };
  for (Box box : {Box{"shutdown command", &w.Text11}, Box{"skin chooser", &w.Combo1[0]},
                  Box{"key combo", &w.Combo9[3]}}) {
    SCOPED_TRACE(box.name);
    on_options();
    // Qt gives the focus at once only to a widget that is visible together with its parents, so
    // the box's container is shown first.
    box.control->container()->client_widget()->show();
    box.control->SetFocus();
    // If the focus were not in the box, the checks below would say nothing about typing, so the
    // test stops here.
    ASSERT_TRUE(ui::focus_takes_typing());
    // Compared with its value before the keys and not with a fixed one, since A would toggle the
    // mode from either state.
    const bool random_before = f.state().random_mode;
    f.keys->press('H');
    f.keys->press('A');
    f.tick();
    f.tick();
    EXPECT_EQ(shown_screens(w), std::vector<int>{options_screen});
    EXPECT_EQ(f.state().random_mode, random_before);
    // Still down when the box loses the focus: it was typing, it stays so.
    w.Check12.widget()->setFocus();
    ASSERT_FALSE(ui::focus_takes_typing());
    f.tick();
    EXPECT_EQ(shown_screens(w), std::vector<int>{options_screen});
    f.keys->release('H');
    f.keys->release('A');
    f.tick();
    // Only now does a new press begin outside the box, after a tick that saw both keys up. It
    // opens the history, and the next round returns to the options.
    f.keys->press('H');
    f.tick();
    EXPECT_EQ(shown_screens(w), std::vector<int>{history_screen});
    f.keys->release('H');
    f.tick();
  }
  w.Hide();
}

}  // namespace

namespace {

// A key pressed and let go between two ticks counts once; a key held over
// many ticks counts once too. The keys are our own window's, as they come
// without an X server.
TEST(MappedKeys, APressBetweenTwoTicksCountsOnce) {
  KeysFixture f;
  auto& w = f.run();
  f.map(act_pause, 'P');
  // Lets the keys come from the window's own events. What is returned and held in own is the
  // fixture's scripted source; it is kept alive and put back at the end, so that the fixture's
  // pointer to it stays valid.
  auto own = platform::set_key_state_source(std::make_unique<platform::OwnWindowsKeyState>());
  w.Show();
  QWidget* window = w.client_widget();
  // Pause is a toggle, so a press that is counted twice would leave the state as it was before.
  auto paused = [&] { return f.state().playback_paused; };

  // Press and release both arrive before the tick. The key is already up when the poll runs, and
  // the press must count all the same.
  QTest::keyClick(window, Qt::Key_P);
  f.tick();
  EXPECT_TRUE(paused());
  f.tick();
  f.tick();
  EXPECT_TRUE(paused()) << "one press, one action";

  QTest::keyPress(window, Qt::Key_P);
  // The pause ends during these ticks, and the one after the release must not start it again.
  for (int i = 0; i < 5; ++i) f.tick();
  EXPECT_FALSE(paused());
  QTest::keyRelease(window, Qt::Key_P);
  f.tick();
  EXPECT_FALSE(paused()) << "a held key acts once";

  // Two quick presses, each between its own pair of ticks: two actions.
  QTest::keyClick(window, Qt::Key_P);
  f.tick();
  EXPECT_TRUE(paused());
  QTest::keyClick(window, Qt::Key_P);
  f.tick();
  f.tick();
  EXPECT_FALSE(paused());
  w.Hide();
  platform::set_key_state_source(std::move(own));
}

// An open drop-down list, a modal box and the PIN pad hold the keyboard: a
// mapped key pressed meanwhile runs nothing, now or when they close.
TEST(MappedKeys, AnOpenListABoxOrThePinPadTakesTheKeys) {
  KeysFixture f;
  auto& w = f.run();
  f.map(act_history, 'H');
  f.map(act_pause, 'P');
  w.Show();
  QApplication::setActiveWindow(w.window());
  auto on_options = [&] {
    w.hide_screens();
    w.Picture1[options_screen].set_Visible(true);
    w.Picture23[0].set_Visible(true);
  };
  // Uses two keys with separate effects, a change of screen and the pause, so that either one
  // getting through shows. They are left down on return, which lets a case close its list or box
  // with the keys still held.
  auto press_h_and_p = [&] {
    f.keys->press('H');
    f.keys->press('P');
    f.tick();
    f.tick();
  };
  // The tick after the release lets the poll see both keys up, so the next case begins with new
  // presses.
  auto release = [&] {
    f.keys->release('H');
    f.keys->release('P');
    f.tick();
  };
  {
    SCOPED_TRACE("open list");
    on_options();
    auto* combo = static_cast<QComboBox*>(w.Combo14.widget());
    combo->showPopup();
    // Qt reports an open drop-down list as its active popup. Without one the case would test
    // nothing.
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    press_h_and_p();
    combo->hidePopup();
    // Runs with the list closed and the keys still down: a press that began under the list must
    // not act once the list is gone.
    f.tick();
    EXPECT_EQ(shown_screens(w), std::vector<int>{options_screen});
    EXPECT_FALSE(f.state().playback_paused);
    release();
  }
  {
    SCOPED_TRACE("message box");
    on_options();
    // A plain widget made application-modal does for a message box, whose own event loop would
    // hold up the test until someone closed it.
    QWidget box;
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    press_h_and_p();
    box.hide();
    f.tick();
    EXPECT_EQ(shown_screens(w), std::vector<int>{options_screen});
    EXPECT_FALSE(f.state().playback_paused);
    release();
  }
  {
    SCOPED_TRACE("PIN pad");
    // Makes the menu's button ask for a PIN, so that the click below opens the pad and not the
    // options.
    w.Check13.set_Value(ui::vbChecked);
    w.nxButtons_H1_Click(4);  // the menu's "Options"
    ASSERT_TRUE(w.Picture21.Visible());
    press_h_and_p();
    EXPECT_TRUE(w.Picture21.Visible());
    // No screen is visible behind the pad, so a history screen opened by H would be the only entry
    // here.
    EXPECT_EQ(shown_screens(w), std::vector<int>{});
    EXPECT_FALSE(f.state().playback_paused);
    release();
  }
  // Nothing holds the keyboard: the same keys act.
  w.Picture21.set_Visible(false);
  on_options();
  // Run last with the same keys on the same screen. That they act here shows that the earlier
  // silence came from what held the keyboard and not from a missing key mapping.
  press_h_and_p();
  EXPECT_EQ(shown_screens(w), std::vector<int>{history_screen});
  EXPECT_TRUE(f.state().playback_paused);
  release();
  w.Hide();
}

}  // namespace
