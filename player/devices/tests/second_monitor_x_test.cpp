// "Use second monitor" on a real X server, with openbox and without a
// window manager, "Monitor To Use" naming monitor 2 and videos played on
// the real video sink:
//   --monitors 1: one 1024 x 768 monitor. The second-monitor window never
//     maps over the patron's screen, which keeps its clicks; the video plays
//     in the main window's video box; the log says so once.
//   --monitors 2: two RandR monitors of 1024 x 768 side by side on one
//     2048 x 768 screen. The second-monitor window covers the second and
//     the video plays there.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/core.h"
#include "platform/ui/testing/run_events_until.h"
#include "platform/ui/testing/scripted_responder.h"
#include "player/form1.h"
#include "player/playback/tests/playback_media.h"
#include "player/tests/mouse.h"
#include "player/tests/player_fixture.h"
// Last: Xlib defines names such as None and Bool.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include "testing/desktop_test.h"
#include "testing/ui_tests_on_own_x_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::ui::testing::run_events_until;

int monitors = 0;  // from the command line
constexpr int kWidth = 1024, kHeight = 768;

// Monitors 1 and 2 side by side on the server's one screen, as RandR
// reports a cabinet's two; false when the server will not have them.
bool make_two_monitors() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  const Window root = DefaultRootWindow(d);
  XRRScreenResources* resources = XRRGetScreenResources(d, root);
  for (int i = 0; i < 2; ++i) {
    XRRMonitorInfo* m = XRRAllocateMonitor(d, i == 0 ? 1 : 0);
    m->name = XInternAtom(d, i == 0 ? "CABINET-1" : "CABINET-2", False);
    m->primary = i == 0;
    m->automatic = False;
    m->x = i * kWidth;
    m->y = 0;
    m->width = kWidth;
    m->height = kHeight;
    m->mwidth = 270;
    m->mheight = 203;
    // The server's one output goes to the first; the second has none.
    if (i == 0 && resources && resources->noutput > 0) m->outputs[0] = resources->outputs[0];
    XRRSetMonitor(d, root, m);
    XFree(m);
  }
  if (resources) XRRFreeScreenResources(resources);
  XSync(d, False);
  int n = 0;
  XRRMonitorInfo* got = XRRGetMonitors(d, root, True, &n);
  if (got) XRRFreeMonitors(got);
  XCloseDisplay(d);
  return n == 2;
}

class SecondMonitorOnX : public testing_support::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    if (ended()) return;
    ASSERT_EQ(int(QGuiApplication::screens().size()), monitors) << "the monitors Qt sees";
    ::setenv("CORVANE_AUDIO_SINK", "fakesink sync=true", 1);
    ::unsetenv("CORVANE_VIDEO_SINK");  // the X sink, drawing where the video goes
    clip = playback_testing::media_file("clip.mpg");
    if (clip.empty()) GTEST_SKIP() << "ffmpeg missing";
  }

  // The player started as a cabinet's settings start it: "Use second
  // monitor" on and "Monitor To Use" naming monitor 2; its window shown.
  player::Form1& start(player_testing::PlayerFixture& fx, int monitor = 2) {
    fx.adjust_hooks = [](player::NeighbourHooks& h) { h.Play_track3 = nullptr; };
    player::SettingsFile s = player_testing::default_settings();
    s.check20 = 1;
    s.combo8_index = monitor - 1;
    player::Form1& w = fx.start_with(s);
    w.Show();
    EXPECT_TRUE(run_events_until([&] { return w.top_level()->windowHandle()->isExposed(); }))
        << "the window never showed";
    return w;
  }

  static void spin(std::chrono::milliseconds ms) {
    const auto until = std::chrono::steady_clock::now() + ms;
    while (std::chrono::steady_clock::now() < until) {
      platform::ui::do_events();
      std::this_thread::sleep_for(5ms);
    }
  }

  bool viewable(Window w) {
    XSync(d, False);
    XWindowAttributes a;
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
  }
  // The top-level window (a frame of openbox's, or the window itself) that
  // a click at this point of the screen reaches.
  Window topmost_at(QPoint at) {
    XSync(d, False);
    Window root = 0, parent = 0, *kids = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &kids, &n)) {
      for (unsigned i = n; i-- > 0 && !found;) {  // top of the stack first
        XWindowAttributes a;
        if (XGetWindowAttributes(d, kids[i], &a) && a.map_state == IsViewable &&
            QRect(a.x, a.y, a.width, a.height).contains(at))
          found = kids[i];
      }
    }
    if (kids) XFree(kids);
    return found;
  }
  // Whether the video's own window is a shown child of this box's window.
  bool video_drawn_in(Window box) {
    XSync(d, False);
    Window root = 0, parent = 0, *kids = nullptr;
    unsigned n = 0;
    bool shown = false;
    if (XQueryTree(d, box, &root, &parent, &kids, &n))
      for (unsigned i = 0; i < n; ++i) shown = shown || viewable(kids[i]);
    if (kids) XFree(kids);
    return shown;
  }
  // Whether the screen shows the red video at a point of a widget, given
  // as shares of its width and height (the middle unless said).
  bool red_in(QWidget* w, double x = 0.5, double y = 0.5) {
    const QPoint at = w->mapToGlobal(QPoint(int(w->width() * x), int(w->height() * y)));
    bool red = false;
    for (int i = 0; i < 60 && !red; ++i) {
      spin(50ms);
      XImage* image = XGetImage(d, DefaultRootWindow(d), at.x(), at.y(), 1, 1, AllPlanes, ZPixmap);
      if (!image) continue;
      const unsigned long px = XGetPixel(image, 0, 0);
      const int r = int((px & image->red_mask) >> __builtin_ctzl(image->red_mask));
      const int g = int((px & image->green_mask) >> __builtin_ctzl(image->green_mask));
      const int b = int((px & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
      XDestroyImage(image);
      red = r > 180 && g < 80 && b < 80;
    }
    return red;
  }
  // The whole screen, kept in the build tree to be looked at.
  void save_screen(const std::string& name) {
    XSync(d, False);
    const int w = DisplayWidth(d, DefaultScreen(d)), h = DisplayHeight(d, DefaultScreen(d));
    XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!image) return;
    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const unsigned long px = XGetPixel(image, x, y);
        out.setPixel(x, y, qRgb(int((px & image->red_mask) >> __builtin_ctzl(image->red_mask)),
                                int((px & image->green_mask) >> __builtin_ctzl(image->green_mask)),
                                int((px & image->blue_mask) >> __builtin_ctzl(image->blue_mask))));
      }
    XDestroyImage(image);
    const fs::path folder = fs::path(PLAYBACK_MEDIA_DIR) / "second-monitor-shots";
    fs::create_directories(folder);
    out.save(QString::fromStdString((folder / (std::to_string(monitors) + "-" + GetParam().name + "-" + name + ".png"))
                                        .string()));
  }
  static long lines_naming_the_second_monitor(const player_testing::PlayerFixture& fx) {
    const auto lines = fx.log_texts();
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.find("Second monitor") != std::string::npos; });
  }

  fs::path clip;
};

TEST_P(SecondMonitorOnX, VideoGoesToTheSecondMonitorOnlyWhereTheCabinetHasIt) {
  if (ended()) return;
  player_testing::PlayerFixture fx;
  player::Form1& w = start(fx);
  player::Form3& form3 = fx.player->form3;
  const fs::path video = fx.dir.path() / "music" / "Videos" / "clip.mpg";
  ASSERT_TRUE(playback_testing::copy_media(clip, video));
  QWidget* main = w.top_level();
  const Window main_top = testing_support::top_of(d, Window(main->winId()));
  spin(200ms);

  if (monitors == 1) {
    // Where the window would stand, at the screen's origin, the patron's
    // screen keeps its clicks.
    EXPECT_FALSE(form3.Visible());
    EXPECT_FALSE(viewable(Window(form3.top_level()->winId())));
    const QPoint corner = main->mapToGlobal(QPoint(20, 20)), middle = main->geometry().center();
    EXPECT_EQ(topmost_at(corner), main_top);
    EXPECT_EQ(topmost_at(middle), main_top);

    for (int play = 0; play < 2; ++play) {
      SCOPED_TRACE(play);
      w.hide_screens();
      w.Picture1[player::now_playing_screen].set_Visible(true);
      w.Play_track3(video.string());
      w.StateTimer.set_Enabled(false);
      ASSERT_TRUE(w.Video.Visible());
      EXPECT_TRUE(w.nxButtons_H24.Visible());
      EXPECT_TRUE(red_in(w.Video.widget())) << "the video in the main window's box";
      EXPECT_TRUE(video_drawn_in(Window(w.Video.hWnd())));
      EXPECT_FALSE(viewable(Window(form3.top_level()->winId())));
      EXPECT_EQ(topmost_at(corner), main_top);
      save_screen("video-" + std::to_string(play));
    }
    EXPECT_EQ(lines_naming_the_second_monitor(fx), 1) << ::testing::PrintToString(fx.log_texts());
  } else {
    // The second-monitor window covers monitor 2, beside the patron's.
    const Window second = Window(form3.top_level()->winId());
    ASSERT_TRUE(form3.Visible());
    EXPECT_TRUE(run_events_until([&] { return viewable(second); }));
    EXPECT_EQ(form3.top_level()->geometry(), QRect(kWidth, 0, kWidth, kHeight));
    EXPECT_EQ(topmost_at(QPoint(kWidth + kWidth / 2, kHeight / 2)), testing_support::top_of(d, second));
    EXPECT_EQ(topmost_at(main->geometry().center()), main_top);

    w.Play_track3(video.string());
    w.StateTimer.set_Enabled(false);
    EXPECT_FALSE(w.Video.Visible());
    EXPECT_FALSE(w.nxButtons_H24.Visible());
    EXPECT_TRUE(video_drawn_in(Window(form3.Video.hWnd())));
    EXPECT_FALSE(video_drawn_in(Window(w.Video.hWnd())));
    // At the box's full width, on monitor 2.
    EXPECT_TRUE(red_in(form3.Video.widget())) << "the video on monitor 2";
    EXPECT_TRUE(red_in(form3.Video.widget(), 0.02));
    EXPECT_TRUE(red_in(form3.Video.widget(), 0.98));
    EXPECT_GE(form3.Video.widget()->mapToGlobal(QPoint(0, 0)).x(), kWidth);
    save_screen("video");
    EXPECT_EQ(lines_naming_the_second_monitor(fx), 0) << ::testing::PrintToString(fx.log_texts());
  }
  fx.player->media->release_media();
}

// The monitor the main window stands on chosen as the second, from the
// settings and again on the options page, with one monitor and with two:
// the second-monitor window never maps over the patron's screen, the
// options page keeps its clicks ("Save Settings" saves), a video plays in
// the main window's box, and the log says so once, naming monitor 1.
TEST_P(SecondMonitorOnX, TheMainWindowsMonitorIsNoSecondMonitor) {
  if (ended()) return;
  player_testing::PlayerFixture fx;
  player::Form1& w = start(fx, 1);
  player::Form3& form3 = fx.player->form3;
  const fs::path video = fx.dir.path() / "music" / "Videos" / "clip.mpg";
  ASSERT_TRUE(playback_testing::copy_media(clip, video));
  QWidget* main = w.top_level();
  const Window main_top = testing_support::top_of(d, Window(main->winId()));
  const Window second = Window(form3.top_level()->winId());
  spin(200ms);
  EXPECT_FALSE(form3.Visible());
  EXPECT_FALSE(viewable(second));

  // The operator on the options page that holds the option, ticking it.
  w.hide_screens();
  w.Picture1[player::options_screen].set_Visible(true);
  int page = -1;
  for (int k = 0; k < 8 && page < 0; ++k)
    for (const platform::ui::Container* c = w.Check20.container(); c && page < 0;) {
      if (c == &w.Picture23[k]) page = k;
      auto* holder = dynamic_cast<const platform::ui::Control*>(c);
      c = holder ? holder->container() : nullptr;
    }
  ASSERT_GE(page, 0);
  w.nxButtons_H21_Click(page);
  w.Combo8.set_ListIndex(0);
  w.Check20.set_Value(platform::ui::vbUnchecked);
  ASSERT_TRUE(player_testing::click_on_window(w.Check20));
  ASSERT_EQ(w.Check20.Value(), platform::ui::vbChecked);
  spin(200ms);
  EXPECT_FALSE(viewable(second)) << "nothing over the options page";
  const QWidget* save = w.nxButtons_H23[0].widget();
  EXPECT_EQ(topmost_at(save->mapToGlobal(save->rect().center())), main_top);
  fs::remove(fx.dir.path() / "corvane.ini");
  ASSERT_TRUE(player_testing::click_on_window(w.nxButtons_H23[0]));  // "Save Settings"
  EXPECT_TRUE(fs::exists(fx.dir.path() / "corvane.ini")) << "the click reached Save Settings";

  w.hide_screens();
  w.Picture1[player::now_playing_screen].set_Visible(true);
  w.Play_track3(video.string());
  w.StateTimer.set_Enabled(false);
  EXPECT_TRUE(w.Video.Visible());
  EXPECT_TRUE(w.nxButtons_H24.Visible());
  EXPECT_TRUE(red_in(w.Video.widget())) << "the video in the main window's box";
  EXPECT_FALSE(viewable(second));
  EXPECT_EQ(topmost_at(main->geometry().center()), main_top);
  save_screen("main-monitor-chosen");
  const auto lines = fx.log_texts();
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "Second monitor  1 not found: videos play in the main window"),
            1)
      << ::testing::PrintToString(lines);
  fx.player->media->release_media();
}

using Desktop = testing_support::DesktopCase;
INSTANTIATE_TEST_SUITE_P(Desktops, SecondMonitorOnX,
                         ::testing::Values(Desktop{"without_window_manager", false}, Desktop{"openbox", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// An X server of the test's own, with the monitors the command line asks.
int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--monitors") monitors = std::atoi(argv[i + 1]);
  if (monitors != 1 && monitors != 2) {
    std::fprintf(stderr, "usage: player_second_monitor_x_tests --monitors 1|2\n");
    return 2;
  }
  testing_support::run_ui_tests_on_own_x_server(
      argc, argv, std::to_string(monitors * kWidth) + "x" + std::to_string(kHeight) + "x24", [] {
        if (monitors == 1 || !std::getenv("DISPLAY") || make_two_monitors()) return true;
        std::fprintf(stderr, "the X server cannot report two monitors\n");
        return false;
      });
}
