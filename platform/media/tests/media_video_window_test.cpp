// Video drawn into a child window of a form, on a real X display.
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
// After gtest and Qt: Xlib's macros (None, Bool) clash with their names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <thread>

#include "media_fixtures.h"
#include "platform/media/media_graph.h"
#include "testing/display.h"

namespace {

using namespace std::chrono_literals;

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
  bool mapped = false;
};

class MediaVideoWindow : public ::testing::Test {
 protected:
  // Runs once before the suite's tests. Without an X display it leaves app and display null, which
  // SetUp turns into a skip. The Qt platform has to be set before the QApplication is built,
  // because Qt picks its platform plugin there.
  static void SetUpTestSuite() {
    if (!testing_support::x_display()) return;
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    // QApplication keeps references to argc and argv, so they must live as long as it does; hence
    // statics.
    static int argc = 1;
    static char name[] = "media_video_tests";
    static char* argv[] = {name, nullptr};
    app = new QApplication(argc, argv);
    // A connection of the tests' own, apart from Qt's, so that they ask the server itself what is
    // shown.
    display = XOpenDisplay(nullptr);
  }
  void SetUp() override {
    if (!display) GTEST_SKIP() << "needs an X display";
    ::setenv("CORVANE_AUDIO_SINK", "fakesink sync=true", 1);
    ::unsetenv("CORVANE_VIDEO_SINK");  // the X sink, drawing into our window
    owner = std::make_unique<QWidget>();
    owner->setGeometry(50, 50, 400, 300);
    owner->show();
    spin(100ms);
  }
  // A test's graph is a local of its body, so it is already gone when the owner window is
  // destroyed here.
  void TearDown() override { owner.reset(); }

  // Waits while still handling Qt events. A plain sleep would leave the owner's show and resize
  // events unhandled.
  static void spin(std::chrono::milliseconds ms) {
    auto until = std::chrono::steady_clock::now() + ms;
    while (std::chrono::steady_clock::now() < until) {
      QApplication::processEvents();
      std::this_thread::sleep_for(5ms);
    }
  }
  // The owner's child windows as the X server sees them.
  std::vector<std::pair<Window, Geometry>> children() {
    // Waits until the server has handled this connection's requests; False keeps the queued
    // events.
    XSync(display, False);
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    std::vector<std::pair<Window, Geometry>> out;
    // Lists direct children only, so a window moved out of the owner drops out of the result.
    if (!XQueryTree(display, static_cast<Window>(owner->winId()), &root, &parent, &kids, &n)) return out;
    for (unsigned i = 0; i < n; ++i) {
      XWindowAttributes a;
      // IsViewable also needs the ancestors to be mapped, so a child of a hidden owner counts as
      // not mapped.
      if (XGetWindowAttributes(display, kids[i], &a))
        out.push_back({kids[i], Geometry{a.x, a.y, a.width, a.height, a.map_state == IsViewable}});
    }
    if (kids) XFree(kids);
    return out;
  }
  // How many different colours the window shows in its middle row.
  int colours_in(Window w, int width, int height) { return colours_in_row(w, width, height / 2); }
  // Reads a strip one pixel high. The strip must lie inside a viewable window, or the X server
  // answers with an error. For a height of 225 the middle row is 112.
  int colours_in_row(Window w, int width, int row) {
    XImage* image = XGetImage(display, w, 0, row, width, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    std::set<unsigned long> seen;
    for (int x = 0; x < width; ++x) seen.insert(XGetPixel(image, x, 0));
    XDestroyImage(image);
    return static_cast<int>(seen.size());
  }

  // Shared by the suite, since Qt allows one QApplication at a time.
  static inline QApplication* app = nullptr;
  static inline Display* display = nullptr;
  std::unique_ptr<QWidget> owner;
};

TEST_F(MediaVideoWindow, VideoIsDrawnInAChildWindowAtTheGivenPlace) {
  platform::MediaGraph g;
  ASSERT_TRUE(g.render_file(media_test::fixture("clip.avi").string()));
  g.set_video_owner(owner->winId());
  // A 16:9 picture across a 4:3 box, centred, cut at neither side.
  g.set_video_rect(0, 37, 400, 225);
  ASSERT_TRUE(g.run());
  spin(500ms);

  auto kids = children();
  // Asserted rather than expected, because kids[0] is read next.
  ASSERT_EQ(kids.size(), 1u);
  Geometry geo = kids[0].second;
  EXPECT_EQ(geo.x, 0);
  EXPECT_EQ(geo.y, 37);
  EXPECT_EQ(geo.width, 400);
  EXPECT_EQ(geo.height, 225);
  EXPECT_TRUE(geo.mapped);
  // The test picture's bars, not an empty window (frames keep coming for 2 s).
  int colours = 0;
  // The first frame may come late, so this polls up to 30 times, about 1.5 s, and stops at the
  // first row with more than three colours.
  for (int i = 0; i < 30 && colours <= 3; ++i) {
    spin(50ms);
    colours = colours_in(kids[0].first, 400, 225);
  }
  EXPECT_GT(colours, 3);

  // A taller picture than the box: negative top, cut equally.
  g.set_video_rect(0, -50, 400, 400);
  spin(100ms);
  kids = children();
  ASSERT_EQ(kids.size(), 1u);
  EXPECT_EQ(kids[0].second.y, -50);
  EXPECT_EQ(kids[0].second.height, 400);

  g.release();
  spin(100ms);
  kids = children();
  // Passes both when the window is gone and when it is still there but unmapped.
  for (auto& [w, geometry] : kids) EXPECT_FALSE(geometry.mapped) << "released: no video shown";
}

// Here the owner and box are set before the file is rendered, the other way round from the first
// test, so both orders are covered.
TEST_F(MediaVideoWindow, AudioOnlyFileShowsNoVideoWindow) {
  platform::MediaGraph g;
  g.set_video_owner(owner->winId());
  g.set_video_rect(0, 0, 400, 300);
  ASSERT_TRUE(g.render_file(media_test::fixture("tone.mp3").string()));
  ASSERT_TRUE(g.run());
  spin(200ms);
  for (auto& [w, geometry] : children()) EXPECT_FALSE(geometry.mapped);
}

// The box is given once, before full screen. Coming back must restore that place and size without
// another set_video_rect.
TEST_F(MediaVideoWindow, FullScreenCoversTheScreenAndReturnsToTheBox) {
  platform::MediaGraph g;
  g.set_video_owner(owner->winId());
  g.set_video_rect(10, 20, 200, 150);
  ASSERT_TRUE(g.render_file(media_test::fixture("clip.wmv").string()));
  ASSERT_TRUE(g.run());
  g.set_full_screen(true);
  spin(300ms);
  EXPECT_TRUE(children().empty()) << "no longer inside the box";

  g.set_full_screen(false);
  spin(300ms);
  auto kids = children();
  ASSERT_EQ(kids.size(), 1u);
  EXPECT_EQ(kids[0].second.x, 10);
  EXPECT_EQ(kids[0].second.y, 20);
  EXPECT_EQ(kids[0].second.width, 200);
  EXPECT_TRUE(kids[0].second.mapped);
}

}  // namespace
