// The shipped skins as the generator writes them: read by the player's skin
// loader with no file found damaged and its screens inside a 1024 x 768
// window, and read by the editor whole (saved again, byte for byte the same).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "files/skin_files.h"
#include "player/form1.h"
#include "player/skin/skin_loader.h"
#include "player/tests/player_fixture.h"
#include "skin/skin_file.h"
#include "tests/editor_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using restyler::testing::EditorFixture;

struct Case {
  const char* option;  // given to the generator
  const char* name;    // the skin folder it makes
  int width, height;   // the window it asks for
};
const Case kCases[] = {{"", "default", 1024, 768},
                       {"--holiday", "holiday", 1024, 768},
                       {"--size 800x600 --name default_800x600", "default_800x600", 800, 600},
                       {"--size 1280x1024 --name default_1280x1024", "default_1280x1024", 1280, 1024}};

// Runs the generator on a program folder; its exit status.
int generate(const fs::path& home, const Case& c) {
  const std::string command = "CORVANE_HOME='" + home.string() + "' QT_QPA_PLATFORM=offscreen '" MAKE_DEFAULT_SKIN
                              "' " + c.option + " > '" + (home / "generator.out").string() + "' 2>&1";
  return std::system(command.c_str());
}

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A player on the fixture's folder, before any skin is applied.
player::Form1& bare_player(player_testing::PlayerFixture& pf) {
  pf.adjust_hooks = [](player::NeighbourHooks& h) {
    h.load_skin = nullptr;
    h.load_cover_layout = nullptr;
  };
  return pf.make();
}

class DefaultSkin : public ::testing::TestWithParam<Case> {};

TEST_P(DefaultSkin, ThePlayerReadsEveryFileUndamagedAndShowsItsScreensInTheWindow) {
  player_testing::PlayerFixture pf;
  ASSERT_EQ(generate(pf.dir.path(), GetParam()), 0) << bytes_of(pf.dir.path() / "generator.out");
  const fs::path d = pf.dir.path() / "skins" / GetParam().name;
  ASSERT_TRUE(fs::exists(d / "12 Covers.cov"));
  for (const char* picture : {"menu.bmp", "player.bmp", "slider_back.bmp", "slider_button.bmp",
                              "progress_slider_back.bmp", "ImageNotFound.jpg", "backdrop.png"})
    EXPECT_FALSE(ui::LoadPicture((d / "images" / picture).string()).isNull()) << picture;

  auto& p = bare_player(pf);
  p.st.current_skin = GetParam().name;
  p.apply_skin_and_first_layout();

  for (const auto& entry : player::skin_reader_table()) {
    auto file = skin::skin_file(d, entry.file);
    EXPECT_TRUE(file && fs::exists(*file)) << entry.file;
  }
  for (const auto& l : pf.log_texts()) EXPECT_EQ(l.find("corrupt"), std::string::npos) << l;

  // The window is the skin's size, and the album screen holds the twelve
  // covers where a patron sees them.
  EXPECT_EQ(p.st.skin_width, GetParam().width);
  EXPECT_EQ(p.st.skin_height, GetParam().height);
  auto& albums = p.Picture1[player::album_screen];
  albums.set_ScaleMode(ui::vbPixels);
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    auto& cover = p.Image1[i];
    EXPECT_TRUE(cover.Visible());
    EXPECT_GE(cover.Width(), 100);
    EXPECT_GE(cover.Left(), 0);
    EXPECT_GE(cover.Top(), 0);
    EXPECT_LE(cover.Left() + cover.Width(), albums.ScaleWidth());
    EXPECT_LE(cover.Top() + cover.Height(), albums.ScaleHeight());
  }
}

TEST_P(DefaultSkin, TheEditorReadsEveryFileWholeAndSavesTheSameBytes) {
  EditorFixture fx;
  ASSERT_EQ(generate(fx.dir.path(), GetParam()), 0) << bytes_of(fx.dir.path() / "generator.out");
  const std::string name = GetParam().name;
  fx.write_settings({name}, name);
  auto& editor = fx.start(ui::vbOK);
  EXPECT_EQ(restyler::load_skin(editor, restyler::ReadingSequence::choice).read.size(), 33u);
  // Reading the skin asked nothing and warned of nothing.
  EXPECT_EQ(fx.responder->calls().size(), 1u);

  editor.form4.Combo3.set_Text("Again");
  ASSERT_TRUE(restyler::save_skin(editor).failed.empty());
  for (const auto& file : restyler::saving_order()) {
    auto first = skin::skin_file(fx.skin_dir(name), file);
    auto again = skin::skin_file(fx.skin_dir("Again"), file);
    ASSERT_TRUE(first && again) << file;
    EXPECT_EQ(bytes_of(*first), bytes_of(*again)) << file;
  }
}

// The skin gives most of the player's buttons their captions: each must
// name what the player's button in that place does (the menu's eighth button
// opens the genres, the track list's fourth burns a CD, and so on).
TEST(DefaultSkinCaptions, EachButtonSaysWhatThePlayersButtonThereDoes) {
  player_testing::PlayerFixture pf;
  ASSERT_EQ(generate(pf.dir.path(), kCases[0]), 0) << bytes_of(pf.dir.path() / "generator.out");
  auto& p = bare_player(pf);
  p.st.current_skin = "default";
  p.apply_skin_and_first_layout();
  const struct {
    const controls::nxButtons_H& button;
    const char* caption;
  } rows[] = {
      {p.nxButtons_H1[7], "Genres"},           {p.nxButtons_H1[8], "Albums"},
      {p.nxButtons_H31[0], "Add To Queue"},    {p.nxButtons_H31[2], "Play It Now"},
      {p.nxButtons_H31[3], "Burn CD"},         {p.nxButtons_H31[5], "Add Album"},
      {p.nxButtons_H18[3], "Back"},            {p.nxButtons_H14[3], "Download"},
      {p.nxButtons_H14[4], "Cancel"},          {p.nxButtons_H35[0], "Search Songs"},
      {p.nxButtons_H35[2], "Search Albums"},   {p.nxButtons_H17[0], "Scroll Down"},
      {p.nxButtons_H17[3], "Page Up"},         {p.nxButtons_H7[0], "Next 10"},
      {p.nxButtons_H9[0], "Previous"},         {p.nxButtons_H9[3], "Next"},
      {p.nxButtons_H6[0], "Audio"},            {p.nxButtons_H6[2], "Karaoke"},
      {p.nxButtons_H44[0], "New Search"},      {p.nxButtons_H26[1], "DOWN"},
      {p.nxButtons_H18[6], "BACK"},            {p.nxButtons_H25[0], ">"},
      {p.nxButtons_H25[1], "<"},               {p.nxButtons_H18[10], "BACK"},
      {p.nxButtons_H18[11], "BACK"},           {p.nxButtons_H18[12], "BACK"},
      {p.nxButtons_H42[0], "1953"},            {p.nxButtons_H52[4], "Clear Queue"},
      {p.nxButtons_H52[6], "Shuffle"},         {p.nxButtons_H34[9], "Back"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.button.Caption(), r.caption);
}

// No skin file reaches the artist view or the player's own button that opens
// it: both follow the album screen and its tabs, at every size of the skin.
TEST_P(DefaultSkin, TheArtistViewAndItsButtonFollowTheAlbumScreenAndItsTabs) {
  player_testing::PlayerFixture pf;
  ASSERT_EQ(generate(pf.dir.path(), GetParam()), 0) << bytes_of(pf.dir.path() / "generator.out");
  auto& p = bare_player(pf);
  const int32_t design_back = p.ArtistView.BackColor();
  p.st.current_skin = GetParam().name;
  p.apply_skin_and_first_layout();

  // The opener stands in the gap between the third and the fourth tab.
  const auto &opener = p.ArtistView, &third = p.nxButtons_H27[2], &fourth = p.nxButtons_H27[3];
  EXPECT_GT(opener.Left(), third.Left() + third.Width());
  EXPECT_LE(opener.Left() + opener.Width(), fourth.Left());
  EXPECT_EQ(opener.Top(), third.Top());
  EXPECT_NE(opener.BackColor(), design_back);
  for (const controls::nxButtons_H* b : {&p.ArtistView, &p.nxButtons_H15[0], &p.nxButtons_H15[1], &p.ArtistBack}) {
    EXPECT_EQ(b->BackColor(), third.BackColor());
    EXPECT_EQ(b->GradientColor(), third.GradientColor());
    EXPECT_EQ(b->ForeColor(), third.ForeColor());
  }

  // The view lies where the album screen does, and all it holds fits inside.
  auto &albums = p.Picture1[player::album_screen], &view = p.Picture1[player::artist_screen];
  EXPECT_EQ(view.Left(), albums.Left());
  EXPECT_EQ(view.Top(), albums.Top());
  EXPECT_EQ(view.Width(), albums.Width());
  EXPECT_EQ(view.Height(), albums.Height());
  for (ui::Control* c : ui::all_controls(view)) {
    EXPECT_LE(c->Left() + c->Width(), view.ScaleWidth() + 1);
    EXPECT_LE(c->Top() + c->Height(), view.ScaleHeight() + 1);
  }
  EXPECT_EQ(p.Label58[0].BackStyle(), ui::vbTransparent);

  // The view's three buttons without an action take genre.ini's records
  // (the editor's genre-screen buttons) and stay hidden.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p.nxButtons_H13[i].Caption(), "Page " + std::to_string(i));
    EXPECT_FALSE(p.nxButtons_H13[i].Visible());
  }
}

// At 800 x 600 the skin draws the next-song panel's caption, artist and
// title and the play options' artist and title at 9 points, the size read
// at arm's length, as their boxes hold a line of it (they were drawn at 8).
TEST(DefaultSkinFonts, TheSmallestSkinsNamesAndCaptionsAreReadAtArmsLength) {
  const Case& small = kCases[2];
  ASSERT_EQ(small.width, 800);
  player_testing::PlayerFixture pf;
  ASSERT_EQ(generate(pf.dir.path(), small), 0) << bytes_of(pf.dir.path() / "generator.out");
  auto& p = bare_player(pf);
  p.st.current_skin = small.name;
  p.apply_skin_and_first_layout();
  for (const ui::Label* l :
       {&p.lblNextSong, &p.Label20[0], &p.Label20[1], &p.Label39[0], &p.Label39[1]})
    EXPECT_GE(l->FontSize(), 9) << "\"" << l->Caption() << "\" (" << l->Index() << ")";
}

// A name that would leave the skins folder, an unknown option or a size the
// layout cannot take writes nothing.
TEST(DefaultSkinGenerator, RefusesANameOutsideTheSkinsFolderAndUnknownOptions) {
  for (const char* args : {"--name ../outside", "--name a/b", "--name ..", "--colour red", "--size 640x480",
                           "--size 1280", "--size 1280x1024x2"}) {
    SCOPED_TRACE(args);
    testing_support::TempFolder home;
    const std::string command = "CORVANE_HOME='" + home.path().string() + "' QT_QPA_PLATFORM=offscreen '" MAKE_DEFAULT_SKIN
                                "' " + args + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    EXPECT_FALSE(fs::exists(home.path() / "skins"));
    EXPECT_FALSE(fs::exists(home.path().parent_path() / "outside"));
  }
}

INSTANTIATE_TEST_SUITE_P(Skins, DefaultSkin, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

