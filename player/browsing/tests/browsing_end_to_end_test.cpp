// A library built by the real Setlister from encoded MP3 files, browsed on
// the player's screens under X: covers, an album's track list with tags
// and times, the play options of a title, and Play NOW. Each step is saved
// as a picture in the test's folder and checked not to be blank.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <set>

#include "player/browsing/tests/browsing_fixtures.h"
#include "player/browsing/tests/end_to_end_support.h"
#include "platform/files/paths.h"
#include "platform/ui/core.h"
#include "player/settings/settings_file.h"
#include "player/tests/player_fixture.h"
#include "testing/display.h"
#include "testing/run_program.h"

namespace {

namespace fs = std::filesystem;
using namespace browsing_testing;


TEST(BrowsingEndToEnd, FromSetlisterLibraryToPlayNow) {
  if (!testing_support::x_display()) GTEST_SKIP() << "needs an X display";
  if (!have("sox") || !have("lame")) GTEST_SKIP() << "needs sox and lame";
  setenv("CORVANE_AUDIO_SINK", "fakesink", 0);
  setenv("CORVANE_VIDEO_SINK", "fakesink", 0);
  player_testing::PlayerFixture fx;
  fs::path home = fx.dir.path(), music = home / "music";
  ASSERT_TRUE(encode(music / "Abba/Gold/01 Intro.mp3", "Intro", "Abba", "Gold", 1));
  ASSERT_TRUE(encode(music / "Abba/Gold/02 Waterloo.mp3", "Waterloo", "Abba", "Gold", 2));
  ASSERT_TRUE(encode(music / "Queen/Hits/01 Radio.mp3", "Radio Ga Ga", "Queen", "Hits", 1));
  write_jpeg(music / "Abba/Gold/Cover.jpg", Qt::green, 200);
  write_jpeg(music / "Queen/Hits/Cover.jpg", Qt::blue, 200);
  write_jpeg(home / "skins/plain/images/ImageNotFound.jpg", Qt::red);
  ASSERT_EQ(testing_support::run_program(SETLISTER_EXE, home, {"/DRIVE", music.string(), "/NEW", "Records"}), 0);
  auto index = platform::resolve_existing(home, "\\Records.cvr");
  ASSERT_TRUE(index);
  ASSERT_EQ(records::read_albums(*index).size(), 2u);

  player::SettingsFile s = player_testing::default_settings();
  s.check26[0] = 1;  // "Play It Now"
  fx.dir.write("corvane.def", player::write_settings(s));
  fx.adjust_hooks = [](player::NeighbourHooks& h) { h.read_albums3 = nullptr; };
  player::Form1& f = fx.start();
  f.st.current_skin = "plain";
  f.st.covers_per_page = 12;
  f.st.tracks_per_page = 13;
  f.read_albums3();
  f.Show();
  QWidget* window = f.client_widget()->window();

  // The album screen with both covers.
  ASSERT_TRUE(f.Picture1[player::album_screen].Visible());
  ASSERT_TRUE(f.Image1[0].Visible());
  ASSERT_TRUE(f.Image1[1].Visible());
  EXPECT_FALSE(f.Image1[2].Visible());
  EXPECT_EQ(f.Label1[0].Caption(), "Gold");
  EXPECT_EQ(f.Label2[0].Caption(), "Abba");
  QRgb gold = f.Image1[0].Picture().pixel(10, 10);
  EXPECT_GT(qGreen(gold), 200);
  EXPECT_LT(qRed(gold), 60);
  screenshot(window, home / "1-albums.png");

  // A click on the cover opens the track list with tags and times.
  f.Image1[0].Click();
  ASSERT_TRUE(f.Picture1[player::tracklist_screen].Visible());
  EXPECT_EQ(f.Label63[0].Caption(), "01. Intro");
  EXPECT_EQ(f.Label63[1].Caption(), "02. Waterloo");
  EXPECT_FALSE(f.Label63[2].Visible());
  EXPECT_EQ(f.Label54[0].Caption(), "(0:02)");
  EXPECT_EQ(f.Label4[1].Caption(), "Artist : Abba");
  EXPECT_EQ(f.Label4[2].Caption(), "Released : 1979");
  screenshot(window, home / "2-tracks.png");

  // A title opens the play options, which come back to the list.
  std::vector<std::string> options;
  auto real_options = f.open_play_options;
  f.open_play_options = [&](const std::string& p) {
    options.push_back(p);
    real_options(p);
  };
  f.Label63[1].Click();
  std::string waterloo = (music / "Abba/Gold/02 Waterloo.mp3").string();
  EXPECT_EQ(options, std::vector<std::string>{waterloo});
  EXPECT_EQ(f.st.return_screen, player::tracklist_screen);
  EXPECT_TRUE(f.Picture1[player::play_options_screen].Visible());
  screenshot(window, home / "3-play-options.png");

  // Back on the list, the time label and Play NOW request the track at once.
  f.hide_screens();
  f.Picture1[player::album_screen].set_Visible(true);
  f.Picture1[player::tracklist_screen].set_Visible(true);
  std::vector<int> now_flags;
  auto real_request = f.request_track;
  f.request_track = [&](const std::string& p) {
    now_flags.push_back(f.st.play_now_flag);
    real_request(p);
  };
  f.Label54[0].Click();
  ASSERT_TRUE(f.nxButtons_H31[2].Visible());
  f.nxButtons_H31[2].Click();
  EXPECT_EQ(now_flags, std::vector<int>{1});
  EXPECT_EQ(fx.rec.played, std::vector<std::string>{(music / "Abba/Gold/01 Intro.mp3").string()});
  EXPECT_EQ(f.st.play_now_flag, 0);
  screenshot(window, home / "4-play-now.png");
  f.st.exit_flag = true;
}

}  // namespace
