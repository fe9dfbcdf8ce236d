// The real player under X on the demo folder, clicked where an operator
// sees each control: the operator changes the skin, sets a price and maps a
// key on the options screen and saves them; two plays reach the history and
// the Top 20, and a shipped chart month is picked on the decades screen and
// one of its songs played. Each step is saved as a picture (in
// CORVANE_SHOTS when set, else the test's folder).
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "player/keys/key_map.h"
#include "player/settings/settings_file.h"
#include "player/browsing/tests/end_to_end_support.h"
#include "player/tests/mouse.h"
#include "player/tests/player_fixture.h"
#include "records/records.h"
#include "testing/display.h"

namespace {

namespace fs = std::filesystem;
using namespace player_testing;
using namespace player;
using browsing_testing::screenshot;
using browsing_testing::shots;
using browsing_testing::shown;

// The demo library's track of this title.
std::string track_titled(const fs::path& home, const std::string& title) {
  auto db = platform::resolve_existing(home, "\\Records.rec");
  if (!db) return {};
  for (const auto& t : records::read_tracks(*db))
    if (t.title == title) return t.path;
  return {};
}

std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream t;
  t << in.rdbuf();
  return t.str();
}

// The nine price indexes of cost.dat, in the file's order.
std::vector<int> prices(const fs::path& home) {
  std::vector<int> v;
  std::istringstream in(file_text(home / "cost.dat"));
  for (int n; in >> n;) v.push_back(n);
  return v;
}

TEST(ChartsDemoRun, OperatorSetsSkinPriceAndKeyThenHistoryTop20AndAChartMonthPlayed) {
  if (!testing_support::x_display()) GTEST_SKIP() << "needs an X display";
  if (!browsing_testing::have("sox") || !browsing_testing::have("lame")) GTEST_SKIP() << "needs sox and lame";
  PlayerFixture fx;
  const fs::path home = fx.dir.path();
  ASSERT_TRUE(browsing_testing::make_demo(home, MAKE_DEMO, BUILD_DIR, SETLISTER_EXE));
  ASSERT_TRUE(fs::exists(home / "history/1985/03.txt")) << "the shipped month is installed";
  const std::string first = track_titled(home, "Harbour Lights"), second = track_titled(home, "Blue Wick");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  const fs::path out = shots(home / "shots");

  // Playing for real: the media wrapper on silent sinks.
  fx.adjust_hooks = [](NeighbourHooks& h) {
    h.Play_track3 = nullptr;
    h.read_albums3 = nullptr;
    h.load_skin = nullptr;
  };
  Form1& f = fx.start();
  f.Check7.set_Value(0);  // no credits needed for the run
  // No random play once the run's own tracks end (a busy machine makes the
  // run longer than they are): only the run's plays reach the history.
  f.Check9.set_Value(0);
  f.Check26[0].set_Value(1);
  f.Check26[2].set_Value(1);
  f.Show();
  QWidget* window = f.client_widget()->window();

  // The options screen behind the demo's PIN.
  ASSERT_TRUE(click_on_window(f.nxButtons_H1[4]));
  ASSERT_TRUE(f.Picture21.Visible());
  for (int k : {1, 2, 3, 4, 0}) ASSERT_TRUE(click_on_window(f.nxButtons_H8[k]));
  ASSERT_TRUE(f.Picture1[options_screen].Visible());
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(click_on_window(f.nxButtons_H21[i])) << "page tab " << i;
    screenshot(window, out / ("0-options-page-" + std::to_string(i) + ".png"));
  }
  // Appearance: the list brought in line with the four shipped skins, the
  // holiday skin chosen and loaded.
  ASSERT_TRUE(click_on_window(f.nxButtons_H21[1]));
  ASSERT_TRUE(click_on_window(f.nxButtons_H3[0]));
  std::set<std::string> listed;
  int holiday = -1;
  for (int i = 0; i < f.Combo1[0].ListCount(); ++i) {
    listed.insert(f.Combo1[0].List(i));
    if (f.Combo1[0].List(i) == "holiday") holiday = i;
  }
  EXPECT_EQ(listed, (std::set<std::string>{"default", "default_1280x1024", "default_800x600", "holiday"}));
  ASSERT_GE(holiday, 0);
  ASSERT_TRUE(on_top_at_middle(f.Combo1[0]));
  f.Combo1[0].user_select(holiday);
  ASSERT_TRUE(click_on_window(f.nxButtons_H3[1]));
  EXPECT_EQ(f.st.current_skin, "holiday");
  // Coin Settings: Play Next of a video costs five credits.
  ASSERT_TRUE(click_on_window(f.nxButtons_H21[6]));
  ASSERT_TRUE(on_top_at_middle(f.Combo3[1]));
  f.Combo3[1].user_select(4);
  // Key Shortcuts: History on the H key.
  ASSERT_TRUE(click_on_window(f.nxButtons_H21[5]));
  ASSERT_TRUE(on_top_at_middle(f.Combo9[act_history]));
  f.Combo9[act_history].user_select('H');
  screenshot(window, out / "0-options-key-mapped.png");
  ASSERT_TRUE(click_on_window(f.nxButtons_H23[0]));  // "Save Settings"
  player::SettingsFile saved;
  ASSERT_EQ(player::parse_settings(file_text(home / "corvane.ini"), saved), player::ParseResult::Ok);
  EXPECT_EQ(saved.current_skin.value_or(""), "holiday");
  const auto cells = prices(home);
  ASSERT_EQ(cells.size(), 9u);
  EXPECT_EQ(cells[4], 4) << "video, Play Next";
  EXPECT_EQ(player::parse_keyboard_dat(file_text(home / "keyboard.dat")).codes[act_history], 'H');
  ASSERT_TRUE(click_on_window(f.nxButtons_H18[1]));  // the options screen's BACK

  auto play_now = [&](const std::string& path) {
    f.st.play_now_flag = 1;
    f.add_queue4(path);
    f.st.play_now_flag = 0;
  };
  play_now(first);
  play_now(second);
  ASSERT_TRUE(click_on_window(f.nxButtons_H1[0]));
  EXPECT_EQ(shown(f), std::set<int>{history_screen});
  EXPECT_EQ(f.Label34[0].Caption(), "Track: Blue Wick");
  EXPECT_EQ(f.Label34[1].Caption(), "Track: Harbour Lights");
  EXPECT_EQ(f.Label22[1].Caption(), " 1");
  EXPECT_EQ(f.Label38.Caption(), "Total Song(s) in History  2");
  screenshot(window, out / "1-history.png");

  // A third play: Harbour Lights twice now, at the top of the Top 20.
  play_now(first);
  ASSERT_TRUE(click_on_window(f.nxButtons_H1[1]));
  EXPECT_EQ(shown(f), std::set<int>{top20_screen});
  EXPECT_EQ(f.Label41[0].Caption(), "Harbour Lights");
  EXPECT_EQ(f.Label42[0].Caption(), "Played 02 Time(s)");
  EXPECT_EQ(f.Label41[1].Caption(), "Blue Wick");
  EXPECT_FALSE(f.Label41[2].Visible());
  screenshot(window, out / "2-top20.png");

  // Decades: 1985 from the year picker, March from the month picker.
  ASSERT_TRUE(click_on_window(f.nxButtons_H1[5]));
  EXPECT_EQ(shown(f), std::set<int>{decades_screen});
  ASSERT_TRUE(click_on_window(f.Label8[1]));
  EXPECT_TRUE(f.Picture6[1].Visible());
  screenshot(window, out / "3-year-picker.png");
  ASSERT_TRUE(click_on_window(f.nxButtons_H42[1985 - 1953]));
  ASSERT_TRUE(click_on_window(f.Label8[0]));
  EXPECT_TRUE(f.Picture6[0].Visible());
  screenshot(window, out / "4-month-picker.png");
  ASSERT_TRUE(click_on_window(f.nxButtons_H29[2]));
  EXPECT_EQ(f.Label8[0].Caption(), "MARCH");
  EXPECT_EQ(f.Label8[1].Caption(), " 1985");
  EXPECT_EQ(f.Label9[0].Caption(), "( 1) Echo Parade");
  EXPECT_EQ(f.Label9[1].Caption(), "( 2) Dune Harvest");
  EXPECT_EQ(f.st.chart_paths[1], track_titled(home, "County Fair"));
  EXPECT_TRUE(f.nxButtons_H30[1].Visible());
  EXPECT_FALSE(f.nxButtons_H30[2].Visible()) << "an invented song the library lacks";
  screenshot(window, out / "5-decades-march-1985.png");
  ASSERT_TRUE(click_on_window(f.nxButtons_H30[1]));
  EXPECT_EQ(f.st.now_playing_folder, platform::folder_part(f.st.chart_paths[1]) + "/");
  ASSERT_TRUE(click_on_window(f.nxButtons_H1[0]));
  EXPECT_EQ(f.Label34[0].Caption(), "Track: County Fair");
  screenshot(window, out / "6-history-after-chart-play.png");
  f.st.exit_flag = true;
}

}  // namespace
