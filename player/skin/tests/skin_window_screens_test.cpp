// The operator's, play-options, search, letter, chart, Decades, queue and
// genre skins on the main window: the complete skin reaches the controls
// the window has, options.ini logs its fault bare, the PIN pad is centred
// without its file, and the genre style outlives a skin without one.
#include <gtest/gtest.h>

#include "player/skin/skin_binding.h"
#include "player/skin/skin_loader.h"
#include "player/skin/tests/skin_complete_skin.h"
#include "player/skin/tests/skin_test_support.h"
#include "player/skin/tests/skin_window_support.h"
#include "player/tests/player_fixture.h"

namespace {

using player_testing::PlayerFixture;
using namespace skin_testing;
namespace ui = platform::ui;
using C = CompleteSkinColours;


// Returns the first `lines` lines of the writer's text with their line ends, so the shortened file
// stops cleanly between two values. Each step finds the next '\n' and moves one past it. The text
// must hold at least that many lines: a failed find gives npos, npos + 1 wraps to 0, and counting
// starts again from the beginning.
std::string cut(const skin::ValueWriter& w, int lines) {
  std::string t = w.contents();
  size_t pos = 0;
  for (int i = 0; i < lines; ++i) pos = t.find('\n', pos) + 1;
  return t.substr(0, pos);
}

// Loads one skin holding the whole set of files and samples controls from each reader. Arrays are
// often probed at a high index, because a reader that stops early or slips by a record shows it
// there. Expected places are written as start + index * step, so a wrong step fails as well as a
// wrong start.
TEST(WindowScreenSkins, ACompleteSkinReachesTheOperatorPlayQueueGenreSearchAndDecadesScreens) {
  PlayerFixture f;
  write_complete_skin(skin_dir(f));
  auto& w = make_player(f);
  // Read before the load: the captions are compared with the window's own ones, which the options
  // reader must leave alone.
  const std::string tab0 = w.nxButtons_H21[0].Caption(), tab7 = w.nxButtons_H21[7].Caption();
  // A chart picture smaller than its cover shows where the reader puts it.
  const float gif_height = 20;
  // Set through the binding so that the height is in pixels, like the values px() returns, and
  // before the load, since the reader works the place out from it. Cover 7 starts at 70 + 7 * 52 =
  // 434 and is 48 high, so a picture 20 high belongs at 434 + 48 - 20 = 462.
  player::ControlBinding(w.ucAniGIF2[7]).set_Height(gif_height);

  w.load_skin();

  // The message is evaluated only when the check fails, so [0] is never taken from an empty list.
  EXPECT_TRUE(corrupt_lines(f).empty()) << corrupt_lines(f)[0];
  // options.ini: the tabs keep their captions; every page has the first's record
  EXPECT_EQ(w.nxButtons_H21[0].Caption(), tab0);
  EXPECT_EQ(w.nxButtons_H21[7].Caption(), tab7);
  EXPECT_EQ(w.nxButtons_H21[7].BackColor(), C::options);
  EXPECT_FLOAT_EQ(px(w.nxButtons_H21[7]).left, 8 + 7 * 126);
  EXPECT_EQ(w.nxButtons_H23[1].Caption(), "POWER OFF");
  // nxButtons_H18 is one array spread over many screens: index 1 is checked here for the options,
  // 6 for the search, 7 for the Top 20, 0 for the history and so on. Each colour check shows that
  // a reader styled its own index.
  EXPECT_EQ(w.nxButtons_H18[1].BackColor(), C::options);
  // All eight pages are checked, since a reader that styled only the first would pass a test of
  // index 0.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(w.Picture23[i].BackColor(), C::page);
    EXPECT_FLOAT_EQ(px(w.Picture23[i]).height, 530);
    EXPECT_FLOAT_EQ(px(w.Picture23[i]).width, 1008);
  }
  EXPECT_FLOAT_EQ(w.Label29.FontSize(), 10);
  // pin_screen.ini
  EXPECT_FLOAT_EQ(px(w.Picture21).left, 120);
  EXPECT_EQ(w.Picture21.Picture().width(), 320);
  EXPECT_EQ(w.Label53.ForeColor(), C::text);
  EXPECT_EQ(w.nxButtons_H8[0].Caption(), "0");
  EXPECT_FLOAT_EQ(px(w.nxButtons_H8[0]).top, 80 + 3 * 68);
  // play_options.ini and spin.ini
  EXPECT_FLOAT_EQ(px(w.Image2).width, 300);
  EXPECT_EQ(w.Label39[3].BackColor(), C::label_back);
  EXPECT_EQ(w.nxButtons_H14[4].Caption(), "BACK");
  EXPECT_FLOAT_EQ(px(w.Label57[2]).top, 270 + 2 * 60);
  EXPECT_EQ(w.Picture1[player::play_options_screen].Picture().width(), 1024);
  EXPECT_FLOAT_EQ(px(w.Picture1[player::play_options_screen]).top, 50);
  EXPECT_EQ(w.nxButtons_H27[5].Caption(), "SPIN");
  // search_choice.ini, search_res.ini, then search_tab.ini over tab.ini
  EXPECT_EQ(w.nxButtons_H35[2].Caption(), "ALBUM");
  EXPECT_EQ(w.Label21[6].BackColor(), C::label_back);
  EXPECT_FLOAT_EQ(px(w.Image20[6]).top, 20 + 6 * 76);
  EXPECT_EQ(w.Label50.ForeColor(), C::text);
  EXPECT_EQ(w.nxButtons_H26[1].Caption(), "DOWN");
  EXPECT_EQ(w.nxButtons_H18[6].BackColor(), C::key);
  EXPECT_EQ(w.nxButtons_H6[2].Caption(), "KARAOKE");
  EXPECT_FLOAT_EQ(px(w.nxButtons_H6[2]).left, 300 + 2 * 130);
  EXPECT_EQ(w.nxButtons_H27[2].Caption(), "KARAOKE");  // from tab.ini
  // jumptoletter.ini and jumptoletter2.ini
  EXPECT_FLOAT_EQ(px(w.Picture12[0]).top, 660);
  EXPECT_EQ(w.nxButtons_H11[25].Caption(), "Z");
  EXPECT_EQ(w.nxButtons_H12[1].Caption(), "X");
  EXPECT_EQ(w.nxButtons_H36[26].Caption(), "#");
  // top20.ini: page buttons, the ten rows, BACK and the queue buttons
  EXPECT_EQ(w.nxButtons_H7[0].Caption(), "NEXT 10");
  EXPECT_FLOAT_EQ(px(w.nxButtons_H7[1]).left, 750);
  // Rows are 56 pixels apart from 10, so the last cover is at 10 + 504 = 514. The label checked
  // below sits 26 pixels under its row's top: row 2 gives 122 + 26 = 148.
  EXPECT_FLOAT_EQ(px(w.Image7[9]).top, 10 + 9 * 56);
  EXPECT_FLOAT_EQ(px(w.Image7[9]).width, 50);
  EXPECT_FLOAT_EQ(w.Label43[4].FontSize(), 16);
  EXPECT_EQ(w.Label43[4].ForeColor(), C::text);
  EXPECT_FLOAT_EQ(px(w.Label40[2]).left, 130);
  EXPECT_FLOAT_EQ(px(w.Label41[2]).top, 10 + 2 * 56 + 26);
  EXPECT_FLOAT_EQ(px(w.Label42[9]).left, 560);
  EXPECT_EQ(w.Label42[9].ForeColor(), C::text);
  EXPECT_EQ(w.nxButtons_H18[7].BackColor(), C::chart);
  EXPECT_EQ(w.nxButtons_H28[2].Caption(), "PLAY NOW");
  // history.ini: paging, BACK, the nine frames with their texts, numbers, total
  EXPECT_EQ(w.nxButtons_H17[3].Caption(), "PAGE DOWN");
  EXPECT_FLOAT_EQ(px(w.nxButtons_H17[3]).top, 40 + 3 * 60);
  EXPECT_EQ(w.nxButtons_H18[0].BackColor(), C::chart);
  // The first and last of the nine frames are enough to catch a wrong start or step: their tops
  // are 10 and 10 + 8 * 64 = 522.
  for (int i : {0, 8}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.Picture15[i].BackColor(), C::label_back);
    EXPECT_FLOAT_EQ(px(w.Picture15[i]).top, float(10 + i * 64));
    EXPECT_FLOAT_EQ(px(w.Picture15[i]).width, 790);
    // These six label arrays take their text colour from the frame's record; Label22, checked
    // after them, has records of its own.
    for (auto* texts : {&w.Label3, &w.Label33, &w.Label34, &w.Label35, &w.Label37, &w.Label36})
      EXPECT_EQ((*texts)[i].ForeColor(), C::text);
    EXPECT_FLOAT_EQ(px(w.Label22[i]).top, float(20 + i * 64));
  }
  EXPECT_FLOAT_EQ(w.Label22[8].FontSize(), 16);
  EXPECT_FLOAT_EQ(px(w.Label38).top, 610);
  EXPECT_FLOAT_EQ(px(w.Label38).width, 500);
  // decades2.ini: steps, rows, captions, covers with their chart pictures, titles
  EXPECT_EQ(w.nxButtons_H9[3].Caption(), "YEAR >");
  EXPECT_FLOAT_EQ(px(w.nxButtons_H9[3]).left, 10 + 3 * 130);
  EXPECT_FLOAT_EQ(px(w.Label9[5]).top, 70 + 5 * 52);
  EXPECT_EQ(w.Label9[5].ForeColor(), C::text);
  EXPECT_FLOAT_EQ(w.Label8[1].FontSize(), 20);
  EXPECT_FLOAT_EQ(px(w.Label8[1]).left, 810);
  EXPECT_FLOAT_EQ(px(w.Image16[7]).top, 70 + 7 * 52);
  EXPECT_FLOAT_EQ(px(w.Image16[7]).left, 10);
  // The chart picture sits in its cover's lower left corner, its size kept.
  EXPECT_FLOAT_EQ(px(w.ucAniGIF2[7]).top, 70 + 7 * 52 + 48 - gif_height);
  EXPECT_FLOAT_EQ(px(w.ucAniGIF2[7]).left, 10);
  EXPECT_FLOAT_EQ(px(w.ucAniGIF2[7]).height, gif_height);
  EXPECT_FLOAT_EQ(px(w.Label30[0]).top, 70 + 24);
  EXPECT_EQ(w.nxButtons_H18[8].BackColor(), C::chart);
  // decades_year.ini and decades_month.ini
  EXPECT_EQ(w.nxButtons_H42[56].Caption(), "2009");
  EXPECT_FLOAT_EQ(px(w.Label18[5]).left, 20 + 5 * 140);
  EXPECT_EQ(w.Label18[5].ForeColor(), C::text);
  EXPECT_FLOAT_EQ(px(w.Picture6[1]).height, 500);
  EXPECT_EQ(w.nxButtons_H29[11].Caption(), "DEC");
  EXPECT_FLOAT_EQ(px(w.nxButtons_H29[11]).left, 40 + 3 * 200);
  EXPECT_EQ(w.nxButtons_H29[0].BackColor(), C::chart);
  EXPECT_FLOAT_EQ(px(w.Picture6[0]).top, 80);
  EXPECT_EQ(w.nxButtons_H18[11].BackColor(), C::chart);
  EXPECT_EQ(w.nxButtons_H18[12].BackColor(), C::chart);
  // queue.ini
  EXPECT_EQ(w.nxButtons_H43[1].Caption(), "DOWN");
  EXPECT_EQ(w.nxButtons_H52[6].Caption(), "SHUFFLE");
  EXPECT_EQ(w.nxButtons_H18[4].BackColor(), C::queue);
  EXPECT_FLOAT_EQ(px(w.Label45[2]).top, 575);
  EXPECT_FLOAT_EQ(px(w.Image19[4]).top, 40 + 4 * 105 + 25);
  EXPECT_FLOAT_EQ(px(w.Label13[3]).top, 170 + 3 * 105);
  EXPECT_FLOAT_EQ(px(w.Label45[1]).top, 138);
  EXPECT_EQ(w.Label48[4].ForeColor(), C::text);
  // genre.ini and genre_bar.ini
  EXPECT_EQ(w.Picture1[player::genres_screen].Picture().width(), 1024);
  EXPECT_EQ(w.Label12[27].BackColor(), C::genre);
  EXPECT_EQ(w.nxButtons_H25[0].Caption(), "MORE >");
  EXPECT_EQ(w.nxButtons_H25[1].Caption(), "< BACK");
  EXPECT_EQ(w.nxButtons_H18[10].BackColor(), C::genre);
  EXPECT_EQ(w.Picture19[1].Picture().height(), 48);
  EXPECT_EQ(w.nxButtons_H34[9].Caption(), "CLOSE");
  EXPECT_EQ(w.nxButtons_H34[3].BackColor(), C::genre);
  EXPECT_NE(w.nxButtons_H34[3].Caption(), "Genre");
  EXPECT_EQ(w.st.genre_bar_mode, 0);
}

// Two files whose records reach further, or less far, than one control each. A top20.ini that
// stops before the row texts is still whole, because read_top20_ini returns true when the input
// ends right after the queue buttons.
TEST(WindowScreenSkins, Top20WithoutRowTextsKeepsThemAndHistoryNumbersKeepTheirOwnColour) {
  PlayerFixture f;
  auto d = skin_dir(f);
  Top20Ini top;
  top.with_rows = false;  // ends after the queue buttons
  for (auto& l : top.positions) l.fore = 0x111111;
  // A marker that must not arrive: with the rows left out this value is not in the file, so
  // finding it on Label40[0] would mean the rows were read after all.
  top.artists[0].left = 999;
  save(d, "top20.ini", top.write());
  HistoryIni h;
  // Frames and numbers get different colours so that the checks can tell which record each label
  // took.
  for (auto& l : h.frames) l.fore = 0x222222;
  for (auto& l : h.numbers) l.fore = 0x333333;
  save(d, "history.ini", h.write());
  auto& w = make_player(f);
  // Place and colour are noted before the load, as the row labels have to come through it
  // unchanged.
  const Px artist = px(w.Label40[0]);
  const int32_t artist_fore = w.Label40[0].ForeColor();

  w.load_skin();

  EXPECT_TRUE(corrupt_lines(f).empty()) << corrupt_lines(f)[0];
  EXPECT_EQ(w.Label43[9].ForeColor(), 0x111111);
  EXPECT_FLOAT_EQ(px(w.Label40[0]).left, artist.left);
  EXPECT_EQ(w.Label40[0].ForeColor(), artist_fore);
  EXPECT_EQ(w.Label36[4].ForeColor(), 0x222222);
  EXPECT_EQ(w.Picture15[4].ForeColor(), 0x222222);
  EXPECT_EQ(w.Label22[4].ForeColor(), 0x333333);
}

// Several screens name the same bitmap. Whatever is shared between them within one load must not
// last into the next, or a picture replaced on disk would keep its old look.
TEST(WindowScreenSkins, APictureNamedByManyScreensIsReadAgainAtTheNextLoad) {
  PlayerFixture f;
  write_complete_skin(skin_dir(f));
  auto& w = make_player(f);
  w.load_skin();
  // Proves that the first load really took the 1024 wide picture; without that, the 800 found
  // later would not show a change.
  ASSERT_EQ(w.Picture1[player::genres_screen].Picture().width(), 1024);

  // Overwrites the bitmap under the same path, so only its contents tell the two loads apart.
  bmp(skin_dir(f) / "images" / "screen.bmp", 800, 600, 0xff000000);
  w.load_skin();

  for (int screen : {player::genres_screen, player::play_options_screen})
    EXPECT_EQ(w.Picture1[screen].Picture().width(), 800) << screen;
}

// Only font.ini is written here, so no chart screen's own file can supply the colour being looked
// for.
TEST(WindowScreenSkins, FontIniColoursTheChartScreensNumbersTotalAndDecadeLabels) {
  PlayerFixture f;
  auto d = skin_dir(f);
  two_colours(0, 0x00123456).save(d / "font.ini");
  auto& w = make_player(f);
  const int32_t artist = w.Label40[0].ForeColor();

  w.load_skin();

  EXPECT_EQ(w.Label22[8].ForeColor(), 0x00123456);
  EXPECT_EQ(w.Label38.ForeColor(), 0x00123456);
  EXPECT_EQ(w.Label43[9].ForeColor(), 0x00123456);
  EXPECT_EQ(w.Label18[5].ForeColor(), 0x00123456);
  // Labels the file does not name keep their colour.
  EXPECT_EQ(w.Label40[0].ForeColor(), artist);
}

// Readers apply each record as they go and do not roll back: what stands before the fault is kept,
// what follows is not reached, and the readers of other files still run.
TEST(WindowScreenSkins, ADamagedOptionsFileLogsItsBareLineAndTheNextReadersRun) {
  PlayerFixture f;
  auto d = skin_dir(f);
  OptionsIni o;
  for (auto& t : o.tabs) t.back = 0x123456;
  o.commands[0].back = 0x654321;
  // Ends after the tab records.
  f.dir.write("skins/Blue/options.ini", cut(o.write(), 8 * 12));
  GenreIni g;
  g.next_page.caption = "NEXT";
  save(d, "genre.ini", g.write());
  auto& w = make_player(f);
  // Taken before the load, to show that the command records after the cut left no trace.
  const int32_t save_colour = w.nxButtons_H23[0].BackColor();

  w.load_skin();

  EXPECT_EQ(w.nxButtons_H21[7].BackColor(), 0x123456);
  EXPECT_EQ(w.nxButtons_H23[0].BackColor(), save_colour);
  EXPECT_EQ(w.nxButtons_H25[0].Caption(), "NEXT");
  EXPECT_EQ(corrupt_lines(f), (std::vector<std::string>{"OPTIONS.INI is corrupt"}));
}

TEST(WindowScreenSkins, AnOptionsColourWrittenAsTextIsADamagedFile) {
  PlayerFixture f;
  auto d = skin_dir(f);
  OptionsIni o;
  // The page record comes before the damaged value and so must be applied; the version label's
  // colour set below must not be.
  o.page.back = 0x102030;
  o.version.fore = 0x445566;
  // The version label's BackColor is value 8 * 12 + 3 * 12 + 6 + 1.
  const std::string text = o.write().contents(), head = cut(o.write(), 138);
  f.dir.write("skins/Blue/options.ini", head + "red\r\n" + text.substr(text.find('\n', head.size()) + 1));
  auto& w = make_player(f);
  const int32_t fore = w.Label29.ForeColor();

  w.load_skin();

  EXPECT_EQ(w.Picture23[7].BackColor(), 0x102030);
  EXPECT_EQ(w.Label29.ForeColor(), fore);
  EXPECT_EQ(corrupt_lines(f), (std::vector<std::string>{"OPTIONS.INI is corrupt"}));
}

TEST(WindowScreenSkins, AnOptionsPictureThatIsNoPictureIsADamagedFile) {
  PlayerFixture f;
  auto d = skin_dir(f);
  // The file exists but its bytes are no bitmap. The record below names it with backslashes and in
  // another letter case than the name on disk.
  f.dir.write("skins/Blue/images/Save.bmp", "not a picture");
  OptionsIni o;
  o.commands[0].picture = "\\images\\save.BMP";
  o.commands[1].caption = "OFF";
  save(d, "options.ini", o.write());
  auto& w = make_player(f);
  const std::string off = w.nxButtons_H23[1].Caption();

  w.load_skin();

  EXPECT_EQ(w.nxButtons_H23[0].Caption(), "B");
  // The fault in the first command's picture ends the reading, so the second command keeps the
  // caption it had and "OFF" never arrives.
  EXPECT_EQ(w.nxButtons_H23[1].Caption(), off);
  EXPECT_EQ(corrupt_lines(f), (std::vector<std::string>{"OPTIONS.INI is corrupt"}));
}

// Unlike options.ini, these files are logged with the line and the reason. The number is that of
// the line that failed, counted from 1.
TEST(WindowScreenSkins, EveryOtherDamagedFileLogsItsOwnLine) {
  struct Case {
    const char* file;
    std::string text;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"queue.ini", cut(QueueIni{}.write(), 100), "QUEUE.INI is corrupt, line 101: the file ends early"},
      {"pin_screen.ini", cut(PinScreenIni{}.write(), 3), "PIN_SCREEN.INI is corrupt, line 4: the file ends early"},
      {"genre_bar.ini", "1\r\n1E+40\r\n", "GENRE_BAR.INI is corrupt, line 2: a number out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // A new fixture for each case keeps one case's log lines out of the next one's count.
    PlayerFixture f;
    skin_dir(f);
    f.dir.write("skins/Blue/" + std::string(c.file), c.text);
    auto& w = make_player(f);

    w.load_skin();

    auto lines = corrupt_lines(f);
    // An assert, not an expect: the next line reads lines[0], which needs the list not to be
    // empty.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.line);
  }
}

TEST(WindowScreenSkins, WithoutItsFileThePinPadIsCentredOnTheHistoryScreen) {
  PlayerFixture f;
  skin_dir(f);
  auto& w = make_player(f);
  const auto& history = w.Picture1[player::history_screen];
  // Starts the pad in a corner with a known size, so half of it is 2000 by 1500 and a place left
  // unchanged cannot pass for a centred one. These are the control's own units, not the pixels of
  // px().
  w.Picture21.Move(0, 0, 4000, 3000);

  w.load_skin();

  // history is a reference, so its place and size are read here after the load, as the skin left
  // them.
  EXPECT_FLOAT_EQ(w.Picture21.Left(), history.Width() / 2 + history.Left() - 2000);
  EXPECT_FLOAT_EQ(w.Picture21.Top(), history.Height() / 2 + history.Top() - 1500);
  EXPECT_FLOAT_EQ(w.Picture21.Width(), 4000);
}

// The style lives in the player's state and changes only when a genre_bar.ini sets it. Skin A sets
// 1, B has no such file and leaves 1, C sets 2, and the number is stored as written.
TEST(WindowScreenSkins, TheGenreStyleOutlivesASkinWithoutGenreBarIniAndTwoOrMoreOpenTheBarAsOneDoes) {
  PlayerFixture f;
  auto a = skin_dir(f, "A");
  auto b = skin_dir(f, "B");
  auto c = skin_dir(f, "C");
  GenreBarIni gb;
  gb.mode = "1";
  save(a, "genre_bar.ini", gb.write());
  // B brings the bar's picture alone, in a size that is easy to recognise after the later loads.
  picture(b / "images" / "GenreBar.bmp", 33, 44);
  gb.mode = "2";
  save(c, "genre_bar.ini", gb.write());
  auto& w = make_player(f);

  for (const char* skin : {"A", "B"}) {
    SCOPED_TRACE(skin);
    // load_skin takes the folder from current_skin, so the name must be set before each call.
    w.st.current_skin = skin;
    w.load_skin();
    EXPECT_EQ(w.st.genre_bar_mode, 1);
  }
  w.st.current_skin = "C";
  w.load_skin();
  EXPECT_EQ(w.st.genre_bar_mode, 2);
  // Skin B's bar picture was taken although B has no genre_bar.ini.
  EXPECT_EQ(w.Picture19[1].Picture().width(), 33);
  // The menu's genre button follows the style: the bar over the albums.
  w.nxButtons_H1_Click(7);
  // The stored style is 2 at this point, and the click must still open the bar over the albums as
  // style 1 does.
  EXPECT_TRUE(w.Picture19[1].Visible());
  EXPECT_TRUE(w.Picture1[player::album_screen].Visible());
}

TEST(WindowScreenSkins, ASkinWithoutTheseFilesKeepsTheLookTheEarlierSkinGave) {
  PlayerFixture f;
  write_complete_skin(skin_dir(f));
  // The folder exists but holds none of the files, so whatever the window shows after the second
  // load came from the first skin.
  fs::create_directories(f.dir.path() / "skins" / "Bare");
  auto& w = make_player(f);
  w.load_skin();
  w.st.current_skin = "Bare";
  // Noted after the first load, when pin_screen.ini has placed the pad, and before the second one
  // centres it.
  const float pad_left = w.Picture21.Left();

  w.load_skin();

  EXPECT_EQ(w.nxButtons_H52[6].Caption(), "SHUFFLE");
  EXPECT_EQ(w.Label12[0].BackColor(), C::genre);
  EXPECT_EQ(w.nxButtons_H14[0].Caption(), "PLAY NOW");
  EXPECT_EQ(w.nxButtons_H6[0].Caption(), "AUDIO");
  EXPECT_EQ(w.Picture23[7].BackColor(), C::page);
  // The pad alone moves: it is centred when its file is missing.
  EXPECT_NE(w.Picture21.Left(), pad_left);
}

// Styling and showing are separate: a reader fills in captions and places on hidden controls too,
// but leaves Visible as it was. Here the letter bar's visibility follows the style in nav.ini.
TEST(WindowScreenSkins, TheReadersShowAndHideNothing) {
  PlayerFixture f;
  auto d = skin_dir(f);
  NavIni nav;
  nav.style = "0";  // the album screen's letter bar hidden
  save(d, "nav.ini", nav.write());
  JumpToLetter2Ini letters;
  // Numbered captions show that the last hidden button, 26, got its own record and not a
  // neighbour's.
  for (int i = 0; i < 27; ++i) letters.letters[size_t(i)].caption = "L" + std::to_string(i);
  save(d, "jumptoletter2.ini", letters.write());
  DecadesYearIni years;
  // The years run from 1953, so index 56 gives 1953 + 56 = 2009.
  for (int i = 0; i < 57; ++i) years.years[size_t(i)].caption = std::to_string(1953 + i);
  save(d, "decades_year.ini", years.write());
  auto& w = make_player(f);
  // Hidden by hand before the load, so a reader that showed what it styles would be caught.
  w.nxButtons_H42[56].set_Visible(false);  // a year after this one
  w.Picture12[0].set_Visible(false);
  w.Picture6[1].set_Visible(false);
  JumpToLetterIni bar;
  save(d, "jumptoletter.ini", bar.write());

  w.load_skin();

  EXPECT_FALSE(w.nxButtons_H36[26].Visible());
  EXPECT_EQ(w.nxButtons_H36[26].Caption(), "L26");
  EXPECT_FALSE(w.nxButtons_H42[56].Visible());
  EXPECT_EQ(w.nxButtons_H42[56].Caption(), "2009");
  // The counterpart of the hidden year: a button that was visible must not be hidden by the reader
  // either.
  EXPECT_TRUE(w.nxButtons_H42[0].Visible());
  EXPECT_FALSE(w.Picture12[0].Visible());
  EXPECT_FALSE(w.Picture6[1].Visible());
  // Loading a skin of style 3 without the file shows the earlier look.
  fs::create_directories(f.dir.path() / "skins" / "Three");
  nav.style = "3";
  save(f.dir.path() / "skins" / "Three", "nav.ini", nav.write());
  w.st.current_skin = "Three";
  // Three holds only nav.ini, so the bar becomes visible through the style while its captions are
  // still those read from Blue.
  w.load_skin();
  EXPECT_TRUE(w.nxButtons_H36[26].Visible());
  EXPECT_EQ(w.nxButtons_H36[26].Caption(), "L26");
}

}  // namespace
