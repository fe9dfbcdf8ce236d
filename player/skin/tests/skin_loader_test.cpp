// The skin loader over skins written by the tests: skin.ini, the main
// window's layout files, the fixed pictures, the list buttons, the order
// of the readers, and damaged files that stop only their own reader.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/runtime/runtime.h"
#include "platform/ui/core.h"
#include "player/skin/skin_loader.h"
#include "player/tests/player_fixture.h"
#include "player/skin/tests/skin_test_support.h"

namespace {

using player_testing::PlayerFixture;
using namespace skin_testing;
namespace ui = platform::ui;

constexpr float kTw = 15;  // twips per pixel in tests

// A player whose load_skin is the real one, not yet started.
player::Form1& make_player(PlayerFixture& f, const std::string& skin = "Blue") {
  // A null hook lets the window's own load_skin run. This must be set before f.make(), and it
  // replaces whatever the test put in adjust_hooks, so a test that needs other hooks as well sets
  // them itself and calls make or start directly.
  f.adjust_hooks = [](player::NeighbourHooks& h) { h.load_skin = nullptr; };
  auto& w = f.make();
  w.st.current_skin = skin;
  return w;
}

// The lines the skin loader logged (those of damaged files).
std::vector<std::string> corrupt_lines(const PlayerFixture& f) {
  // The log grows over the life of the fixture, so a test that checks several steps must remember
  // the earlier count and look only at the lines after it.
  std::vector<std::string> out;
  for (const auto& l : f.log_texts())
    if (l.find(" is corrupt") != std::string::npos) out.push_back(l);
  return out;
}

// ---- skin.ini --------------------------------------------------------------

TEST(SkinIni, DressesTheWindowTheScreensTheFramesTheBarsAndTheLogo) {
  PlayerFixture f;
  auto d = skin_dir(f);
  // The pictures differ in width, from 11 to 15, so the width found on a control later tells which
  // file it was given.
  picture(d / "images" / "back.bmp", 11, 11);
  picture(d / "images" / "history.bmp", 12, 12);
  picture(d / "images" / "choice.bmp", 13, 13);
  picture(d / "images" / "frame.bmp", 14, 14);
  picture(d / "images" / "controls.bmp", 15, 15);
  gif(d / "images" / "logo.gif");
  SkinIni ini;
  // The first name dresses the window itself and the next ones the screens, one index lower:
  // names[1] goes to Picture1[0] and names[13] to Picture1[12]. After them come the frames, the
  // two bars and the logo.
  ini.names[0] = "\\images\\back.bmp";
  ini.names[1] = "\\images\\history.bmp";
  ini.names[2] = "";                     // empty: the screen keeps its picture
  ini.names[3] = "\\images\\missing.bmp";  // missing: the same
  ini.names[13] = "\\IMAGES\\Choice.BMP";  // any letter case
  ini.names[4] = "images\\back.bmp";      // without its leading "\\" it names no file
  ini.names[14] = "\\images\\frame.bmp";
  ini.names[15] = "\\images\\controls.bmp";
  ini.names[16] = "\\images\\logo.gif";
  ini.rows = "5";
  // Saved in mixed case on purpose; the loader has to find skin.ini whatever the case of its
  // letters.
  save(d, "Skin.INI", ini.write());
  auto& w = make_player(f);
  // A picture seven wide tells a screen that kept its old picture from one that was cleared or
  // given a new one.
  QImage before(7, 7, QImage::Format_RGB32);
  w.Picture1[1].set_Picture(before);
  w.Picture1[2].set_Picture(before);

  w.load_skin();

  EXPECT_EQ(w.Picture().width(), 11);
  EXPECT_EQ(w.Picture1[0].Picture().width(), 12);
  EXPECT_EQ(w.Picture1[1].Picture().width(), 7);
  EXPECT_EQ(w.Picture1[2].Picture().width(), 7);
  EXPECT_EQ(w.Picture1[12].Picture().width(), 13);
  EXPECT_TRUE(w.Picture1[3].Picture().isNull());
  // The one frame picture is shared by the twelve designed slots; this window has not loaded the
  // further ones.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(w.Image18[i].Picture().width(), 14) << i;
  // One name dresses both bars. Picture8 keeps it here because the skin has no player.bmp, which
  // would replace it.
  EXPECT_EQ(w.Picture8.Picture().width(), 15);
  EXPECT_EQ(w.Picture21.Picture().width(), 15);
  EXPECT_EQ(w.ucAniGIF1[0].gif().FrameCount(), 1);
  EXPECT_EQ(w.st.tracks_per_page, 5);
  for (int i = 0; i < 13; ++i) {
    // A count of 5 shows rows 0 to 4, and both labels of a row must follow it.
    EXPECT_EQ(w.Label63[i].Visible(), i < 5) << i;
    EXPECT_EQ(w.Label54[i].Visible(), i < 5) << i;
  }
  // The empty name, the missing file and the name without its leading separator are not damage:
  // they leave their pictures alone, and the reader goes on to the row count.
  EXPECT_TRUE(corrupt_lines(f).empty());
}

TEST(SkinIni, RowCountShowsAtMostTheThirteenRows) {
  struct Case {
    const char* rows;
    int shown;
  } cases[] = {{"13", 13}, {"20", 13}, {"0", 0}, {"-3", 0}, {"1", 1}};
  for (const auto& c : cases) {
    PlayerFixture f;
    auto d = skin_dir(f);
    SkinIni ini;
    ini.rows = c.rows;
    save(d, "skin.ini", ini.write());
    auto& w = make_player(f);
    w.load_skin();
    // The count is stored as the file gives it and only the display is limited: "20" leaves 20 in
    // the state but shows thirteen rows, and "-3" is stored while no row shows.
    EXPECT_EQ(w.st.tracks_per_page, std::atoi(c.rows)) << c.rows;
    int visible = 0;
    // A row counts only when both of its labels are visible, so a half-shown row would make the
    // total fall short.
    for (int i = 0; i < 13; ++i) visible += w.Label63[i].Visible() && w.Label54[i].Visible();
    EXPECT_EQ(visible, c.shown) << c.rows;
  }
}

TEST(SkinIni, MissingFileChangesNoPictureAndNoRow) {
  PlayerFixture f;
  skin_dir(f);
  auto& w = make_player(f);
  // A count the file never mentions and a visible row are set beforehand, so that any reset to a
  // default would show.
  w.st.tracks_per_page = 7;
  w.Label63[3].set_Visible(true);
  w.load_skin();
  EXPECT_EQ(w.st.tracks_per_page, 7);
  EXPECT_TRUE(w.Picture().isNull());
  EXPECT_TRUE(w.Label63[3].Visible());
}

// ---- the fixed pictures, the layout list and the list buttons -------------

TEST(SkinPictures, PlayerBarPictureWinsOverSkinIniWhileThePinPadKeepsIt) {
  PlayerFixture f;
  auto d = skin_dir(f);
  // Both pictures are meant for the bar. The fixed player.bmp, 21 wide, has to replace the one
  // from skin.ini, 15 wide, on Picture8 but not on Picture21.
  picture(d / "images" / "controls.bmp", 15, 15);
  picture(d / "images" / "player.bmp", 21, 21);
  picture(d / "images" / "menu.bmp", 22, 22);
  picture(d / "images" / "slider_back.bmp", 23, 23);
  SkinIni ini;
  ini.names[15] = "\\images\\controls.bmp";
  save(d, "skin.ini", ini.write());
  auto& w = make_player(f);
  // Stands for the thumb left by an earlier skin. This skin brings none, so the load must clear it
  // and not just leave it alone.
  QImage old_bar(3, 3, QImage::Format_RGB32);
  old_bar.fill(Qt::red);
  w.Slider3.set_Bar(old_bar);

  w.load_skin();

  EXPECT_EQ(w.Picture8.Picture().width(), 21);
  EXPECT_EQ(w.Picture21.Picture().width(), 15);
  EXPECT_EQ(w.Picture19[0].Picture().width(), 22);
  // The skinned sliders draw the skin's track, and lose the thumb of the
  // skin before: this skin has none.
  for (auto* s : {&w.Slider3, &w.Slider1, &w.Slider2[0], &w.Slider2[1]}) {
    EXPECT_TRUE(s->slider().Bar().isNull());
    const QImage& drawn = s->slider().surface();
    // An assertion that ends the test, because the pixel reads below need an image.
    ASSERT_FALSE(drawn.isNull());
    // Across the whole control, however long the picture.
    EXPECT_EQ(drawn.pixel(1, 1), 0xff336699u);
    // The second sample is taken near the far corner, so a track picture drawn once at its own 23
    // by 23 size would not be enough on a longer control.
    EXPECT_EQ(drawn.pixel(drawn.width() - 2, drawn.height() - 2), 0xff336699u);
    EXPECT_EQ(drawn.size(), s->widget()->size());
  }
}

TEST(SkinLists, FirstFourListFilesByNameGetTheirButtons) {
  PlayerFixture f;
  skin_dir(f);
  // Six list files compete for four buttons, written out of order. Sorted without regard to case,
  // a, B, c and d come first; by plain character codes B would come before a. The text file must
  // not take a button.
  for (const char* n : {"f.lst", "B.lst", "a.lst", "e.lst", "c.lst", "d.lst", "notes.txt"}) f.dir.write(std::string("lists/") + n, "");
  auto& w = make_player(f);
  w.load_skin();
  const char* expected[] = {"a.lst", "B.lst", "c.lst", "d.lst"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(w.nxButtons_H4[i].Visible()) << i;
    EXPECT_EQ(w.st.list_files[size_t(i)], (f.dir.path() / "lists" / expected[i]).string());
  }
}

TEST(SkinLists, FewerListFilesLeaveTheOtherButtonsHiddenAndTheirPathsAsTheyWere) {
  PlayerFixture f;
  skin_dir(f);
  f.dir.write("lists/only.lst", "");
  auto& w = make_player(f);
  // The third entry gets an old path and a visible button: the load must hide the button but leave
  // the path. A path behind a hidden button can therefore be out of date, and only the button
  // tells whether it counts.
  w.st.list_files[2] = "kept";
  w.nxButtons_H4[2].set_Visible(true);
  w.load_skin();
  EXPECT_TRUE(w.nxButtons_H4[0].Visible());
  EXPECT_FALSE(w.nxButtons_H4[1].Visible());
  EXPECT_FALSE(w.nxButtons_H4[2].Visible());
  EXPECT_EQ(w.st.list_files[2], "kept");
}

TEST(SkinLayouts, TheOptionsScreenListsTheSkinsCoverLayouts) {
  PlayerFixture f;
  auto d = skin_dir(f);
  f.dir.write("skins/Blue/wide.cov", "0\n");
  // The extension is in capitals, and the file must still be listed.
  f.dir.write("skins/Blue/Grid.COV", "0\n");
  f.dir.write("skins/Blue/main.txt", "");
  auto& w = make_player(f);
  w.load_skin();
  // Two entries, since main.txt is not a layout. The assertion keeps the reads of entries 0 and 1
  // within the list.
  ASSERT_EQ(w.File6.ListCount(), 2);
  EXPECT_EQ(w.File6.List(0), "Grid.COV");
  EXPECT_EQ(w.File6.List(1), "wide.cov");
}

TEST(SkinLayouts, TheLayoutChosenInTheSameSkinStaysChosen) {
  PlayerFixture f;
  auto d = skin_dir(f);
  f.dir.write("skins/Blue/a.cov", "");
  f.dir.write("skins/Blue/b.cov", "");
  // This test sets its own hooks instead of using make_player: load_skin is the real one, but the
  // layout loader does nothing, so choosing an entry does not read the empty layout files.
  f.adjust_hooks = [](player::NeighbourHooks& h) {
    h.load_skin = nullptr;
    h.load_cover_layout = [](const std::string&) {};
  };
  auto& w = f.make();
  w.st.current_skin = "Blue";
  // The list gets the pattern and folder that the skin load will want, so entry 1 is b.cov before
  // the load and must still be chosen after it.
  w.File6.set_Pattern("*.cov");
  w.File6.set_Path(d.string());
  w.File6.set_ListIndex(1);
  w.load_skin();
  EXPECT_EQ(w.File6.ListIndex(), 1);
  // Another skin's folder lists that skin's layouts.
  auto other = skin_dir(f, "Red");
  f.dir.write("skins/Red/only.cov", "");
  // Changing only the name in the state is enough: the next load points the list at the new skin's
  // folder.
  w.st.current_skin = "Red";
  w.load_skin();
  ASSERT_EQ(w.File6.ListCount(), 1);
  EXPECT_EQ(w.File6.List(0), "only.cov");
}

// ---- the order ---------------------------------------------------------------

TEST(SkinOrder, ReadersRunInTheirFixedOrder) {
  // The whole table is compared at once, so adding, removing or moving a reader fails here until
  // the expected list is changed with it.
  std::vector<std::string> files;
  for (const auto& e : player::skin_reader_table()) files.push_back(e.file);
  const std::vector<std::string> expected = {
      "main.ini", "menu.ini", "player.ini", "nav.ini", "tab.ini", "font.ini", "back.ini", "decades2.ini",
      "decades_year.ini", "decades_month.ini", "search.ini", "search_choice.ini", "now_playing.ini",
      "tracklist.ini", "top20.ini", "history.ini", "label.ini", "search_res.ini", "jumptoletter.ini",
      "resolution.ini", "options.ini", "genre.ini", "genre_bar.ini", "queue.ini", "play_options.ini",
      "jumptoletter2.ini", "spin.ini", "search_tab.ini", "pin_screen.ini"};
  EXPECT_EQ(files, expected);

  // Each entry runs the reader of its own file: alone in the skin and
  // empty, its file is the one reported as ending early.
  PlayerFixture f;
  auto d = skin_dir(f);
  auto& w = make_player(f);
  for (const auto& e : player::skin_reader_table()) {
    SCOPED_TRACE(e.file);
    // All the readers' files go first, then this reader's own is written back empty. A reader tied
    // to the wrong file would find nothing and log nothing, and the comparison below would fail.
    for (const auto& other : player::skin_reader_table()) std::filesystem::remove(d / other.file);
    f.dir.write("skins/Blue/" + std::string(e.file), "");
    // Marks where the log stood, so that only lines added by this one reader are compared.
    const size_t before = corrupt_lines(f).size();
    e.read(w);
    const auto lines = corrupt_lines(f);
    const std::string upper = platform::ucase(e.file);
    const std::string want = upper == "OPTIONS.INI" ? "OPTIONS.INI is corrupt"
                                                    : upper + " is corrupt, line 1: the file ends early";
    // The exact list is compared, so a reader that logs twice fails as well as one that stays
    // silent.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + long(before), lines.end()), std::vector<std::string>{want});
  }
}

TEST(SkinOrder, ApplyingASkinLoadsItThenItsFirstLayoutThenRedrawsTheAlbumPage) {
  PlayerFixture f;
  // Written in reverse order, so "first layout" must mean first by name and not first created.
  f.dir.write("skins/Blue/b.cov", "");
  f.dir.write("skins/Blue/a.cov", "");
  // The hooks write into the fixture's own record of calls, which puts the two loaders and the
  // album reading in one sequence.
  std::vector<std::string>* calls = &f.rec.calls;
  f.adjust_hooks = [calls](player::NeighbourHooks& h) {
    h.load_cover_layout = [calls](const std::string& path) { calls->push_back("load_cover_layout " + path); };
    h.load_skin = [calls] { calls->push_back("load_skin"); };
  };
  auto& w = f.make();
  w.st.current_skin = "Blue";
  // The list already points at the skin, as the settings leave it.
  w.File6.set_Path((f.dir.path() / "skins" / "Blue").string());
  // Neither value is what a fresh page would have: the start must go back to 1 and the drawn mark
  // must be cleared, or the album page would not begin again under the new layout.
  w.st.album_page_start[0] = 40;
  w.st.page_drawn = true;
  // Drops what was recorded while the window was made and the list was pointed at the skin.
  f.rec.calls.clear();

  w.apply_skin_and_first_layout();

  const std::vector<std::string> expected = {"load_skin", "load_cover_layout Blue\\a.cov", "read_albums3"};
  EXPECT_EQ(f.rec.calls, expected);
  EXPECT_EQ(w.st.album_page_start[0], 1);
  EXPECT_FALSE(w.st.page_drawn);
}

// ---- main.ini ---------------------------------------------------------------

skin::ValueWriter main_ini(bool with_pause_label) {
  // Values are read purely by position, so the records the loader skips still have to be written;
  // leaving one out would shift all that follow. The optional pause record can only be left off
  // because it is last.
  skin::ValueWriter w;
  // A place is written as top, left, height, width.
  auto geo = [&](float t, float l, float h, float wd) { w.single(t).single(l).single(h).single(wd); };
  geo(0, 0, 60, 800);      // menu bar
  geo(540, 0, 60, 800);    // player bar
  geo(5, 5, 50, 50);       // logo
  geo(10, 700, 20, 90);    // clock
  for (int i = 0; i < 3; ++i) geo(-9, -9, -9, -9);  // skipped bars
  geo(545, 740, 50, 50);   // now-playing cover
  geo(-9, -9, -9, -9);     // editor's main panel
  // Eleven screens, each moved by one pixel from the one before, so a mix-up of indexes shows:
  // screen 3 gets top 63, left 3 and width 797.
  for (int i = 0; i < 11; ++i) geo(60 + i, i, 480, 800 - i);
  geo(-9, -9, -9, -9);     // jump to letter
  geo(61, 2, 470, 790);    // genres
  // The font size is text made by joining digits: "1" and "3" give "13" for the fourth label,
  // whose left is 10 + 40 * 3 = 130.
  for (int i = 0; i < 5; ++i) label_record(w, 100 + i, 200 + i, 300, 10 + 40 * i, 20, 36, "Arial", "1" + std::to_string(i));
  label_record(w, 1, 2, 3, 4, 5, 6, "Credit One", "9");
  label_record(w, 7, 8, 9, 10, 11, 12, "Credit Zero", "11");
  // The size carries a unit on purpose; its leading number is what counts, so the label ends up at
  // 12.
  if (with_pause_label) label_record(w, 13, 14, 15, 16, 17, 18, "Paused", "12 pt");
  return w;
}

TEST(MainIni, PlacesTheBarsTheScreensAndTheSharedLabels) {
  PlayerFixture f;
  auto d = skin_dir(f);
  save(d, "main.ini", main_ini(true));
  auto& w = make_player(f);

  w.load_skin();

  // The window keeps its twips; the skin's pixels are converted.
  EXPECT_FLOAT_EQ(w.Picture19[0].Width(), 800 * kTw);
  // 540 pixels at 15 twips each make 8100. A missing conversion would leave the bar near the top
  // of the window.
  EXPECT_FLOAT_EQ(w.Picture8.Top(), 540 * kTw);
  EXPECT_FLOAT_EQ(w.ucAniGIF1[0].Left(), 5 * kTw);
  EXPECT_FLOAT_EQ(w.Label25.Left(), 700 * kTw);
  EXPECT_FLOAT_EQ(w.Image13.Left(), 740 * kTw);
  for (int i = 0; i <= 10; ++i) {
    EXPECT_FLOAT_EQ(w.Picture1[i].Top(), (60 + i) * kTw) << i;
    EXPECT_FLOAT_EQ(w.Picture1[i].Left(), i * kTw) << i;
    EXPECT_FLOAT_EQ(w.Picture1[i].Width(), (800 - i) * kTw) << i;
  }
  // The genres screen is not part of the run of eleven: its record comes after the one for the
  // letter screen, with its own top of 61 and width of 790.
  EXPECT_FLOAT_EQ(w.Picture1[11].Top(), 61 * kTw);
  EXPECT_FLOAT_EQ(w.Picture1[11].Width(), 790 * kTw);
  // The pickers fill the decades screen, in that screen's own units.
  for (int k = 0; k < 2; ++k) {
    // Reads the control in the units of the screen that holds it, so the expected values are plain
    // pixels without the twips factor.
    player::ControlBinding picker(w.Picture6[k]);
    EXPECT_FLOAT_EQ(picker.Top(), 0);
    EXPECT_FLOAT_EQ(picker.Height(), 480);
    // The width is that of the screen record written with i = 5 in main_ini: 800 - 5 = 795.
    EXPECT_FLOAT_EQ(picker.Width(), 795);
  }
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(w.Label16[i].BackColor(), 100 + i);
    EXPECT_FLOAT_EQ(w.Label16[i].Left(), (10 + 40 * i) * kTw);
    EXPECT_FLOAT_EQ(w.Label16[i].FontSize(), 10 + i);
  }
  // The credit labels come in falling index order.
  EXPECT_EQ(w.Label11[1].FontName(), "Credit One");
  EXPECT_EQ(w.Label11[0].FontName(), "Credit Zero");
  EXPECT_EQ(w.Label52.FontName(), "Paused");
  // Read from the text "12 pt".
  EXPECT_FLOAT_EQ(w.Label52.FontSize(), 12);
  EXPECT_TRUE(corrupt_lines(f).empty());
}

TEST(MainIni, WithoutThePauseRecordThePauseLabelKeepsItsLook) {
  PlayerFixture f;
  save(skin_dir(f), "main.ini", main_ini(false));
  auto& w = make_player(f);
  // A font name the file does not contain, so any write to the label would show.
  w.Label52.set_FontName("Before");
  w.load_skin();
  EXPECT_EQ(w.Label52.FontName(), "Before");
  EXPECT_EQ(w.Label11[0].FontName(), "Credit Zero");
  // A file that ends right after the credit labels is complete and must not be reported.
  EXPECT_TRUE(corrupt_lines(f).empty());
}

TEST(MainIni, ASecondSkinWithoutTheFileLeavesTheFirstSkinsPlaces) {
  PlayerFixture f;
  save(skin_dir(f), "main.ini", main_ini(true));
  // An empty skin folder: there is no main.ini to read, and nothing puts the window back to its
  // designed places.
  skin_dir(f, "Plain");
  auto& w = make_player(f);
  w.load_skin();
  w.st.current_skin = "Plain";
  w.load_skin();
  // Screen 4 was placed at 60 + 4 = 64 pixels by the first skin and stays there.
  EXPECT_FLOAT_EQ(w.Picture1[4].Top(), 64 * kTw);
  EXPECT_EQ(w.Label11[0].FontName(), "Credit Zero");
}

TEST(MainIni, WithOrWithoutTheFileTheAttractPictureAndSearchingBoxesFollowTheirScreens) {
  for (bool with_file : {false, true}) {
    PlayerFixture f;
    auto d = skin_dir(f);
    if (with_file) save(d, "main.ini", main_ini(true));
    auto& w = make_player(f);
    // With a main.ini the screen is moved again during the load, so the checks below compare with
    // its place afterwards and not with these numbers. That also proves the followers are placed
    // after the file was read.
    w.Picture1[player::now_playing_screen].Move(30 * kTw, 40 * kTw, 500 * kTw, 300 * kTw);
    w.Picture2[0].Move(0, 0, 100 * kTw, 50 * kTw);
    w.Picture2[1].Move(0, 0, 100 * kTw, 50 * kTw);
    w.load_skin();
    const auto& np = w.Picture1[player::now_playing_screen];
    EXPECT_FLOAT_EQ(w.Picture5.Top(), np.Top());
    EXPECT_FLOAT_EQ(w.Picture5.Width(), np.Width());
    const auto& results = w.Picture1[player::results_screen];
    // Centred on the results screen: the box is 50 pixels high and 100 wide, so half of each, 25
    // and 50, is taken from the middle. The screen's own top and left are added because both are
    // placed in the window.
    EXPECT_FLOAT_EQ(w.Picture2[0].Top(), results.Top() + results.Height() / 2 - 25 * kTw) << with_file;
    EXPECT_FLOAT_EQ(w.Picture2[0].Left(), results.Left() + results.Width() / 2 - 50 * kTw) << with_file;
    player::ControlBinding decades(w.Picture1[player::decades_screen]), box(w.Picture2[1]);
    // This box is placed inside the decades screen, so the screen's own top is not added and the
    // units are pixels. With the file the screen is 480 high, which gives 240 - 25 = 215.
    EXPECT_FLOAT_EQ(box.Top(), decades.Height() / 2 - 25) << with_file;
    EXPECT_FLOAT_EQ(box.Left(), decades.Width() / 2 - 50) << with_file;
  }
}

// ---- resolution.ini ---------------------------------------------------------

skin::ValueWriter resolution_ini(const std::string& width, const std::string& height) {
  skin::ValueWriter w;
  w.text("Corvane Skins File V2").text("----------------------").text("Resolution").text(width).text(height);
  return w;
}

TEST(ResolutionIni, WindowedSkinGetsItsDesignSizePlusTheFrame) {
  PlayerFixture f;
  save(skin_dir(f), "resolution.ini", resolution_ini("800", "600"));
  auto& w = make_player(f);
  // Counts how often the load has the other form placed: once when a valid size is read, and not
  // at all without the file.
  int placed = 0;
  w.form3_set_display = [&] { ++placed; };
  f.rec.calls.clear();
  w.load_skin();
  EXPECT_EQ(w.st.skin_width, 800);
  EXPECT_EQ(w.st.skin_height, 600);
  // 800 pixels make 12000 twips, plus 60 for the frame; the height is 9000 plus 300.
  EXPECT_FLOAT_EQ(w.Width(), 12060);
  EXPECT_FLOAT_EQ(w.Height(), 9300);
  EXPECT_EQ(w.st.full_screen_active, 0);
  // Neither the display mode nor the taskbar may be touched in windowed mode.
  EXPECT_TRUE(f.rec.calls.empty());
  EXPECT_EQ(placed, 1);
}

TEST(ResolutionIni, FullScreenSwitchesTheDisplayAndPutsTheWindowOnTop) {
  PlayerFixture f;
  save(skin_dir(f), "resolution.ini", resolution_ini("800", "600"));
  auto& w = make_player(f);
  w.Check6.set_Value(ui::vbChecked);
  // On top is switched off and the window moved away first, so the checks below can only pass if
  // the load sets both.
  w.set_TopMost(false);
  w.Move(500, 500);
  int placed = 0;
  w.form3_set_display = [&] { ++placed; };
  f.rec.calls.clear();
  w.load_skin();
  // The bare design size, 800 * 15, with nothing added for a frame.
  EXPECT_FLOAT_EQ(w.Width(), 12000);
  EXPECT_FLOAT_EQ(w.Height(), 9000);
  EXPECT_FLOAT_EQ(w.Left(), 1);
  EXPECT_FLOAT_EQ(w.Top(), 1);
  EXPECT_TRUE(w.TopMost());
  EXPECT_EQ(w.st.full_screen_active, 1);
  // The order matters to this test: the display mode changes first and the taskbar is hidden after
  // it.
  const std::vector<std::string> expected = {"change_display_mode", "hide_taskbar"};
  EXPECT_EQ(f.rec.calls, expected);
  EXPECT_EQ(placed, 1);
}

TEST(ResolutionIni, AScreenSizeNoDisplayHasSwitchesNothingAndNamesItsLine) {
  struct Case {
    const char* width;
    const char* height;
    const char* logged;
  } cases[] = {
      {"32767", "600", "RESOLUTION.INI is corrupt, line 4: a screen size of 32767"},
      {"800", "9000", "RESOLUTION.INI is corrupt, line 5: a screen size of 9000"},
      {"-800", "600", "RESOLUTION.INI is corrupt, line 4: a screen size of -800"},
      {"800", "0", "RESOLUTION.INI is corrupt, line 5: a screen size of 0"},
  };
  for (const auto& c : cases) {
    PlayerFixture f;
    save(skin_dir(f), "resolution.ini", resolution_ini(c.width, c.height));
    auto& w = make_player(f);
    // Full screen is on, so these sizes would reach the display switch if they were not refused
    // first.
    w.Check6.set_Value(ui::vbChecked);
    const float height = w.Height();
    f.rec.calls.clear();
    w.load_skin();
    EXPECT_TRUE(f.rec.calls.empty()) << c.width << " x " << c.height << ": no display switched";
    // In the cases with a bad height the width has already been read as valid, yet the window
    // keeps its height: both sizes are checked before anything is applied.
    EXPECT_FLOAT_EQ(w.Height(), height) << c.width << " x " << c.height;
    auto logged = f.log_texts();
    // The whole message is matched, so the line number must point at the value that was refused.
    EXPECT_NE(std::find(logged.begin(), logged.end(), c.logged), logged.end()) << c.logged;
  }
}

TEST(ResolutionIni, MissingFileLeavesTheWindowAndTheDisplayAlone) {
  PlayerFixture f;
  skin_dir(f);
  auto& w = make_player(f);
  int placed = 0;
  w.form3_set_display = [&] { ++placed; };
  float width = w.Width();
  f.rec.calls.clear();
  w.load_skin();
  EXPECT_FLOAT_EQ(w.Width(), width);
  EXPECT_TRUE(f.rec.calls.empty());
  EXPECT_EQ(placed, 0);
}

// ---- damaged skins ------------------------------------------------------------

TEST(DamagedSkin, EachFaultStopsItsReaderKeepsWhatAppliedAndTheLoadGoesOn) {
  struct Case {
    const char* name;
    std::string main;  // main.ini contents
    float bar_width;   // the menu bar after the load (pixels)
    float clock_left;  // the clock after the load (pixels)
  };
  // Eight values, complete records for the menu bar and the player bar, so the faults that follow
  // lie in the third record, the logo.
  const std::string good_bars = "0\r\n0\r\n60\r\n800\r\n540\r\n0\r\n60\r\n800\r\n";
  // In the first case the clock's record after the fault is sound and would move the clock to 700,
  // so its left of 0 shows that reading stopped. In the last case nothing was applied, and the
  // menu bar keeps the 1024 pixels it had before.
  Case cases[] = {
      {"text where a number stands", good_bars + "5\r\n5\r\nwide\r\n50\r\n10\r\n700\r\n20\r\n90\r\n", 800, 0},
      {"a short file", good_bars + "5\r\n", 800, 0},
      {"a fault in the first value", "x\r\n", 1024, 0},
  };
  for (const auto& c : cases) {
    PlayerFixture f;
    auto d = skin_dir(f);
    f.dir.write("skins/Blue/main.ini", c.main);
    // A later reader's file serves as the witness that the load went on past the damaged one.
    save(d, "resolution.ini", resolution_ini("640", "480"));
    auto& w = make_player(f);
    w.Label25.set_Left(0);
    w.load_skin();
    EXPECT_FLOAT_EQ(w.Picture19[0].Width(), c.bar_width * kTw) << c.name;
    EXPECT_FLOAT_EQ(w.Label25.Left(), c.clock_left * kTw) << c.name;
    // The next readers still ran.
    EXPECT_EQ(w.st.skin_width, 640) << c.name;
    auto lines = corrupt_lines(f);
    // One fault gives one line: the reader stops there and does not report the values behind it.
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_EQ(lines[0].rfind("MAIN.INI is corrupt, line ", 0), 0u) << lines[0];
  }
}

TEST(DamagedSkin, RefusedPictureNameStopsSkinIniWithoutLeavingTheSkinFolder) {
  // Three ways to name a file elsewhere: climbing to the parent folder, a path from the root, and
  // a drive letter.
  for (const char* refused : {"\\..\\secret.bmp", "/etc/secret.bmp", "C:\\secret.bmp"}) {
    PlayerFixture g;
    auto gd = skin_dir(g);
    picture(gd / "images" / "back.bmp", 11, 11);
    // A picture outside the skin folder that a refused name would reach.
    picture(g.dir.path() / "skins" / "secret.bmp", 31, 31);
    SkinIni ini;
    ini.names[0] = "\\images\\back.bmp";
    ini.names[1] = refused;
    // A sound name behind the refused one. Its picture exists, so an empty Picture1[1] can only
    // mean that the reader had stopped.
    ini.names[2] = "\\images\\back.bmp";
    // The row count comes after the names, so this 2 is never reached and the 9 set below must
    // stay.
    ini.rows = "2";
    save(gd, "skin.ini", ini.write());
    save(gd, "resolution.ini", resolution_ini("640", "480"));
    auto& w = make_player(g);
    w.st.tracks_per_page = 9;
    w.load_skin();
    EXPECT_EQ(w.Picture().width(), 11) << refused;            // applied before the fault
    EXPECT_TRUE(w.Picture1[0].Picture().isNull()) << refused;  // refused, not loaded
    EXPECT_TRUE(w.Picture1[1].Picture().isNull()) << refused;  // after the fault
    EXPECT_EQ(w.st.tracks_per_page, 9) << refused;
    EXPECT_EQ(w.st.skin_width, 640) << refused;
    auto lines = corrupt_lines(g);
    ASSERT_EQ(lines.size(), 1u) << refused;
    EXPECT_NE(lines[0].find("SKIN.INI is corrupt"), std::string::npos) << lines[0];
  }
}

TEST(DamagedSkin, RefusedSkinNamesTouchNothingOutsideTheSkinsFolder) {
  for (const char* name : {"", "..", "../Blue", "/tmp", "Blue\\..\\.."}) {
    PlayerFixture f;
    // A skin.ini one level up, that a name leaving the skins folder would read.
    SkinIni ini;
    ini.rows = "1";
    // Saved in the folder above "skins", where \"..\" would lead. Reading it would turn the 9 set
    // below into 1.
    save(f.dir.path(), "skin.ini", ini.write());
    auto& w = make_player(f, name);
    w.st.tracks_per_page = 9;
    w.load_skin();
    EXPECT_EQ(w.st.tracks_per_page, 9) << name;
  }
}

TEST(DamagedSkin, StartUpGoesOnPastADamagedSkin) {
  PlayerFixture f;
  auto s = player_testing::default_settings();
  // The skin's name comes in through the settings file here, as the test runs the whole start-up
  // and not just load_skin.
  s.current_skin = "Blue";
  f.dir.write("corvane.def", player::write_settings(s));
  f.dir.write("Records.rec", "");
  auto d = skin_dir(f);
  f.dir.write("skins/Blue/main.ini", "0\r\n0\r\nwide\r\n");
  // Only a title, so this file ends early while main.ini has text in place of a number: two
  // readers fail for different reasons in one load.
  f.dir.write("skins/Blue/SKIN.ini", "title\r\n");
  f.adjust_hooks = [](player::NeighbourHooks& h) { h.load_skin = nullptr; };
  auto& w = f.start();
  auto log = f.log_texts();
  // Gives the position of an exact log line. A line that is absent gives log.size(), so the check
  // that "Skin Load Complete" comes before the next message fails if it was never logged.
  auto at = [&](const std::string& text) { return std::find(log.begin(), log.end(), text) - log.begin(); };
  // Searched by its beginning, because the rest of the message depends on the fault.
  auto main_line = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("MAIN.INI is corrupt", 0) == 0; });
  auto skin_line = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("SKIN.INI is corrupt", 0) == 0; });
  ASSERT_NE(main_line, log.end());
  ASSERT_NE(skin_line, log.end());
  // skin.ini is read before the readers of the table, of which main.ini is the first.
  EXPECT_LT(skin_line - log.begin(), main_line - log.begin());
  EXPECT_LT(main_line - log.begin(), at("Skin Load Complete"));
  EXPECT_LT(at("Skin Load Complete"), at("Random PLAY Load Complete"));
  EXPECT_EQ(corrupt_lines(f).size(), 2u);
  // The damage neither ends the program nor cuts the start short: no exit is recorded and the
  // timer runs.
  EXPECT_EQ(f.rec.exits, 0);
  EXPECT_TRUE(w.Timer1.Enabled());
}

TEST(SkinFiles, NamesMatchWithoutRegardToCase) {
  PlayerFixture f;
  // The folders are made by hand, since skin_dir would create them in their usual spelling. Both
  // folders and the file differ in case from the names the loader asks for, which matters on a
  // file system that tells cases apart.
  fs::create_directories(f.dir.path() / "SKINS" / "bLUE");
  skin::ValueWriter w0 = resolution_ini("700", "500");
  save(f.dir.path() / "SKINS" / "bLUE", "RESOLUTION.INI", w0);
  auto& w = make_player(f, "Blue");
  w.load_skin();
  EXPECT_EQ(w.st.skin_width, 700);
}

}  // namespace
