// Saving the options screen, and the option controls that act at once,
// both under a settings load and when the operator changes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "player/settings/settings_file.h"
#include "player/tests/player_fixture.h"

namespace {

using player::SettingsFile;
using player_testing::PlayerFixture;
using player_testing::default_settings;

// Starts the player on the settings d and hands back its main form. The form belongs to that run
// of the player, so a test that resets f.player has to take a new reference from the next start.
player::Form1& started(PlayerFixture& f, const SettingsFile& d = default_settings()) { return f.start_with(d); }

// Four of the writers are reached through hooks and so can have their order recorded; the files
// are then checked by name, and a second start shows that their contents are read back.
TEST(OptionsSave, CallsTheSevenWritersInOrderAndEachFileReadsBack) {
  PlayerFixture f;
  std::vector<std::string> order;
  // The hooks are set before the player starts, so that the save finds them in place. Each one
  // notes its name and then calls the form's own writer, since the second half of the test needs
  // the real files on disk.
  f.adjust_hooks = [&](player::NeighbourHooks& h) {
    h.save_random_lists = [&] { order.push_back("random"); f.form().save_random_lists(); };
    h.save_keymap = [&] { order.push_back("keymap"); f.form().save_keymap(); };
    h.save_costs = [&] { order.push_back("costs"); f.form().save_costs(); };
    h.save_sign_config = [&] { order.push_back("sign"); f.form().save_sign_config(); };
  };
  SettingsFile d = default_settings();
  d.admin_pin = "1234";
  auto& w = started(f, d);
  // The changes are spread over check boxes, lists, combo boxes, text boxes and an option button,
  // so that a writer or reader that drops one kind of control shows up below.
  w.Check9.set_Value(1);
  w.List4[1].AddItem("Rock");
  w.Combo9[3].set_ListIndex(5);
  w.Check28[2].set_Value(1);
  w.Combo2[1].set_ListIndex(3);
  w.Text10.set_Text("4800,n,8,1");
  w.Text17.set_Text("/srv/jukebox");
  w.Option2[1].set_Value(true);
  const auto before = f.dir.read("debug.log");
  w.nxButtons_H23_Click(0);
  // The whole vector is compared, so a writer called twice, left out or moved fails here as well.
  EXPECT_EQ(order, (std::vector<std::string>{"random", "keymap", "costs", "sign"}));
  for (const char* name : {"corvane.ini", "random.dat", "keyboard.dat", "permissions.ini", "cost.dat",
                           "betabrite.ini", "terminal.ini"})
    EXPECT_TRUE(std::filesystem::is_regular_file(f.dir.path() / name)) << name;
  // The screen stays as it was and nothing is shown.
  EXPECT_TRUE(f.message_boxes().empty());

  // Ending the player leaves the files as the only place the values can come from. From here on w
  // must not be used. The hooks go too, as the second run has no need to record an order.
  f.player.reset();
  f.adjust_hooks = nullptr;
  auto& r = f.start();
  EXPECT_EQ(r.Check9.Value(), 1);
  ASSERT_EQ(r.List4[1].ListCount(), 1);
  EXPECT_EQ(r.List4[1].List(0), "Rock");
  EXPECT_EQ(r.Combo9[3].ListIndex(), 5);
  EXPECT_EQ(r.Check28[2].Value(), 1);
  EXPECT_EQ(r.Combo2[1].ListIndex(), 3);
  EXPECT_EQ(r.Text10.Text(), "4800,n,8,1");
  EXPECT_EQ(r.Text17.Text(), "/srv/jukebox");
  EXPECT_TRUE(r.Option2[1].Value());
  // The PIN is checked by asking the loaded record whether it matches, not by comparing stored
  // text.
  EXPECT_TRUE(f.player->state.admin_pin.matches("1234"));
}

// Two things would give a reload away: Check9, changed but not saved, would go back to its stored
// value, and skin lists filled a second time without being emptied would count 4 entries instead
// of 2.
TEST(OptionsSave, TheLedSignTabReloadsNothing) {
  PlayerFixture f;
  SettingsFile d = default_settings();
  d.skins = {"Blue", "Red"};
  auto& w = started(f, d);
  w.Check9.set_Value(1);  // not saved
  w.nxButtons_H21_Click(7);
  EXPECT_TRUE(w.Picture23[7].Visible());
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(w.Picture23[i].Visible());
  EXPECT_EQ(w.Check9.Value(), 1);
  EXPECT_EQ(w.Combo1[0].ListCount(), 2);
  EXPECT_EQ(w.Combo1[1].ListCount(), 2);
}

// One option in the settings file, and what the load makes of the screens.
struct LoadCase {
  const char* name;
  // Edits one default settings file before the player starts, so the case sees the load and no
  // later click.
  std::function<void(SettingsFile&)> set;
  // Gets the form and the state, because some options change only what is shown and others only a
  // value in the state.
  std::function<bool(player::Form1&, player::PlayerState&)> holds;
};

TEST(OptionReactions, ASettingsLoadSetsOffEachReaction) {
  using F = player::Form1;
  using S = player::PlayerState;
  // Several cases also name a neighbour that must stay as it was: with check17[5] at 0, button 5
  // goes but button 4 stays, so hiding the whole row would fail. The last case shows a shift in
  // counting: entry 1 of the monitor list gives monitor_index 2, as the list counts from 0.
  const LoadCase cases[] = {
      {"menu button hidden", [](SettingsFile& s) { s.check17[5] = 0; },
       [](F& w, S&) { return !w.nxButtons_H1[5].Visible() && w.nxButtons_H1[4].Visible(); }},
      {"player bar hidden, its boxes unusable", [](SettingsFile& s) { s.check17[8] = 0; },
       [](F& w, S&) { return !w.Picture8.Visible() && !w.Check17[10].Enabled() && !w.Check17[12].Enabled(); }},
      {"player bar shown", [](SettingsFile& s) { s.check17[8] = 1; },
       [](F& w, S&) { return w.Picture8.Visible() && w.Check17[11].Enabled(); }},
      {"menu bar hidden", [](SettingsFile& s) { s.check17[9] = 0; },
       [](F& w, S&) { return !w.Picture19[0].Visible(); }},
      {"volume slider hidden", [](SettingsFile& s) { s.check17[10] = 0; },
       [](F& w, S&) { return !w.Slider3.Visible(); }},
      {"volume buttons hidden", [](SettingsFile& s) { s.check17[11] = 0; },
       [](F& w, S&) { return !w.nxButtons_H2[3].Visible() && !w.nxButtons_H2[4].Visible() && w.nxButtons_H2[0].Visible(); }},
      {"player buttons hidden", [](SettingsFile& s) { s.check17[12] = 0; },
       [](F& w, S&) { return !w.nxButtons_H2[0].Visible() && !w.nxButtons_H2[2].Visible() && w.nxButtons_H2[3].Visible(); }},
      {"karaoke tabs hidden", [](SettingsFile& s) { s.check22_tabs[2] = 0; },
       [](F& w, S&) { return !w.nxButtons_H27[2].Visible() && !w.nxButtons_H6[2].Visible(); }},
      {"spin tab hidden", [](SettingsFile& s) { s.check22_tabs[5] = 0; },
       [](F& w, S&) { return !w.nxButtons_H27[5].Visible() && w.nxButtons_H27[4].Visible(); }},
      {"queue read only", [](SettingsFile& s) { s.check22_7 = 1; }, [](F&, S& st) { return st.queue_read_only; }},
      {"entry digits shown", [](SettingsFile& s) { s.check22_8 = 1; }, [](F& w, S&) { return w.Label16[4].Visible(); }},
      {"no play-now buttons", [](SettingsFile& s) { s.check26[0] = 0; },
       [](F& w, S&) { return !w.nxButtons_H52[3].Visible() && !w.nxButtons_H31[2].Visible() && w.nxButtons_H31[1].Visible(); }},
      {"no rating thumbs", [](SettingsFile& s) { s.check26[5] = 0; },
       [](F& w, S&) { return !w.nxButtons_H38[0].Visible() && !w.Label24[6].Visible() && !w.Image5.Visible(); }},
      {"no clock", [](SettingsFile& s) { s.check26[8] = 0; }, [](F& w, S&) { return !w.Label25.Visible(); }},
      {"no download button", [](SettingsFile& s) { s.check26[10] = 0; },
       [](F& w, S&) { return !w.nxButtons_H31[4].Visible(); }},
      {"quick-jump covers hidden", [](SettingsFile& s) { s.check18_1 = 1; },
       [](F& w, S&) { return !w.Image3[0].Visible() && !w.Image3[3].Visible() && !w.nxButtons_H22[1].Visible(); }},
      {"cover name by folder", [](SettingsFile& s) { s.check4 = 1; },
       [](F& w, S&) { return !w.Text1.Enabled() && !w.Check5.Enabled() && w.Check4.Enabled(); }},
      {"first image found", [](SettingsFile& s) { s.check5 = 1; },
       [](F& w, S&) { return !w.Text1.Enabled() && !w.Check4.Enabled(); }},
      {"album details copied", [](SettingsFile& s) { s.show_album_details = 0; },
       [](F&, S& st) { return st.show_album_details == 0; }},
      {"random mode copied", [](SettingsFile& s) { s.check9 = 1; }, [](F&, S& st) { return st.random_mode; }},
      {"animation style copied", [](SettingsFile& s) { s.animation_style = 3; },
       [](F&, S& st) { return st.animation_style == 3; }},
      {"attract style copied", [](SettingsFile& s) { s.combo15_index = 2; },
       [](F&, S& st) { return st.attract_animation_style == 2; }},
      {"video database", [](SettingsFile& s) { s.combo17_index = 1; },
       [](F&, S& st) { return st.database_index == 1 && st.video_tab && !st.audio_tab; }},
      {"hidden mouse", [](SettingsFile& s) { s.check12 = 1; },
       [](F& w, S&) { return w.MousePointer() == platform::ui::vbCustom; }},
      {"second monitor", [](SettingsFile& s) { s.check20 = 1; s.combo8_index = 1; },
       [](F& w, S& st) { return st.monitor_index == 2 && !w.nxButtons_H24.Visible(); }},
  };
  // Each case gets a fixture and settings of its own, so nothing hidden by one case can carry over
  // into the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFixture f;
    SettingsFile d = default_settings();
    c.set(d);
    auto& w = started(f, d);
    EXPECT_TRUE(c.holds(w, f.player->state));
  }
}

TEST(OptionReactions, SettingABoxTwiceLeavesItsTargetsAsTheBoxSays) {
  PlayerFixture f;
  auto& w = started(f);
  for (int i : {8, 9, 10, 11, 12}) {
    SCOPED_TRACE(i);
    w.Check17[i].set_Value(0);
    w.Check17[i].set_Value(1);
    w.Check17[i].set_Value(1);  // no change, no reaction
    // Box 8 stands for the player bar and also decides whether other boxes of this row can be
    // used, so it is kept on while they are tested.
    w.Check17[8].set_Value(1);
    // Picks the one control that answers for box i; for the two button groups a single button
    // stands for its group.
    bool shown = i == 8 ? w.Picture8.Visible()
                 : i == 9 ? w.Picture19[0].Visible()
                 : i == 10 ? w.Slider3.Visible()
                 : i == 11 ? w.nxButtons_H2[3].Visible() : w.nxButtons_H2[0].Visible();
    EXPECT_TRUE(shown);
  }
  // A load over a loaded screen runs each box's reaction again.
  w.load_settings();
  w.load_settings();
  EXPECT_TRUE(w.Picture8.Visible());
  EXPECT_TRUE(w.Slider3.Visible());
  EXPECT_TRUE(w.Picture19[0].Visible());
}

TEST(OptionReactions, FullScreenSwitchesTheDisplayToTheSkinsSize) {
  PlayerFixture f;
  auto& w = started(f);
  std::vector<std::string> display;
  auto& s = f.player->services;
  // The display services are replaced by recorders, so the test never touches the real screen.
  // Returning true reports that the mode change worked.
  s.change_display_mode = [&](int width, int height) {
    display.push_back("change " + std::to_string(width) + "x" + std::to_string(height));
    return true;
  };
  s.restore_display_mode = [&] { display.push_back("restore"); return true; };
  s.hide_taskbar = [&] { display.push_back("hide taskbar"); };
  s.show_taskbar = [&] { display.push_back("show taskbar"); };
  int placed = 0;
  // Counts the calls from both boxes set below; the two changes together must place the second
  // window just once.
  w.form3_set_display = [&] { ++placed; };
  auto& st = f.player->state;
  // The size has to be in the state before Check6 is set, because the reaction reads it at that
  // moment and asks for 800x600.
  st.skin_width = 800;
  st.skin_height = 600;
  w.Check20.set_Value(1);
  w.Check6.set_Value(1);
  EXPECT_EQ(st.full_screen_active, 1);
  EXPECT_EQ(display, (std::vector<std::string>{"change 800x600", "hide taskbar"}));
  EXPECT_TRUE(w.TopMost());
  EXPECT_EQ(w.BorderStyle(), platform::ui::vbBSNone);
  EXPECT_EQ(placed, 1);
  EXPECT_FLOAT_EQ(w.Left(), 1);
  EXPECT_FLOAT_EQ(w.Top(), 1);
  // Emptied so that the next comparison holds only the steps of the way back.
  display.clear();
  w.Check6.set_Value(0);
  EXPECT_EQ(st.full_screen_active, 0);
  EXPECT_EQ(display, (std::vector<std::string>{"restore", "show taskbar"}));
  EXPECT_FALSE(w.TopMost());
  EXPECT_EQ(w.BorderStyle(), platform::ui::vbSizable);
}

TEST(OptionReactions, DefaultDatabaseRedrawsOnlyWhenTheTabChanges) {
  PlayerFixture f;
  auto& w = started(f);
  auto& st = f.player->state;
  // Counts the album page redraws by the fixture's record of calls. Only differences from the
  // count taken before the first change matter, as starting up may already have drawn.
  auto draws = [&] { return std::count(f.rec.calls.begin(), f.rec.calls.end(), "read_albums3"); };
  long before = draws();
  w.Combo17.set_ListIndex(1);
  EXPECT_EQ(draws(), before + 1);
  EXPECT_TRUE(st.video_tab);
  EXPECT_EQ(st.database_index, 1);
  // The index is put wrong on purpose. The handler must write 1 again even though the tab is
  // already right and no redraw follows.
  st.database_index = 0;
  w.Combo17_Click();  // "Video" again while the video tab shows
  EXPECT_EQ(draws(), before + 1);
  EXPECT_EQ(st.database_index, 1);
}

TEST(OptionReactions, GenreListsMoveTheSelectedEntryAndResetFromTheGenresFolder) {
  PlayerFixture f;
  auto& w = started(f);
  w.nxButtons_H16_Click(4);  // no "\genres\" folder
  EXPECT_EQ(w.List4[0].ListCount(), 0);
  EXPECT_EQ(w.List4[1].ListCount(), 0);
  // Of the three files only the two ending in .cvr become genres, without their ending. Blues is
  // written second but listed first, so the list is sorted.
  f.dir.write("genres/Rock.cvr", "");
  f.dir.write("genres/Blues.cvr", "");
  f.dir.write("genres/notes.txt", "");
  // An entry with no file behind it shows that the reset empties the chosen list too.
  w.List4[1].AddItem("Old");
  w.nxButtons_H16_Click(4);
  ASSERT_EQ(w.List4[0].ListCount(), 2);
  EXPECT_EQ(w.List4[0].List(0), "Blues");
  EXPECT_EQ(w.List4[1].ListCount(), 0);
  w.nxButtons_H16_Click(0);  // nothing selected: nothing moves
  EXPECT_EQ(w.List4[0].ListCount(), 2);
  // Entry 1 is Rock, after Blues at 0. Button 0 moves it to the chosen list, and button 3 below
  // brings it back to the same place.
  w.List4[0].set_ListIndex(1);
  w.nxButtons_H16_Click(0);
  ASSERT_EQ(w.List4[1].ListCount(), 1);
  EXPECT_EQ(w.List4[1].List(0), "Rock");
  EXPECT_EQ(w.List4[0].ListCount(), 1);
  w.List4[1].set_ListIndex(0);
  w.nxButtons_H16_Click(3);
  EXPECT_EQ(w.List4[0].ListCount(), 2);
  EXPECT_EQ(w.List4[0].List(1), "Rock");
}

TEST(OptionReactions, OnATerminalRandomPlayKeepsItsValueButCannotBeChanged) {
  PlayerFixture f;
  auto& w = started(f);
  w.Check9.set_Value(1);
  // Only the use of the box is taken away. Its value stays 1, so going back to Option2[0] finds
  // the operator's choice unchanged.
  w.Option2[1].set_Value(true);
  EXPECT_FALSE(w.Check9.Enabled());
  EXPECT_EQ(w.Check9.Value(), 1);
  w.Option2[0].set_Value(true);
  EXPECT_TRUE(w.Check9.Enabled());
}

TEST(OptionReactions, MonitorPictureTakesTheBarUnlessItsMonitorIsNotEnabled) {
  PlayerFixture f;
  auto& w = started(f);
  ASSERT_TRUE(w.Monitor.exists(0));
  auto& pic = w.Monitor.Load(7);
  pic.Move(0, 0, 1200, 900);
  // The tag holds the monitor's number and, here, a mark that it is not enabled. The mark alone
  // must keep the bar away, as the same click with the plain tag "2" shows it.
  pic.set_Tag("2'dis'");
  w.Monitor_MouseUp(7, 1, 0, 10, 10);
  EXPECT_FALSE(w.picbar.Visible());
  pic.set_Tag("2");
  // The picture is 900 high, so its middle is at 450. A click at 800 puts the bar at the bottom
  // edge, 900 less its own height, and the later click at 100 puts it at the top, at -10.
  w.Monitor_MouseUp(7, 1, 0, 10, 800);  // lower half
  EXPECT_TRUE(w.picbar.Visible());
  EXPECT_FLOAT_EQ(w.picbar.Width(), 1200);
  EXPECT_FLOAT_EQ(w.picbar.Left(), -10);
  EXPECT_FLOAT_EQ(w.picbar.Top(), 900 - w.picbar.Height());
  w.Monitor_MouseUp(7, 1, 0, 10, 100);
  EXPECT_FLOAT_EQ(w.picbar.Top(), -10);
}

}  // namespace
