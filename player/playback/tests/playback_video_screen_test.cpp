// A video started by the player is drawn inside the now-playing screen's
// video box on a real X display, and the full-size button makes the video
// window fill the screen and brings it back. Skipped without a display.
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/core.h"
#include "platform/ui/testing/scripted_responder.h"
#include "player/form1.h"
#include "player/playback/tests/playback_media.h"
#include "player/tests/player_fixture.h"
#include "testing/display.h"
// Last: Xlib's macros (None, Bool, KeyPress) clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fstream>
#include <iterator>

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

// FULLSCREEN pressed once during a video: the next video, after an MP3,
// starts in the enlarged box, its picture fitted to it, with "BACK".
TEST_F(PlaybackVideoScreen, AVideoAfterAnMp3StartsInTheBoxEnlargedBefore) {
  fs::path folder = fx->dir.path() / "music" / "Videos";
  fs::path clip = folder / "clip.mpg", song = folder / "song.mp3", second = folder / "second.mpg";
  if (!playback_testing::copy_media(playback_testing::media_file("clip.mpg"), clip) ||
      !playback_testing::copy_media(playback_testing::media_file("song.mp3"), song) ||
      !playback_testing::copy_media(playback_testing::media_file("clip.mpg"), second))
    GTEST_SKIP() << "ffmpeg, sox or lame missing";
  f->client_widget()->window()->show();
  f->hide_screens();
  f->Picture1[player::now_playing_screen].set_Visible(true);
  spin(200ms);
  QWidget* screen = f->Picture1[player::now_playing_screen].widget();
  QWidget* box = f->Video.widget();

  f->Play_track3(clip.string());
  spin(300ms);
  ASSERT_TRUE(f->Video.Visible());
  f->nxButtons_H24.raise_Click();  // FULLSCREEN
  spin(300ms);
  ASSERT_EQ(box->size(), screen->size());

  f->Play_track3(song.string());
  spin(300ms);
  EXPECT_FALSE(f->Video.Visible());

  f->Play_track3(second.string());
  double red = 0;
  for (int i = 0; i < 40 && red < 0.15; ++i) {
    spin(50ms);
    red = red_in_box();
  }
  ASSERT_TRUE(f->Video.Visible());
  EXPECT_EQ(box->size(), screen->size()) << "still enlarged";
  EXPECT_EQ(f->nxButtons_H24.Caption(), "BACK");
  EXPECT_EQ(video_window_size(Window(f->Video.hWnd())), std::make_pair(box->width(), box->height()))
      << "the second video fills the enlarged box";
  EXPECT_GT(red, 0.15);

  f->nxButtons_H24.raise_Click();  // BACK
  spin(300ms);
  EXPECT_LT(box->width(), screen->width());
  EXPECT_EQ(f->nxButtons_H24.Caption(), "FULLSCREEN");
}

// ---- a 4:3 video fills the box ----------------------------------------------

// What the X server shows in a widget's place, read from the screen itself,
// so that anything drawn over the picture is seen too; black where the
// widget stands past the screen's edge (the second monitor's box does).
QImage on_screen(QWidget* w) {
  XSync(display, False);
  const QPoint at = w->mapToGlobal(QPoint(0, 0));
  const QRect screen(0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display)));
  const QRect seen = QRect(at, w->size()).intersected(screen);
  QImage out(w->width(), w->height(), QImage::Format_RGB32);
  out.fill(Qt::black);
  if (seen.isEmpty()) return out;
  XImage* image = XGetImage(display, DefaultRootWindow(display), seen.x(), seen.y(), unsigned(seen.width()),
                            unsigned(seen.height()), AllPlanes, ZPixmap);
  if (!image) return QImage();
  for (int y = 0; y < seen.height(); ++y)
    for (int x = 0; x < seen.width(); ++x) {
      unsigned long px = XGetPixel(image, x, y);
      out.setPixel(seen.x() - at.x() + x, seen.y() - at.y() + y,
                   qRgb(int((px & image->red_mask) >> __builtin_ctzl(image->red_mask)),
                        int((px & image->green_mask) >> __builtin_ctzl(image->green_mask)),
                        int((px & image->blue_mask) >> __builtin_ctzl(image->blue_mask))));
    }
  XDestroyImage(image);
  return out;
}

// What the framed picture (a tenth of each edge in its own colour) shows
// wrong in a screenshot of a box it should fill whole: a black band or a
// cut edge puts the wrong colour at a point, or black somewhere. `cover`
// is what other controls draw over the box.
std::vector<std::string> fill_faults(const QImage& shot, const QRegion& cover) {
  std::vector<std::string> faults;
  if (shot.isNull()) return {"no screenshot"};
  const int w = shot.width(), h = shot.height();
  enum Colour { red, blue, green, white, yellow, other };
  auto colour_at = [&](double fx, double fy) {
    const QColor c = shot.pixelColor(std::clamp(int(fx * w), 0, w - 1), std::clamp(int(fy * h), 0, h - 1));
    auto is = [&](int r, int g, int b) {
      return std::abs(c.red() - r) < 70 && std::abs(c.green() - g) < 70 && std::abs(c.blue() - b) < 70;
    };
    return is(255, 0, 0) ? red : is(0, 0, 255) ? blue : is(0, 255, 0) ? green
         : is(255, 255, 255) ? white : is(255, 255, 0) ? yellow : other;
  };
  static const char* const names[] = {"red", "blue", "green", "white", "yellow", "another colour"};
  struct Point {
    double x, y;
    Colour want;
  };
  // The edges' colours right at the box's edges and just inside the tenth,
  // red just past it: bands or a cut picture move these.
  const Point points[] = {{0.5, 0.5, red},      {0.005, 0.5, blue},   {0.08, 0.5, blue},   {0.12, 0.5, red},
                          {0.995, 0.5, green},  {0.92, 0.5, green},   {0.88, 0.5, red},    {0.5, 0.005, white},
                          {0.5, 0.08, white},   {0.5, 0.12, red},     {0.5, 0.995, yellow}, {0.5, 0.92, yellow},
                          {0.5, 0.88, red}};
  for (const Point& p : points) {
    if (cover.contains(QPoint(int(p.x * w), int(p.y * h)))) continue;
    const Colour got = colour_at(p.x, p.y);
    if (got != p.want)
      faults.push_back(std::string(names[p.want]) + " wanted at " + std::to_string(p.x) + ", " + std::to_string(p.y) +
                       ": " + names[got]);
  }
  int black = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const QColor c = shot.pixelColor(x, y);
      black += !cover.contains(QPoint(x, y)) && c.red() < 40 && c.green() < 40 && c.blue() < 40;
    }
  if (black > 0) faults.push_back(std::to_string(black) + " black pixels");
  return faults;
}

// A 4:3 video fills the video box, wider than 4:3, whatever its
// proportions, and fills it at full size too, playing or paused: the
// screenshot of the box shows the whole picture, its edges at the box's
// edges, and no black.
TEST_F(PlaybackVideoScreen, AFourByThreeVideoFillsTheBoxAndTheFullSizeBox) {
  fs::path clip = fx->dir.path() / "music" / "Videos" / "framed.mpg";
  if (!playback_testing::copy_media(playback_testing::media_file("framed.mpg"), clip))
    GTEST_SKIP() << "ffmpeg missing";
  const fs::path shots = fs::path(PLAYBACK_MEDIA_DIR) / "fill-shots";
  fs::create_directories(shots);
  f->client_widget()->window()->show();
  f->hide_screens();
  f->Picture1[player::now_playing_screen].set_Visible(true);
  spin(200ms);

  f->Play_track3(clip.string());
  f->StateTimer.set_Enabled(false);  // the test looks at the first seconds
  ASSERT_TRUE(f->Video.Visible());
  QWidget* box = f->Video.widget();
  // What is drawn over the box, in its coordinates: the full-size button,
  // and the controls outside the screens that stand over the screen's foot;
  // and what of the box its screen cuts off (the screen's border, in the
  // layout without a skin).
  auto cover = [&] {
    QRegion region = QRegion(box->rect()) - QRegion(QRect(-box->pos(), box->parentWidget()->size()));
    auto add = [&](QWidget* w) {
      if (w->isVisible()) region += QRect(box->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))), w->size());
    };
    add(f->nxButtons_H24.widget());
    QWidget* screen = f->Picture1[player::now_playing_screen].widget();
    const QObjectList& siblings = screen->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(screen) + 1; i < siblings.size(); ++i)
      if (auto* w = qobject_cast<QWidget*>(siblings[i])) add(w);
    return region;
  };
  auto look = [&](const char* where) {
    SCOPED_TRACE(where);
    std::vector<std::string> faults;
    QImage shot;
    // The first frames may still be on their way.
    for (int i = 0; i < 40; ++i) {
      spin(50ms);
      shot = on_screen(box);
      faults = fill_faults(shot, cover());
      if (faults.empty()) break;
    }
    shot.save(QString::fromStdString((shots / (std::string(where) + ".png")).string()));
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
  };
  const QSize small = box->size();
  ASSERT_NE(small.width() * 3, small.height() * 4) << "a box of another shape than the video";
  look("box");
  f->nxButtons_H24.raise_Click();  // FULLSCREEN
  spin(200ms);
  ASSERT_EQ(box->size(), f->Picture1[player::now_playing_screen].widget()->size());
  look("fullscreen");
  f->nxButtons_H24.raise_Click();  // BACK
  spin(200ms);
  ASSERT_EQ(box->size(), small);
  look("box-again");

  // Paused, the picture it stands on is drawn again at the new size.
  f->nxButtons_H2_Click(1);
  ASSERT_TRUE(f->st.playback_paused);
  f->nxButtons_H24.raise_Click();
  spin(200ms);
  look("fullscreen-paused");
  f->nxButtons_H24.raise_Click();
  spin(200ms);
  look("box-paused");
  f->nxButtons_H2_Click(1);
}

// ---- the demo's karaoke pair on the real video sink ------------------------

// Where the video's own window lies in a box.
QRect video_window_place(Window box) {
  XSync(display, False);
  Window root, parent, *kids = nullptr;
  unsigned n = 0;
  QRect place;
  if (XQueryTree(display, box, &root, &parent, &kids, &n) && n > 0) {
    XWindowAttributes a;
    if (XGetWindowAttributes(display, kids[0], &a)) place = QRect(a.x, a.y, a.width, a.height);
  }
  if (kids) XFree(kids);
  return place;
}

// FFmpeg's own decode of the graphics at a time: the screen after every
// packet up to it.
QImage ffmpeg_picture(const fs::path& cdg, double seconds, const fs::path& folder) {
  const fs::path png = folder / ("ffmpeg-" + std::to_string(int(std::lround(seconds * 1000))) + ".png");
  char at[32];
  std::snprintf(at, sizeof at, "%.3f", seconds);
  const std::string command = "ffmpeg -nostdin -loglevel error -y -i '" + cdg.string() + "' -vf fps=300 -ss " + at +
                              " -frames:v 1 '" + png.string() + "'";
  if (std::system(command.c_str()) != 0) return QImage();
  return QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
}

struct Likeness {
  double lines = 0, ink = 0;  // shares of matching pixels: where lines are drawn, of the lettering
  int ink_unseen = 0;         // lettering that falls outside the box
};

// The screenshot against FFmpeg's 300 x 216 picture scaled to the place it
// is shown at in the box (which may stand out of the box): each of the
// picture's pixels against the screen at its centre.
Likeness compare(const QImage& shot, const QImage& picture, QRect place = QRect()) {
  Likeness l;
  if (shot.isNull() || picture.isNull()) return l;
  if (place.isNull()) place = shot.rect();
  const QRgb background = picture.pixel(0, 0);
  // The band of the picture that holds lettering: whatever covers any of
  // it covers the lyrics.
  int top = picture.height(), bottom = -1;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) != background) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  int seen = 0, same = 0, ink = 0, ink_same = 0;
  for (int y = std::max(0, top); y <= bottom; ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb want = picture.pixel(x, y);
      const QPoint at(place.left() + int((x + 0.5) * place.width() / picture.width()),
                      place.top() + int((y + 0.5) * place.height() / picture.height()));
      if (!shot.rect().contains(at)) {
        l.ink_unseen += want != background;
        continue;
      }
      const QRgb got = shot.pixel(at);
      const bool match = std::abs(qRed(want) - qRed(got)) + std::abs(qGreen(want) - qGreen(got)) +
                             std::abs(qBlue(want) - qBlue(got)) <= 60;
      ++seen;
      same += match;
      if (want != background) {
        ++ink;
        ink_same += match;
      }
    }
  l.lines = seen ? double(same) / seen : 0;
  l.ink = ink ? double(ink_same) / ink : 0;
  return l;
}

// The demo's karaoke pair played by the player on the X display, its sound
// written by the audio sink to a file: heard for the MP3's whole length;
// its lyrics, at 2 s, 5 s and 10 s, what FFmpeg decodes of the file at
// those times, in the video box, at full size and on the second monitor.
TEST_F(PlaybackVideoScreen, TheDemoKaraokePairIsHeardAndItsLyricsShownWhereEveryVideoIs) {
  const fs::path demo = playback_testing::demo_karaoke();
  if (demo.empty()) GTEST_SKIP() << "sox, lame, ffmpeg or demo_art missing";
  const std::string name = playback_testing::kDemoKaraokeName;
  const fs::path folder = fx->dir.path() / "karaoke" / "Sing Along";
  for (const char* ext : {".mp3", ".cdg"})
    ASSERT_TRUE(playback_testing::copy_media(demo / (name + ext), folder / (name + ext)));
  const fs::path mp3 = folder / (name + ".mp3"), cdg = folder / (name + ".cdg");
  const fs::path heard = fx->dir.path() / "heard.raw";
  ::setenv("CORVANE_AUDIO_SINK",
           ("audioconvert ! audio/x-raw,format=S16LE,channels=2,rate=44100 ! filesink sync=true location=\"" +
            heard.string() + "\"").c_str(), 1);
  const fs::path shots = fs::path(PLAYBACK_MEDIA_DIR) / "karaoke-shots";
  fs::create_directories(shots);

  // Where the tests look, the screen stands still (the pair is made so).
  const double times[] = {2.0, 5.0, 10.0};
  std::vector<QImage> expected;
  for (double t : times) {
    expected.push_back(ffmpeg_picture(cdg, t, shots));
    ASSERT_FALSE(expected.back().isNull()) << "ffmpeg decodes " << t;
    EXPECT_TRUE(expected.back() == ffmpeg_picture(cdg, t - 0.25, shots)) << t;
    EXPECT_TRUE(expected.back() == ffmpeg_picture(cdg, t + 0.25, shots)) << t;
  }

  f->client_widget()->window()->show();
  f->hide_screens();
  f->Picture1[player::now_playing_screen].set_Visible(true);
  spin(200ms);
  auto& media = *fx->player->media;
  // The position as the graph reads it (none for a moment after a seek).
  auto wait_until = [&](double t) {
    for (int i = 0; i < 1500 && media.graph().position().value_or(-1) < t; ++i) spin(10ms);
    return media.graph().position().value_or(-1);
  };
  // Looks at each time in one place: played up to it, or sought to just before.
  auto look = [&](const char* where, QWidget* box, bool seek, QRect place) {
    for (size_t i = 0; i < std::size(times); ++i) {
      SCOPED_TRACE(std::string(where) + " at " + std::to_string(times[i]));
      if (seek) media.graph().seek(times[i] - 0.3);
      const double at = wait_until(times[i] - 0.05);
      ASSERT_LT(at, times[i] + 0.2) << "looked at in time";
      spin(60ms);  // the frame of that moment drawn
      const QImage shot = on_screen(box);
      shot.save(QString::fromStdString((shots / (std::string(where) + "-" + std::to_string(int(times[i])) + "s.png"))
                                           .string()));
      EXPECT_EQ(video_window_place(Window(box->winId())), place) << "the picture where it belongs";
      const Likeness l = compare(shot, expected[i], place);
      EXPECT_GT(l.lines, 0.98) << "nothing drawn over the lyrics";
      EXPECT_GT(l.ink, 0.95) << "the lyric lines of that moment";
      EXPECT_EQ(l.ink_unseen, 0) << "every line in the box";
    }
  };

  f->Play_track3(mp3.string());
  f->StateTimer.set_Enabled(false);  // the test moves the song itself
  ASSERT_TRUE(media.graph().is_karaoke());
  ASSERT_TRUE(f->Video.Visible());
  look("box", f->Video.widget(), true, f->Video.widget()->rect());
  f->nxButtons_H24.raise_Click();  // FULLSCREEN
  spin(300ms);
  QWidget* screen = f->Picture1[player::now_playing_screen].widget();
  ASSERT_EQ(f->Video.widget()->size(), screen->size());
  look("fullscreen", f->Video.widget(), true, f->Video.widget()->rect());
  f->nxButtons_H24.raise_Click();  // BACK

  media.stop_media();

  // The second monitor's window takes the picture: monitor 1 of this
  // screen, as on a cabinet whose patron screen is another monitor (the one
  // the main window stands on is never the second).
  fx->player->form3.main_window_centre = [] { return QPoint(-10000, -10000); };
  f->Check20.set_Value(platform::ui::vbChecked);
  fx->player->state.monitor_index = 1;
  f->Play_track3(mp3.string());
  f->StateTimer.set_Enabled(false);
  ASSERT_TRUE(fx->player->form3.Visible());
  EXPECT_FALSE(f->Video.Visible());
  spin(300ms);
  // At the box's full width, its proportions kept, in the middle of it.
  auto& box3 = fx->player->form3.Video;
  QWidget* second = box3.widget();
  const player::VideoBox inner{0, int(std::lround(box3.ScaleWidth() / box3.units_per_pixel_x())),
                               int(std::lround(box3.ScaleHeight() / box3.units_per_pixel_y()))};
  const player::VideoRect r = player::place_video(true, false, inner, 300, 216);
  look("second-monitor", second, false, QRect(r.left, r.top, r.width, r.height));
  // Played through to the end: the whole song went to the sound's file.
  for (int i = 0; i < 1500 && !media.is_media_at_end(); ++i) spin(10ms);
  EXPECT_TRUE(media.is_media_at_end());
  const double mp3_length = media.get_media_duration();
  std::string sound;
  {
    std::ifstream in(heard, std::ios::binary);
    sound.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_NEAR(double(sound.size()) / (44100 * 4), mp3_length, 0.2) << "the MP3's length was heard";
  double energy = 0;
  for (size_t k = 0; k + 1 < sound.size(); k += 2) {
    const int v = int16_t(uint8_t(sound[k]) | uint8_t(sound[k + 1]) << 8);
    energy += double(v) * v;
  }
  EXPECT_GT(std::sqrt(energy / std::max<size_t>(1, sound.size() / 2)), 300.0) << "not silence";
}

}  // namespace
