// What single files do beyond their values: the older menu.ini and
// player.ini layouts, the boxes whose click handling the readers run, tab.ini
// over nav.ini, label.ini reaching every title label, now_playing.ini's
// guarded places, optional frame and default picture, and pictures found in
// the Loaded Skin's folder.
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>

#include "files/menu_player_ini.h"
#include "files/nav_tab_ini.h"
#include "files/now_playing_ini.h"
#include "files/record_bindings.h"
#include "files/style_ini.h"
#include "files/tracklist_ini.h"
#include "skin/value_writer.h"
#include "files/tests/skin_file_tests.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using testing::EditorFixture;
using testing::lines_of;

using testing::write_lines;

// The style values of a record, as written.
std::vector<std::string> style(int shape, int look, int back, int fore, int gradient, int mode) {
  // A number that is not negative gets a leading space in place of the sign, and each ends with a
  // space: 255 becomes " 255 " and -1 becomes "-1 ".
  auto n = [](int v) { return (v < 0 ? "" : " ") + std::to_string(v) + " "; };
  return {n(shape), n(look), n(back), n(fore), n(gradient), n(mode)};
}

// Adds nothing to its base; it gives the tests their suite name and NowPlaying something to
// extend.
struct Files : testing::OnSkin {
};

TEST_F(Files, AMenuIniOfAnotherVersionHasElevenLineRecordsAndKeepsTheBarAndTheButtonsPlaces) {
  auto& bar = f().Picture2[0];
  bar.Move(1, 2, 333, 44);
  // The older records hold no Top, so each button gets its own value here; one that was reset or
  // swapped would show in the check after the load.
  for (int i = 0; i < 9; ++i) ButtonRecord(f().nxButtons_H1[i]).set_Top(float(100 + i));
  ASSERT_TRUE(testing::write_picture(dir / "images" / "m3.bmp", 12));
  // The second line is the version: 1 here, where the current writer puts 2.
  std::vector<std::string> file = {"some title", " 1 "};
  for (int i = 0; i < 9; ++i) {
    file.push_back("Menu Button x");
    file.push_back("Old " + std::to_string(i));
    auto s = style(0, 1, 255, 0, 0, 0);
    file.insert(file.end(), s.begin(), s.end());
    file.push_back(" " + std::to_string(20 + i) + " ");  // Height
    file.push_back(" 70 ");                             // Width
    // Only button 3 names a picture, so the name and the loaded width of 12 also show that the
    // records stay in step up to there.
    file.push_back(i == 3 ? "\\images\\m3.bmp" : "");
  }
  // Two heading lines and nine records of eleven: caption line, caption, six style values, Height,
  // Width and picture name, so 2 + 9 * 11 = 101.
  ASSERT_EQ(file.size(), 101u);
  write_lines(dir / "menu.ini", file);

  ASSERT_TRUE(load_menu_ini(*app, dir / "menu.ini"));

  // The file has no lines for the bar, so the size set before the load must still be there.
  EXPECT_EQ(bar.Width(), 333);
  EXPECT_EQ(bar.Height(), 44);
  for (int i = 0; i < 9; ++i) {
    ButtonRecord b(f().nxButtons_H1[i]);
    EXPECT_EQ(b.Caption(), "Old " + std::to_string(i));
    EXPECT_EQ(b.Height(), float(20 + i));
    EXPECT_EQ(b.Width(), 70);
    EXPECT_EQ(b.Top(), float(100 + i)) << i;
  }
  EXPECT_EQ(app->st.names.image_names_H1[3], "\\images\\m3.bmp");
  EXPECT_EQ(f().nxButtons_H1[3].Picture().image.width(), 12);
}

TEST_F(Files, MenuAndPlayerCaptionLinesCarryTheirPrefixes) {
  f().nxButtons_H1[0].set_Caption("Play");
  f().nxButtons_H2[4].set_Caption("Vol +");
  f().nxButtons_H4[2].set_Caption("Videos");
  ASSERT_TRUE(save_menu_ini(*app, dir / "menu.ini"));
  ASSERT_TRUE(save_player_ini(*app, dir / "player.ini"));
  ASSERT_TRUE(save_nav_ini(*app, dir / "nav.ini"));
  ASSERT_TRUE(save_tab_ini(*app, dir / "tab.ini"));
  auto menu = lines_of(dir / "menu.ini");
  EXPECT_EQ(menu[0], "INI Version");
  EXPECT_EQ(menu[1], " 2 ");
  EXPECT_EQ(menu[4], "Menu Button Play");
  // One switch line comes before the 13-line button records, so button 4 starts at index 1 + 52 =
  // 53.
  EXPECT_EQ(lines_of(dir / "player.ini")[1 + 13 * 4], "Version 2 Player Button Vol +");
  auto nav = lines_of(dir / "nav.ini");
  EXPECT_EQ(nav[40], "");
  EXPECT_EQ(nav[41], "Current Position Label");
  // The tab records start at index 50 and take 13 lines each, so tab 2 starts at 76.
  EXPECT_EQ(nav[50 + 13 * 2], "Tab Button Videos");
  EXPECT_EQ(nav[115], "Slider Config");
  EXPECT_EQ(nav[134], "Slider Config");
  // tab.ini's caption lines are the menu's.
  EXPECT_EQ(lines_of(dir / "tab.ini")[8 * 2], "Menu Button Videos");
}

TEST_F(Files, PlayerIniSetsUseButtonsForVolumeThroughItsBoxAndAnOlderFileKeepsTheSliderFrame) {
  ASSERT_TRUE(save_player_ini(*app, dir / "player.ini"));
  auto lines = lines_of(dir / "player.ini");
  struct Case {
    int before, in_file;
    bool older;
  } cases[] = {{0, 1, false}, {1, 0, false}, {1, 1, true}, {0, 0, true}};
  // The first two cases load a value that differs from the box, the last two the value it already
  // has; the buttons and the slider frame must follow the file both times.
  for (const auto& c : cases) {
    app->form4.Check2.set_Value(c.before);
    // Known places for the frame: an older file must leave Left 5 and Height 8, while a current
    // one replaces them with 3 and 12.
    f().Picture6.Move(5, 6, 70, 8);
    auto file = lines;
    file[0] = " " + std::to_string(c.in_file) + " ";
    if (c.older) {
      // The switch line and five 13-line records make 66 lines, so the cut falls exactly before
      // the frame's first value at index 66.
      file.resize(66);
      // The older caption line has no "Version 2" in front.
      file[1 + 13 * 4] = "Player Button Vol +";
    } else {
      file[66] = " 12 ";  // Height
      file[69] = " 3 ";   // Left
    }
    write_lines(dir / "player.ini", file);
    ASSERT_TRUE(load_player_ini(*app, dir / "player.ini"));
    const bool buttons = c.in_file == 1;
    EXPECT_EQ(app->form4.Check2.Value(), c.in_file);
    EXPECT_EQ(f().nxButtons_H2[3].Visible(), buttons);
    EXPECT_EQ(f().nxButtons_H2[4].Visible(), buttons);
    EXPECT_EQ(f().Picture6.Visible(), !buttons);
    ControlRecord frame(f().Picture6);
    EXPECT_EQ(frame.Height(), c.older ? 8 : 12);
    EXPECT_EQ(frame.Left(), c.older ? 5 : 3);
  }
}

TEST_F(Files, TheNavigationStyleShowsThePartsOfTheAlbumViewItUses) {
  ASSERT_TRUE(save_nav_ini(*app, dir / "nav.ini"));
  auto lines = lines_of(dir / "nav.ini");
  // Each load changes the style from the one before, so the parts shown last time have to be
  // hidden again, not just the new ones shown.
  for (int style : {3, 0, 1, 2}) {
    lines[0] = " " + std::to_string(style) + " ";
    write_lines(dir / "nav.ini", lines);
    ASSERT_TRUE(load_nav_ini(*app, dir / "nav.ini"));
    EXPECT_EQ(app->form4.Combo2.ListIndex(), style);
    EXPECT_EQ(f().nxButtons_H3[1].Visible(), style == 0) << style;
    EXPECT_EQ(f().Picture13[0].Visible(), style == 1) << style;
    EXPECT_EQ(f().Picture13[1].Visible(), style == 2) << style;
    // The 27 buttons, 0 to 26, belong to style 3 alone.
    for (int i = 0; i <= 26; ++i) EXPECT_EQ(f().nxButtons_H38[i].Visible(), style == 3) << style << " " << i;
  }
  // A style the list does not hold is no skin's: the reader stops there.
  app->form4.Combo2.set_ListIndex(1);
  // A marker the saved file does not hold: had the reader gone on past the bad style, the button's
  // stored Top would have replaced 77.
  ButtonRecord(f().nxButtons_H3[0]).set_Top(77);
  lines[0] = " 9 ";
  write_lines(dir / "nav.ini", lines);
  // Stopping early still counts as a load, so the result is true; false is not the sign of a bad
  // value.
  ASSERT_TRUE(load_nav_ini(*app, dir / "nav.ini"));
  EXPECT_EQ(app->form4.Combo2.ListIndex(), 1);
  EXPECT_EQ(ButtonRecord(f().nxButtons_H3[0]).Top(), 77);
}

TEST_F(Files, TabIniReadAfterNavIniGivesTheTabsTheirLooksAndLeavesPlacesAndPicturesToNavIni) {
  auto& tab = f().nxButtons_H4[1];
  tab.set_Caption("Audio");
  tab.set_ButtonStyle(2);
  ButtonRecord(tab).set_Top(40);
  app->st.names.image_names_H4[1] = "\\images\\tab.bmp";
  ASSERT_TRUE(save_nav_ini(*app, dir / "nav.ini"));
  ASSERT_TRUE(save_tab_ini(*app, dir / "tab.ini"));
  // The operator edits tab.ini's caption by hand, and nav.ini's.
  auto tabs = lines_of(dir / "tab.ini");
  // The second tab's 8-line record starts at index 8, with the caption line first, then the
  // caption, the shape and the button style.
  tabs[8 + 1] = "Karaoke";
  tabs[8 + 3] = " 5 ";  // ButtonStyle
  write_lines(dir / "tab.ini", tabs);
  auto nav = lines_of(dir / "nav.ini");
  // The same tab in nav.ini starts at 50 + 13. Its caption is changed too, so the test can tell
  // which file's caption stands at the end.
  nav[50 + 13 + 1] = "Ignored";
  nav[50 + 13 + 10] = " 44 ";  // Top
  write_lines(dir / "nav.ini", nav);
  // The caption and the picture name are spoiled before reading, so what is found afterwards must
  // come from the files and not from the setup.
  tab.set_Caption("x");
  app->st.names.image_names_H4[1].clear();

  // The order matters: tab.ini comes second, so its caption and style stand, while Top 44 and the
  // picture name set by nav.ini must survive that second read.
  ASSERT_TRUE(load_nav_ini(*app, dir / "nav.ini"));
  ASSERT_TRUE(load_tab_ini(*app, dir / "tab.ini"));

  EXPECT_EQ(tab.Caption(), "Karaoke");
  EXPECT_EQ(tab.ButtonStyle(), 5);
  EXPECT_EQ(ButtonRecord(tab).Top(), 44);
  EXPECT_EQ(app->st.names.image_names_H4[1], "\\images\\tab.bmp");
}

TEST_F(Files, LabelIniStylesEveryTitleLabelAndItsSwitchGivesTheCoversTitlesABackground) {
  auto& tools = app->form6;
  // Makes sure that the loop over the label indexes below goes beyond the first twelve slots.
  ASSERT_GT(f().Label9.UBound(), 11);  // the slots made at start-up
  tools.Check1.set_Value(0);
  // The samples go crosswise: Label6(0) styles the Label10 labels and Label6(1) the Label9 labels.
  // All their values differ, so a mix-up would fail.
  tools.Label6[0].set_Alignment(1);
  tools.Label6[0].set_BackColor(0x0000AA);
  tools.Label6[0].set_ForeColor(0x00BB00);
  tools.Label6[1].set_Alignment(0);
  tools.Label6[1].set_BackColor(0xCC0000);
  // The top bit makes this colour negative as a signed number, so it is written as -2147483633
  // without a leading space.
  tools.Label6[1].set_ForeColor(int32_t(0x8000000F));
  ASSERT_TRUE(save_label_ini(*app, dir / "label.ini"));
  auto lines = lines_of(dir / "label.ini");
  EXPECT_EQ(lines[1], "Album Label  0");
  EXPECT_EQ(lines[5], "Album Label  1");
  EXPECT_EQ(lines[8], "-2147483633 ");
  // The first line is the background switch, saved as off above. Only this line is changed, so the
  // opaque backgrounds after the load come from it.
  lines[0] = " 1 ";
  write_lines(dir / "label.ini", lines);

  ASSERT_TRUE(load_label_ini(*app, dir / "label.ini"));

  for (int i : f().Label10.indexes()) {
    EXPECT_EQ(f().Label10[i].Alignment(), 1) << i;
    EXPECT_EQ(f().Label10[i].BackColor(), 0x0000AA) << i;
    EXPECT_EQ(f().Label10[i].ForeColor(), 0x00BB00) << i;
    EXPECT_EQ(f().Label9[i].Alignment(), 0) << i;
    EXPECT_EQ(f().Label9[i].BackColor(), 0xCC0000) << i;
    EXPECT_EQ(f().Label9[i].ForeColor(), int32_t(0x8000000F)) << i;
  }
  // The background is checked on the first twelve slots only, unlike the styles above, which are
  // checked on every label.
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(f().Label9[i].BackStyle(), ui::vbOpaque) << i;
    EXPECT_EQ(f().Label10[i].BackStyle(), ui::vbOpaque) << i;
  }
  // The switch must work in both directions: the labels are opaque from the load before, so
  // transparent can only come from this one.
  lines[0] = " 0 ";
  write_lines(dir / "label.ini", lines);
  ASSERT_TRUE(load_label_ini(*app, dir / "label.ini"));
  EXPECT_EQ(f().Label9[0].BackStyle(), ui::vbTransparent);
  EXPECT_EQ(f().Label10[11].BackStyle(), ui::vbTransparent);
}

TEST_F(Files, GenbutIniBringsShapeStyleAndGradientModeOutsideTheirListsToTheNearestEnd) {
  struct Case {
    int shape, look, mode;
    int want_shape, want_look, want_mode;
  };
  const Case cases[] = {
      {8, 7, 4, 8, 7, 4},     // the last entries are kept
      {0, 0, 0, 0, 0, 0},     // and the first
      {9, 8, 5, 8, 7, 4},     // one past the end
      {-1, -1, -1, 0, 0, 0},  // one before the start
      {2147483647, 100, 77, 8, 7, 4},
      {-2147483647, -9, -40000, 0, 0, 0},
  };
  auto& samples = app->form6.nxButtons_H5;
  // A picture lets the samples take the custom shapes 7 and 8.
  ASSERT_TRUE(testing::write_picture(dir / "images" / "g.bmp", 12));
  for (int i = 0; i < 2; ++i) ButtonRecord(samples[i]).set_Picture(dir / "images" / "g.bmp");
  for (const auto& c : cases) {
    for (int i = 0; i < 2; ++i) {
      // The start values 3, 3 and 2 are no case's expected result, so a value the reader skipped
      // could not pass for one it limited.
      samples[i].set_ButtonShape(3);
      samples[i].set_ButtonStyle(3);
      samples[i].set_GradientMode(2);
    }
    // The file has no heading: it is just two 8-line records, each a caption line, a caption and
    // six style values.
    std::vector<std::string> file;
    for (int i = 0; i < 2; ++i) {
      file.push_back("General Buttons Sample");
      file.push_back("Sample");
      auto s = style(c.shape, c.look, 255, 0, 65280, c.mode);
      file.insert(file.end(), s.begin(), s.end());
    }
    write_lines(dir / "genbut.ini", file);
    ASSERT_TRUE(load_genbut_ini(*app, dir / "genbut.ini"));
    const std::string what = std::to_string(c.shape) + "/" + std::to_string(c.look) + "/" + std::to_string(c.mode);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(samples[i].ButtonShape(), c.want_shape) << what << " sample " << i;
      EXPECT_EQ(samples[i].ButtonStyle(), c.want_look) << what << " sample " << i;
      EXPECT_EQ(samples[i].GradientMode(), c.want_mode) << what << " sample " << i;
      // The gradient colour lies between the look and the mode, and must come through unchanged
      // even when its neighbours are limited.
      EXPECT_EQ(samples[i].GradientColor(), 65280) << what << " sample " << i;
    }
    // The sample's click puts the values into the Tools lists, which hold them.
    app->form6.nxButtons_H5_Click(1);
    EXPECT_EQ(app->form6.Combo1.ListIndex(), c.want_shape) << what;
    EXPECT_EQ(app->form6.Combo2.ListIndex(), c.want_look) << what;
    EXPECT_EQ(app->form6.Combo4.ListIndex(), c.want_mode) << what;
  }
}

TEST_F(Files, ProgressIniHoldsTopLeftWidthHeight) {
  // Move takes Left, Top, Width, Height, but the file puts Top first, so 22 is written before 11.
  f().Picture18.Move(11, 22, 333, 44);
  ASSERT_TRUE(save_progress_ini(*app, dir / "progress.ini"));
  EXPECT_EQ(lines_of(dir / "progress.ini"), (std::vector<std::string>{" 22 ", " 11 ", " 333 ", " 44 "}));
}

struct NowPlaying : Files {
  std::vector<std::string> saved;
  void SetUp() override {
    // The base has to run first, because the lines below already use the app and the skin folder
    // it sets up.
    Files::SetUp();
    // Left and Top differ from slot to slot, so a record read into the wrong slot shows:
    // Picture3(1) has Left 10 and Top 5.
    for (int i = 0; i < 4; ++i) f().Picture3[i].Move(float(10 * i), float(5 * i), 50, 60);
    for (int i = 0; i < 3; ++i) f().Label7[i].Move(1, 2, 30, 10);
    for (int i = 0; i < 2; ++i) f().Label6[i].Move(3, 4, 90, 20);
    f().Picture17.Move(7, 8, 200, 100);
    ASSERT_TRUE(save_now_playing_ini(*app, dir / "now_playing.ini"));
    saved = lines_of(dir / "now_playing.ini");
  }
  // Writes the given lines over the skin's file and reads them back. Its ASSERT leaves only this
  // helper, so the calling test goes on after a failure.
  void load(const std::vector<std::string>& lines) {
    write_lines(dir / "now_playing.ini", lines);
    ASSERT_TRUE(load_now_playing_ini(*app, dir / "now_playing.ini"));
  }
  struct Place {
    float top, left, height, width;
    // Lets EXPECT_EQ compare all four values of a place at once.
    bool operator==(const Place&) const = default;
  };
  // Gives Top, Left, Height, Width, the order of the file's lines, which is not the order Move
  // takes; the expected values below follow it.
  static Place place(ui::Control& c) {
    ControlRecord r(c);
    return {r.Top(), r.Left(), r.Height(), r.Width()};
  }
};

TEST_F(NowPlaying, PlacesOfMinusOneOrLessKeepWhatTheControlHasWhereTheFileGuardsThem) {
  struct Case {
    const char* what;
    int line;  // 1-based line of the value
    std::function<ui::Control&()> control;
    // With -5 on that line, the control set to 99s before; a size set
    // below 0 is 0.
    Place expected;
  } cases[] = {
      {"Picture3(0) Top", 3, [&]() -> ui::Control& { return f().Picture3[0]; }, {99, 0, 60, 50}},
      {"Picture3(1) Left", 6 + 4, [&]() -> ui::Control& { return f().Picture3[1]; }, {5, 99, 60, 50}},
      {"Picture3(2) Height, not guarded", 12 + 5, [&]() -> ui::Control& { return f().Picture3[2]; }, {10, 20, 0, 50}},
      {"Label7(0) Height", 24 + 5, [&]() -> ui::Control& { return f().Label7[0]; }, {2, 1, 99, 30}},
      {"Label7(2) Width", 24 + 16 + 6, [&]() -> ui::Control& { return f().Label7[2]; }, {2, 1, 10, 99}},
      {"Label6(0) Top", 48 + 3, [&]() -> ui::Control& { return f().Label6[0]; }, {99, 3, 20, 90}},
      {"Label6(1) Width, not guarded", 56 + 6, [&]() -> ui::Control& { return f().Label6[1]; }, {4, 3, 20, 0}},
      {"Picture17 Left", 78, [&]() -> ui::Control& { return f().Picture17; }, {8, 99, 100, 200}},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case keeps a single bad line in the file.
    auto lines = saved;
    lines[size_t(c.line - 1)] = "-5 ";
    // After the load a 99 can only be a value the reader left alone. For Picture3(0) with a bad
    // Top that gives 99, and 0, 60, 50 from the file.
    c.control().Move(99, 99, 99, 99);
    load(lines);
    EXPECT_EQ(place(c.control()), c.expected) << c.what;
  }
}

TEST_F(NowPlaying, AFileEndingAfterTheButtonLeavesTheFrameAndItsPictureName) {
  app->st.backgrounds.image_name_Picture17 = "\\images\\kept.bmp";
  f().Picture17.Move(1, 1, 1, 1);
  auto lines = saved;
  lines.resize(76);
  // Changed to show that the shortened file was really applied and not turned down as a whole.
  lines[0] = " 255 ";
  load(lines);
  EXPECT_EQ(f().Picture3[0].BackColor(), 255);
  EXPECT_EQ(place(f().Picture17), (Place{1, 1, 1, 1}));
  EXPECT_EQ(app->st.backgrounds.image_name_Picture17, "\\images\\kept.bmp");
}

TEST_F(NowPlaying, TheFrameKeepsItsPictureUnlessTheNameFindsOneAndSlotThreeEndsWithTheDefault) {
  ASSERT_TRUE(testing::write_picture(dir / "images" / "frame.bmp", 31));
  ASSERT_TRUE(testing::write_picture(dir / "images" / "old.bmp", 5));
  // A picture 5 wide is in place before the first load, so "kept" can be told from "emptied" by
  // the width.
  f().Picture17.set_Picture(ui::LoadPicture((dir / "images" / "old.bmp").string()));
  struct Case {
    // The order counts: the picture stays from case to case, so the name that finds one must be
    // last, or the others would see 31 and not 5.
    const char* name;
    int width_after;
  } cases[] = {{"", 5}, {"\\images\\missing.bmp", 5}, {"\\images\\frame.bmp", 31}};
  for (const auto& c : cases) {
    auto lines = saved;
    lines[80] = c.name;
    load(lines);
    EXPECT_EQ(f().Picture17.Picture().width(), c.width_after) << c.name;
    // The name is taken from the file even when no picture is found for it, so the stored name and
    // the shown picture may differ.
    EXPECT_EQ(app->st.backgrounds.image_name_Picture17, c.name);
  }
  // The default picture goes to slot 3 with or without a file.
  ASSERT_TRUE(testing::write_picture(dir / "images" / "now playing.gif", 17));
  fs::remove(dir / "now_playing.ini");
  // The result is false for the missing file, yet the default picture, 17 wide, must still have
  // been put into slot 3.
  EXPECT_FALSE(load_now_playing_ini(*app, dir / "now_playing.ini"));
  EXPECT_EQ(f().Picture3[3].Picture().width(), 17);
}

TEST_F(Files, ButtonPicturesAreFoundInTheLoadedSkinsFolderNotTheFilesFolder) {
  ASSERT_TRUE(testing::write_picture(dir / "images" / "next.bmp", 23));
  app->st.names.image_names_H8[1] = "\\images\\next.bmp";
  app->st.names.image_names_H34[0] = "";
  // This button gets a picture but an empty name, so finding it without a picture later proves
  // that the reader cleared it.
  f().nxButtons_H34[0].set_Picture(ui::LoadPicture((dir / "images" / "next.bmp").string()));
  // The file is put into another skin's folder, where no next.bmp has been written; the picture
  // exists only below the loaded skin's folder.
  const fs::path elsewhere = fx.skin_dir("Other") / "tracklist.ini";
  fs::create_directories(elsewhere.parent_path());
  ASSERT_TRUE(save_tracklist_ini(*app, elsewhere));
  EXPECT_EQ(lines_of(elsewhere).size(), 396u);
  // Emptied after the save, so the width of 23 can only come from the reader loading the picture
  // again.
  f().nxButtons_H8[1].set_Picture(QImage());

  ASSERT_TRUE(load_tracklist_ini(*app, elsewhere));

  EXPECT_EQ(f().nxButtons_H8[1].Picture().image.width(), 23);
  // An empty name gives an empty picture and stays empty.
  EXPECT_TRUE(f().nxButtons_H34[0].Picture().image.isNull());
  EXPECT_EQ(app->st.names.image_names_H34[0], "");
}

TEST_F(Files, AMenuButtonOfShapeSevenFitsItsPictureWithinItsStoredSize) {
  ASSERT_TRUE(testing::write_picture(dir / "images" / "round.bmp", 40, 20));
  ASSERT_TRUE(save_menu_ini(*app, dir / "menu.ini"));
  auto lines = lines_of(dir / "menu.ini");
  // Four lines come before the 13-line button records, so button 2 starts at 4 + 26 = 30; the
  // offsets below count from its caption line.
  const size_t at = 4 + 13 * 2;  // button 2's caption line
  lines[at + 2] = " 7 ";
  lines[at + 8] = " 30 ";   // Height
  lines[at + 9] = " 100 ";  // Width
  lines[at + 12] = "\\images\\round.bmp";
  write_lines(dir / "menu.ini", lines);

  ASSERT_TRUE(load_menu_ini(*app, dir / "menu.ini"));

  auto& b = f().nxButtons_H1[2];
  ButtonRecord r(b);
  EXPECT_EQ(b.ButtonShape(), 7);
  // The 40 by 20 picture is scaled by the smaller of 100 / 40 = 2.5 and 30 / 20 = 1.5, which gives
  // 60 by 30: the height is filled and the width shrinks.
  EXPECT_EQ(r.Width(), 60);
  EXPECT_EQ(r.Height(), 30);

  // Without its picture file the stored shape builds no outline.
  fs::remove(dir / "images" / "round.bmp");
  ASSERT_TRUE(load_menu_ini(*app, dir / "menu.ini"));
  EXPECT_TRUE(b.Picture().image.isNull());
  // The record reads the live control, so it shows the second load: with no picture to fit, the
  // width is the stored 100 again and not the 60 from before.
  EXPECT_EQ(r.Width(), 100);
}

}  // namespace
}  // namespace restyler
