// The animated GIF control: loading, the frame timer, loops, actions and
// colour tables, offscreen; playing at its delays in a window under X.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <set>
#include <string>

#include "controls/button/button.h"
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

// Mouse events carry the button, the shift state and the place in the
// container's units (15 twips a pixel here), rounded down; a click follows
// a left release only.
TEST_F(Control, MouseEventsCarryButtonShiftAndPlaceInTheContainersUnits) {
  gif.units_per_pixel = [](bool) { return 15.0; };
  std::vector<std::string> events;
  auto record = [&](const char* name) {
    return [&events, name](int16_t button, int16_t shift, float x, float y) {
      events.push_back(std::string(name) + " " + std::to_string(button) + " " +
                       std::to_string(shift) + " " + std::to_string(int(x)) + " " +
                       std::to_string(int(y)));
    };
  };
  gif.MouseDown = record("down");
  gif.MouseMove = record("move");
  gif.MouseUp = record("up");
  gif.on_click = [&] { events.push_back("click"); };
  auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
                  Qt::KeyboardModifiers mods) {
    QMouseEvent e(type, at, gif.mapToGlobal(at), button, held, mods);
    QCoreApplication::sendEvent(&gif, &e);
  };
  send(QEvent::MouseMove, {1.5, 2.9}, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  send(QEvent::MouseButtonPress, {3.5, 1.0}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  send(QEvent::MouseMove, {2.0, 2.0}, Qt::NoButton, Qt::LeftButton,
       Qt::ShiftModifier | Qt::ControlModifier);
  send(QEvent::MouseButtonRelease, {2.0, 2.0}, Qt::LeftButton, Qt::NoButton, Qt::AltModifier);
  send(QEvent::MouseButtonPress, {0, 0}, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  send(QEvent::MouseButtonRelease, {0, 3.99}, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  EXPECT_EQ(events,
            (std::vector<std::string>{"move 0 0 22 43", "down 1 1 52 15", "move 1 3 30 30",
                                      "up 1 4 30 30", "click", "down 2 0 0 0", "up 2 0 0 59"}));
}

TEST_F(Control, MousePointerAndIconSetThePointerAndANullIconTheDefault) {
  gif.set_MousePointer(2);
  EXPECT_EQ(gif.MousePointer(), 2);
  EXPECT_EQ(gif.cursor().shape(), Qt::CrossCursor);
  EXPECT_TRUE(gif.changed_keys().empty()) << "MousePointer marks nothing";
  QImage icon(16, 16, QImage::Format_ARGB32);
  icon.fill(Qt::red);
  gif.set_MouseIcon(icon);
  gif.set_MousePointer(99);
  EXPECT_EQ(gif.cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(gif.changed_keys(), (std::set<std::string>{"MouseIcon"}));
  gif.set_MouseIcon(QImage());
  EXPECT_EQ(gif.MousePointer(), 0);
  EXPECT_EQ(gif.cursor().shape(), Qt::ArrowCursor) << "the default pointer again";
}

// The control's store: the GIF's bytes under "GIF", read back as stored
// ("Delay" unclamped, a "DelayLoad" of -1 as 1) and loaded; "Loops" only
// after a load that succeeded. A load at run time, once over, forgets the
// bytes, and so does one that failed.
TEST_F(Control, PropertiesKeepTheGifBytesAndTheValuesAsStored) {
  {
    ucAniGIF fresh;
    controls::PropertyBag bag;
    fresh.WriteProperties(bag);
    std::set<std::string> keys;
    for (const auto& [k, v] : bag.values()) keys.insert(k);
    EXPECT_EQ(keys, std::set<std::string>{"GIF"})
        << "defaults are left out, the bytes always written";
  }
  const std::vector<uint8_t> bytes = three_frames(2);
  struct Case {
    const char* name;
    std::string gif;
    int frames, loops;
  } cases[] = {
      {"a GIF", std::string(bytes.begin(), bytes.end()), 3, 7},
      {"no GIF", "GIF89a", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    controls::PropertyBag bag;
    bag.write_always("GIF", c.gif);
    bag.write_always("Delay", int32_t(5));
    bag.write_always("DelayLoad", int32_t(-1));
    bag.write_always("Stretch", int32_t(0));
    bag.write_always("Mirror", int32_t(2));
    bag.write_always("Loops", int32_t(7));
    bag.write_always("OffsetX", int32_t(3));
    bag.write_always("MousePointer", int32_t(11));
    ucAniGIF g;
    g.ReadProperties(bag);
    EXPECT_EQ(g.FrameCount(), c.frames);
    EXPECT_EQ(g.Loops(), c.loops);
    EXPECT_EQ(g.MinFrameDelay(), 5);
    EXPECT_EQ(g.DelayAnimation(), 1);
    EXPECT_EQ(g.Stretch(), 0);
    EXPECT_EQ(g.Mirrored(), 2);
    EXPECT_EQ(g.OffsetX(), 3);
    EXPECT_EQ(g.MousePointer(), 11);
    g.OnDecodeTimer();  // frames 2 and 3 decoded: the load is over
    controls::PropertyBag out;
    g.WriteProperties(out);
    EXPECT_EQ(out.read_text("GIF", "unset"), "") << "forgotten by the load";
    EXPECT_EQ(out.read_int("Delay", 0), 5);
    EXPECT_EQ(out.read_int("Mirror", 0), 2);
  }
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
