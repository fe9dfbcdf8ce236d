// Reveal regions of the fourteen effects, animate_window's end and errors,
// and pixels to twips.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "controls/window/reveal.h"
#include "controls/window/twips.h"

using controls::reveal_region;

namespace {

// Takes right and bottom as exclusive edges. QRect built from two points includes both of them,
// hence the - 1: rect(25, 0, 100, 40) covers columns 25 to 99 and is 75 wide.
QRegion rect(int l, int t, int r, int b) {
  return QRegion(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
}

TEST(Reveal, RegionsAtChosenFrames) {
  const int H = 40;
  struct Case {
    const char* what;
    // Frames run from 0 to steps. When showing, frame / steps of the window is visible; when
    // hiding, the rest is. Of 100 pixels in 4 steps, hiding from the left leaves 25 to 100 at
    // frame 1. A show value of 2 hides just as 0 does.
    int effect, show, w, h, steps, frame;
    // Two rows need working out. Effect 8 at frame 1 is 25 wide around 50, so its edges 37.5 and
    // 62.5 round to the even 38 and 62. Effect 11 at frame 2 is a square of side 50 around the
    // centre; it would run from -5 to 45 vertically and is clipped to the height of 40.
    QRegion expected;
  } cases[] = {
      {"wipe from left, first frame empty", 0, 1, 100, H, 1, 0, QRegion()},
      {"wipe from left, last frame whole", 0, 1, 100, H, 1, 1, rect(0, 0, 100, H)},
      {"hide from left, frame 1", 0, 0, 100, H, 4, 1, rect(25, 0, 100, H)},
      {"hide from left, frame 3", 0, 0, 100, H, 4, 3, rect(75, 0, 100, H)},
      {"hide from left, end", 0, 0, 100, H, 4, 4, QRegion()},
      {"from right", 1, 1, 100, H, 4, 1, rect(75, 0, 100, H)},
      {"from top", 2, 1, 100, H, 4, 1, rect(0, 0, 100, 10)},
      {"from bottom", 3, 1, 100, H, 4, 3, rect(0, 10, 100, H)},
      {"left top grows", 4, 1, 100, H, 4, 2, rect(0, 0, 50, 20)},
      {"left top shrinks", 4, 0, 100, H, 4, 1, rect(0, 0, 75, 30)},
      {"left bottom", 5, 1, 100, H, 4, 1, rect(0, 30, 25, H)},
      {"right top", 6, 1, 100, H, 4, 1, rect(75, 0, 100, 10)},
      {"right bottom hides", 7, 2, 100, H, 4, 1, rect(25, 10, 100, H)},
      {"stretch horizontally rounds to even", 8, 1, 100, H, 4, 1, rect(38, 0, 62, H)},
      {"stretch vertically", 9, 1, 100, H, 4, 2, rect(0, 10, 100, 30)},
      {"zoom out", 10, 1, 100, H, 4, 2, rect(25, 10, 75, 30)},
      {"fold out clipped square", 11, 1, 100, H, 4, 2, rect(25, 0, 75, H)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(reveal_region(c.effect, c.show, c.w, c.h, c.steps, c.frame), c.expected) << c.what;
}

TEST(Reveal, CurtainsHaveTheirPitchAndSlats) {
  // Effect 12 ends after half the steps, rounded down (33 gives 16), while effect 3 uses them all.
  EXPECT_EQ(controls::reveal_last_frame(12, 10), 5);
  EXPECT_EQ(controls::reveal_last_frame(12, 33), 16);
  EXPECT_EQ(controls::reveal_last_frame(3, 33), 33);
  QRegion r = reveal_region(12, 1, 50, 100, 10, 2);
  QRegion expected;
  // Ten steps give a pitch of 5, and at frame 2 each slat is 2 pixels high. The last slat, j = 20,
  // starts at 100, just below the window; it belongs to the expected region because the comparison
  // is exact and the result is not clipped.
  for (int j = 0; j <= 20; ++j) expected += rect(0, j * 5, 50, j * 5 + 2);
  EXPECT_EQ(r, expected);
  // Frame 5 is the last one for 10 steps. Only the part inside the window has to be empty, so the
  // region is cut to the window before comparing.
  EXPECT_EQ(reveal_region(13, 0, 100, 50, 10, 5).intersected(QRect(0, 0, 100, 50)),
            QRegion());  // slats meet
  EXPECT_EQ(reveal_region(13, 0, 100, 50, 10, 0), rect(0, 0, 100, 50));
}

TEST(Reveal, AnimateRunsToTheEndOrStopsOnErrors) {
  QWidget w;
  w.resize(100, 40);
  // The flag is set to true before a call so that a false afterwards can only come from that call.
  bool page_drawn = true;
  EXPECT_TRUE(controls::animate_window(&w, 1, 0, 0, 4, page_drawn));
  EXPECT_FALSE(page_drawn);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.mask(), QRegion(rect(0, 0, 100, 40)));

  page_drawn = true;
  EXPECT_TRUE(controls::animate_window(&w, 0, 0, 0, 4, page_drawn));  // hidden: nothing shows
  // The check asks that the mask misses the window, so a mask lying wholly outside it passes as
  // well as an empty one.
  EXPECT_FALSE(w.mask().intersects(QRect(0, 0, 100, 40)));

  page_drawn = true;
  QRegion before = w.mask();
  // Effect 14 is past the last one, 13. The call still succeeds and clears the flag, but it leaves
  // the mask alone.
  EXPECT_TRUE(controls::animate_window(&w, 1, 14, 0, 4, page_drawn));
  EXPECT_FALSE(page_drawn);
  EXPECT_EQ(w.mask(), before);

  page_drawn = true;
  // Zero steps is an error: the call returns false and the flag keeps its value. A null widget is
  // refused as well.
  EXPECT_FALSE(controls::animate_window(&w, 1, 0, 0, 0, page_drawn));
  EXPECT_TRUE(page_drawn);
  EXPECT_FALSE(controls::animate_window(nullptr, 1, 0, 0, 4, page_drawn));
}

TEST(Twips, ByTheLogicalResolution) {
  // An inch has 1440 twips, so the result is pixels * 1440 / dpi: 1024 * 1440 / 96 = 15360, and
  // one pixel at 144 dpi is 10.
  EXPECT_EQ(controls::pixels_to_twips_at(1024, 96), 15360);
  EXPECT_EQ(controls::pixels_to_twips_at(600, 120), 7200);
  EXPECT_EQ(controls::pixels_to_twips_at(1, 144), 10);
  EXPECT_EQ(controls::pixels_to_twips(1024, 0), 15360);  // the offscreen screen is 96 dpi
}

}  // namespace

#include "controls/window/system_helpers.h"
#include "platform/system/monitors.h"
#include "platform/system/shutdown.h"

namespace {

using platform::MonitorInfo;

// The monitor source is shared by the whole process, so use() keeps the one it replaces and
// TearDown puts it back. Call use() once per test: a second call would overwrite the kept source
// with the first fake.
struct FakeScreens : ::testing::Test {
  std::unique_ptr<platform::MonitorSource> previous;
  void use(std::vector<MonitorInfo> list) {
    previous =
        platform::set_monitor_source(std::make_unique<platform::FakeMonitors>(std::move(list)));
  }
  void TearDown() override {
    if (previous) platform::set_monitor_source(std::move(previous));
  }
};

TEST_F(FakeScreens, CountsTheRealMonitorsAndRefusesOthers) {
  // Each entry gives the full area, the work area, the colour depth and whether the monitor is the
  // primary one. The first work area starts at 30 and is 738 high.
  use({{{0, 0, 1024, 768}, {0, 30, 1024, 738}, 24, true},
       {{1024, 0, 800, 600}, {1024, 0, 800, 560}, 24, false}});
  controls::clsScreens screens;
  EXPECT_EQ(screens.Count(false), 2);
  EXPECT_EQ(screens.Count(true), 2);
  EXPECT_TRUE(screens.Enabled(2));
  // Monitors are numbered from 1, so with two of them both 0 and 3 are refused. Measures of a
  // missing monitor read 0, as Width(3) shows below.
  EXPECT_FALSE(screens.Enabled(3));
  EXPECT_FALSE(screens.Enabled(0));
  EXPECT_EQ(screens.PrimaryMon(), 1);
  EXPECT_EQ(screens.Left(2), 1024);
  EXPECT_EQ(screens.WorkTop(1), 30);
  EXPECT_EQ(screens.WorkHeight(1), 738);
  EXPECT_EQ(screens.WorkWidth(2), 800);
  EXPECT_EQ(screens.Width(3), 0);
  EXPECT_TRUE(screens.AllSameColourDepth());
}

TEST_F(FakeScreens, OneMonitorIsOne) {
  use({{{0, 0, 640, 480}, {0, 0, 640, 480}, 24, true}});
  EXPECT_EQ(controls::clsScreens().Count(false), 1);
}

struct Modes : ::testing::Test {
  platform::RecordingDisplayModes* modes = nullptr;
  std::unique_ptr<platform::DisplayModeService> previous;
  std::vector<std::string> logged;
  controls::modChangeRes res;
  void SetUp() override {
    auto fake = std::make_unique<platform::RecordingDisplayModes>();
    // The service takes ownership of the fake, so only this plain pointer is left for the tests.
    // It is valid until TearDown puts the previous service back.
    modes = fake.get();
    modes->mode = platform::DisplayMode{1280, 1024, 24, 75};
    previous = platform::set_display_mode_service(std::move(fake));
    res.log = [this](const std::string& s) { logged.push_back(s); };
    // This has to come after the fake is installed, since the mode saved here, 1280 x 1024 at 24
    // and 75, is what a restore sends.
    res.save_display_mode();
  }
  void TearDown() override { platform::set_display_mode_service(std::move(previous)); }
};

TEST_F(Modes, KindsOfChangeSendWhatTheyNote) {
  res.change_display_mode(800, 600, 0, 0);
  res.change_display_mode(0, 0, 0, 0);       // nothing
  res.change_display_mode(800, 600, 16, 0);  // a mixture: the record as it stands
  res.change_display_mode(0, 0, 16, 0);
  res.change_display_mode(640, 480, 0, 0);
  using M = platform::DisplayMode;
  // Five calls send four changes. The all-zero call sends nothing, and the mixed call sends the
  // noted 800 x 600 without its 16. Depth alone is then noted and sent with the size, and the last
  // call changes the size but keeps the 16.
  EXPECT_EQ(
      modes->changes,
      (std::vector<M>{{800, 600, 0, 0}, {800, 600, 0, 0}, {800, 600, 16, 0}, {640, 480, 16, 0}}));
}

TEST_F(Modes, RestorePutsTheSavedModeBackWholeAndLogsARefusal) {
  res.change_display_mode(800, 600, 0, 0);
  EXPECT_TRUE(res.restore_display_mode());
  EXPECT_EQ(modes->changes.back(), (platform::DisplayMode{1280, 1024, 24, 75}));
  // Before the restore a size change was sent with zeros for depth and rate. The restore put the
  // whole saved mode into the record, so the same kind of call now carries 24 and 75.
  res.change_display_mode(1024, 768, 0, 0);  // keeps the saved depth and rate
  EXPECT_EQ(modes->changes.back(), (platform::DisplayMode{1024, 768, 24, 75}));
  modes->accept = false;
  EXPECT_FALSE(res.restore_display_mode());
  // One line in the log means that the accepted changes before it logged nothing.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("refused"), std::string::npos);
}

TEST(Shutdown, OptionsMapToSessionActions) {
  auto fake = std::make_unique<platform::RecordingSessionControl>();
  auto* rec = fake.get();
  auto previous = platform::set_session_control(std::move(fake));
  controls::clsExitWindows exit;
  // Six options lead to only four requests, so options without an action are passed over silently.
  for (int option : {0, 1, 2, 3, 8, -1}) exit.ExitWindows(option);
  using A = platform::PowerAction;
  EXPECT_EQ(rec->requests, (std::vector<A>{A::log_off, A::shut_down, A::restart, A::power_off}));
  // The fake behind rec is released once the previous control is back, so the requests have to be
  // checked before this line.
  platform::set_session_control(std::move(previous));
}

TEST(Shutdown, EndTaskWithoutSuchAWindowIsFalse) {
  EXPECT_FALSE(controls::EndTask("No Window Has This Caption 7f3a"));
}

}  // namespace

#include "controls/window/style.h"

namespace {

TEST(Style, TitlebarSetterIsInvertedAndFlagsRoundTrip) {
  QWidget form;
  form.resize(200, 100);
  controls::clsStyle style;
  style.set_Client(&form);
  ASSERT_TRUE(style.Titlebar());
  // The argument says whether to take the title bar away, so true makes the getter return false.
  style.set_Titlebar(true);
  EXPECT_FALSE(style.Titlebar());
  style.set_Titlebar(false);
  EXPECT_TRUE(style.Titlebar());
  style.set_TopMost(true);
  EXPECT_TRUE(style.TopMost());
  // Changing window flags must not disturb the size of the client.
  EXPECT_EQ(form.size(), QSize(200, 100));
  style.set_MaxButton(false);
  EXPECT_FALSE(style.MaxButton());
  style.set_MaxButton(true);
  EXPECT_TRUE(style.MaxButton());
  style.set_Sizable(false);
  EXPECT_FALSE(style.Sizable());
  // The two coordinates are packed into one number, x in the low 16 bits and y above them: 200 *
  // 65536 + 100 = 13107300.
  EXPECT_EQ(controls::clsStyle::sys_menu_param(100, 200), (200 << 16) | 100);
  controls::clsStyle none;
  EXPECT_FALSE(none.Titlebar());
  none.set_TopMost(true);  // no client: nothing happens
}

// The handle is the client's native window as it is now: a frame flag
// makes Qt give the window a new one. pRedraw and every style setter draw
// the client again.
TEST(Style, HwndFollowsTheClientsWindowAndRedrawsPaintIt) {
  controls::clsStyle style;
  EXPECT_EQ(style.hwnd(), 0);
  style.pRedraw();  // no client: nothing happens
  // Counting paint events shows that a redraw really reached the widget.
  struct Paints : QWidget {
    int count = 0;
    void paintEvent(QPaintEvent*) override { ++count; }
  } form;
  form.resize(200, 100);
  form.show();
  QApplication::processEvents();
  style.set_Client(&form);
  EXPECT_EQ(style.hwnd(), int32_t(form.winId()));
  EXPECT_NE(style.hwnd(), 0);
  // The paints caused by showing the form were handled by processEvents above, so from here the
  // count belongs to pRedraw alone.
  form.count = 0;
  style.pRedraw();
  QApplication::processEvents();
  EXPECT_GT(form.count, 0);
  style.set_MaxButton(false);
  QApplication::processEvents();
  // winId is read again rather than kept from before, because the flag change may have replaced
  // the native window.
  EXPECT_EQ(style.hwnd(), int32_t(form.winId()));
  // The style is declared before the form and outlives it, so letting go here leaves it no pointer
  // to a destroyed widget.
  style.set_Client(nullptr);
  EXPECT_EQ(style.hwnd(), 0);
}

}  // namespace
