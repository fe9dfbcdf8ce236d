// The slider's value and thumb mapping, dragging, clicks beside the thumb
// and hover.
#include <gtest/gtest.h>

#include <QImage>

#include "controls/slider/slider.h"

using controls::Slider;

namespace {

QImage solid(int w, int h, QRgb c) {
  QImage i(w, h, QImage::Format_RGB32);
  i.fill(c);
  return i;
}

// A horizontal slider over -4000 to 0. The 110-pixel track less the 10-pixel thumb leaves 100
// pixels of travel, so each pixel is worth 40. on_change is attached last, so nothing the setup
// does lands in changes.
struct Volume : ::testing::Test {
  Slider s;
  std::vector<int32_t> changes;
  void SetUp() override {
    s.set_Position(1);
    s.set_Bar(solid(10, 10, qRgb(255, 0, 0)));
    s.Resize(110, 10);  // free track 100 pixels
    s.set_min(-4000);
    s.set_Max(0);
    s.set_Value(-4000);
    s.on_change = [this](int32_t v) { changes.push_back(v); };
  }
};

// The thumb is centred on the pointer: 55 less half the thumb is offset 50, and -4000 + 50 * 40 =
// -2000.
TEST_F(Volume, PressInTheMiddleTakesTheValueAtTheRelease) {
  ASSERT_EQ(s.Value(), -4000);
  EXPECT_EQ(s.BarOffset(), 0);
  s.mouse_down(1, 0, 55, 5);  // beside the thumb, LargeChange 0
  EXPECT_TRUE(changes.empty());
  s.mouse_up(1, 0, 55, 5);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], -2000);
  EXPECT_EQ(s.Value(), -2000);
  EXPECT_EQ(s.BarOffset(), 50);
}

TEST_F(Volume, DraggingRaisesChangeOnEveryMoveAndNoneAtTheRelease) {
  s.mouse_down(1, 0, 5, 5);  // on the thumb
  EXPECT_TRUE(s.Dragging());
  s.set_Value(-100);  // held: ignored
  EXPECT_EQ(s.Value(), -4000);
  s.mouse_move(1, 0, 30, 5);
  // 500 is held at offset 100, the end of the travel: -4000 + 100 * 40 = 0.
  s.mouse_move(1, 0, 500, 5);  // past the end: the thumb stays on the track
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0], -3000);  // thumb centred under the pointer: offset 25
  EXPECT_EQ(changes[1], 0);
  s.mouse_up(1, 0, 500, 5);
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_FALSE(s.Pressed());
  EXPECT_EQ(s.BarOffset(), 100);
}

// -2000 puts the thumb on pixels 50 to 59, so a press at 100 lies past it and adds 10, while one
// at 2 lies before it and takes 10 off. The range is 4000 wide, so a LargeChange of 5000 is
// refused and 10 stays.
TEST_F(Volume, LargeChangeStepsAVolumeSliderEndingAtZero) {
  s.set_LargeChange(10);
  EXPECT_EQ(s.LargeChange(), 10);
  s.set_Value(-2000);
  s.mouse_down(1, 0, 100, 5);
  EXPECT_EQ(s.Value(), -1990);
  s.mouse_down(1, 0, 2, 5);
  EXPECT_EQ(s.Value(), -2000);
  s.set_Value(-5);
  s.mouse_down(1, 0, 108, 5);  // the step would leave the range
  EXPECT_EQ(s.Value(), -5);
  s.set_LargeChange(5000);  // not below the range
  EXPECT_EQ(s.LargeChange(), 10);
}

// The release reports the value as it stands, -4000, whatever the pointer's place: x 80 would have
// meant offset 75 and -1000.
TEST_F(Volume, RightPressIsIgnoredButItsReleaseTakesTheValue) {
  int downs = 0, ups = 0;
  s.on_mouse_down = [&](int, int, float, float) { ++downs; };
  s.on_mouse_up = [&](int, int, float, float) { ++ups; };
  s.mouse_down(2, 0, 80, 5);
  EXPECT_EQ(downs, 0);
  s.mouse_up(2, 0, 80, 5);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(changes, (std::vector<int32_t>{-4000}));
}

// A limit moved past the value takes the value along: Max -200 pulls -100 down to -200, and min
// -150 then lifts it to -150.
TEST_F(Volume, ValueRangeAndLimits) {
  s.set_Value(1);
  s.set_Value(-4001);
  EXPECT_EQ(s.Value(), -4000);
  s.set_Value(-100);
  s.set_Max(-200);
  EXPECT_EQ(s.Value(), -200);
  s.set_min(-150);
  EXPECT_EQ(s.Value(), -150);
}

// pointer_over_track answers for the pointer and the ticks are called by hand, so the test needs
// neither a real pointer nor a running timer. Pixel (2, 2) lies in the thumb, which stands at
// offset 0 for -4000.
TEST_F(Volume, HoverShowsTheHoverThumbUntilThePointerLeaves) {
  s.set_BarOver(solid(10, 10, qRgb(0, 255, 0)));
  bool over = true;
  s.pointer_over_track = [&] { return over; };
  s.mouse_move(0, 0, 50, 5);
  EXPECT_TRUE(s.Hovering());
  EXPECT_TRUE(s.over_timer_enabled());
  EXPECT_EQ(s.surface().pixel(2, 2), qRgb(0, 255, 0));
  s.OverTimer_Timer();
  EXPECT_TRUE(s.Hovering());
  over = false;
  s.OverTimer_Timer();
  EXPECT_FALSE(s.Hovering());
  EXPECT_FALSE(s.over_timer_enabled());
  EXPECT_EQ(s.surface().pixel(2, 2), qRgb(255, 0, 0));
}

// Offsets count down from the top while values grow upwards: over the default range of 0 to 100,
// value 30 stands at 100 - 30 = 70. Presses at 0 and 200 are held to the two ends of the track.
TEST(Slider, VerticalTopIsMaxAndValueStandsByItsShare) {
  Slider s;
  s.set_Position(0);
  s.Resize(9, 109);  // no thumb picture: 9 x 9, free track 100
  EXPECT_EQ(s.thumb_size(), QSize(9, 9));
  s.set_Value(30);
  EXPECT_EQ(s.Value(), 30);
  EXPECT_EQ(s.BarOffset(), 70);
  std::vector<int32_t> changes;
  s.on_change = [&](int32_t v) { changes.push_back(v); };
  s.mouse_down(1, 0, 4, 0);
  s.mouse_up(1, 0, 4, 0);
  s.mouse_down(1, 0, 4, 200);
  s.mouse_up(1, 0, 4, 200);
  EXPECT_EQ(changes, (std::vector<int32_t>{100, 0}));
}

// Value 50 puts the thumb on pixels 50 to 59, so pixel 20 lies before it, 55 on it and 90 past it.
TEST(Slider, ProgressPictureShowsBeforeTheThumb) {
  Slider s;
  s.set_Position(1);
  s.set_PictureBack(solid(110, 10, qRgb(0, 0, 50)));
  s.set_PictureProgress(solid(110, 10, qRgb(0, 0, 200)));
  s.set_Bar(solid(10, 10, qRgb(255, 0, 0)));
  s.Resize(110, 10);
  s.set_Value(50);
  EXPECT_EQ(s.surface().pixel(20, 5), qRgb(0, 0, 200));
  EXPECT_EQ(s.surface().pixel(55, 5), qRgb(255, 0, 0));
  EXPECT_EQ(s.surface().pixel(90, 5), qRgb(0, 0, 50));
}

// Set while hidden, a slider shows its last values once shown; shown, each
// value it is given shows at once.
TEST(Slider, ValuesSetWhileHiddenShowOnceShownAndLaterOnesAtOnce) {
  Slider s;
  s.set_Position(1);
  s.set_PictureBack(solid(110, 10, qRgb(0, 0, 50)));
  s.set_Bar(solid(10, 10, qRgb(255, 0, 0)));
  s.Resize(110, 10);
  // At 90 the thumb covers pixels 90 to 99 and at 0 pixels 0 to 9, so the probes at 5 and 95 trade
  // colours.
  s.set_Value(90);
  s.show();
  const QImage first = s.grab().toImage();
  EXPECT_EQ(first.pixel(95, 5), qRgb(255, 0, 0));
  EXPECT_EQ(first.pixel(5, 5), qRgb(0, 0, 50));
  s.set_Value(0);
  const QImage second = s.grab().toImage();
  EXPECT_EQ(second.pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_EQ(second.pixel(95, 5), qRgb(0, 0, 50));
  s.hide();
}

// Without a picture the thumb is 9 x 9, which leaves 0 pixels of travel and no way to turn a
// pointer position into a value.
TEST(Slider, ATrackNoLongerThanTheThumbKeepsItsValue) {
  Slider s;
  s.set_Position(1);
  s.Resize(9, 9);
  s.set_Value(40);
  s.mouse_down(1, 0, 20, 2);
  s.mouse_up(1, 0, 20, 2);
  EXPECT_EQ(s.Value(), 40);
}

}  // namespace
