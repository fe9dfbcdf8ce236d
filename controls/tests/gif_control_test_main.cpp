// The animated GIF control: loading, the frame timer, loops, actions and
// colour tables, offscreen; playing at its delays in a window under X.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include "controls/gif/ani_gif.h"
#include "controls/tests/gif_builder.h"
#include "testing/display.h"

using controls::ucAniGIF;
using gif_test::Builder;

namespace {

// Three 4 x 4 frames of one colour each (indices 1, 2, 3), delays 120,
// 20 and 0 ms; frame 2 has a local table.
std::vector<uint8_t> three_frames(int loops) {
  Builder b("GIF89a", 4, 4, 2);
  if (loops >= 0) b.netscape("NETSCAPE2.0", loops);
  b.gce(1, 12);
  b.image(0, 0, 4, 4, std::vector<uint8_t>(16, 1));
  b.gce(1, 2);
  b.image(0, 0, 4, 4, std::vector<uint8_t>(16, 2), 2);
  b.gce(1, 0);
  b.image(0, 0, 4, 4, std::vector<uint8_t>(16, 3));
  return b.done();
}

struct Control : ::testing::Test {
  ucAniGIF gif;
  std::vector<int> shown;
  int ended = 0;
  void SetUp() override {
    gif.resize(4, 4);
    gif.on_frame_changed = [this](int n) { shown.push_back(n); };
    gif.on_loops_ended = [this] { ++ended; };
  }
};

TEST_F(Control, MinFrameDelayClampsAndFramesRunAtTheirDelays) {
  struct Case {
    int set, read;
  } cases[] = {{5, 10}, {40000, 32700}, {50, 50}};
  for (auto c : cases) {
    gif.set_MinFrameDelay(c.set);
    EXPECT_EQ(gif.MinFrameDelay(), c.read);
  }
  gif.set_MinFrameDelay(50);
  gif.set_DelayAnimation(0);
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(three_frames(0)));
  EXPECT_EQ(gif.Action(), 1);
  EXPECT_EQ(gif.timer_period(), 120);  // frame 1
  gif.OnFrameTimer();
  EXPECT_EQ(gif.timer_period(), 50);  // 20 ms is shown for MinFrameDelay
  gif.OnFrameTimer();
  EXPECT_EQ(gif.timer_period(), 50);  // 0 ms likewise
}

TEST_F(Control, TwoLoopsShowEachFrameTwiceThenRestOnTheFirst) {
  gif.set_DelayAnimation(0);
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(three_frames(2)));
  EXPECT_EQ(gif.Loops(), 2);
  EXPECT_EQ(gif.LoopsRemaining(), 2);
  std::vector<int> frames{gif.currentFrame()};
  std::vector<int> remaining;
  for (int i = 0; i < 6 && gif.Action() == 1; ++i) {
    gif.OnFrameTimer();
    frames.push_back(gif.currentFrame());
    remaining.push_back(gif.LoopsRemaining());
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
  EXPECT_EQ(remaining, (std::vector<int>{2, 2, 1, 1, 1, 2}));
  EXPECT_EQ(gif.Action(), 0);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(gif.timer_period(), 0);
}

TEST_F(Control, LoopCountsAreAbsoluteAndZeroPlaysForever) {
  ucAniGIF empty;
  EXPECT_EQ(empty.LoopsRemaining(), -1);
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(three_frames(-1)));
  EXPECT_EQ(gif.LoopsRemaining(), 0);
  gif.set_Loops(-3);
  EXPECT_EQ(gif.Loops(), 3);
  gif.set_Loops(100000);  // past 16 bits: still counted
  EXPECT_EQ(gif.LoopsRemaining(), 100000);
}

TEST_F(Control, ActionsStepPauseAndRestart) {
  gif.set_DelayAnimation(0);
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(three_frames(0)));
  gif.OnFrameTimer();
  gif.OnFrameTimer();
  ASSERT_EQ(gif.currentFrame(), 3);
  gif.set_Action(3);  // next frame after the last is the first, paused
  EXPECT_EQ(gif.currentFrame(), 1);
  EXPECT_EQ(gif.Action(), 2);
  EXPECT_EQ(gif.timer_period(), 0);
  gif.set_Action(0);
  gif.set_Action(2);  // pausing a stopped control leaves it stopped
  EXPECT_EQ(gif.Action(), 0);
  gif.set_Action(3);
  gif.set_Action(4);
  EXPECT_EQ(gif.currentFrame(), 1);
  EXPECT_EQ(gif.Action(), 1);
}

TEST_F(Control, OneFrameNeverStartsTheTimer) {
  Builder b;
  b.image(0, 0, 4, 4, std::vector<uint8_t>(16, 1));
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(b.done()));
  EXPECT_EQ(gif.Action(), 0);
  EXPECT_EQ(gif.timer_period(), 0);
  gif.set_Action(1);
  EXPECT_EQ(gif.Action(), 0);
}

TEST_F(Control, DelayedDecodingFinishesBeforePlayOrStretchUseTheFrames) {
  gif.set_DelayAnimation(2);
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(three_frames(0)));
  EXPECT_EQ(gif.Action(), 1);  // the decode timer runs
  EXPECT_TRUE(gif.decode_pending());
  EXPECT_EQ(gif.timer_period(), 20);
  gif.OnDecodeTimer();
  EXPECT_EQ(gif.Action(), 0);
  EXPECT_FALSE(gif.decode_pending());
  EXPECT_EQ(gif.currentFrame(), 1);

  ucAniGIF other;
  other.resize(4, 4);
  ASSERT_TRUE(other.LoadAnimatedGIF_Array(three_frames(0)));  // DelayAnimation 1
  other.set_Stretch(2);  // a change inside the 20 ms decodes first
  EXPECT_FALSE(other.decode_pending());
  other.set_Action(3);
  EXPECT_EQ(other.currentFrame(), 2);
  QImage img = other.render();
  EXPECT_EQ(img.pixel(1, 1), qRgb(180, 14, 253));  // frame 2's local table entry 2
}

TEST_F(Control, ColourTablesReadReplaceCacheAndRestore) {
  gif.set_DelayAnimation(0);
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(three_frames(0)));
  std::vector<int32_t> table;
  ASSERT_TRUE(gif.GetPalette(0, table));
  EXPECT_EQ(table.size(), 4u);
  EXPECT_FALSE(gif.GetPalette(1, table));  // frame 1 uses the global table
  EXPECT_TRUE(gif.GetPalette(2, table));
  EXPECT_FALSE(gif.GetPalette(9, table));
  EXPECT_FALSE(gif.SetPalette(0, {1, 2}));  // too short
  EXPECT_TRUE(gif.CacheColorTables());
  EXPECT_FALSE(gif.CacheColorTables());
  gif.set_Action(0);
  QImage before = gif.render();
  ASSERT_TRUE(gif.SetPalette(0, {0, 0x112233, 0, 0}));
  EXPECT_EQ(gif.render().pixel(0, 0), qRgb(0x11, 0x22, 0x33));  // shown at once
  EXPECT_TRUE(gif.RestoreColorTables(true));
  EXPECT_FALSE(gif.RestoreColorTables(false));
  EXPECT_EQ(gif.render().pixel(0, 0), before.pixel(0, 0));
}

TEST_F(Control, BadInputLoadsNothing) {
  EXPECT_FALSE(gif.LoadAnimatedGIF_Array({}));
  EXPECT_FALSE(gif.LoadAnimatedGIF_Array({'G', 'I', 'F', '8', '9', 'a'}));
  EXPECT_FALSE(gif.LoadAnimatedGIF_File("/nonexistent/x.gif"));
  EXPECT_EQ(gif.FrameCount(), 0);
  EXPECT_TRUE(gif.AnimatedGIF().empty());
}

// A transparent frame followed by an opaque one: the second shows its own
// colours, not the table changed for the transparent copy.
TEST_F(Control, OpaqueFrameAfterTransparentShowsItsColours) {
  Builder b("GIF89a", 2, 1, 2);
  b.gce(1, 5, 1);
  b.image(0, 0, 2, 1, {1, 2});
  b.gce(1, 5);
  b.image(0, 0, 2, 1, {1, 2});
  gif.resize(2, 1);
  gif.set_DelayAnimation(0);
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(b.done()));
  gif.set_Action(3);
  QImage img = gif.render();
  EXPECT_EQ(img.pixel(0, 0), qRgb(40, 7, 254));
  EXPECT_EQ(img.pixel(1, 0), qRgb(80, 14, 253));
}

// Mirroring flips the frames and their places; the encoder writes the
// frame as it is shown.
TEST_F(Control, MirroredFramesAreDrawnAndWrittenFlipped) {
  Builder b("GIF89a", 4, 1, 2);
  b.gce(1, 5);
  b.image(0, 0, 4, 1, {0, 1, 2, 3});
  b.gce(1, 5);
  b.image(0, 0, 1, 1, {3});
  gif.resize(4, 1);
  gif.set_DelayAnimation(0);
  gif.set_Stretch(0);
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(b.done()));
  gif.set_Action(0);
  gif.set_Mirrored(1);
  EXPECT_EQ(gif.Action(), 0);
  QImage img = gif.render();
  EXPECT_EQ(img.pixel(0, 0), qRgb(120, 21, 252));  // index 3 now on the left
  auto file = gif.AnimatedGIF();
  controls::gif::GifData again;
  ASSERT_EQ(controls::gif::ParseGif(file, again), 1);
  controls::gif::create_strip(again, 1);
  controls::gif::DecodeFrames(file, again, 1, 1);
  EXPECT_EQ(again.strip.at(0, 0), 3);
  EXPECT_EQ(again.strip.at(3, 0), 0);
  gif.set_Action(3);  // frame 2 moved to the right edge
  EXPECT_EQ(gif.render().pixel(3, 0), qRgb(120, 21, 252));
}

// Under X: the window shows frame 1 at first and frame 2 after its delay.
TEST(ControlOnScreen, PlaysAtItsFrameDelays) {
  if (!testing_support::x_display() || QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "needs X";
  Builder b("GIF89a", 40, 40, 2);
  b.netscape("NETSCAPE2.0", 0);
  b.gce(1, 30);
  b.image(0, 0, 40, 40, std::vector<uint8_t>(1600, 1));
  b.gce(1, 30);
  b.image(0, 0, 40, 40, std::vector<uint8_t>(1600, 3));
  QWidget window;
  window.resize(60, 60);
  ucAniGIF gif(&window);
  gif.resize(40, 40);
  gif.set_DelayAnimation(0);
  ASSERT_TRUE(gif.LoadAnimatedGIF_Array(b.done()));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(60);
  auto grab = [&] { return window.screen()->grabWindow(window.winId()).toImage().pixel(20, 20); };
  QRgb first = grab();
  EXPECT_EQ(first, qRgb(40, 7, 254));
  QTest::qWait(330);
  QRgb second = grab();
  EXPECT_EQ(second, qRgb(120, 21, 252));
}

}  // namespace

int main(int argc, char** argv) {
  // Offscreen unless the test run asks for X.
  if (std::getenv("EXTRA_GIF_ON_X") && testing_support::x_display())
    qunsetenv("QT_QPA_PLATFORM");
  else
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
