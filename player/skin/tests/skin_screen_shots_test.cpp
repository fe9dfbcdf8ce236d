// A started player before and after a complete skin: the album, now-playing,
// search and track-list screens as a patron sees them. CORVANE_SHOT_DIR
// names a folder for the pictures, to look at them.
#include <gtest/gtest.h>

#include <QWidget>
#include <cstdlib>

#include "platform/runtime/clock.h"
#include "player/browsing/tests/browsing_fixtures.h"
#include "player/playback/play_history.h"
#include "player/skin/tests/skin_complete_skin.h"
#include "player/tests/player_fixture.h"

namespace {

namespace ui = platform::ui;
using namespace browsing_testing;

// Not a screen of the map: the PIN pad over the history screen.
constexpr int kPinPad = -1;

class SkinShots : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::set_clock(&clock_);
    fx_.dir.write("corvane.def", player::write_settings(player_testing::default_settings()));
    fx_.dir.write("Records.rec", "");
    fx_.start();
    f().window()->show();
    f().st.covers_per_page = 12;
    f().Text1.set_Text("Cover.jpg");
    f().Check2.set_Value(ui::vbChecked);  // names under the covers
    std::vector<records::AlbumRecord> a;
    for (int i = 1; i <= 3; ++i) {
      for (int t = 1; t <= 4; ++t)
        fx_.dir.write("music/album" + std::to_string(i) + "/0" + std::to_string(t) + ".mp3",
                      mp3_bytes("Song " + std::to_string(t), "Artist " + std::to_string(i), "Album"));
      write_jpeg(folder(i) + "Cover.jpg", Qt::darkCyan);
      a.push_back(album(folder(i), "Artist " + std::to_string(i), "Album " + std::to_string(i)));
    }
    write_index(fx_.dir, "records.cvr", a);
    redraw();
    // One song playing and two waiting: the next-song panel shows.
    for (int t = 1; t <= 3; ++t) f().add_queue4(folder(2) + "0" + std::to_string(t) + ".mp3");
  }
  void TearDown() override {
    fx_.player.reset();
    platform::set_clock(nullptr);
  }
  player::Form1& f() { return fx_.form(); }
  std::string folder(int n) const { return (fx_.dir.path() / ("music/album" + std::to_string(n))).string() + "/"; }
  void redraw() {
    f().st.album_page_start[0] = 1;
    f().st.page_drawn = false;
    f().read_albums3();
  }
  // Shows one screen and grabs the window; saved when asked for.
  QImage shot(int screen, const std::string& name) {
    f().hide_screens();
    f().Picture21.set_Visible(false);
    if (screen == kPinPad) {
      f().Picture1[player::history_screen].set_Visible(true);
      f().Picture21.set_Visible(true);
      f().Picture21.ZOrder(ui::vbBringToFront);
    } else if (screen == player::play_options_screen) {
      f().show_play_options(folder(1) + "01.mp3");
    } else if (screen == player::queue_screen) {
      f().open_queue_screen();
    } else {
      f().Picture1[screen].set_Visible(true);
      f().Picture1[screen].ZOrder(ui::vbBringToFront);
    }
    if (screen == player::tracklist_screen) f().track_List2(folder(1));
    if (screen == player::genres_screen) f().show_genres();
    if (screen == player::top20_screen) f().Top20_show3();
    if (screen == player::history_screen) f().history_show2();
    if (screen == player::decades_screen) {
      // The year and then the month picked, as a patron does.
      f().nxButtons_H42_Click(1985 - 1953);
      f().nxButtons_H29_Click(2);
    }
    return grab(name);
  }
  QImage grab(const std::string& name) {
    ui::do_events();
    QImage img = f().window()->grab().toImage();
    if (const char* dir = std::getenv("CORVANE_SHOT_DIR"))
      img.save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    return img;
  }
  // Rows for the chart screens: three plays in the history, the Top 20 of
  // them, and a chart month of ten entries.
  void fill_charts() {
    std::string plays;
    for (int i = 1; i <= 3; ++i) {
      const std::string n = std::to_string(i);
      plays += player::encode_history({"Artist " + n, "Song " + n, "Album " + n, folder(i) + "01.mp3", "12/1" + n + "/2026",
                                       "9:0" + n + " PM"});
      auto& item = fx_.player->form2.ListView1.ListItems_Add(folder(i) + "01.mp3");
      item.set_SubItems(1, "Artist " + n);
      item.set_SubItems(2, "Song " + n);
      item.set_SubItems(3, "Album " + n);
      item.set_SubItems(4, player::play_count_text(4 - i));
    }
    fx_.dir.write("User_history.dat", plays);
    std::string chart;
    for (int i = 1; i <= 10; ++i) chart += "Chart Artist " + std::to_string(i) + ",Chart Song " + std::to_string(i) + ",\r\n";
    fx_.dir.write("history/1985/03.txt", chart);
  }
  // How near a pixel is to a colour, channel by channel (a JPEG cover).
  static bool near(QRgb p, QColor c) {
    return std::abs(qRed(p) - c.red()) < 12 && std::abs(qGreen(p) - c.green()) < 12 && std::abs(qBlue(p) - c.blue()) < 12;
  }
  // A point of a control, in the window's pixels.
  QPoint at(const ui::Control& c, int x, int y) {
    return c.widget()->mapTo(c.widget()->window(), QPoint(x, y));
  }

  platform::FixedClock clock_{platform::DateTime{2026, 12, 15}};
  player_testing::PlayerFixture fx_;
};

TEST_F(SkinShots, TheSkinShowsOnTheAlbumNowPlayingSearchAndTrackListScreens) {
  const int screens[] = {player::album_screen, player::now_playing_screen, player::keyboard_screen,
                         player::tracklist_screen};
  const char* names[] = {"album", "now_playing", "search", "tracklist"};
  std::vector<QImage> before;
  for (int i = 0; i < 4; ++i) before.push_back(shot(screens[i], std::string("before_") + names[i]));

  skin_testing::write_complete_skin(fx_.dir.path() / "skins" / "Blue");
  f().st.current_skin = "Blue";
  f().load_skin();
  redraw();

  std::vector<QImage> after;
  for (int i = 0; i < 4; ++i) after.push_back(shot(screens[i], std::string("after_") + names[i]));
  for (int i = 0; i < 4; ++i) EXPECT_NE(before[size_t(i)], after[size_t(i)]) << names[i];
  // The album screen's backdrop shows where no slot lies; the next-song
  // panel shows its picture; the track buttons stand where the skin says.
  const QImage& album = after[0];
  EXPECT_EQ(album.pixel(at(f().Picture1[player::album_screen], 1010, 590)) & 0xffffff, 0x203048u);
  const QImage& np = after[1];
  EXPECT_EQ(np.pixel(at(f().Picture18, 240, 190)) & 0xffffff, 0x502828u);
  EXPECT_FLOAT_EQ(player::ControlBinding(f().nxButtons_H31[0]).Left(), 10 + 2 * 122);
  EXPECT_EQ(f().nxButtons_H2[1].Caption(), "PAUSE");
}

TEST_F(SkinShots, TheSkinShowsOnTheOperatorPlayOptionsQueueGenreChartAndDecadesScreens) {
  const std::vector<std::pair<int, const char*>> screens = {
      {player::options_screen, "options"}, {kPinPad, "pin_pad"},          {player::play_options_screen, "play_options"},
      {player::queue_screen, "queue"},     {player::genres_screen, "genres"}, {player::top20_screen, "top20"},
      {player::history_screen, "history"}, {player::decades_screen, "decades"}};
  for (int i = 0; i < 3; ++i) fx_.dir.write("genres/Genre " + std::to_string(i) + ".cvr", "");
  fill_charts();
  std::vector<QImage> before;
  for (const auto& [screen, name] : screens) before.push_back(shot(screen, std::string("before_") + name));

  skin_testing::write_complete_skin(fx_.dir.path() / "skins" / "Blue");
  // The chart's entries are not in the library: their covers show this.
  write_jpeg((fx_.dir.path() / "skins/Blue/images").string() + "/ImageNotFound.jpg", Qt::gray);
  f().st.current_skin = "Blue";
  f().load_skin();
  redraw();

  std::vector<QImage> after;
  for (const auto& [screen, name] : screens) after.push_back(shot(screen, std::string("after_") + name));
  for (size_t i = 0; i < screens.size(); ++i) EXPECT_NE(before[i], after[i]) << screens[i].second;
  // The options pages take the skin's page colour; the PIN pad its picture;
  // the queue's buttons and the genre labels their colours.
  using C = skin_testing::CompleteSkinColours;
  auto rgb = [](int32_t ole) { return unsigned(((ole & 0xff) << 16) | (ole & 0xff00) | ((ole >> 16) & 0xff)); };
  EXPECT_EQ(after[0].pixel(at(f().Picture23[0], 1000, 520)) & 0xffffff, rgb(C::page));
  EXPECT_EQ(after[1].pixel(at(f().Picture21, 5, 5)) & 0xffffff, 0x283848u);
  EXPECT_EQ(after[2].pixel(at(f().Picture1[player::play_options_screen], 1010, 20)) & 0xffffff, 0x183018u);
  EXPECT_EQ(f().nxButtons_H52[3].Caption(), "PLAY NOW");
  EXPECT_EQ(f().Label12[0].BackColor(), C::genre);
  // The chart screens' rows stand where the skin puts them: a Top 20 cover
  // at 70..120 (62..114 without the skin), the history frames in the
  // skin's colour, the Decades covers at the left of their rows.
  const auto& top20 = f().Picture1[player::top20_screen];
  EXPECT_FALSE(near(before[5].pixel(at(top20, 117, 80)), Qt::darkCyan));
  EXPECT_TRUE(near(after[5].pixel(at(top20, 117, 80)), Qt::darkCyan));
  EXPECT_TRUE(f().Label40[2].Visible());
  EXPECT_EQ(after[6].pixel(at(f().Picture15[0], 780, 50)) & 0xffffff, rgb(C::label_back));
  EXPECT_EQ(after[6].pixel(at(f().Picture15[8], 780, 50)) & 0xffffff, rgb(C::label_back));
  const auto& decades = f().Picture1[player::decades_screen];
  EXPECT_TRUE(near(after[7].pixel(at(decades, 34, 70 + 9 * 52 + 24)), Qt::gray));
  EXPECT_FALSE(near(after[7].pixel(at(decades, 34 + 768, 70 + 9 * 52 + 24)), Qt::gray));
  EXPECT_EQ(f().Label9[0].Caption(), "( 1) Chart Artist 1");
}

}  // namespace
