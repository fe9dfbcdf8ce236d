// The screens' skin readers on the main window: a complete skin reaches the
// bars, the album, search, now-playing and track-list screens; damaged
// files stop only their own reader with one line in the debug log.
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


// The skin is written before make_player and applied by the one load_skin call; each check after
// it reads a control's property back. Places are compared through px.
TEST(ScreenSkins, ACompleteSkinReachesTheBarsAndEveryScreen) {
  PlayerFixture f;
  write_complete_skin(skin_dir(f));
  auto& w = make_player(f);
  // Ticked before the load, because the player.ini checks below expect the volume button shown and
  // Slider3 hidden.
  w.Check17[11].set_Value(ui::vbChecked);  // "Volume Buttons"

  w.load_skin();

  // The streamed text is evaluated only when the check fails, so element 0 is read only when the
  // list has one.
  EXPECT_TRUE(corrupt_lines(f).empty()) << corrupt_lines(f)[0];
  // menu.ini
  EXPECT_FLOAT_EQ(px(w.Picture19[0]).height, 50);
  EXPECT_EQ(w.nxButtons_H1[8].Caption(), "ALBUMS");
  EXPECT_EQ(w.nxButtons_H1[8].BackColor(), C::menu);
  // Index 8 in a row that starts at 5 and steps by 93 stands at 749.
  EXPECT_FLOAT_EQ(px(w.nxButtons_H1[8]).left, 5 + 8 * 93);
  // player.ini: volume buttons, the slider hidden and placed
  EXPECT_EQ(w.nxButtons_H2[4].Caption(), "VOL +");
  EXPECT_TRUE(w.nxButtons_H2[4].Visible());
  EXPECT_FALSE(w.Slider3.Visible());
  EXPECT_FLOAT_EQ(px(w.Slider3).left, 500);
  // nav.ini then tab.ini: the tabs keep nav.ini's places and take tab.ini's colours
  EXPECT_TRUE(w.nxButtons_H5[1].Visible());
  EXPECT_FALSE(w.Picture9[0].Visible());
  EXPECT_EQ(w.nxButtons_H5[2].Caption(), "NEXT >>");
  EXPECT_EQ(w.Label14.ForeColor(), C::text);
  EXPECT_FLOAT_EQ(w.Label14.FontSize(), 14);
  EXPECT_FLOAT_EQ(px(w.nxButtons_H27[3]).left, 490 + 3 * 105);
  EXPECT_EQ(w.nxButtons_H27[3].ForeColor(), 0xFFFFFF);
  // Colours here hold red in the low byte, so 0x00004000 is a dark green; QImage pixels elsewhere
  // in these tests hold blue there.
  EXPECT_EQ(w.nxButtons_H27[3].GradientColor(), 0x00004000);
  // The results tabs take search_tab.ini's look over tab.ini's.
  EXPECT_EQ(w.nxButtons_H6[0].Caption(), "AUDIO");
  // font.ini and label.ini
  EXPECT_EQ(w.Label44[0].ForeColor(), C::text);
  EXPECT_EQ(w.Label25.ForeColor(), C::text);
  // The last element is read through UBound, so the check follows the array if its size changes.
  EXPECT_EQ(w.Label2[w.Label2.UBound()].ForeColor(), C::text);
  EXPECT_EQ(w.Label1[0].BackColor(), C::label_back);
  EXPECT_EQ(w.Label1[0].Alignment(), 1);
  // search.ini wins over back.ini for the typed text
  EXPECT_EQ(w.Label31.BackColor(), 0x00300000);
  EXPECT_EQ(w.nxButtons_H50[37].Caption(), "9");
  EXPECT_EQ(w.nxButtons_H41[1].Caption(), "CLEAR");
  EXPECT_FLOAT_EQ(px(w.nxButtons_H18[2]).left, 520);
  EXPECT_FLOAT_EQ(px(w.Label28[3]).top, 40 + 3 * 20);
  // now_playing.ini: the panel and what the skin places in it
  EXPECT_EQ(w.Picture18.BorderStyle(), ui::vbBorderNone);
  EXPECT_EQ(w.Picture18.Picture().width(), 250);
  // The panel's own place is subtracted: the skin's 30 counts from the top of Picture18, not from
  // the window. lblNextSong below is compared without that subtraction.
  EXPECT_FLOAT_EQ(px(w.Image17).top - px(w.Picture18).top, 30);
  EXPECT_FLOAT_EQ(px(w.Label20[1]).left - px(w.Picture18).left, 10);
  EXPECT_FLOAT_EQ(px(w.lblNextSong).top, 5);
  EXPECT_FLOAT_EQ(w.Label24[1].FontSize(), 22);
  EXPECT_EQ(w.nxButtons_H24.Caption(), "FULL");
  // tracklist.ini: the album buttons 5 and 6 come before the track buttons
  EXPECT_EQ(w.nxButtons_H31[5].Caption(), "ADD ALBUM");
  EXPECT_EQ(w.nxButtons_H31[6].Caption(), "CAROUSEL");
  EXPECT_EQ(w.nxButtons_H31[0].Caption(), "PLAY NOW");
  EXPECT_EQ(w.nxButtons_H31[4].Caption(), "GET");
  EXPECT_EQ(w.nxButtons_H18[3].Caption(), "BACK");
  EXPECT_FALSE(w.nxButtons_H31[0].Picture().image.isNull());
  EXPECT_EQ(w.nxButtons_H31[0].PictureSize(), 3);
  // Index 12 is the thirteenth row, so the row records must have been applied well past the first.
  EXPECT_EQ(w.Label63[12].BackColor(), C::label_back);
  EXPECT_FLOAT_EQ(px(w.Label54[12]).left, 800);
  EXPECT_FLOAT_EQ(px(w.Image3[3]).left, 130);
  EXPECT_EQ(w.nxButtons_H22[1].Caption(), ">");
}

// Each panel must show the piece of backdrop at its own place, so a pixel's backdrop x is the
// panel's left plus the pixel's x. The two colours tell a right offset from a missing one.
TEST(ScreenSkins, SliderPanelsShowTheAlbumBackdropTheyCover) {
  PlayerFixture f;
  auto d = skin_dir(f);
  // Left half of the backdrop red, right half blue; the vertical panel
  // sits on the right edge.
  QImage back(1024, 664, QImage::Format_RGB32);
  back.fill(0xffff0000);
  for (int y = 0; y < 664; ++y)
    for (int x = 512; x < 1024; ++x) back.setPixel(x, y, 0xff0000ff);
  back.save(QString::fromStdString((d / "images" / "album.bmp").string()), "BMP");
  SkinIni ini;
  ini.names[9] = "\\images\\album.bmp";
  save(d, "skin.ini", ini.write());
  NavIni nav;
  nav.style = "1";
  // Left 990 and width 30 keep the panel inside the 1024 wide backdrop and wholly in the blue
  // half.
  nav.panels[0] = Label{0, 0, 60, 990, 500, 30};
  // Left 100 and width 800 make this panel cross the colour change at 512, so one drawing can show
  // both colours.
  nav.panels[1] = Label{0, 0, 560, 100, 30, 800};
  save(d, "nav.ini", nav.write());
  auto& w = make_player(f);

  w.load_skin();

  EXPECT_TRUE(w.Picture9[0].Visible());
  EXPECT_FALSE(w.Picture9[1].Visible());
  EXPECT_EQ(w.Picture9[0].BorderStyle(), ui::vbBorderNone);
  const QImage drawn0 = w.Picture9[0].Image();
  const QImage drawn1 = w.Picture9[1].Image();
  // The pixel reads below need real images, so a null one ends the test here. Picture9[1] must
  // have its drawing although it is hidden.
  ASSERT_FALSE(drawn0.isNull());
  ASSERT_FALSE(drawn1.isNull());
  // Backdrop x is 990 + 5 = 995, past 512, so blue. The mask drops the alpha byte.
  EXPECT_EQ(drawn0.pixel(5, 5) & 0xffffff, 0x0000ffu);
  EXPECT_EQ(drawn1.pixel(5, 5) & 0xffffff, 0xff0000u);      // at x 105: red
  EXPECT_EQ(drawn1.pixel(500, 5) & 0xffffff, 0x0000ffu);    // at x 600: blue
}

TEST(ScreenSkins, TheNowPlayingAnimationLoadsWithOrWithoutItsFile) {
  // Each pass builds its own fixture and player, so an animation loaded in the first pass cannot
  // satisfy the second.
  for (bool with_file : {false, true}) {
    PlayerFixture f;
    auto d = skin_dir(f);
    gif(d / "images" / "Now Playing.GIF");
    if (with_file) save(d, "now_playing.ini", NowPlayingIni{}.write());
    auto& w = make_player(f);

    w.load_skin();

    // Element 1 is read next, so the array must hold at least two.
    ASSERT_GE(w.ucAniGIF1.Count(), 2) << with_file;
    EXPECT_EQ(w.ucAniGIF1[1].gif().FrameCount(), 1) << with_file;
  }
}

TEST(ScreenSkins, ASecondSkinWithoutTheFilesKeepsTheFirstSkinsLook) {
  PlayerFixture f;
  write_complete_skin(skin_dir(f));
  // The folder exists but is empty, so the second load finds a skin with none of the screen files.
  fs::create_directories(f.dir.path() / "skins" / "Bare");
  auto& w = make_player(f);
  w.load_skin();
  // Only the skin's name changes and the player stays the same, so whatever the checks see was
  // carried over from the first load.
  w.st.current_skin = "Bare";

  w.load_skin();

  EXPECT_EQ(w.nxButtons_H1[0].Caption(), "HISTORY");
  EXPECT_EQ(w.nxButtons_H31[5].Caption(), "ADD ALBUM");
  EXPECT_EQ(w.Label63[0].ForeColor(), C::text);
  EXPECT_EQ(w.Picture18.BorderStyle(), ui::vbBorderNone);
}

// Each damaged screen file stops its own reader, keeps what it applied,
// logs one line and lets the next readers run.
TEST(ScreenSkins, EachDamagedFileLogsOneLineAndTheLoadGoesOn) {
  // One damaged file: its name, its text, and a check that a value read before the damage is still
  // on its control.
  struct Case {
    const char* file;
    std::string text;
    std::function<bool(player::Form1&)> kept;
  };
  MenuIni menu;
  // The mark goes on the first record, which must lie before the cut so that its reader applies it
  // before it stops.
  menu.buttons[0].caption = "FIRST";
  PlayerIni player;
  player.buttons[0].caption = "FIRST";
  NavIni nav;
  nav.nav[0].caption = "FIRST";
  SearchIni search;
  search.keys[0].caption = "FIRST";
  NowPlayingIni np;
  np.labels[0].font = "FIRST";
  TrackListIni tl;
  tl.buttons[0].caption = "FIRST";
  TabIni tab;
  tab.tabs[0].caption = "FIRST";
  // Keeps the first lines of a written file, line ends included: "a\nb\nc\n" cut at 2 gives
  // "a\nb\n". The count must not exceed the line ends in the text, since a failed find gives npos,
  // and npos + 1 is 0, which starts again from the beginning.
  auto cut = [](const skin::ValueWriter& w, int lines) {
    std::string t = w.contents();
    size_t pos = 0;
    for (int i = 0; i < lines; ++i) pos = t.find('\n', pos) + 1;
    return t.substr(0, pos);
  };
  // Most files are cut short. back.ini instead has a second value, 99999999999, too large for 32
  // bits, after a good 5. font.ini ends after one value and leaves nothing to check, so its test
  // is simply true.
  const std::vector<Case> cases = {
      {"menu.ini", cut(menu.write(), 30), [](player::Form1& w) { return w.nxButtons_H1[0].Caption() == "FIRST"; }},
      {"player.ini", cut(player.write(), 20), [](player::Form1& w) { return w.nxButtons_H2[0].Caption() == "FIRST"; }},
      {"nav.ini", cut(nav.write(), 20), [](player::Form1& w) { return w.nxButtons_H5[0].Caption() == "FIRST"; }},
      {"tab.ini", cut(tab.write(), 10), [](player::Form1& w) { return w.nxButtons_H27[0].Caption() == "FIRST"; }},
      {"font.ini", "0\r\n", [](player::Form1&) { return true; }},
      {"back.ini", "5\r\n99999999999\r\n", [](player::Form1& w) { return w.Label31.BackColor() == 5; }},
      {"label.ini", "1\r\nAlbum Label 0\r\n2\r\n", [](player::Form1& w) { return w.Label2[7].Alignment() == 2; }},
      {"search.ini", cut(search.write(), 20), [](player::Form1& w) { return w.nxButtons_H50[0].Caption() == "FIRST"; }},
      {"now_playing.ini", cut(np.write(), 35), [](player::Form1& w) { return w.lblNextSong.FontName() == "FIRST"; }},
      {"tracklist.ini", cut(tl.write(), 15), [](player::Form1& w) { return w.nxButtons_H20[0].Caption() == "FIRST"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    PlayerFixture f;
    auto d = skin_dir(f);
    f.dir.write("skins/Blue/" + std::string(c.file), c.text);
    // A later reader's file, to show the load went on.
    if (c.file != std::string("label.ini")) save(d, "label.ini", LabelIni{}.write());
    auto& w = make_player(f);

    w.load_skin();

    EXPECT_TRUE(c.kept(w));
    auto lines = corrupt_lines(f);
    // Exactly one line also shows that the whole label.ini added none of its own. The assert
    // guards the read of lines[0].
    ASSERT_EQ(lines.size(), 1u);
    std::string upper;
    // toupper is undefined for a negative char, hence the cast to unsigned char first.
    for (char ch : std::string(c.file)) upper += char(std::toupper(static_cast<unsigned char>(ch)));
    // rfind from position 0 matches only at the start, so menu.ini needs "MENU.INI is corrupt,
    // line " there; the line number that follows is left open.
    EXPECT_EQ(lines[0].rfind(upper + " is corrupt, line ", 0), 0u) << lines[0];
    // In the label.ini case the damaged text is the only label.ini, so there is no later whole
    // file to look for.
    if (c.file != std::string("label.ini")) {
      EXPECT_EQ(w.Label2[0].Alignment(), 2);
    }
  }
}

TEST(ScreenSkins, ARefusedPictureNameIsLoggedAndFindsNothingOutsideTheSkin) {
  PlayerFixture f;
  auto d = skin_dir(f);
  // A real, loadable picture stands exactly where the name leads, one folder above Blue. Were it
  // absent, an empty button would prove nothing about the refusal.
  picture(f.dir.path() / "skins" / "secret.bmp", 9, 9);
  TrackListIni tl;
  tl.buttons[0].picture = "\\..\\secret.bmp";
  save(d, "tracklist.ini", tl.write());
  auto& w = make_player(f);

  w.load_skin();

  EXPECT_TRUE(w.nxButtons_H20[0].Picture().image.isNull());
  auto lines = corrupt_lines(f);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "TRACKLIST.INI: the picture name \"\\..\\secret.bmp\" is refused");
}

TEST(ScreenSkins, APictureThatDoesNotLoadLeavesTheButtonsPicture) {
  PlayerFixture f;
  auto d = skin_dir(f);
  picture(d / "images" / "good.bmp", 12, 12);
  // This file exists but cannot be decoded, a different failure from missing.bmp below, which is
  // never written.
  f.dir.write("skins/Blue/images/broken.bmp", "not a picture");
  TrackListIni tl;
  tl.buttons[0].picture = "\\images\\good.bmp";
  save(d, "tracklist.ini", tl.write());
  auto& w = make_player(f);
  w.load_skin();
  // The width of 12 is settled before the second load; without it the same check afterwards could
  // not show that the picture was kept.
  ASSERT_EQ(w.nxButtons_H20[0].Picture().image.width(), 12);
  tl.buttons[0].picture = "\\images\\broken.bmp";
  tl.buttons[1].picture = "\\images\\missing.bmp";
  save(d, "tracklist.ini", tl.write());

  w.load_skin();

  EXPECT_EQ(w.nxButtons_H20[0].Picture().image.width(), 12);
  EXPECT_TRUE(w.nxButtons_H20[1].Picture().image.isNull());
}

// The readers put a button's drawing off to the end of the file: it must
// end as drawn as the same button of another player given the same record
// step by step.
TEST(ScreenSkins, AButtonDrawnOnceAtTheEndLooksAsOneDrawnAtEveryStep) {
  for (int shape : {0, 3, 7}) {
    SCOPED_TRACE(shape);
    PlayerFixture f;
    auto d = skin_dir(f);
    QImage pic(60, 40, QImage::Format_RGB32);
    // White ground with a 40 x 20 blue block inside the 60 x 40 picture, so a shifted or scaled
    // drawing changes pixels.
    pic.fill(0xffffffff);
    for (int y = 10; y < 30; ++y)
      for (int x = 10; x < 50; ++x) pic.setPixel(x, y, 0xff2040c0);
    pic.save(QString::fromStdString((d / "images" / "shape.bmp").string()), "BMP");
    TrackListIni tl;
    tl.buttons[0] = Button{"PLAY", shape, 2, 0x00C08040, 0x00FFFFFF, 0x00400000, 1, 12, 14, 40, 60, "\\images\\shape.bmp"};
    save(d, "tracklist.ini", tl.write());
    auto& w = make_player(f);

    w.load_skin();

    const QImage drawn = w.nxButtons_H20[0].window_image();
    const QRegion outline = w.nxButtons_H20[0].window_region();
    EXPECT_EQ(w.nxButtons_H20[0].ButtonShape(), shape);
    // Another player (the program folder is now its own).
    PlayerFixture g;
    auto& other = make_player(g);
    skin::ValueWriter one;
    // The same record that tracklist.ini carries for its first button, written alone so that it
    // can be applied straight to a live control.
    button(one, tl.buttons[0], Order::place_first, nullptr);
    skin::ItemReader in(one.contents());
    player::ButtonBinding step_by_step(other.nxButtons_H20[0]);
    // The folder is still the first player's, so both buttons load the same shape.bmp; f must
    // outlive this call.
    ASSERT_TRUE(skin::apply_button_record(in, step_by_step, skin::ButtonForm{}, d, nullptr));
    // The outlines must agree first, because the first button's outline also decides which pixels
    // of both are compared.
    EXPECT_TRUE(outline == other.nxButtons_H20[0].window_region());
    // What shows: the pixels inside the outline.
    const QImage& expected = other.nxButtons_H20[0].window_image();
    // The loops run over the first image's size and read both, so unequal sizes must stop here.
    ASSERT_EQ(drawn.size(), expected.size());
    int differ = 0, inside = 0;
    // An empty outline is taken as no mask, and then every pixel counts.
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x)
        if (outline.isEmpty() || outline.contains(QPoint(x, y))) {
          ++inside;
          differ += drawn.pixel(x, y) != expected.pixel(x, y);
        }
    // Guards against an empty comparison: with hardly any pixels inside, zero differences would
    // pass without showing anything.
    EXPECT_GT(inside, 100);
    EXPECT_EQ(differ, 0);
  }
}

}  // namespace
