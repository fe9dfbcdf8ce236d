// Saving and loading a whole skin: the order of the files, the folder,
// the one report of files not written, and a skin that comes back whole.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "files/skin_files.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using testing::EditorFixture;

// The first test compares report.written with this list element by element, so moving a file in
// the save order fails there even when the folder ends up the same. The capital C in
// search_Choice.ini is part of the expected name.
const std::vector<std::string> kSaveOrder = {
    "menu.ini", "font.ini", "player.ini", "nav.ini", "tab.ini", "label.ini", "progress.ini", "back.ini",
    "genbut.ini", "skin.ini", "search.ini", "search_res.ini", "now_playing.ini", "tracklist.ini", "top20.ini",
    "decades2.ini", "main.ini", "jumptoletter.ini", "jumptoletter2.ini", "resolution.ini", "history.ini",
    "genre.ini", "queue.ini", "options.ini", "search_Choice.ini", "genre_bar.ini", "play_options.ini", "spin.ini",
    "search_tab.ini", "pin_screen.ini", "decades_year.ini", "decades_month.ini", "decades_selector.ini"};

// An editor started with Cancel and no settings written, so its skin lists begin without a skin.
// Tests reach it through app, which points at the object fx.start returned and is only good while
// fx lives.
struct SaveSkin : ::testing::Test {
  EditorFixture fx;
  Restyler* app = nullptr;
  void SetUp() override {
    app = &fx.start(ui::vbCancel);
    // Start-up may already have raised messages. Emptying the record here means that calls() in a
    // test counts only what its own saves raised.
    fx.responder->clear();
  }
};

TEST_F(SaveSkin, WritesThe33FilesInOrderIntoAFolderItCreates) {
  app->form4.Combo3.set_Text("Fresh");
  // The folder must be absent beforehand, otherwise the later checks would not show that save_skin
  // creates it.
  ASSERT_FALSE(fs::exists(fx.skin_dir("Fresh")));
  auto report = save_skin(*app);
  EXPECT_EQ(report.written, kSaveOrder);
  EXPECT_TRUE(report.failed.empty());
  EXPECT_EQ(EditorFixture::files_of(fx.skin_dir("Fresh")).size(), 33u);
  EXPECT_TRUE(fs::exists(fx.skin_dir("Fresh") / "search_Choice.ini"));
  EXPECT_TRUE(fx.responder->calls().empty());
  // The saved skin is the one edited from now on: listed, once.
  save_skin(*app);
  // Two saves under one name must leave one row. The assertion is fatal because row 0 is read
  // next.
  ASSERT_EQ(app->form4.Combo3.ListCount(), 1);
  EXPECT_EQ(app->form4.Combo3.List(0), "Fresh");
  EXPECT_EQ(app->form3.List1.ListCount(), 1);
  // Comparing paths instead of strings keeps a doubled separator from counting as a difference.
  EXPECT_EQ(fs::path(app->form4.File1.Path()), fx.skin_dir("Fresh"));
}

// A skin read from one folder and saved under another name takes along
// what its files name: the pictures under its folder and its cover layouts.
struct SaveUnderNewName : ::testing::Test {
  // The editor starts with OK on a skin "Old" that has a cover layout and a picture at its top
  // level and two pictures at different depths under images, so a copy that stops at one level or
  // flattens the tree is noticed.
  EditorFixture fx;
  Restyler* app = nullptr;
  void SetUp() override {
    fx.dir.write("Skins/Old/12 Covers.cov", testing::cover_layout_text(0, 11));
    ASSERT_TRUE(testing::write_picture(fx.skin_dir("Old") / "images" / "Menu.bmp", 40, 20));
    ASSERT_TRUE(testing::write_picture(fx.skin_dir("Old") / "images" / "buttons" / "up.bmp", 8, 8));
    ASSERT_TRUE(testing::write_picture(fx.skin_dir("Old") / "preview.jpg", 6, 6));
    // The settings have to be written before start, since they tell the editor which skins it
    // lists and which one it loads.
    fx.write_settings({"Old"}, "Old");
    app = &fx.start(ui::vbOK);
    // This save gives Old all 33 skin files, so they too lie in the folder the next save copies
    // from. The tests can then show that none of them is counted as carried.
    ASSERT_EQ(save_skin(*app).written.size(), 33u);  // Old complete, as a saved skin is
    fx.responder->clear();
  }
  // The fixture reads by a name relative to its own folder, so p has to lie below it.
  // lexically_relative works on the text of the path alone and does not look at the disk.
  std::string bytes(const fs::path& p) { return fx.dir.read(p.lexically_relative(fx.dir.path()).string()); }
};

TEST_F(SaveUnderNewName, CarriesPicturesAndLayoutsAndBecomesTheLoadedSkin) {
  app->form4.Combo3.set_Text("New");
  const auto report = save_skin(*app);
  EXPECT_TRUE(report.failed.empty());
  EXPECT_TRUE(report.not_carried.empty());
  // Compared as a set because the copying order is no part of the rule. The names are relative to
  // the skin folder and use forward slashes.
  EXPECT_EQ(std::set<std::string>(report.carried.begin(), report.carried.end()),
            (std::set<std::string>{"12 Covers.cov", "images/Menu.bmp", "images/buttons/up.bmp", "preview.jpg"}));
  for (const char* f : {"12 Covers.cov", "images/Menu.bmp", "images/buttons/up.bmp", "preview.jpg"})
    EXPECT_EQ(bytes(fx.skin_dir("New") / f), bytes(fx.skin_dir("Old") / f)) << f;
  // The skin files are the editor's own, written once, not the old copies.
  EXPECT_EQ(EditorFixture::files_of(fx.skin_dir("New")).size(), 33u + 2);
  // Carrying files along is no reason for a message; one appears only when something could not be
  // copied or written.
  EXPECT_TRUE(fx.responder->calls().empty());

  // Old came from the settings and New was added by the save, so New has to stand in row 1 of both
  // lists.
  EXPECT_EQ(app->form4.Combo3.ListCount(), 2);
  EXPECT_EQ(app->form4.Combo3.List(1), "New");
  EXPECT_EQ(app->form3.List1.List(1), "New");
  // The cover-file list and "Save Cover File" work on the new folder.
  EXPECT_EQ(fs::path(app->form4.File1.Path()), fx.skin_dir("New"));
  // Text2 gives the layout its name and the click writes it. Looking in both folders proves that
  // the editor left Old behind when it saved as New.
  app->form4.Text2.set_Text("Mine");
  app->form4.Command1_Click();
  EXPECT_TRUE(fs::exists(fx.skin_dir("New") / "Mine.cov"));
  EXPECT_FALSE(fs::exists(fx.skin_dir("Old") / "Mine.cov"));

  // Saved again into its own folder: nothing more is copied.
  EXPECT_TRUE(save_skin(*app).carried.empty());
}

TEST_F(SaveUnderNewName, FolderSpellingsAndTheSkinsFolderItself) {
  // An existing "Images" folder of another spelling takes the pictures.
  ASSERT_TRUE(testing::write_picture(fx.skin_dir("Other") / "Images" / "Menu.bmp", 2, 2));
  // Old's picture is 40 by 20 and the one already in Other is 2 by 2, so equal bytes below mean
  // that the existing file was overwritten.
  app->form4.Combo3.set_Text("Other");
  save_skin(*app);
  EXPECT_EQ(bytes(fx.skin_dir("Other") / "Images" / "Menu.bmp"), bytes(fx.skin_dir("Old") / "images" / "Menu.bmp"));
  // The check tells the two spellings apart only on a file system that is case-sensitive.
  EXPECT_FALSE(fs::exists(fx.skin_dir("Other") / "images"));

  // The Skins folder holds every skin: saving into it copies nothing.
  app->form4.Combo3.set_Text("");
  // With an empty name the target is Skins itself. Copying a skin's pictures there would put them
  // beside the skin folders, so carried has to stay empty.
  EXPECT_TRUE(save_skin(*app).carried.empty());
  EXPECT_FALSE(fs::exists(fx.dir.path() / "Skins" / "images"));
  // And the same name again joins the lists no second time.
  app->form4.Combo3.set_Text("other");
  save_skin(*app);
  // The two rows are Old and Other. Neither the empty name nor "other", which differs from Other
  // only by case, may add a third.
  EXPECT_EQ(app->form4.Combo3.ListCount(), 2);
}

TEST_F(SaveUnderNewName, APictureThatCannotBeCopiedIsToldAndTheSkinFilesAreStillWritten) {
  fs::create_directories(fx.skin_dir("Blocked") / "images" / "Menu.bmp");  // a folder where the picture goes
  app->form4.Combo3.set_Text("Blocked");
  const auto report = save_skin(*app);
  // Only the blocked picture is listed. The other three files of Old are still copied, so one
  // failure does not end the carrying.
  EXPECT_EQ(report.not_carried, (std::vector<std::string>{"images/Menu.bmp"}));
  EXPECT_EQ(report.written.size(), 33u);
  // One message for the whole save. The fatal count also guards the index in the next line.
  ASSERT_EQ(fx.responder->calls().size(), 1u);
  EXPECT_NE(fx.responder->calls()[0].text.find("images/Menu.bmp"), std::string::npos);
}

TEST_F(SaveSkin, AnExistingSearchChoiceFileKeepsItsSpelling) {
  // The content does not matter; the file is there so that the folder already holds the lower-case
  // spelling when the save looks for its target.
  fx.dir.write("Skins/Old/search_choice.ini", "x\r\n");
  app->form4.Combo3.set_Text("Old");
  save_skin(*app);
  EXPECT_TRUE(fs::exists(fx.skin_dir("Old") / "search_choice.ini"));
  // A second file beside the old one would leave two spellings of the same skin file in one
  // folder.
  EXPECT_FALSE(fs::exists(fx.skin_dir("Old") / "search_Choice.ini"));
}

TEST_F(SaveSkin, FilesThatCannotBeWrittenAreReportedOnceAndTheRestIsWritten) {
  // A folder bearing the file's name makes the write fail. menu.ini comes first in the save order
  // and spin.ini late, so the save has to go on after a failure at the very start and after one
  // near the end.
  fs::create_directories(fx.skin_dir("Busy") / "menu.ini");
  fs::create_directories(fx.skin_dir("Busy") / "spin.ini");
  app->form4.Combo3.set_Text("Busy");
  auto report = save_skin(*app);
  EXPECT_EQ(report.failed, (std::vector<std::string>{"menu.ini", "spin.ini"}));
  // 33 files less the two blocked ones.
  EXPECT_EQ(report.written.size(), 31u);
  ASSERT_EQ(fx.responder->calls().size(), 1u);
  EXPECT_EQ(fx.responder->calls()[0].title, "Save Skin");
  // Both names stand in one message, joined by a comma in save order, instead of one message per
  // file.
  EXPECT_NE(fx.responder->calls()[0].text.find("menu.ini, spin.ini"), std::string::npos);
}

TEST_F(SaveSkin, AQuoteInsideACaptionIsWrittenAndALeadingOneIsRefusedWithItsReason) {
  app->form4.Combo3.set_Text("Quotes");
  // A double quote inside the text is allowed. Only one at the very beginning makes the value
  // impossible to write, which the second half of the test shows.
  app->form1.nxButtons_H1[2].set_Caption("12\" Mixes");
  auto report = save_skin(*app);
  EXPECT_TRUE(report.failed.empty());
  EXPECT_TRUE(fx.responder->calls().empty());
  const std::string menu = fx.dir.read("Skins/Quotes/menu.ini");
  // The caption has to stand alone on its line between two CRLF ends, with its quote neither
  // doubled nor escaped.
  EXPECT_NE(menu.find("\r\n12\" Mixes\r\n"), std::string::npos) << menu;

  app->form1.nxButtons_H1[2].set_Caption("\"Quoted");
  report = save_skin(*app);
  EXPECT_EQ(report.failed, std::vector<std::string>{"menu.ini"});
  // The first save raised no message and nothing was cleared since, so this single call belongs to
  // the second save.
  ASSERT_EQ(fx.responder->calls().size(), 1u);
  const std::string& text = fx.responder->calls()[0].text;
  // The message puts the refused text in quotes, so the caption's own leading quote follows the
  // opening one and two stand side by side.
  EXPECT_NE(text.find("menu.ini (the text \"\"Quoted\" cannot be written: it begins with a double quote)"),
            std::string::npos)
      << text;
  // The file of the earlier save is kept whole.
  EXPECT_EQ(fx.dir.read("Skins/Quotes/menu.ini"), menu);
}

TEST_F(SaveSkin, ANameThatIsNotOneFolderNameWritesNothing) {
  // A way up and into a new folder, both kinds of separator, and the parent folder itself. Each
  // must be refused before a single file is written.
  for (std::string name : {"../Outside", "a/b", "a\\b", ".."}) {
    // Cleared for each name, so that the count of one below holds per name and not for the loop as
    // a whole.
    fx.responder->clear();
    app->form4.Combo3.set_Text(name);
    auto report = save_skin(*app);
    EXPECT_TRUE(report.refused_name) << name;
    EXPECT_TRUE(report.written.empty()) << name;
    EXPECT_EQ(fx.responder->calls().size(), 1u) << name;
  }
  // Taken from Skins, "../Outside" would land beside it in the fixture's folder, and ".." would
  // put menu.ini straight into that folder. These are the two places checked.
  EXPECT_FALSE(fs::exists(fx.dir.path() / "Outside"));
  EXPECT_FALSE(fs::exists(fx.dir.path() / "menu.ini"));
}

TEST_F(SaveSkin, AnEmptyNameWritesIntoTheSkinsFolder) {
  app->form4.Combo3.set_Text("");
  // An empty name is not refused like the names above: the 33 files go directly into Skins.
  EXPECT_EQ(save_skin(*app).written.size(), 33u);
  EXPECT_TRUE(fs::exists(fx.dir.path() / "Skins" / "main.ini"));
}

// Changes one value of every kind a skin file carries.
void edit_everything(Restyler& app) {
  auto& f = app.form1;
  // The comma checks that a caption is stored as one value and not split.
  f.nxButtons_H1[2].set_Caption("Top, 20");
  f.nxButtons_H1[2].set_ButtonShape(3);
  // The top bit is set, so as a signed number this colour is -2147483633. It has to come back
  // negative, neither clipped nor widened.
  f.nxButtons_H1[2].set_BackColor(int32_t(0x8000000F));
  // 157.5 and the font size 14.25 below are exact in binary, so a difference after reading comes
  // from the file format and not from rounding. They also show that fractions are not cut to whole
  // numbers.
  f.nxButtons_H6[4].Move(157.5f, 12, 40, 41);
  f.Label30[7].set_FontName("Arial");
  f.Label30[7].set_FontSize(14.25f);
  f.Picture1[options_screen].Move(10, 20, 300, 200);
  // A negative position has to survive as well, since a panel may begin left of its parent's edge.
  f.Picture1[pin_screen].Move(-3, 4, 120, 160);
  app.st.names.image_names_H22[27] = "\\images\\back.bmp";
  app.st.names.image_names_H44[56] = "\\art\\2006.jpg";
  app.st.backgrounds.background_genre = "\\images\\genre.jpg";
  app.st.skin_image_table[15] = "\\images\\logo.gif";
  app.form4.Combo2.set_ListIndex(2);
  app.form4.Combo5.set_ListIndex(1);
  app.form4.Check2.set_Value(ui::vbChecked);
  app.form4.Text1[0].set_Text("1024");
  app.form6.Label9.set_BackColor(0x00123456);
  app.form6.Label6[1].set_Alignment(ui::vbRightJustify);
  app.form6.nxButtons_H5[1].set_GradientMode(3);
}

TEST(SkinRoundTrip, AFolderWrittenAndReadBackIsEqualFileForFile) {
  EditorFixture fx;
  auto& first = fx.start(ui::vbCancel);
  edit_everything(first);
  first.form4.Combo3.set_Text("One");
  ASSERT_TRUE(save_skin(first).failed.empty());

  // A fresh editor reads "One" and saves it as "Two".
  fx.write_settings({"One"}, "One");
  auto& second = fx.start(ui::vbOK);
  EXPECT_EQ(second.form1.nxButtons_H1[2].Caption(), "Top, 20");
  EXPECT_EQ(second.form1.nxButtons_H1[2].BackColor(), int32_t(0x8000000F));
  EXPECT_FLOAT_EQ(second.form1.nxButtons_H6[4].Left(), 157.5f);
  EXPECT_EQ(second.form1.Label30[7].FontName(), "Arial");
  EXPECT_EQ(second.st.names.image_names_H22[27], "\\images\\back.bmp");
  EXPECT_EQ(second.form4.Combo2.ListIndex(), 2);
  EXPECT_TRUE(second.form1.Picture13[1].Visible());  // the navigation style was applied
  EXPECT_EQ(second.form6.Label9.BackColor(), 0x00123456);
  second.form4.Combo3.set_Text("Two");
  ASSERT_TRUE(save_skin(second).failed.empty());

  auto one = EditorFixture::files_of(fx.skin_dir("One"));
  auto two = EditorFixture::files_of(fx.skin_dir("Two"));
  ASSERT_EQ(one.size(), 33u);
  // The loop below walks both lists by one index, so their lengths must agree first. A name that
  // differs shows up as a mismatch of first.
  ASSERT_EQ(one.size(), two.size());
  for (size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(one[i].first, two[i].first);
    EXPECT_EQ(one[i].second, two[i].second) << one[i].first;
  }
}

TEST(SkinLoad, APartialFolderChangesOnlyWhatItsFilesHold) {
  EditorFixture fx;
  auto& writer = fx.start(ui::vbCancel);
  // Two captions that are saved in different files. Only menu.ini is copied to Part, so one has to
  // change and the other must not.
  writer.form1.nxButtons_H1[0].set_Caption("From menu.ini");
  writer.form1.nxButtons_H43[3].set_Caption("From pin_screen.ini");
  writer.form4.Combo3.set_Text("Full");
  save_skin(writer);
  fs::create_directories(fx.skin_dir("Part"));
  fs::copy_file(fx.skin_dir("Full") / "menu.ini", fx.skin_dir("Part") / "menu.ini");

  auto& app = fx.start(ui::vbCancel);
  // Kept as a copy before loading, as the value the control must still have when pin_screen.ini is
  // absent.
  const std::string pin_caption = app.form1.nxButtons_H43[3].Caption();
  app.form4.Combo3.set_Text("Part");
  auto report = load_skin(app, ReadingSequence::choice);
  // Only files that were found are listed as read; the 32 absent ones are passed over.
  EXPECT_EQ(report.read, (std::vector<std::string>{"menu.ini"}));
  EXPECT_EQ(app.form1.nxButtons_H1[0].Caption(), "From menu.ini");
  EXPECT_EQ(app.form1.nxButtons_H43[3].Caption(), pin_caption);
  // A save then completes the folder.
  EXPECT_EQ(save_skin(app).written.size(), 33u);
  EXPECT_EQ(EditorFixture::files_of(fx.skin_dir("Part")).size(), 33u);
}

TEST(SkinLoad, AShortFileKeepsWhatItReadAndTheLoadGoesOn) {
  EditorFixture fx;
  auto& writer = fx.start(ui::vbCancel);
  for (int i = 0; i < 9; ++i) writer.form1.nxButtons_H1[i].set_Caption("Saved " + std::to_string(i));
  writer.form1.nxButtons_H2[0].set_Caption("Player");
  writer.form4.Combo3.set_Text("Short");
  save_skin(writer);
  // menu.ini cut after its panel and three buttons.
  const auto menu = fx.dir.read("Skins/Short/menu.ini");
  size_t cut = 0;
  // Each turn moves cut just behind the next line end. The panel takes 6 lines and a button 12, so
  // 6 + 3 * 12 = 42 lines stay and the text ends after button 2. The file needs at least that many
  // lines.
  for (int lines = 0; lines < 6 + 3 * 12; ++lines) cut = menu.find('\n', cut) + 1;
  fx.dir.write("Skins/Short/menu.ini", menu.substr(0, cut));

  auto& app = fx.start(ui::vbCancel);
  // Button 3 is the first one beyond the cut, so it has to keep the caption this new editor gave
  // it.
  const std::string designed = app.form1.nxButtons_H1[3].Caption();
  app.form4.Combo3.set_Text("Short");
  load_skin(app, ReadingSequence::choice);
  EXPECT_EQ(app.form1.nxButtons_H1[2].Caption(), "Saved 2");
  EXPECT_EQ(app.form1.nxButtons_H1[3].Caption(), designed);
  // This caption is not in the cut menu.ini, so finding it shows that the load went on to a
  // further file.
  EXPECT_EQ(app.form1.nxButtons_H2[0].Caption(), "Player");
}

TEST(SkinLoad, BothSequencesReadBackIni) {
  EditorFixture fx;
  auto& writer = fx.start(ui::vbCancel);
  writer.form6.Label9.set_BackColor(0x00ABCDEF);
  writer.form4.Combo3.set_Text("Back");
  save_skin(writer);
  // With these settings the OK start below loads "Back" by itself, so the colour is read without a
  // call of load_skin in the test.
  fx.write_settings({"Back"}, "Back");
  auto& app = fx.start(ui::vbOK);
  EXPECT_EQ(app.form6.Label9.BackColor(), 0x00ABCDEF);
  EXPECT_EQ(reading_order(ReadingSequence::startup).size(), 33u);
}

TEST(SkinLoad, TheMenuBarPictureComesFromTheSkinsImagesFolder) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  QImage pic(40, 20, QImage::Format_RGB32);
  pic.fill(Qt::red);
  // The folder holds the picture but no skin file, so menu_picture has to be reported
  // independently of the files read.
  fs::create_directories(fx.skin_dir("Pic") / "images");
  ASSERT_TRUE(pic.save(QString::fromStdString((fx.skin_dir("Pic") / "images" / "Menu.bmp").string()), "BMP"));
  app.form4.Combo3.set_Text("Pic");
  EXPECT_TRUE(load_skin(app, ReadingSequence::choice).menu_picture);
  EXPECT_EQ(app.form1.Picture2[0].Picture().size(), QSize(40, 20));
  // A skin without one keeps the menu bar's picture.
  app.form4.Combo3.set_Text("None");
  // No folder named None was made, so there is nothing to show, and the 40 by 20 picture of the
  // load before must stay.
  EXPECT_FALSE(load_skin(app, ReadingSequence::choice).menu_picture);
  EXPECT_EQ(app.form1.Picture2[0].Picture().size(), QSize(40, 20));
}

}  // namespace
}  // namespace restyler
