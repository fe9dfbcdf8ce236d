// A video started by the player is drawn inside the now-playing screen's
// video box on a real X display, and the full-size button makes the video
// window fill the screen and brings it back. Skipped without a display.
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/ui/core.h"
#include "platform/ui/testing/scripted_responder.h"
#include "player/form1.h"
#include "player/playback/tests/playback_media.h"
#include "player/tests/player_fixture.h"
#include "testing/display.h"
// Last: Xlib's macros (None, Bool, KeyPress) clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

Display* display = nullptr;

class PlaybackVideoScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!testing_support::x_display()) return;
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    platform::ui::testing::ensure_application();
    platform::ui::set_modal_loops_enabled(false);
    display = XOpenDisplay(nullptr);
  }
  void SetUp() override {
    if (!display) GTEST_SKIP() << "needs an X display";
    ::setenv("CORVANE_AUDIO_SINK", "fakesink sync=true", 1);
    ::unsetenv("CORVANE_VIDEO_SINK");  // the X sink, drawing into the video box
    fx = std::make_unique<player_testing::PlayerFixture>();
    fx->adjust_hooks = [](player::NeighbourHooks& h) { h.Play_track3 = nullptr; };
    f = &fx->make();
  }
  void TearDown() override {
    if (fx && fx->player) fx->player->media->release_media();
    fx.reset();
  }

  static void spin(std::chrono::milliseconds ms) {
    auto until = std::chrono::steady_clock::now() + ms;
    while (std::chrono::steady_clock::now() < until) {
      platform::ui::do_events();
      std::this_thread::sleep_for(5ms);
    }
  }
  // The share of red pixels in the middle row of a window as X shows it.
  static double red_share(Window w, int width, int height) {
    XSync(display, False);
    XImage* image = XGetImage(display, w, 0, height / 2, width, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    int red = 0;
    for (int x = 0; x < width; ++x) {
      unsigned long px = XGetPixel(image, x, 0);
      int r = int((px & image->red_mask) >> __builtin_ctzl(image->red_mask));
      int g = int((px & image->green_mask) >> __builtin_ctzl(image->green_mask));
      int b = int((px & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
      if (r > 180 && g < 80 && b < 80) ++red;
    }
    XDestroyImage(image);
    return double(red) / width;
  }
  // The size of the video box's first child window (the video's own).
  static std::pair<int, int> video_window_size(Window box) {
    XSync(display, False);
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    std::pair<int, int> size{0, 0};
    if (XQueryTree(display, box, &root, &parent, &kids, &n) && n > 0) {
      XWindowAttributes a;
      if (XGetWindowAttributes(display, kids[0], &a)) size = {a.width, a.height};
    }
    if (kids) XFree(kids);
    return size;
  }
  double red_in_box() {
    QWidget* w = f->Video.widget();
    return red_share(Window(f->Video.hWnd()), w->width(), w->height());
  }

  std::unique_ptr<player_testing::PlayerFixture> fx;
  player::Form1* f = nullptr;
};

TEST_F(PlaybackVideoScreen, VideoPlaysInTheVideoBoxAndFillsTheScreenAtFullSize) {
  fs::path clip = fx->dir.path() / "music" / "Videos" / "clip.mpg";
  if (!playback_testing::copy_media(playback_testing::media_file("clip.mpg"), clip))
    GTEST_SKIP() << "ffmpeg missing";
  // The window itself, without the start-up its load event runs.
  f->client_widget()->window()->show();
  f->hide_screens();
  f->Picture1[player::now_playing_screen].set_Visible(true);
  spin(200ms);

  f->Play_track3(clip.string());
  ASSERT_TRUE(f->Video.Visible());
  ASSERT_TRUE(f->nxButtons_H24.Visible());
  // A sink that cannot scale (no XVideo, as under Xvfb) shows the picture
  // at its own size in the middle of the box: a good part of the row.
  double red = 0;
  for (int i = 0; i < 40 && red < 0.25; ++i) {
    spin(50ms);
    red = red_in_box();
  }
  EXPECT_GT(red, 0.25) << "the red picture is in the box";

  QWidget* box = f->Video.widget();
  f->nxButtons_H24.raise_Click();
  spin(300ms);
  QWidget* screen = f->Picture1[player::now_playing_screen].widget();
  EXPECT_EQ(box->width(), screen->width());
  EXPECT_EQ(box->height(), screen->height());
  EXPECT_EQ(video_window_size(Window(f->Video.hWnd())), std::make_pair(box->width(), box->height()))
      << "the picture is fitted to the enlarged box";
  red = 0;
  for (int i = 0; i < 40 && red < 0.15; ++i) {
    spin(50ms);
    red = red_in_box();
  }
  EXPECT_GT(red, 0.15);

  f->nxButtons_H24.raise_Click();
  spin(300ms);
  EXPECT_LT(box->width(), screen->width());
  EXPECT_EQ(video_window_size(Window(f->Video.hWnd())), std::make_pair(box->width(), box->height()));

  // The player going while the video plays closes it before its box goes.
  fx->player.reset();
  spin(100ms);
  fx.reset();
}

// The shipped skin makes the cover taller than the video box in front of
// it: while the video plays none of the cover shows under the box, and
// when an audio track follows, the cover is back and the video's window,
// box and full-size button are gone.
TEST_F(PlaybackVideoScreen, TheCoverLeavesForTheVideoAndComesBackForAudio) {
  fs::path folder = fx->dir.path() / "music" / "Videos";
  fs::path clip = folder / "clip.mpg", song = folder / "song.mp3";
  if (!playback_testing::copy_media(playback_testing::media_file("clip.mpg"), clip) ||
      !playback_testing::copy_media(playback_testing::media_file("song.mp3"), song))
    GTEST_SKIP() << "ffmpeg, sox or lame missing";
  QImage green(64, 64, QImage::Format_RGB32);
  green.fill(QColor(0, 200, 0));
  ASSERT_TRUE(green.save(QString::fromStdString((folder / "Cover.jpg").string())));
  f->client_widget()->window()->show();
  f->hide_screens();
  f->Picture1[player::now_playing_screen].set_Visible(true);
  // The cover 50 pixels taller than the video box, which starts where it does.
  const float px = 15;
  f->Image4.Move(f->Video.Left(), f->Video.Top(), 300 * px, f->Video.Height() + 50 * px);
  QWidget* screen = f->Picture1[player::now_playing_screen].widget();
  const QPoint strip = f->Video.widget()->geometry().bottomLeft() + QPoint(40, 25);
  auto green_at_strip = [&] {
    QColor c = screen->grab(QRect(strip, QSize(1, 1))).toImage().pixelColor(0, 0);
    return c.green() > 150 && c.red() < 80 && c.blue() < 80;
  };
  spin(200ms);

  f->Play_track3(clip.string());
  spin(300ms);
  ASSERT_TRUE(f->Video.Visible());
  EXPECT_FALSE(green_at_strip()) << "the cover's strip under the video";
  const Window box = Window(f->Video.hWnd());

  f->Play_track3(song.string());
  spin(300ms);
  EXPECT_TRUE(green_at_strip()) << "the cover is back";
  EXPECT_FALSE(f->Video.Visible());
  EXPECT_FALSE(f->nxButtons_H24.Visible());
  XWindowAttributes a;
  XSync(display, False);
  ASSERT_TRUE(XGetWindowAttributes(display, box, &a));
  EXPECT_NE(a.map_state, IsViewable) << "no black video rectangle over the cover";
}

}  // namespace
