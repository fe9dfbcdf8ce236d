// What single screen files do beyond their values: caption lines that are
// not read, search.ini's guarded typed-text place, decades2.ini's sizes for
// buttons without pictures, backgrounds shown only when their picture is
// in the skin, pictures found in the Loaded Skin's folder, spin.ini beside
// tab.ini, the search choice file under one spelling, and BUTTONS.INI.
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>

#include "files/nav_tab_ini.h"
#include "files/record_bindings.h"
#include "files/screen_files.h"
#include "files/skin_files.h"
#include "files/tests/skin_file_tests.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using testing::EditorFixture;
using testing::lines_of;

using testing::write_lines;

// OnSkin supplies what the tests share: the running editor in app, its main form through f(), the
// skin's folder in dir and the fixture fx.
struct Cases : testing::OnSkin {
};

TEST_F(Cases, SearchIniCaptionLinesAreForPeopleAndAKeyWithNoCaptionReadsBackEmpty) {
  // An empty caption is the case where the line made for people and the line that is read could be
  // confused: only the first still holds text.
  f().nxButtons_H6[26].set_Caption("");
  f().nxButtons_H6[3].set_Caption("D");
  f().nxButtons_H36[0].set_Caption("0");
  ASSERT_TRUE(save_search_ini(*app, dir / "search.ini"));
  auto lines = lines_of(dir / "search.ini");
  // A record is 13 lines: the caption line for people and then 12 values, the caption first.
  // Button 3 therefore starts at index 39, and the ten nxButtons_H36 records start at index 462.
  EXPECT_EQ(lines[13 * 3], "search Buttons D");
  EXPECT_EQ(lines[13 * 26], "search Buttons ");
  EXPECT_EQ(lines[13 * 26 + 1], "");
  EXPECT_EQ(lines[462], "search Buttons 0");

  // Other texts, or none, on every caption line read the same.
  for (int i = 0; i < 28; ++i) lines[size_t(13 * i)] = i % 2 ? "" : "anything at all";
  for (int i = 0; i < 10; ++i) lines[size_t(462 + 13 * i)] = "";
  write_lines(dir / "search.ini", lines);
  // Different from what was saved, so the captions checked below can only come from the load; this
  // one must become empty and not simply stay.
  f().nxButtons_H6[26].set_Caption("was here");
  f().nxButtons_H6[3].set_Caption("x");
  f().nxButtons_H36[0].set_Caption("y");
  ASSERT_TRUE(load_search_ini(*app, dir / "search.ini"));
  EXPECT_EQ(f().nxButtons_H6[26].Caption(), "");
  EXPECT_EQ(f().nxButtons_H6[3].Caption(), "D");
  EXPECT_EQ(f().nxButtons_H36[0].Caption(), "0");
}

TEST_F(Cases, SearchIniTypedTextKeepsItsTopOrLeftWhereTheFileHoldsMinusOneOrLess) {
  ASSERT_TRUE(save_search_ini(*app, dir / "search.ini"));
  const auto lines = lines_of(dir / "search.ini");
  struct Case {
    // The lines as they stand in the file: a number of zero or more has a leading space, a
    // negative one has none.
    const char *top, *left;
    float want_top, want_left;
  } cases[] = {{" 5 ", " 6 ", 5, 6}, {"-1 ", " 6 ", 40, 6}, {" 5 ", "-3.5 ", 5, 50}, {"-.5 ", "-1 ", -.5f, 50}};
  for (const auto& c : cases) {
    // A fresh copy, so one case's lines do not carry over into the next.
    auto file = lines;
    file[426] = c.top;  // lines 427 and 428
    file[427] = c.left;
    file[428] = " 33 ";
    file[429] = " 250 ";
    write_lines(dir / "search.ini", file);
    ControlRecord label(f().Label32);
    // These are the values that are kept when the file's number is -1 or less. They are set again
    // for each case because the load before may have changed them. In the last case -.5 is above
    // -1 and is taken, while a Left of -1 leaves 50.
    label.set_Top(40);
    label.set_Left(50);
    ASSERT_TRUE(load_search_ini(*app, dir / "search.ini"));
    EXPECT_EQ(label.Top(), c.want_top) << c.top;
    EXPECT_EQ(label.Left(), c.want_left) << c.left;
    // Height and Width follow the guarded pair and are taken in all four cases, whether or not Top
    // or Left was kept.
    EXPECT_EQ(label.Height(), 33);
    EXPECT_EQ(label.Width(), 250);
  }
}

TEST_F(Cases, ButtonPicturesComeFromTheLoadedSkinWithTheirShapeAndEveryButtonGetsPictureSize3) {
  ASSERT_TRUE(testing::write_picture(dir / "images" / "key.bmp", 17, 9));
  // Starts from another size, so the 3 checked at the end must have been set by the load.
  for (int i = 0; i < 28; ++i) f().nxButtons_H6[i].set_PictureSize(1);
  app->st.names.image_names_H6[4] = "\\images\\key.bmp";
  QImage bitmap(17, 9, QImage::Format_RGB32);
  bitmap.fill(0xff102030);
  f().nxButtons_H6[4].set_Picture(bitmap);
  f().nxButtons_H6[4].set_ButtonShape(7);  // takes its outline only with a picture
  // Checks the starting point: if the button had not accepted shape 7, the round trip below would
  // prove nothing.
  ASSERT_EQ(f().nxButtons_H6[4].ButtonShape(), 7);
  f().nxButtons_H6[5].set_ButtonShape(3);
  ASSERT_TRUE(save_search_ini(*app, dir / "search.ini"));
  // Index 13 * 4 + 2 = 54 is the third line of button 4's record, after the two caption lines.
  EXPECT_EQ(lines_of(dir / "search.ini")[13 * 4 + 2], " 7 ");
  // The file read from elsewhere: the names still resolve in the Loaded Skin.
  const fs::path elsewhere = fx.dir.path() / "copies" / "search.ini";
  fs::create_directories(elsewhere.parent_path());
  fs::copy_file(dir / "search.ini", elsewhere);
  // Clears the button so that picture and shape have to come from the load. No picture was put
  // beside the copied file, so a width of 17 means the name was looked up in the skin's folder.
  f().nxButtons_H6[4].set_Picture(QImage());
  f().nxButtons_H6[4].set_ButtonShape(0);
  ASSERT_TRUE(load_search_ini(*app, elsewhere));
  EXPECT_EQ(f().nxButtons_H6[4].Picture().image.width(), 17);
  EXPECT_EQ(f().nxButtons_H6[4].ButtonShape(), 7);
  EXPECT_EQ(f().nxButtons_H6[5].ButtonShape(), 3);
  EXPECT_TRUE(f().nxButtons_H6[5].Picture().image.isNull());
  EXPECT_EQ(f().nxButtons_H6[5].PictureSize(), 3);
  EXPECT_EQ(f().nxButtons_H6[0].PictureSize(), 3);
}

TEST_F(Cases, APictureNameThatWouldLeaveTheSkinFindsNoPictureAndIsKeptForTheNextSave) {
  // The picture really exists above the skin, so finding none below comes from where the name
  // leads and not from a missing file. Its width of 21 would also give it away.
  ASSERT_TRUE(testing::write_picture(fx.dir.path() / "outside.bmp", 21));
  ASSERT_TRUE(testing::write_picture(dir / "images" / "tab.bmp", 13));
  app->st.names.image_names_H42[1] = "\\..\\..\\outside.bmp";
  app->st.names.image_names_H42[2] = "\\images\\tab.bmp";
  ASSERT_TRUE(save_search_tab_ini(*app, dir / "search_tab.ini"));
  // Emptied so that the names checked afterwards are those read from the file.
  app->st.names.image_names_H42 = {};
  ASSERT_TRUE(load_search_tab_ini(*app, dir / "search_tab.ini"));
  EXPECT_TRUE(f().nxButtons_H42[1].Picture().image.isNull());
  // An ordinary name in the same file still loads, so the empty picture before it concerns that
  // one name only.
  EXPECT_EQ(f().nxButtons_H42[2].Picture().image.width(), 13);
  EXPECT_EQ(app->st.names.image_names_H42[1], "\\..\\..\\outside.bmp");
  const auto lines = lines_of(dir / "search_tab.ini");
  EXPECT_EQ(lines[13], "Seachtab " + f().nxButtons_H42[1].Caption());
  // The record of button 1 starts at index 13 and its picture name is the last of 13 lines, 13 +
  // 12 = 25. The name is stored as it was given.
  EXPECT_EQ(lines[25], "\\..\\..\\outside.bmp");
}

TEST_F(Cases, Decades2ButtonsWithoutAPictureKeepTheirRecordsSizeWhateverTheShapeAndTheVersionIsNotCompared) {
  ASSERT_TRUE(testing::write_picture(dir / "images" / "back.bmp", 31, 11));
  auto& back = f().nxButtons_H40;
  ButtonRecord r(back);
  QImage bitmap(31, 11, QImage::Format_RGB32);
  bitmap.fill(0xff102030);
  back.set_Picture(bitmap);
  // The shape is set while the button has a picture, so that 8 is accepted and written although
  // the name given below leads to no file.
  back.set_ButtonShape(8);
  r.set_Height(44);
  r.set_Width(120);
  app->st.names.image_names_H40 = "\\images\\gone.bmp";
  // The counterpart with a picture that is in the skin: the same load must restore its shape 7 and
  // its picture.
  f().nxButtons_H16[1].set_Picture(bitmap);
  f().nxButtons_H16[1].set_ButtonShape(7);
  app->st.names.image_names_H16[1] = "\\images\\back.bmp";
  ASSERT_TRUE(save_decades2_ini(*app, dir / "decades2.ini"));
  auto lines = lines_of(dir / "decades2.ini");
  EXPECT_EQ(lines[270], "BACK Button ( 10)" + back.Caption());
  EXPECT_EQ(lines[272], " 8 ");
  // The size comes before the place in this record: the caption line is at 270, the caption at
  // 271, the shape at 272, five more values follow, and Height stands at 278.
  EXPECT_EQ(lines[278], " 44 ");
  // Replaces the version line; the load below must still succeed and take the records.
  lines[1] = " 7 ";
  write_lines(dir / "decades2.ini", lines);

  back.set_ButtonShape(0);
  back.set_Picture(QImage());
  f().nxButtons_H16[1].set_Picture(QImage());
  // Set to 5 by 5 so that 44 and 120 have to come from the record. The missing picture would have
  // been 31 by 11 under the name back.bmp, which is another pair again.
  r.set_Height(5);
  r.set_Width(5);
  f().nxButtons_H16[1].set_ButtonShape(0);
  ASSERT_TRUE(load_decades2_ini(*app, dir / "decades2.ini"));
  // Its picture is not in the skin: no outline to take, and the size of
  // the record, not of a picture.
  EXPECT_TRUE(back.Picture().image.isNull());
  EXPECT_EQ(r.Height(), 44);
  EXPECT_EQ(r.Width(), 120);
  EXPECT_EQ(app->st.names.image_names_H40, "\\images\\gone.bmp");
  EXPECT_EQ(f().nxButtons_H16[1].ButtonShape(), 7);
  EXPECT_EQ(f().nxButtons_H16[1].Picture().image.width(), 31);
}

TEST_F(Cases, ATop20IniWithoutTheEntryLabelsStylesTheRestAndLeavesThoseLabels) {
  f().nxButtons_H29[2].set_Caption("Play NOW");
  app->st.names.image_names_H13 = {"\\images\\down.bmp", "\\images\\up.bmp", "\\images\\back.bmp"};
  for (int i = 0; i < 10; ++i) f().Label36[i].set_FontName("Arial");
  ASSERT_TRUE(save_top20_ini(*app, dir / "top20.ini"));
  auto lines = lines_of(dir / "top20.ini");
  EXPECT_EQ(lines[175], "\\images\\back.bmp");  // the back button's picture, line 176
  // Cuts the file off before the ten entry labels, which come last.
  lines.resize(212);
  write_lines(dir / "top20.ini", lines);

  f().nxButtons_H29[2].set_Caption("other");
  app->st.names.image_names_H13 = {"a", "b", "c"};
  // The saved font was Arial, so labels that still show Courier New after the load were left
  // alone.
  for (int i = 0; i < 10; ++i) f().Label36[i].set_FontName("Courier New");
  // The short file counts as loaded: the result is true and the records before the cut are
  // applied.
  ASSERT_TRUE(load_top20_ini(*app, dir / "top20.ini"));
  EXPECT_EQ(f().nxButtons_H29[2].Caption(), "Play NOW");
  EXPECT_EQ(app->st.names.image_names_H13[2], "\\images\\back.bmp");
  EXPECT_EQ(app->st.names.image_names_H13[0], "\\images\\down.bmp");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(f().Label36[i].FontName(), "Courier New") << i;
}

// search_res.ini and jumptoletter.ini name their screen's background on
// line 1: shown on the screen and its Texture Viewer thumbnail only when
// the picture is in the skin.
TEST_F(Cases, ABackgroundLineShowsItsPictureOnlyWhenTheSkinHoldsIt) {
  ASSERT_TRUE(testing::write_picture(dir / "images" / "res.bmp", 23));
  ASSERT_TRUE(testing::write_picture(fx.dir.path() / "outside.bmp", 29));
  // Holds references to the live panel, thumbnail and name, so the same loop can reset and check
  // both screens.
  struct Screen {
    std::string file;
    ui::PictureBox& panel;
    ui::Image& thumbnail;
    std::string& name;
  } screens[] = {
      {"search_res.ini", f().Picture1[search_results_screen], app->form5.Image7, app->st.backgrounds.background_search_res},
      {"jumptoletter.ini", f().Picture1[jump_screen], app->form5.Image5, app->st.backgrounds.background_jumptoletter},
  };
  struct Case {
    std::string line;
    int want_width;  // 0: both keep the picture they had
  } cases[] = {{"\\images\\res.bmp", 23}, {"", 0}, {"\\images\\missing.bmp", 0}, {"\\..\\..\\outside.bmp", 0}};
  QImage own(7, 7, QImage::Format_RGB32);
  own.fill(0xff00ff00);
  for (auto& s : screens) {
    // A saved file provides valid lines for the rest; the cases replace only the first line, and
    // in jumptoletter.ini the second.
    ASSERT_TRUE(skin_file_pair(s.file)->save(*app, dir / s.file));
    auto lines = lines_of(dir / s.file);
    for (const auto& c : cases) {
      lines[0] = c.line;
      if (s.file == "jumptoletter.ini") lines[1] = " 77 ";  // the panel's Top is read all the same
      write_lines(dir / s.file, lines);
      // Both get the picture 7 wide before each load, so a width of 7 afterwards means kept and 23
      // means replaced.
      s.panel.set_Picture(own);
      s.thumbnail.set_Picture(own);
      s.name = "before";
      ASSERT_TRUE(skin_file_pair(s.file)->load(*app, dir / s.file));
      // The name is taken from the line in each case, even when it is empty or leads to no
      // picture; only the pictures depend on the file being found.
      EXPECT_EQ(s.name, c.line);
      const int want = c.want_width ? c.want_width : 7;
      EXPECT_EQ(s.panel.Picture().width(), want) << s.file << " " << c.line;
      EXPECT_EQ(s.thumbnail.Picture().width(), want) << s.file << " " << c.line;
      if (s.file == "jumptoletter.ini") {
        // Shows that reading goes on after a background that was not found.
        EXPECT_EQ(ControlRecord(s.panel).Top(), 77);
      }
    }
  }
}

TEST_F(Cases, SpinIniAndTabIniEachLeaveTheOthersTabButtons) {
  auto& tabs = f().nxButtons_H4;
  for (int i = 0; i < 6; ++i) {
    tabs[i].set_Caption("Tab " + std::to_string(i));
    app->st.names.image_names_H4[size_t(i)] = "\\images\\t" + std::to_string(i) + ".bmp";
  }
  // Both files are written while all six tabs have their own texts; spin.ini takes tab 5.
  ASSERT_TRUE(save_spin_ini(*app, dir / "spin.ini"));
  ASSERT_TRUE(save_tab_ini(*app, dir / "tab.ini"));
  EXPECT_EQ(lines_of(dir / "spin.ini")[0], "Tab 5");
  // These records have no caption line for people, so a record is 12 lines and the picture name
  // stands at index 11.
  EXPECT_EQ(lines_of(dir / "spin.ini")[11], "\\images\\t5.bmp");
  for (int i = 0; i < 6; ++i) {
    tabs[i].set_Caption("other");
    app->st.names.image_names_H4[size_t(i)] = "other";
  }
  ASSERT_TRUE(load_spin_ini(*app, dir / "spin.ini"));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(tabs[i].Caption(), "other");
    EXPECT_EQ(app->st.names.image_names_H4[size_t(i)], "other");
  }
  EXPECT_EQ(tabs[5].Caption(), "Tab 5");
  EXPECT_EQ(app->st.names.image_names_H4[5], "\\images\\t5.bmp");
  // A new text, so that the load of tab.ini can be seen to leave tab 5 alone; its picture name is
  // still the one from spin.ini.
  tabs[5].set_Caption("spin kept");
  ASSERT_TRUE(load_tab_ini(*app, dir / "tab.ini"));
  EXPECT_EQ(tabs[0].Caption(), "Tab 0");
  EXPECT_EQ(tabs[5].Caption(), "spin kept");
  EXPECT_EQ(app->st.names.image_names_H4[5], "\\images\\t5.bmp");
}

TEST_F(Cases, SavingTheSkinReplacesASearchChoiceFileOfAnotherSpellingInsteadOfAddingOne) {
  write_lines(dir / "search_choice.ini", {"old"});
  const auto report = save_skin(*app);
  ASSERT_TRUE(report.failed.empty());
  int search_choice_files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // Names are compared in lower case so that files in any spelling are counted. The cast is
    // needed because std::tolower is undefined for negative char values.
    std::string name = entry.path().filename().string();
    for (auto& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    search_choice_files += name == "search_choice.ini";
  }
  EXPECT_EQ(search_choice_files, 1);
  // The count alone would also be 1 if the old file had simply been left as it was.
  EXPECT_NE(lines_of(dir / "search_choice.ini"), std::vector<std::string>{"old"});
}

TEST_F(Cases, ButtonSettingsPutEachBoxOnItsOwnLineAndBurnCdAndDownloadTrackNowhere) {
  auto& w = app->form2;
  w.Check1[0].set_Value(ui::vbChecked);   // "Play It NOW"
  w.Check2[0].set_Value(ui::vbChecked);   // "History"
  w.Check3[0].set_Value(ui::vbChecked);   // "Audio Tab"
  w.Check1[9].set_Value(ui::vbChecked);   // "Burn CD"
  w.Check1[10].set_Value(ui::vbChecked);  // "Download Track"
  w.Command1.raise_Click();
  // The second click saves over the first: the file must still have 28 lines, not 56.
  w.Command1.raise_Click();
  const auto lines = lines_of(fx.dir.path() / "BUTTONS.INI");
  ASSERT_EQ(lines.size(), 28u);
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i], i == 0 || i == 9 || i == 22 ? " 1 " : " 0 ") << "line " << i + 1;
  EXPECT_EQ(w.Check1[9].Value(), ui::vbChecked);  // saving changes no box

  // The groups start at indexes 0, 9 and 22, so Check2(7) is index 16 and Check3(5) is index 27,
  // the last line.
  w.Check2[7].set_Value(ui::vbChecked);  // "Genres", line 17
  w.Check3[5].set_Value(ui::vbChecked);  // "SPIN on THIS", line 28
  w.Command1.raise_Click();
  const auto again = lines_of(fx.dir.path() / "BUTTONS.INI");
  ASSERT_EQ(again.size(), 28u);
  EXPECT_EQ(again[16], " 1 ");
  EXPECT_EQ(again[27], " 1 ");
}

}  // namespace
}  // namespace restyler
