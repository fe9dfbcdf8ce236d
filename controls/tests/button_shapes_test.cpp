// The button's outlines: the window region of each shape, the slant
// widening, the picture cut-out within the key-colour tolerance, the
// gradient bands and the one-pixel custom-click move.
#include <gtest/gtest.h>

#include "controls/tests/button_test_support.h"

using namespace button_test;
using namespace controls;

namespace {

// The screen-size probe is set through a static call and so outlasts any one button. Each test
// starts with a 1280 x 1024 screen, whatever machine it runs on, and TearDown puts back an empty
// probe so that later tests do not inherit the size. The host is a member, so it outlives the
// buttons the tests make on it.
class ButtonShapes : public ::testing::Test {
 protected:
  void SetUp() override {
    nxButtons_H::set_screen_size_probe([] { return QSize(1280, 1024); });
  }
  void TearDown() override { nxButtons_H::set_screen_size_probe({}); }
  Host host;
};

TEST_F(ButtonShapes, RectangleCoversTheClientAreaAndOneMore) {
  auto b = make_button(host, 40, 20);
  const QRegion& r = b->window_region();
  // The region is 41 x 21 for a 40 x 20 button: it reaches one pixel past the client area at the
  // right and the bottom. The four points checked next are the corner pixels of the client area
  // itself.
  EXPECT_EQ(r.boundingRect(), QRect(0, 0, 41, 21));
  for (QPoint p : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 19), QPoint(39, 19)}) EXPECT_TRUE(r.contains(p));
}

TEST_F(ButtonShapes, CornerTrimsByStyle) {
  struct Case {
    int style;
    bool enabled;
    std::vector<QPoint> out, in;
  };
  // Points in "out" must be cut away and points in "in" must remain. On a 40 x 20 button the last
  // pixel is (39, 19), so style 1 loses all four corner pixels but keeps their neighbours (1, 0),
  // (0, 1) and (38, 19).
  const Case cases[] = {
      {1, true, {{0, 0}, {0, 19}, {39, 19}, {39, 0}}, {{1, 0}, {0, 1}, {38, 19}}},
      {3, true, {{0, 19}, {39, 0}}, {{0, 0}, {39, 19}}},
      {3, false, {}, {{0, 0}, {0, 19}, {39, 0}, {39, 19}}},  // disabled: nothing trimmed
      {2, true, {{0, 0}, {0, 19}, {39, 0}, {39, 19}}, {{5, 5}, {3, 0}, {0, 3}}},
      {7, true, {{0, 0}, {39, 19}}, {{20, 10}}},
      {0, true, {}, {{0, 0}, {39, 19}}},
  };
  for (const auto& c : cases) {
    auto b = make_button(host, 40, 20);
    // Disabling comes before the style is chosen, so the region checked is the one a disabled
    // button gets for that style.
    if (!c.enabled) b->set_Enabled(false);
    b->set_ButtonStyle(c.style);
    if (c.enabled && c.style == 3) {
      // enabling a disabled style-3 button trims its corners again
      b->set_Enabled(false);
      // If disabling dropped the trim and this call did not build it again, (0, 19) would still be
      // inside and the loop below would fail.
      b->set_Enabled(true);
    }
    for (QPoint p : c.out) EXPECT_FALSE(b->window_region().contains(p)) << "style " << c.style << " " << p.x() << "," << p.y();
    for (QPoint p : c.in) EXPECT_TRUE(b->window_region().contains(p)) << "style " << c.style << " " << p.x() << "," << p.y();
  }
}

TEST_F(ButtonShapes, SlantedShapesWidenUntilTheSlantFits) {
  struct Case {
    int shape, w, h;
    int new_w, left, right;
  };
  // The slant is the height plus 1, so 11 for a height of 10. Shape 1 takes it off the left, shape
  // 2 off the right (40 - 11 = 29) and shape 3 off both sides (11 and 60 - 11 = 49).
  const Case cases[] = {
      {1, 20, 20, 30, 21, 30},  // slant 21; 20 + 5 + 5 is the first width 5 past it
      {3, 60, 10, 60, 11, 49},  // wide enough already
      {2, 40, 10, 40, 0, 29},
  };
  for (const auto& c : cases) {
    auto b = make_button(host, c.w, c.h);
    b->set_ButtonShape(c.shape);
    EXPECT_EQ(b->widget()->width(), c.new_w) << c.shape;
    EXPECT_FLOAT_EQ(b->Width(), static_cast<float>(c.new_w)) << "stored geometry follows";
    EXPECT_EQ(b->shape_left(), c.left) << c.shape;
    EXPECT_EQ(b->shape_right(), c.right) << c.shape;
  }
}

TEST_F(ButtonShapes, SlantedEdgesRunFromUpperLeftToLowerRight) {
  auto b = make_button(host, 60, 20);
  b->set_ButtonShape(1);
  const QRegion& r = b->window_region();
  EXPECT_TRUE(r.contains(QPoint(1, 0)));
  EXPECT_FALSE(r.contains(QPoint(1, 19)));   // left edge slanted
  EXPECT_TRUE(r.contains(QPoint(59, 19)));   // right edge straight
  b->set_ButtonShape(2);
  EXPECT_TRUE(b->window_region().contains(QPoint(0, 19)));
  EXPECT_FALSE(b->window_region().contains(QPoint(59, 19)));
  // The slant is 20 + 1 = 21 and 60 - 21 = 39, so in the top row column 38 is still inside and
  // column 45 is outside.
  EXPECT_EQ(b->shape_right(), 39);
  EXPECT_TRUE(b->window_region().contains(QPoint(38, 0)));
  EXPECT_FALSE(b->window_region().contains(QPoint(45, 0)));
}

TEST_F(ButtonShapes, RoundShapesAreEllipsesWithInsets) {
  auto b = make_button(host, 60, 30);
  for (int shape : {4, 5, 6}) {
    b->set_ButtonShape(shape);
    const QRegion& r = b->window_region();
    EXPECT_FALSE(r.contains(QPoint(0, 0))) << shape;
    EXPECT_FALSE(r.contains(QPoint(59, 29))) << shape;
    EXPECT_TRUE(r.contains(QPoint(30, 15))) << shape;
    EXPECT_TRUE(r.contains(QPoint(0, 15))) << shape;
    // The middle row is where the ellipse is widest, so it shows the insets exactly: the window
    // region starts at column 0, the first inset at column 1 and the second at column 2.
    EXPECT_FALSE(b->inset_region1().contains(QPoint(0, 15))) << shape;
    EXPECT_TRUE(b->inset_region1().contains(QPoint(1, 15))) << shape;
    EXPECT_FALSE(b->inset_region2().contains(QPoint(1, 15))) << shape;
    EXPECT_TRUE(b->inset_region2().contains(QPoint(2, 15))) << shape;
  }
}

TEST_F(ButtonShapes, PictureCutOutKeepsWithinTheKeyTolerance) {
  // Key (10, 20, 30): (13, 17, 33) lies within 3 in every channel, so it
  // is cut away; (14, 20, 30) is one step too far and stays.
  const int32_t key = rgb(10, 20, 30);
  QImage pic = keyed_picture(20, 10, key, QRect(10, 0, 10, 10), rgb(200, 0, 0));
  // Both odd pixels sit in the left half, which is otherwise pure key colour; the block fills
  // columns 10 to 19.
  pic.setPixel(3, 4, qRgb(13, 17, 33));
  pic.setPixel(6, 4, qRgb(14, 20, 30));
  // The button has the picture's own size, so a picture pixel and a region point share the same
  // coordinates without scaling.
  auto b = make_button(host, 20, 10);
  b->set_Picture(pic);
  b->set_ButtonShape(7);
  ASSERT_EQ(b->ButtonShape(), 7);
  const QRegion& r = b->window_region();
  EXPECT_FALSE(r.contains(QPoint(3, 4)));
  EXPECT_TRUE(r.contains(QPoint(6, 4)));
  EXPECT_FALSE(r.contains(QPoint(0, 0)));
  EXPECT_TRUE(r.contains(QPoint(15, 5)));
}

TEST_F(ButtonShapes, PictureInsetsStayOneAndTwoPixelsInside) {
  QImage pic = keyed_picture(20, 10, kWhite, QRect(8, 2, 10, 6), rgb(0, 0, 200));
  auto b = make_button(host, 20, 10);
  b->set_Picture(pic);
  b->set_ButtonShape(7);
  // The block is 10 x 6 at (8, 2). Each inset takes one pixel off every side, so the size goes to
  // 8 x 4 and then to 6 x 2 while the corner moves in by one each time.
  EXPECT_EQ(b->window_region().boundingRect(), QRect(8, 2, 10, 6));
  EXPECT_EQ(b->inset_region1().boundingRect(), QRect(9, 3, 8, 4));
  EXPECT_EQ(b->inset_region2().boundingRect(), QRect(10, 4, 6, 2));
}

TEST_F(ButtonShapes, PictureShapesFitTheButtonToThePicture) {
  QImage pic = keyed_picture(50, 25, kWhite, QRect(5, 5, 40, 15), kBlack);
  auto b = make_button(host, 100, 100);
  b->set_Picture(pic);
  b->set_ButtonShape(8);
  // The width is kept and the height follows the picture's proportions: 100 * 25 / 50 = 50.
  EXPECT_EQ(b->widget()->size(), QSize(100, 50));
  // The test never sets PictureSize, so this value comes from the button itself.
  EXPECT_EQ(b->PictureSize(), 4);
  EXPECT_EQ(b->shape_right(), 100);
  // A later size change fits it again.
  host.Show();
  // The height of 100 asked for here does not last: it is worked out again from the width, 40 * 25
  // / 50 = 20, and the stored Height has to agree with the widget.
  b->Move(0, 0, 40, 100);
  EXPECT_EQ(b->widget()->size(), QSize(40, 20));
  EXPECT_FLOAT_EQ(b->Height(), 20.0f);
}

TEST_F(ButtonShapes, PictureShapeOfEmptyPictureKeepsItsRegion) {
  auto b = make_button(host, 40, 20);
  // This is a copy, not a reference as in other tests, so it still holds the old region after the
  // shape changes.
  const QRegion before = b->window_region();
  b->set_Picture(Picture::empty());
  b->set_ButtonShape(7);
  EXPECT_EQ(b->ButtonShape(), 7);
  EXPECT_EQ(b->window_region(), before);
  EXPECT_TRUE(b->inset_region1().isEmpty());
}

TEST_F(ButtonShapes, GradientBandsFollowTheScreenToButtonRatio) {
  auto b = make_button(host, 200, 60);
  b->set_BackColor(rgb(0, 0, 0));
  b->set_GradientColor(rgb(200, 0, 0));
  b->set_GradientMode(1);
  const QImage img = b->window_image();
  // 1280 / 200 is 6: one-pixel bands, start colour at the left.
  EXPECT_EQ(red_of(px(img, 10, 30)), 10);  // band 10 of 200, steps of 200/199
  EXPECT_LT(red_of(px(img, 10, 30)), red_of(px(img, 11, 30)));
  EXPECT_GT(red_of(px(img, 190, 30)), 185);
  b->set_GradientMode(2);  // the even mode runs the other way
  EXPECT_GT(red_of(px(b->window_image(), 10, 30)), 185);

  // The new probe goes in before the mode is set back to 1, so the bands are worked out from the
  // 500-pixel screen.
  nxButtons_H::set_screen_size_probe([] { return QSize(500, 500); });
  b->set_GradientMode(1);  // 500 / 200 is 2: two-pixel bands
  const QImage wide = b->window_image();
  // With two-pixel bands columns 10 and 11 share band 5, and column 12 begins band 6.
  EXPECT_EQ(px(wide, 10, 30), px(wide, 11, 30));
  EXPECT_NE(px(wide, 11, 30), px(wide, 12, 30));
}

TEST_F(ButtonShapes, VerticalGradientPutsTheStartColourOnTop) {
  auto b = make_button(host, 60, 40);
  b->set_BackColor(rgb(0, 0, 200));
  b->set_GradientColor(rgb(0, 0, 0));
  b->set_GradientMode(3);
  const QImage img = b->window_image();
  // Blue falls from 200 at the top towards 0 at the bottom. Only the order of two rows is
  // compared, so the exact steps may change without failing this.
  EXPECT_GT(blue_of(px(img, 30, 4)), blue_of(px(img, 30, 30)));
}

TEST_F(ButtonShapes, CustomClickNudgesACommandButtonWhilePressed) {
  auto b = make_button(host, 40, 20);
  b->Move(10, 10, 40, 20);
  // The button is told that the pointer is over it, so the result does not depend on where the
  // real one is. This probe is static too and TearDown does not clear it, hence the reset at the
  // end of the test.
  nxButtons_H::set_pointer_probe([](const nxButtons_H&) { return true; });
  b->set_CustomClick(4);
  b->HandleMouseMove(0, 0, 5, 5);
  b->HandleMouseDown(1, 0, 5, 5);
  // The press shifts the button by one pixel both right and down, and the release must undo
  // exactly that, or the button would creep with every click.
  EXPECT_EQ(b->widget()->pos(), QPoint(11, 11));
  b->HandleMouseUp(1, 0, 5, 5);
  EXPECT_EQ(b->widget()->pos(), QPoint(10, 10));
  // A check box does not move.
  b->set_Mode(1);
  b->HandleMouseDown(1, 0, 5, 5);
  EXPECT_EQ(b->widget()->pos(), QPoint(10, 10));
  b->HandleMouseUp(1, 0, 5, 5);
  nxButtons_H::set_pointer_probe({});
}

}  // namespace
