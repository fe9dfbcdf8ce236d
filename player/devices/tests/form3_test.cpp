// The second-monitor window over fake monitors: where it goes, its panels,
// and the options screen's monitor chooser and list.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>
#include <sstream>

#include "platform/runtime/runtime.h"
#include "platform/system/monitors.h"
#include "platform/ui/ui.h"
#include "player/label_fit.h"
#include "player/side_windows.h"
#include "player/tests/fake_media.h"
#include "player/tests/player_fixture.h"
#include "testing/temp_folder.h"

namespace {

namespace ui = platform::ui;
using platform::MonitorInfo;
using platform::ScreenRect;

MonitorInfo monitor(ScreenRect geometry, ScreenRect work, bool primary = false) {
  return {.geometry = geometry, .work_area = work, .depth = 24, .primary = primary};
}

// A 1024x768 primary and a wider one to its right whose work area starts
// below its top edge.
const MonitorInfo kFirst = monitor({0, 0, 1024, 768}, {0, 0, 1024, 728}, true);
const MonitorInfo kSecond = monitor({1024, 100, 1920, 1080}, {1024, 130, 1920, 1010});

class FakeMonitorsInstalled {
 public:
  explicit FakeMonitorsInstalled(std::vector<MonitorInfo> list)
      : previous_(platform::set_monitor_source(std::make_unique<platform::FakeMonitors>(std::move(list)))) {}
  ~FakeMonitorsInstalled() { platform::set_monitor_source(std::move(previous_)); }

 private:
  std::unique_ptr<platform::MonitorSource> previous_;
};

// The chooser's controls as the options screen holds them: a holder and
// three arrays whose member 0 is a hidden template.
class ChooserHolder : public ui::Form {
 public:
  ui::PictureBox Picture10{this};
  ui::ControlArray<ui::PictureBox> Monitor{&Picture10};
  ui::ControlArray<ui::Label> mon_id{&Picture10};
  ui::ControlArray<ui::Label> lblNotEnabled{&Picture10};
  ui::ComboBox Combo8{this, ui::vbComboDropdownList};
  ChooserHolder() {
    Picture10.Move(120, 120, 4215, 1215);
    player::Form3::lay_out_chooser_templates(parts());
  }
  player::Form3::MonitorChooser parts() { return {&Picture10, &Monitor, &mon_id, &lblNotEnabled}; }
};

class Form3Test : public ::testing::Test {
 protected:
  Form3Test() { dir.make_program_folder(); }
  std::vector<std::string> log_lines() const {
    std::vector<std::string> out;
    std::istringstream in(dir.read("debug.log"));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  testing_support::TempFolder dir;
  player::PlayerState state;
};

TEST_F(Form3Test, SetDisplayCoversTheChosenMonitorsWorkArea) {
  FakeMonitorsInstalled fake({kFirst, kSecond});
  const float tx = float(ui::twips_per_pixel_x()), ty = float(ui::twips_per_pixel_y());
  struct Case { int index; ScreenRect work; };
  for (const Case& c : {Case{2, kSecond.work_area}, Case{1, kFirst.work_area}}) {
    SCOPED_TRACE(c.index);
    player::Form3 f(&state);
    state.monitor_index = c.index;
    f.Show();
    const float w = c.work.width * tx, h = c.work.height * ty;
    EXPECT_FLOAT_EQ(f.Left(), c.work.left * tx);
    EXPECT_FLOAT_EQ(f.Top(), c.work.top * ty);
    EXPECT_FLOAT_EQ(f.Width(), w);
    EXPECT_FLOAT_EQ(f.Height(), h);
    EXPECT_EQ(f.window()->geometry(), QRect(c.work.left, c.work.top, c.work.width, c.work.height));
    EXPECT_FLOAT_EQ(f.Image14.Width(), w);
    EXPECT_FLOAT_EQ(f.Image14.Height(), h);
    // The video surface keeps its place and fills the rest.
    EXPECT_FLOAT_EQ(f.Video.Left(), 120);
    EXPECT_FLOAT_EQ(f.Video.Top(), 120);
    EXPECT_FLOAT_EQ(f.Video.Width(), w - 100);
    EXPECT_FLOAT_EQ(f.Video.Height(), h - 100);
    // Both panels along the bottom edge over the whole width.
    EXPECT_FLOAT_EQ(f.Picture1.Top(), h - 1095);
    EXPECT_FLOAT_EQ(f.Picture1.Width(), w);
    EXPECT_FLOAT_EQ(f.Label1.Width(), w);
    EXPECT_FLOAT_EQ(f.Picture2.Top(), h - 1575);
    EXPECT_FLOAT_EQ(f.Picture2.Width(), w);
    EXPECT_FLOAT_EQ(f.Label2.Left(), 2295);
    EXPECT_FLOAT_EQ(f.Label2.Width(), w - 2295);
  }
  EXPECT_EQ(dir.read("debug.log"), "");
}

// The message of a song queued and the fact are read across the room: on
// a 1024 x 768 monitor each stays inside its panel, wrapped onto the lines
// the panel has, drawn no smaller than 11.5 points, and ended in "..." when
// even that does not hold it; an "&" in a name is shown.
TEST_F(Form3Test, TheMessageAndTheFactFitTheirPanels) {
  FakeMonitorsInstalled fake({kFirst, monitor({1024, 0, 1024, 768}, {1024, 0, 1024, 768})});
  player::Form3 f(&state);
  state.monitor_index = 2;
  f.Show();
  const std::string artist = "Little Jimmy Washington & The Midnight Ramblers Revue";
  const std::string title = "It Don't Mean a Thing (If It Ain't Got That Swing) (Reprise)";
  struct Case {
    ui::Label& label;
    std::string caption;
    bool cut;
  };
  const std::string long_fact =
      "Recorded in one take at the end of a long night, the band's last session before the tour, with the "
      "whole brass section crowded round a single microphone and the drummer playing brushes on a suitcase "
      "because his kit had been left on the train to Chicago.";
  for (const Case& c : {Case{f.Label1, artist + " - " + title + " Added to Queue...", false},
                        Case{f.Label2, long_fact + " " + long_fact, true}}) {
    SCOPED_TRACE(c.caption);
    f.Picture1.set_Visible(true);
    f.Picture2.set_Visible(true);
    c.label.set_Caption(c.caption);
    auto* q = static_cast<QLabel*>(c.label.widget());
    const QFontMetrics fm(q->font());
    EXPECT_GE(q->font().pointSizeF(), player::reading_floor_points(1024, 768) - 0.01);
    for (const QString& line : q->text().split('\n'))
      EXPECT_LE(fm.horizontalAdvance(line), q->contentsRect().width()) << line.toStdString();
    EXPECT_LE(fm.boundingRect(q->contentsRect(), Qt::AlignLeft, q->text()).height(), q->height());
    const std::string drawn = QString(q->text()).replace('\n', ' ').toStdString();
    if (c.cut) {
      EXPECT_TRUE(q->text().endsWith("...")) << drawn;
      EXPECT_LT(drawn.size(), c.caption.size());
    } else {
      EXPECT_EQ(drawn, c.caption);
    }
  }
}

TEST_F(Form3Test, AMonitorNumberThatNamesNoMonitorIsRefused) {
  FakeMonitorsInstalled fake({kFirst, kSecond});
  player::Form3 f(&state);
  state.monitor_index = 2;
  f.Show();
  const QRect placed = f.window()->geometry();
  const float video_width = f.Video.Width();
  for (int index : {3, 0, -1, 200}) {
    SCOPED_TRACE(index);
    dir.write("debug.log", "");
    state.monitor_index = index;
    EXPECT_FALSE(f.SetDisplay());
    EXPECT_EQ(f.window()->geometry(), placed);
    EXPECT_FLOAT_EQ(f.Left(), kSecond.work_area.left * float(ui::twips_per_pixel_x()));
    EXPECT_FLOAT_EQ(f.Video.Width(), video_width);
    EXPECT_FALSE(f.has_monitor());
    // The player, which then keeps video in its own window, says so once;
    // the window's every load (a skin, a display mode) says nothing.
    EXPECT_TRUE(log_lines().empty());
  }
  // Loading it again on a bad number leaves it where it was too.
  state.monitor_index = 5;
  f.Unload();
  f.Show();
  EXPECT_EQ(f.window()->geometry(), placed);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(Form3Test, WithoutThePlayersStateTheWindowIsNotMoved) {
  FakeMonitorsInstalled fake({kFirst, kSecond});
  player::Form3 f;
  EXPECT_FALSE(f.SetDisplay());
  f.Show();
  EXPECT_FLOAT_EQ(f.Width(), 13080);
  EXPECT_FLOAT_EQ(f.Left(), 0);
}

TEST_F(Form3Test, AWorkAreaOfAHundredTwipsOrLessLeavesTheVideoSurfaceAlone) {
  // 6 pixels are 90 twips at 96 DPI.
  FakeMonitorsInstalled fake({monitor({0, 0, 6, 768}, {0, 0, 6, 768})});
  player::Form3 f(&state);
  state.monitor_index = 1;
  const float before_w = f.Video.Width(), before_h = f.Video.Height();
  EXPECT_TRUE(f.SetDisplay());
  EXPECT_FLOAT_EQ(f.Width(), 6 * float(ui::twips_per_pixel_x()));
  EXPECT_FLOAT_EQ(f.Video.Width(), before_w);
  EXPECT_FLOAT_EQ(f.Video.Height(), before_h);
}

TEST_F(Form3Test, TheMessagePanelShowsAndHidesAtTheBottomEdge) {
  FakeMonitorsInstalled fake({kFirst, kSecond});
  player::Form3 f(&state);
  state.monitor_index = 2;
  f.Show();
  EXPECT_FALSE(f.Picture1.Visible());
  EXPECT_FALSE(f.Picture2.Visible());
  f.Label1.set_Caption("Artist - Title Added to Queue...");
  f.Picture1.set_Visible(true);
  ui::do_events();
  EXPECT_TRUE(f.Picture1.widget()->isVisible());
  const QRect panel = f.Picture1.widget()->geometry();
  EXPECT_EQ(panel.bottom() + 1, kSecond.work_area.height);
  EXPECT_EQ(panel.width(), kSecond.work_area.width);
  f.Picture1.set_Visible(false);
  ui::do_events();
  EXPECT_FALSE(f.Picture1.widget()->isVisible());
  // Showing and hiding the panel does not move the window.
  EXPECT_EQ(f.window()->geometry(),
            QRect(kSecond.work_area.left, kSecond.work_area.top, kSecond.work_area.width, kSecond.work_area.height));
}

TEST_F(Form3Test, TheChooserOffersExactlyTheRealMonitors) {
  struct Case {
    std::vector<MonitorInfo> monitors;
    std::vector<float> lefts;
  };
  const MonitorInfo third = monitor({2944, 0, 800, 600}, {2944, 0, 800, 600});
  for (const Case& c : {Case{{kFirst}, {547.5f}},
                        Case{{kFirst, kSecond}, {572.5f, 1692.5f}},
                        Case{{kFirst, kSecond, third}, {580.5f, 1708.5f, 2836.5f}}}) {
    const int n = int(c.monitors.size());
    SCOPED_TRACE(n);
    FakeMonitorsInstalled fake(c.monitors);

    ChooserHolder holder;
    player::Form3::fill_monitor_list(holder.Combo8);
    ASSERT_EQ(holder.Combo8.ListCount(), n);
    for (int i = 0; i < n; ++i) EXPECT_EQ(holder.Combo8.List(i), " " + std::to_string(i + 1));

    player::Form3 f(&state);
    f.chooser = holder.parts();
    state.monitor_index = 1;
    f.Show();
    ASSERT_EQ(holder.Monitor.UBound(), n);
    ASSERT_EQ(holder.mon_id.UBound(), n);
    EXPECT_EQ(holder.lblNotEnabled.UBound(), 0);
    EXPECT_FALSE(holder.Monitor[0].Visible());
    for (int i = 1; i <= n; ++i) {
      SCOPED_TRACE(i);
      auto& box = holder.Monitor[i];
      EXPECT_EQ(box.Tag(), std::to_string(i));
      EXPECT_TRUE(box.Visible());
      EXPECT_EQ(box.BackColor(), 0xE0E0E0);
      EXPECT_FLOAT_EQ(box.Left(), c.lefts[i - 1]);
      EXPECT_FLOAT_EQ(box.Top(), 1215.0f / 2 - 975.0f / 2);
      auto& number = holder.mon_id[i];
      EXPECT_EQ(number.Caption(), " " + std::to_string(i));
      EXPECT_EQ(number.container(), &box);
      EXPECT_TRUE(number.Visible());
      EXPECT_FLOAT_EQ(number.Left(), 1095.0f / 2 - 600.0f / 2);
      EXPECT_FLOAT_EQ(number.Top(), 975.0f / 2 - 555.0f / 2);
    }
  }
}

TEST_F(Form3Test, RebuildingTheChooserKeepsOneBoxPerMonitorAndMarksOneWithoutASize) {
  // A monitor that reports no size counts as there but cannot be chosen.
  FakeMonitorsInstalled fake({kFirst, monitor({0, 0, 0, 0}, {0, 0, 0, 0})});
  ChooserHolder holder;
  player::Form3 f(&state);
  f.chooser = holder.parts();
  state.monitor_index = 1;
  for (int load = 0; load < 3; ++load) {
    SCOPED_TRACE(load);
    f.Unload();
    f.Show();
    EXPECT_EQ(holder.Monitor.Count(), 3);
    EXPECT_EQ(holder.mon_id.Count(), 3);
    EXPECT_EQ(holder.lblNotEnabled.Count(), 2);
    EXPECT_EQ(holder.Monitor[1].Tag(), "1");
    EXPECT_EQ(holder.Monitor[2].Tag(), "2'dis'");
    EXPECT_EQ(holder.mon_id[2].Caption(), " 2");
    auto& mark = holder.lblNotEnabled[1];
    EXPECT_EQ(mark.container(), &holder.Monitor[2]);
    EXPECT_TRUE(mark.Visible());
    EXPECT_FLOAT_EQ(mark.Top(), 975.0f / 2 - 255.0f / 2);
    EXPECT_FLOAT_EQ(mark.Left(), 0);
    EXPECT_FALSE(holder.Monitor[0].Visible());
    EXPECT_FALSE(holder.mon_id[0].Visible());
    EXPECT_FALSE(holder.lblNotEnabled[0].Visible());
  }
  // Choosing the marked monitor is refused.
  state.monitor_index = 2;
  EXPECT_FALSE(f.SetDisplay());
}

// The options screen's "Use second monitor" through the main window.
TEST(Form3InPlayer, UseSecondMonitorShowsTheWindowOnTheChosenMonitor) {
  FakeMonitorsInstalled fake({kFirst, kSecond});
  player_testing::PlayerFixture g;
  auto& w = g.start();
  EXPECT_EQ(w.Combo8.ListCount(), 2);
  w.Combo8.set_ListIndex(1);
  w.Check20.set_Value(ui::vbChecked);
  EXPECT_EQ(g.player->state.monitor_index, 2);
  EXPECT_TRUE(g.player->form3.Visible());
  // The options screen's chooser shows one box per monitor.
  EXPECT_EQ(w.Monitor.UBound(), 2);
  EXPECT_EQ(w.mon_id[2].Caption(), " 2");
  EXPECT_EQ(g.player->form3.window()->geometry(),
            QRect(kSecond.work_area.left, kSecond.work_area.top, kSecond.work_area.width, kSecond.work_area.height));
  w.Check20.set_Value(ui::vbUnchecked);
  EXPECT_FALSE(g.player->form3.Visible());
}

// "Use second monitor" on, as a settings load gives it, with a monitor the
// cabinet does not have: the second entry of the list on a one-monitor
// cabinet, or an entry past the list (refused, so none is chosen). The
// window never shows over the patron's screen, videos play in the main
// window's box with their full-size button, and the log says so once,
// naming the monitor the settings chose.
TEST(Form3InPlayer, AMonitorTheCabinetDoesNotHaveLeavesVideoInTheMainWindow) {
  FakeMonitorsInstalled fake({kFirst});
  struct Case {
    int combo8_index, monitor_index;
  };
  for (const Case c : {Case{1, 2}, Case{5, 6}}) {
    SCOPED_TRACE(c.combo8_index);
    player_testing::PlayerFixture g;
    g.adjust_hooks = [](player::NeighbourHooks& h) { h.Play_track3 = nullptr; };
    player::SettingsFile s = player_testing::default_settings();
    s.check20 = 1;
    s.combo8_index = c.combo8_index;
    auto& w = g.start_with(s);
    ASSERT_EQ(w.Check20.Value(), ui::vbChecked);
    EXPECT_EQ(g.player->state.monitor_index, c.monitor_index);
    EXPECT_FALSE(g.player->form3.Visible()) << "nothing over the patron's screen";

    player_testing::install_fake_media(*g.player);
    g.dir.write("music/clip.mpg", "not opened by the scripted media");
    const std::string clip = (g.dir.path() / "music" / "clip.mpg").string();
    for (int play = 0; play < 2; ++play) {
      w.Play_track3(clip);
      EXPECT_FALSE(g.player->form3.Visible());
      EXPECT_TRUE(w.Video.Visible());
      EXPECT_TRUE(w.nxButtons_H24.Visible());
    }
    const std::string said =
        "Second monitor " + platform::str((long long)c.monitor_index) + " not found: videos play in the main window";
    auto lines = g.log_texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), said), 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Second monitor") != std::string::npos; }),
              1);

    // The operator ticking the option again changes nothing of that.
    w.Check20.set_Value(ui::vbUnchecked);
    w.Check20.set_Value(ui::vbChecked);
    EXPECT_FALSE(g.player->form3.Visible());
    g.player->media->release_media();
  }
}

// The monitor the main window stands on, chosen as the second, whether the
// cabinet has one monitor or two, from the settings or on the options page:
// the second-monitor window never covers the patron's screen, a video plays
// in the main window's box as with a monitor that is missing, and the log
// says so once, naming it.
TEST(Form3InPlayer, TheMainWindowsMonitorIsNoSecondMonitor) {
  for (const auto& monitors :
       {std::vector<MonitorInfo>{kFirst}, std::vector<MonitorInfo>{kFirst, kSecond}}) {
    SCOPED_TRACE(monitors.size());
    FakeMonitorsInstalled fake(monitors);
    player_testing::PlayerFixture g;
    g.adjust_hooks = [](player::NeighbourHooks& h) { h.Play_track3 = nullptr; };
    player::SettingsFile s = player_testing::default_settings();
    s.check20 = 1;
    s.combo8_index = 0;
    auto& w = g.start_with(s);
    ASSERT_TRUE(QRect(0, 0, 1024, 768).contains(w.top_level()->frameGeometry().center()))
        << "the main window stands on monitor 1";
    EXPECT_EQ(g.player->state.monitor_index, 1);
    EXPECT_FALSE(g.player->form3.has_monitor());
    EXPECT_FALSE(g.player->form3.Visible());
    // The operator ticking it on the options page.
    w.Check20.set_Value(ui::vbUnchecked);
    w.Combo8.set_ListIndex(0);
    w.Check20.set_Value(ui::vbChecked);
    EXPECT_FALSE(g.player->form3.Visible()) << "nothing over the options page";

    player_testing::install_fake_media(*g.player);
    g.dir.write("music/clip.mpg", "not opened by the scripted media");
    w.Play_track3((g.dir.path() / "music" / "clip.mpg").string());
    EXPECT_FALSE(g.player->form3.Visible());
    EXPECT_TRUE(w.Video.Visible());
    EXPECT_TRUE(w.nxButtons_H24.Visible());
    auto lines = g.log_texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Second monitor  1 not found: videos play in the main window"),
              1)
        << ::testing::PrintToString(lines);
    if (monitors.size() == 2) {
      // Monitor 2 beside it takes the window and the video.
      w.Combo8.set_ListIndex(1);
      EXPECT_TRUE(g.player->form3.Visible());
      w.Play_track3((g.dir.path() / "music" / "clip.mpg").string());
      EXPECT_FALSE(w.Video.Visible());
    }
    g.player->media->release_media();
  }
}

}  // namespace
