// The real player under X on the demo folder: two plays reach the history
// and the Top 20, and a shipped chart month is picked on the decades screen
// and one of its songs played. Each step is saved as a picture (in
// CORVANE_SHOTS when set, else the test's folder).
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <set>

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "player/browsing/tests/end_to_end_support.h"
#include "player/tests/mouse.h"
#include "player/tests/player_fixture.h"
#include "records/records.h"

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

TEST(ChartsDemoRun, HistoryTop20AndAShippedChartMonthPlayed) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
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
  f.Check26[0].set_Value(1);
  f.Check26[2].set_Value(1);
  f.Show();
  QWidget* window = f.client_widget()->window();

  auto play_now = [&](const std::string& path) {
    f.st.play_now_flag = 1;
    f.add_queue4(path);
    f.st.play_now_flag = 0;
  };
  play_now(first);
  play_now(second);
  click(f.nxButtons_H1[0]);
  EXPECT_EQ(shown(f), std::set<int>{history_screen});
  EXPECT_EQ(f.Label34[0].Caption(), "Track: Blue Wick");
  EXPECT_EQ(f.Label34[1].Caption(), "Track: Harbour Lights");
  EXPECT_EQ(f.Label22[1].Caption(), " 1");
  EXPECT_EQ(f.Label38.Caption(), "Total Song(s) in History  2");
  screenshot(window, out / "1-history.png");

  // A third play: Harbour Lights twice now, at the top of the Top 20.
  play_now(first);
  click(f.nxButtons_H1[1]);
  EXPECT_EQ(shown(f), std::set<int>{top20_screen});
  EXPECT_EQ(f.Label41[0].Caption(), "Harbour Lights");
  EXPECT_EQ(f.Label42[0].Caption(), "Played 02 Time(s)");
  EXPECT_EQ(f.Label41[1].Caption(), "Blue Wick");
  EXPECT_FALSE(f.Label41[2].Visible());
  screenshot(window, out / "2-top20.png");

  // Decades: 1985 from the year picker, March from the month picker.
  click(f.nxButtons_H1[5]);
  EXPECT_EQ(shown(f), std::set<int>{decades_screen});
  click(f.Label8[1]);
  EXPECT_TRUE(f.Picture6[1].Visible());
  screenshot(window, out / "3-year-picker.png");
  click(f.nxButtons_H42[1985 - 1953]);
  click(f.Label8[0]);
  EXPECT_TRUE(f.Picture6[0].Visible());
  screenshot(window, out / "4-month-picker.png");
  click(f.nxButtons_H29[2]);
  EXPECT_EQ(f.Label8[0].Caption(), "MARCH");
  EXPECT_EQ(f.Label8[1].Caption(), " 1985");
  EXPECT_EQ(f.Label9[0].Caption(), "( 1) Echo Parade");
  EXPECT_EQ(f.Label9[1].Caption(), "( 2) Dune Harvest");
  EXPECT_EQ(f.st.chart_paths[1], track_titled(home, "County Fair"));
  EXPECT_TRUE(f.nxButtons_H30[1].Visible());
  EXPECT_FALSE(f.nxButtons_H30[2].Visible()) << "an invented song the library lacks";
  screenshot(window, out / "5-decades-march-1985.png");
  click(f.nxButtons_H30[1]);
  EXPECT_EQ(f.st.now_playing_folder, platform::folder_part(f.st.chart_paths[1]) + "/");
  click(f.nxButtons_H1[0]);
  EXPECT_EQ(f.Label34[0].Caption(), "Track: County Fair");
  screenshot(window, out / "6-history-after-chart-play.png");
  f.st.exit_flag = true;
}

}  // namespace
