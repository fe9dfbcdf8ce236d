// Mouse only, on the real player under X: the demo folder grown to forty
// albums, every menu button and way back, the page buttons and the letter
// slider to the last album; then a library built by Setlister, searched
// on the on-screen keyboard and played from the results. Each step is
// saved as a picture (in CORVANE_SHOTS when set, else the test's folder).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <set>

#include "platform/files/paths.h"
#include "platform/ui/core.h"
#include "player/browsing/tests/browsing_fixtures.h"
#include "player/browsing/tests/end_to_end_support.h"
#include "player/settings/settings_file.h"
#include "player/tests/mouse.h"
#include "player/tests/player_fixture.h"
#include "testing/display.h"

namespace {

namespace fs = std::filesystem;
using namespace browsing_testing;
using namespace player_testing;
using namespace player;

int run(const std::string& command) { return std::system(command.c_str()); }

// Window messages and timers run for about ms milliseconds.
void spin_events(int ms) {
  for (int i = 0; i < ms / 10; ++i) {
    platform::ui::do_events();
    usleep(10000);
  }
}

int run_setlister(const fs::path& home, const std::vector<std::string>& args) {
  return browsing_testing::run_setlister(SETLISTER_EXE, home, args);
}

TEST(MouseRun, DemoFolderEveryScreenAndTheLastOfFortyAlbums) {
  if (!testing_support::x_display()) GTEST_SKIP() << "needs an X display";
  if (!have("sox") || !have("lame")) GTEST_SKIP() << "needs sox and lame";
  setenv("CORVANE_AUDIO_SINK", "fakesink", 0);
  setenv("CORVANE_VIDEO_SINK", "fakesink", 0);
  PlayerFixture fx;
  fx.adjust_hooks = [](NeighbourHooks& h) { h.Play_track3 = nullptr; };  // the real player
  const fs::path home = fx.dir.path();
  ASSERT_EQ(run("bash '" MAKE_DEMO "' '" + home.string() + "' '" BUILD_DIR "' >/dev/null"), 0);
  // Forty albums: the demo's, then more by artists A.. to Z.
  auto index = platform::resolve_existing(home, "\\Records.cvr");
  ASSERT_TRUE(index);
  std::vector<records::AlbumRecord> more = records::read_albums(*index);
  ASSERT_GE(more.size(), 20u);
  ASSERT_LT(more.size(), 40u);
  const int extra = 40 - int(more.size());
  const std::string first_title = more.front().album;
  std::string first_d;
  for (auto& a : more)
    if (first_d.empty() && !a.artist.empty() && a.artist[0] == 'D') first_d = a.artist;
  for (int i = 0; i < extra; ++i) {
    std::string artist = std::string(1, char('A' + i * 25 / (extra - 1))) + "-band " + std::to_string(i);
    more.push_back(album((home / "music/more" / std::to_string(i)).string() + "/", artist, "Extra " + std::to_string(i)));
  }
  ASSERT_TRUE(records::write_albums(*index, more));
  write_jpeg(home / "skins/plain/images/ImageNotFound.jpg", Qt::darkCyan, 120);
  const fs::path out = shots(home);

  Form1& f = fx.start();
  f.st.current_skin = "plain";
  f.st.covers_per_page = 12;
  f.Check2.set_Value(1);
  f.Check13.set_Value(0);  // the demo asks for the PIN; this run is about the screens
  f.Check17[6].set_Value(1);  // and it hides the carousel's menu button
  f.st.album_page_start[0] = 1;
  f.read_albums3();
  f.Show();
  QWidget* window = f.client_widget()->window();
  screenshot(window, out / "01-albums.png");

  // Forward to the last page, then Back refuses at the first.
  for (int i = 0; i < 5; ++i) click(f.nxButtons_H5[2]);
  EXPECT_EQ(f.st.album_page_start[0], 37);
  EXPECT_EQ(f.Label1[3].Caption(), "Extra " + std::to_string(extra - 1));
  EXPECT_FALSE(f.Image1[4].Visible());
  screenshot(window, out / "02-last-page.png");
  for (int i = 0; i < 5; ++i) click(f.nxButtons_H5[0]);
  EXPECT_EQ(f.st.album_page_start[0], 1);

  // The horizontal slider: dragged to its end, «Z» and the last album's page.
  auto& thumb = f.nxButtons_H5[4];
  press(thumb, {5, 5});
  drag_to(thumb, {2000, 5});
  drag_to(thumb, {5, 5});
  EXPECT_EQ(thumb.Caption(), "Z");
  screenshot(window, out / "03-slider-z.png");
  release(thumb, {5, 5});
  EXPECT_EQ(f.st.album_page_start[0], 37);
  EXPECT_EQ(f.Label2[3].Caption(), more.back().artist);

  // The jump-to-letter panel.
  click(f.nxButtons_H5[1]);
  EXPECT_TRUE(f.Picture12[0].Visible());
  screenshot(window, out / "04-letter-panel.png");
  click(f.nxButtons_H11['D' - 'A']);
  // The page that holds the letter's first artist.
  bool d_shown = false;
  for (int i = 0; i < 12; ++i) d_shown = d_shown || (f.Label2[i].Visible() && f.Label2[i].Caption() == first_d);
  EXPECT_TRUE(d_shown) << first_d;
  EXPECT_FALSE(f.Picture12[0].Visible());

  // Every menu button opens its screen; every screen has its way back.
  struct Step {
    int menu;
    int screen;
    int back;  // BACK member, -1: none on that screen
    const char* shot;
  } steps[] = {{0, history_screen, 0, "05-history.png"},     {1, top20_screen, 7, "06-top20.png"},
               {3, queue_screen, 4, "07-queue.png"},         {4, options_screen, 1, "08-options.png"},
               {5, decades_screen, 8, "09-decades.png"},     {6, carousel_screen, 9, "10-carousel.png"},
               {7, genres_screen, 10, "11-genres.png"},      {8, album_screen, -1, "12-album-view.png"}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.shot);
    click(f.nxButtons_H1[s.menu]);
    EXPECT_EQ(shown(f), std::set<int>{s.screen});
    screenshot(window, out / s.shot);
    if (s.back >= 0) {
      click(f.nxButtons_H18[s.back]);
      EXPECT_EQ(shown(f), std::set<int>{album_screen});
    }
  }
  // Search: chooser, keyboard, results, each with its way back.
  click(f.nxButtons_H1[2]);
  EXPECT_EQ(shown(f), std::set<int>{search_type_screen});
  screenshot(window, out / "13-search-choice.png");
  click(f.nxButtons_H35[0]);
  EXPECT_EQ(shown(f), std::set<int>{keyboard_screen});
  for (char c : std::string("ENCORE")) click(f.nxButtons_H50[c - 'A']);
  screenshot(window, out / "14-keyboard.png");
  click(f.nxButtons_H41[0]);
  EXPECT_EQ(shown(f), std::set<int>{results_screen});
  EXPECT_EQ(f.Label26[0].Caption(), "Encore");
  screenshot(window, out / "15-results.png");
  click(f.nxButtons_H18[6]);
  EXPECT_EQ(shown(f), std::set<int>{album_screen});
  click(f.nxButtons_H1[2]);
  click(f.nxButtons_H35[1]);
  click(f.nxButtons_H18[2]);
  EXPECT_EQ(shown(f), std::set<int>{album_screen});

  // A track list and its way back; the artist view and its way back.
  click(f.Image1[0], {20, 20});
  EXPECT_TRUE(f.Picture1[tracklist_screen].Visible());
  screenshot(window, out / "16-tracklist.png");
  click(f.nxButtons_H18[3]);
  EXPECT_EQ(shown(f), std::set<int>{album_screen});
  click(f.ArtistView);
  EXPECT_TRUE(f.Picture1[artist_screen].Visible());
  screenshot(window, out / "17-artists.png");
  click(f.ArtistBack);
  EXPECT_EQ(shown(f), std::set<int>{album_screen});

  // "SPIN on THIS", then a tab brings the normal page back.
  click(f.nxButtons_H27[5]);
  screenshot(window, out / "18-spin.png");
  click(f.nxButtons_H27[1]);  // another tab first: the audio tab is already shown
  click(f.nxButtons_H27[0]);
  EXPECT_EQ(f.Label1[0].Caption(), first_title);
  screenshot(window, out / "19-after-spin.png");

  // A queue whose head is a damaged file: the state timer goes past it to
  // the good track, which plays, and the open queue screen follows.
  fs::path good;
  for (auto& e : fs::recursive_directory_iterator(home / "music"))
    if (good.empty() && e.path().extension() == ".mp3") good = e.path();
  ASSERT_FALSE(good.empty());
  std::string noise = fx.dir.read(fs::relative(good, home).string()).substr(0, 300);
  for (int i = 0; i < 6000; ++i) noise += char((i * 131) & 0xff);
  const fs::path damaged = good.parent_path() / "00 Damaged.mp3";
  fx.dir.write(fs::relative(damaged, home).string(), noise);
  f.Check7.set_Value(0);
  for (const fs::path& track : {damaged, good, good}) f.add_queue4(track.string());
  ASSERT_EQ(f.List1.ListCount(), 3);
  click(f.nxButtons_H1[3]);
  EXPECT_EQ(shown(f), std::set<int>{queue_screen});
  // A selected entry is drawn as selected, in the demo's skin.
  const QImage unselected = f.Label44[1].widget()->grab().toImage();
  click(f.Label46[1]);
  EXPECT_EQ(f.st.selected_queue_entry, 1);
  EXPECT_NE(f.Label44[1].widget()->grab().toImage(), unselected);
  screenshot(window, out / "20-queue-damaged-first.png");
  // The running timer ticks by itself; a few seconds are plenty.
  for (int i = 0; i < 60 && !(fx.player->media->is_media_playing() && fx.player->media->file_name() == good.string()); ++i)
    spin_events(100);
  EXPECT_EQ(fx.player->media->file_name(), good.string());
  EXPECT_TRUE(fx.player->media->is_media_playing());
  EXPECT_EQ(f.List1.ListCount(), 1);
  EXPECT_EQ(f.Label45[2].Caption(), " 1 Song(s) Remaining In Queue");
  screenshot(window, out / "21-queue-after-damaged.png");
  fx.player->media->release_media();
  f.st.exit_flag = true;
}

TEST(MouseRun, SetlisterLibrarySearchedAndPlayed) {
  if (!testing_support::x_display()) GTEST_SKIP() << "needs an X display";
  if (!have("sox") || !have("lame")) GTEST_SKIP() << "needs sox and lame";
  setenv("CORVANE_AUDIO_SINK", "fakesink", 0);
  setenv("CORVANE_VIDEO_SINK", "fakesink", 0);
  PlayerFixture fx;
  const fs::path home = fx.dir.path(), music = home / "music";
  ASSERT_TRUE(encode(music / "Abba/Gold/01 Waterloo.mp3", "Waterloo", "Abba", "Gold", 1));
  ASSERT_TRUE(encode(music / "Abba/Arrival/01 Dancing Queen.mp3", "Dancing Queen", "Abba", "Arrival", 1));
  ASSERT_TRUE(encode(music / "Blur/Parklife/01 Girls.mp3", "Girls And Boys", "Blur", "Parklife", 1));
  write_jpeg(music / "Abba/Gold/Cover.jpg", Qt::yellow, 200);
  write_jpeg(home / "skins/plain/images/ImageNotFound.jpg", Qt::darkCyan, 120);
  ASSERT_EQ(run_setlister(home, {"/DRIVE", music.string(), "/NEW", "Records"}), 0);
  const fs::path out = shots(home) / "setlister";
  fs::create_directories(out);

  SettingsFile s = default_settings();
  s.check26[0] = 1;  // "Play It Now"
  fx.dir.write("corvane.def", write_settings(s));
  Form1& f = fx.start();
  f.st.current_skin = "plain";
  f.Text1.set_Text("Cover.jpg");
  f.read_albums3();
  f.Show();
  QWidget* window = f.client_widget()->window();
  screenshot(window, out / "1-albums.png");

  // An artist typed on the keyboard shows its albums as live matches.
  click(f.nxButtons_H1[2]);
  click(f.nxButtons_H35[1]);
  for (char c : std::string("ABB")) click(f.nxButtons_H50[c - 'A']);
  EXPECT_EQ(f.Label31.Caption(), "ABB");
  EXPECT_NE(f.Label28[0].Caption().find("Abba - "), std::string::npos);
  EXPECT_NE(f.Label28[1].Caption().find("Abba - "), std::string::npos);
  EXPECT_EQ(f.Label28[2].Caption(), "");
  screenshot(window, out / "2-live-matches.png");

  // A song search by title finds it; its row opens the play options.
  click(f.nxButtons_H18[2]);
  click(f.nxButtons_H1[2]);
  click(f.nxButtons_H35[0]);
  for (char c : std::string("QUEEN")) click(f.nxButtons_H50[c - 'A']);
  click(f.nxButtons_H41[0]);
  ASSERT_EQ(f.st.result_count, 1);
  EXPECT_EQ(f.Label26[0].Caption(), "Dancing Queen");
  EXPECT_EQ(f.Label50.Caption(), "1 Songs Found, Matching (QUEEN)");
  EXPECT_FALSE(f.Picture2[0].Visible());
  screenshot(window, out / "3-results.png");
  click(f.Label26[0]);
  ASSERT_TRUE(f.Picture1[play_options_screen].Visible());
  screenshot(window, out / "4-play-options.png");
  ASSERT_TRUE(f.nxButtons_H14[0].Visible());
  click(f.nxButtons_H14[0]);
  const std::string song = (music / "Abba/Arrival/01 Dancing Queen.mp3").string();
  EXPECT_EQ(fx.rec.played, std::vector<std::string>{song});
  screenshot(window, out / "5-playing.png");
  f.st.exit_flag = true;
}

}  // namespace
