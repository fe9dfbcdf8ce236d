// The button's look, checked on its rendered window image: the derived
// face colours, the eight painters in their states, the frames of round
// and picture shapes, and the caption and picture on the face.
#include <gtest/gtest.h>

#include "controls/tests/button_test_support.h"
#include "platform/ui/controls.h"

using namespace button_test;
using namespace controls;

namespace {

// Equal channels make the colour arithmetic easy to follow: shifted by -40 this face becomes (152,
// 153, 153), with green and blue one above red.
const int32_t kFace = rgb(192, 192, 192);

// Gives each look test a host and buttons with a known face, and replaces the screen size and the
// pointer position so that results do not depend on the machine. Both probes are shared by all
// buttons, and the pointer probe captures the fixture, so TearDown clears them.
class ButtonLook : public ::testing::Test {
 protected:
  void SetUp() override {
    nxButtons_H::set_screen_size_probe([] { return QSize(1280, 1024); });
    nxButtons_H::set_pointer_probe([this](const nxButtons_H&) { return pointer_over; });
  }
  void TearDown() override {
    nxButtons_H::set_screen_size_probe({});
    nxButtons_H::set_pointer_probe({});
  }
  // Without a caption the sampled pixels meet only the face and the rings.
  std::unique_ptr<nxButtons_H> button(int style, int w = 60, int h = 24, const std::string& caption = {}) {
    auto b = make_button(host, w, h, caption);
    b->set_BackColor(kFace);
    b->set_ForeColor(kBlack);
    b->set_ButtonStyle(style);
    return b;
  }
  void hover(nxButtons_H& b) {
    // Set before the move, so that the button finds the pointer over it when it asks the probe.
    // The flag stays true afterwards, also for other buttons of the same test.
    pointer_over = true;
    b.HandleMouseMove(0, 0, 5, 5);
  }
  void press(nxButtons_H& b) {
    // Hover comes first because a held button whose pointer is elsewhere is drawn up, not pressed.
    hover(b);
    b.HandleMouseDown(1, 0, 5, 5);
  }
  bool pointer_over = false;
  Host host;
};

// Counts exact matches only; blended edge pixels of text do not count. A null area means the whole
// image.
int count_color(const QImage& img, int32_t c, QRect area = {}) {
  if (area.isNull()) area = img.rect();
  int n = 0;
  // QRect's bottom and right are the last pixels inside, hence the inclusive loops.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += px(img, x, y) == c;
  return n;
}

// Bounding box of the pixels with red below 60, which finds black caption text on the light face.
// It stays null if there are none.
QRect dark_box(const QImage& img, QRect area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (red_of(px(img, x, y)) < 60) box |= QRect(x, y, 1, 1);
  return box;
}

TEST_F(ButtonLook, DerivedFaceColoursPerStyle) {
  struct Case {
    int style;
    int32_t normal, pressed, hover, checked;
  };
  // Style 2 uses the blue variant of the shift throughout, and its pressed face is the normal
  // face, already lifted by 48, taken down by 32. The pressed faces of styles 3 and 7 are kGrey
  // shifted by 12 and by -16, not shades of kFace.
  const Case cases[] = {
      {0, kFace, kFace, kFace, rgb(223, 224, 224)},
      {4, kFace, kFace, kFace, rgb(223, 224, 224)},
      {2, ShiftColor(kFace, 48, true), ShiftColor(ShiftColor(kFace, 48, true), -32, true),
       ShiftColor(kFace, 48, true), rgb(223, 224, 214)},
      {3, kFace, rgb(140, 141, 141), kFace, ShiftColor(rgb(140, 141, 141), 31)},
      {7, ShiftColor(kFace, 31), rgb(112, 113, 113), ShiftColor(kFace, 31), ShiftColor(kGrey, 16, true)},
  };
  for (const auto& c : cases) {
    auto b = button(c.style);
    EXPECT_EQ(b->face_normal(), c.normal) << c.style;
    EXPECT_EQ(b->face_pressed(), c.pressed) << c.style;
    EXPECT_EQ(b->face_hover(), c.hover) << c.style;
    EXPECT_EQ(b->face_checked(), c.checked) << c.style;
  }
}

TEST_F(ButtonLook, SystemFaceFollowsThePaletteAtTheNextColourRefresh) {
  // Made without the fixture's helper, so it keeps the default system colour instead of kFace.
  auto b = make_button(host, 60, 24);
  EXPECT_EQ(b->face_normal(), system_color(15));
  EXPECT_EQ(px(b->window_image(), 30, 12), system_color(15));
}

TEST_F(ButtonLook, StyleZeroRings) {
  auto b = button(0);
  QImage img = b->window_image();
  // In a 60 x 24 button the outer ring lies at x 0 and 59 and y 0 and 23; each further ring is one
  // pixel in. Sampling at mid-height and mid-width stays clear of the corners.
  EXPECT_EQ(px(img, 0, 12), kWhite);
  EXPECT_EQ(px(img, 30, 0), kWhite);
  EXPECT_EQ(px(img, 59, 12), kBlack);
  EXPECT_EQ(px(img, 30, 23), kBlack);
  EXPECT_EQ(px(img, 1, 12), rgb(233, 233, 233));
  EXPECT_EQ(px(img, 30, 1), rgb(233, 233, 233));
  EXPECT_EQ(px(img, 58, 12), kGrey);
  EXPECT_EQ(px(img, 30, 22), kGrey);
  EXPECT_EQ(px(img, 2, 12), kFace);  // no inner ring at rest

  b->AmbientDisplayAsDefault(true);
  img = b->window_image();
  for (QPoint p : {QPoint(0, 12), QPoint(30, 0), QPoint(59, 12), QPoint(30, 23)}) EXPECT_EQ(px(img, p.x(), p.y()), kBlack);
  // The black outline of the default button pushes the bevel inwards: the light line moves from x
  // 1 to 2 and the grey one from 58 to 57.
  EXPECT_EQ(px(img, 2, 12), rgb(233, 233, 233));
  EXPECT_EQ(px(img, 57, 12), kGrey);
  // the dotted focus rectangle from (L + 4, 4) inverts every other pixel
  EXPECT_EQ(px(img, 4, 4), rgb(63, 63, 63));
  // Inverting a channel of 192 gives 255 - 192 = 63. Dots fall on every second pixel, so this one
  // keeps the face colour.
  EXPECT_EQ(px(img, 5, 4), kFace);
  EXPECT_EQ(px(img, 6, 4), rgb(63, 63, 63));
  EXPECT_EQ(px(img, 4, 6), rgb(63, 63, 63));
}

TEST_F(ButtonLook, StyleOneKeepsItsBlackOutlineAndSwapsWhenPressed) {
  auto b = button(1);
  QImage rest = b->window_image();
  press(*b);
  QImage down = b->window_image();
  for (const QImage* img : {&rest, &down})
    for (QPoint p : {QPoint(0, 12), QPoint(30, 0), QPoint(59, 12), QPoint(30, 23)})
      EXPECT_EQ(px(*img, p.x(), p.y()), kBlack);
  // Only the bevel inside the outline swaps its light and dark sides.
  EXPECT_EQ(px(rest, 1, 12), kWhite);
  EXPECT_EQ(px(rest, 58, 12), kGrey);
  EXPECT_EQ(px(down, 1, 12), kGrey);
  EXPECT_EQ(px(down, 58, 12), kWhite);
}

TEST_F(ButtonLook, StyleTwoHighlights) {
  auto b = button(2);
  b->AmbientDisplayAsDefault(true);
  EXPECT_EQ(px(b->window_image(), 2, 12), rgb(181, 209, 240));  // blue set of the default look
  // Hover outranks the default look: the same pixel changes from the blue set to the orange one.
  hover(*b);
  EXPECT_EQ(px(b->window_image(), 2, 12), rgb(255, 203, 107));  // orange set while hot
  auto d = button(2);
  d->set_Enabled(false);
  const int32_t o = ShiftColor(d->face_normal(), -84, true);
  QImage img = d->window_image();
  EXPECT_EQ(px(img, 0, 12), o);
  // Pixels (1, 1) and (58, 22) carry the border colour because the outline cuts the corners there.
  EXPECT_EQ(px(img, 1, 1), o);
  EXPECT_EQ(px(img, 58, 22), o);
  EXPECT_NE(px(img, 1, 12), o);  // no inner rings
}

TEST_F(ButtonLook, StyleTwoRowShadingDarkensDownTheFace) {
  auto b = button(2, 60, 20);
  const QImage img = b->window_image();
  // At this height the shade falls by 1.25 per row: row 8 gives -10, row 10 gives -12.5, which
  // becomes -12.
  EXPECT_EQ(px(img, 30, 8), ShiftColor(b->face_normal(), -10, true));
  EXPECT_EQ(px(img, 30, 10), ShiftColor(b->face_normal(), -12, true));  // -12.5 to even
}

TEST_F(ButtonLook, StyleThreeFocusRectangleAndStillCaption) {
  auto b = button(3, 100, 30, "OK");
  b->AmbientDisplayAsDefault(true);
  const QRect c = b->caption_rect();
  const QImage img = b->window_image();
  // The focus rectangle lies two pixels outside the caption on each side; the far corner needs the
  // extra -1 because x plus width is already one past the last pixel.
  const int m = 2;
  EXPECT_EQ(px(img, c.x() - m, c.y() - m), rgb(153, 153, 204));
  EXPECT_EQ(px(img, c.x() + c.width() + m - 1, c.y() + c.height() + m - 1), rgb(153, 153, 204));
  // Leaves out the borders, whose dark pixels would otherwise widen the box.
  const QRect area(10, 6, 80, 18);
  const QRect rest = dark_box(img, area);
  press(*b);
  // Style 3 keeps its caption in place when pressed, while style 0 below moves it one pixel right
  // and down.
  EXPECT_EQ(dark_box(b->window_image(), area), rest);

  auto zero = button(0, 100, 30, "OK");
  const QRect z_rest = dark_box(zero->window_image(), area);
  press(*zero);
  EXPECT_EQ(dark_box(zero->window_image(), area), z_rest.translated(1, 1));
}

TEST_F(ButtonLook, StyleFiveIsFlatUntilHovered) {
  auto b = button(5);
  QImage img = b->window_image();
  // At rest even the outermost pixels have the face colour; the bevel appears with the pointer.
  EXPECT_EQ(px(img, 0, 12), kFace);
  EXPECT_EQ(px(img, 59, 12), kFace);
  hover(*b);
  img = b->window_image();
  EXPECT_EQ(px(img, 0, 12), kWhite);
  EXPECT_EQ(px(img, 59, 12), kGrey);
}

TEST_F(ButtonLook, StyleSevenPressedInvertsTheBevel) {
  auto b = button(7);
  press(*b);
  const QImage img = b->window_image();
  EXPECT_EQ(px(img, 30, 12), rgb(112, 113, 113));
  EXPECT_EQ(px(img, 0, 12), kBlack);
  EXPECT_EQ(px(img, 30, 0), kBlack);
  // The light and dark sides trade places: x 2 is white at rest and dark when pressed, while the
  // right and bottom lines turn grey. The black outline stays.
  EXPECT_EQ(px(img, 2, 12), rgb(96, 97, 97));
  EXPECT_EQ(px(img, 30, 2), rgb(96, 97, 97));
  EXPECT_EQ(px(img, 57, 12), kGrey);
  EXPECT_EQ(px(img, 30, 21), kGrey);
}

TEST_F(ButtonLook, StylesFourAndSixRings) {
  auto four = button(4);
  QImage img = four->window_image();
  EXPECT_EQ(px(img, 0, 12), kWhite);
  EXPECT_EQ(px(img, 59, 12), kGrey);
  EXPECT_EQ(px(img, 1, 12), kFace);  // outer ring only
  auto six = button(6);
  img = six->window_image();
  // Style 6 has a bevel two pixels wide, so x 0 and 1 match, as do x 58 and 59.
  EXPECT_EQ(px(img, 0, 12), rgb(231, 232, 232));
  EXPECT_EQ(px(img, 1, 12), rgb(231, 232, 232));
  EXPECT_EQ(px(img, 59, 12), kGrey);
  EXPECT_EQ(px(img, 58, 12), kGrey);
}

TEST_F(ButtonLook, RoundButtonIsFramedOnlyWhileHovered) {
  auto b = button(4, 60, 30);
  b->set_ButtonShape(6);
  // At half the height, x 0 is the leftmost point of the round outline, so a frame would show
  // there.
  EXPECT_NE(px(b->window_image(), 0, 15), kBlack);
  hover(*b);
  EXPECT_EQ(px(b->window_image(), 0, 15), kBlack);
  EXPECT_EQ(px(b->window_image(), 30, 15), kFace);
}

TEST_F(ButtonLook, PictureShapeHoverFrame) {
  const int32_t red = rgb(255, 0, 0), blue = rgb(0, 0, 255);
  auto b = button(0, 20, 10);
  // White is the key colour and the green block starts at x 4, so the visible shape has its left
  // edge at (4, 5), the pixel sampled below.
  b->set_Picture(keyed_picture(20, 10, kWhite, QRect(4, 2, 12, 6), rgb(0, 200, 0)));
  b->set_ButtonShape(7);
  b->set_BackColor(red);
  hover(*b);
  EXPECT_EQ(px(b->window_image(), 4, 5), red);   // the surface's own frame in BackColor
  b->set_HoverBackColor(blue);  // takes effect at the next repaint
  // Setting the hover colour does not repaint a button that is already hot; the refresh makes it
  // show.
  b->Refresh();
  EXPECT_EQ(px(b->window_image(), 4, 5), blue);  // framed in the hover face
}

TEST_F(ButtonLook, GradientWhileHovered) {
  auto b = button(0, 100, 30);
  b->set_GradientColor(rgb(0, 0, 255));
  b->set_GradientMode(1);
  hover(*b);
  QImage img = b->window_image();
  // Hover alone leaves the gradient, so the left and right ends still differ. Once a hover colour
  // is set, it replaces the gradient with one flat colour.
  EXPECT_NE(px(img, 10, 15), px(img, 90, 15));  // keeps its gradient
  b->set_HoverBackColor(rgb(0, 255, 0));
  b->Refresh();
  img = b->window_image();
  EXPECT_EQ(px(img, 10, 15), rgb(0, 255, 0));
  EXPECT_EQ(px(img, 90, 15), rgb(0, 255, 0));
}

TEST_F(ButtonLook, DelayedDrawingChangesNothing) {
  auto b = button(0);
  const QImage before = b->window_image().copy();
  b->DelayDrawing(true);
  b->set_BackColor(rgb(255, 0, 0));
  // The new colour is stored but not drawn; ending the delay repaints without a further call.
  EXPECT_EQ(b->window_image(), before);
  b->DelayDrawing(false);
  EXPECT_EQ(px(b->window_image(), 30, 12), rgb(255, 0, 0));
}

TEST_F(ButtonLook, ShapeAndColoursSetWhileDrawingIsPutOffShowWhenTheDelayEnds) {
  const int32_t red = rgb(255, 0, 0);
  auto b = button(0, 60, 30);
  const QImage before = b->window_image().copy();
  b->DelayDrawing(true);
  b->set_ButtonShape(4);
  b->set_ForeColor(rgb(0, 0, 255));
  b->set_BackColor(red);
  EXPECT_EQ(b->window_image(), before);
  // Point (1, 1) is a corner that the rectangle contains and shape 4 cuts away, so it tells which
  // outline is in force.
  EXPECT_TRUE(b->window_region().contains(QPoint(1, 1))) << "the outline waits too";
  b->DelayDrawing(false);
  EXPECT_FALSE(b->window_region().contains(QPoint(1, 1)));
  EXPECT_EQ(px(b->window_image(), 30, 15), red);
  // Without a delay the shape shows at once.
  b->set_ButtonShape(0);
  EXPECT_TRUE(b->window_region().contains(QPoint(1, 1)));
}

TEST_F(ButtonLook, CustomClickPressShowsTheOldImageWithoutRepainting) {
  auto b = button(0);
  b->set_CustomClick(4);
  const QImage before = b->window_image().copy();
  press(*b);
  // An ordinary press in style 0 changes the ring at x 1, so an equal image means that no pressed
  // look was drawn.
  EXPECT_EQ(b->window_image(), before);
}

// Every style in every state: the left edge of a 60 x 24 rectangle at its
// outer (x 0), middle (x 1) and inner (x 2) ring.
TEST_F(ButtonLook, EveryStyleInEveryState) {
  enum State { Normal, Hover, Pressed, Focused, Disabled };
  const int32_t f2 = ShiftColor(kFace, 48, true);  // style 2's face
  const int32_t f7 = ShiftColor(kFace, 31);        // style 7's face
  const int32_t dark = rgb(102, 103, 103), light6 = rgb(231, 232, 232), l233 = rgb(233, 233, 233);
  // The outer ring of style 2 in each state except Disabled, where a shade of the face takes its
  // place.
  const int32_t o2 = rgb(0, 60, 115);
  struct Case {
    int style;
    State state;
    int32_t outer, middle, inner;
  };
  // Focused stands for the default look. Style 0 then gains a black ring and its bevel moves in by
  // one, style 2 turns its inner rings blue, and the others look as at rest. Style 5 shows an edge
  // only when hovered or pressed.
  const Case cases[] = {
      {0, Normal, kWhite, l233, kFace}, {0, Hover, kWhite, l233, kFace}, {0, Pressed, kWhite, kFace, kFace},
      {0, Focused, kBlack, kWhite, l233}, {0, Disabled, kWhite, l233, kFace},
      {1, Normal, kBlack, kWhite, kWhite}, {1, Hover, kBlack, kWhite, kWhite}, {1, Pressed, kBlack, kGrey, kGrey},
      {1, Focused, kBlack, kWhite, kWhite}, {1, Disabled, kBlack, kWhite, kWhite},
      {2, Normal, o2, ShiftColor(f2, -5, true), ShiftColor(f2, -10, true)},
      {2, Hover, o2, rgb(255, 178, 49), rgb(255, 203, 107)},
      {2, Pressed, o2, ShiftColor(f2, -32, true), ShiftColor(f2, -22, true)},
      {2, Focused, o2, rgb(140, 174, 231), rgb(181, 209, 240)},
      {2, Disabled, ShiftColor(f2, -84, true), ShiftColor(f2, -24, true), ShiftColor(f2, -24, true)},
      {3, Normal, dark, kWhite, kFace}, {3, Hover, dark, kWhite, kFace},
      {3, Pressed, dark, rgb(140, 141, 141), rgb(140, 141, 141)}, {3, Focused, dark, kWhite, kFace},
      {3, Disabled, dark, kFace, kFace},
      {4, Normal, kWhite, kFace, kFace}, {4, Hover, kWhite, kFace, kFace}, {4, Pressed, kGrey, kFace, kFace},
      {4, Focused, kWhite, kFace, kFace}, {4, Disabled, kWhite, kFace, kFace},
      {5, Normal, kFace, kFace, kFace}, {5, Hover, kWhite, kFace, kFace}, {5, Pressed, kGrey, kFace, kFace},
      {5, Focused, kFace, kFace, kFace}, {5, Disabled, kFace, kFace, kFace},
      {6, Normal, light6, light6, kFace}, {6, Hover, light6, light6, kFace}, {6, Pressed, kGrey, kGrey, kFace},
      {6, Focused, light6, light6, kFace}, {6, Disabled, light6, light6, kFace},
      {7, Normal, kBlack, ShiftColor(f7, 31, true), kWhite}, {7, Hover, kBlack, ShiftColor(f7, 31, true), kWhite},
      {7, Pressed, kBlack, ShiftColor(kGrey, -64), rgb(96, 97, 97)},
      {7, Focused, kBlack, ShiftColor(f7, 31, true), kWhite}, {7, Disabled, kBlack, ShiftColor(f7, 31, true), kWhite},
  };
  for (const auto& c : cases) {
    // A new button for each row, so no state carries over from the row before.
    auto b = button(c.style);
    switch (c.state) {
      case Hover: hover(*b); break;
      case Pressed: press(*b); break;
      case Focused: b->AmbientDisplayAsDefault(true); break;
      case Disabled: b->set_Enabled(false); break;
      default: break;
    }
    const QImage img = b->window_image();
    EXPECT_EQ(px(img, 0, 12), c.outer) << "style " << c.style << " state " << c.state;
    EXPECT_EQ(px(img, 1, 12), c.middle) << "style " << c.style << " state " << c.state;
    EXPECT_EQ(px(img, 2, 12), c.inner) << "style " << c.style << " state " << c.state;
    // hover() and press() leave the flag set; without this reset the next button would find the
    // pointer over it and could be drawn hot.
    pointer_over = false;
  }
}

// ------------------------------------------------------ caption and picture

TEST_F(ButtonLook, CaptionCentredAndGroupedWithItsPicture) {
  auto b = button(0, 100, 30, "OK");
  const QRect c = b->caption_rect();
  // The gaps left and right of the caption are equal, give or take the pixel lost when the rest is
  // odd.
  EXPECT_NEAR(c.x(), 100 - (c.x() + c.width()), 1);
  EXPECT_NEAR(c.y(), 30 - (c.y() + c.height()), 1);
  b->set_Picture(keyed_picture(16, 16, kWhite, QRect(2, 2, 12, 12), kBlack));
  b->set_PictureAlign(1);
  const QRect c2 = b->caption_rect();
  const QRect p = b->picture_rect();
  // Picture, gap of 4 and caption are centred as one group. With a caption 20 wide the group takes
  // 40, leaving 30 on each side: the picture starts at 30 and the caption at 30 + 16 + 4 = 50.
  EXPECT_EQ(c2.x(), 4 + 16 + (100 - (c.width() + 16 + 4)) / 2);
  EXPECT_EQ(p, QRect(c2.x() - 20, (30 - 16) / 2, 16, 16));
}

TEST_F(ButtonLook, PictureAlignmentsAndSizes) {
  auto b = button(0, 100, 40, "Go");
  b->set_Picture(keyed_picture(64, 32, kWhite, QRect(2, 2, 60, 28), kBlack));
  struct Case {
    int align, size;
    QRect expect;
  };
  // Sizes 0 and 1 make the longer or shorter side no matter: the box is 16 or 24 pixels square,
  // centred at (40 - 16) / 2 = 12 or (40 - 24) / 2 = 8, and 4 from the chosen side. Size 3 leaves
  // 3 pixels all round. Size 4 keeps the picture's 2 to 1 shape: 56 x 28, centred at 22 and 6.
  const Case cases[] = {
      {0, 0, QRect(4, 12, 16, 16)},
      {2, 1, QRect(100 - 4 - 24, 8, 24, 24)},
      {0, 3, QRect(3, 3, 94, 34)},               // stretched over the face
      {0, 4, QRect(22, 6, 56, 28)},              // fitted, proportions kept
  };
  for (const auto& c : cases) {
    b->set_PictureAlign(c.align);
    b->set_PictureSize(c.size);
    EXPECT_EQ(b->picture_rect(), c.expect) << c.align << " " << c.size;
  }
  // Above a caption a 32-pixel picture does not fit 40 pixels: its top is
  // clamped to the margin and it keeps its laid-out bottom.
  b->set_PictureAlign(4);
  // Size 2 asks for 32 pixels; the width keeps them, but the height has to give way.
  b->set_PictureSize(2);
  const QRect top = b->picture_rect();
  EXPECT_EQ(top.x(), (100 - 32) / 2);
  EXPECT_EQ(top.y(), 4);
  EXPECT_EQ(top.width(), 32);
  EXPECT_LT(top.height(), 32);
  b->set_PictureSize(0);
  b->set_PictureAlign(3);  // right of the caption, the two centred together
  const QRect c3 = b->caption_rect();
  EXPECT_EQ(b->picture_rect().x(), c3.x() + c3.width() + 4);
  // The space left of the caption matches the space right of the picture, so the pair is centred.
  EXPECT_NEAR(c3.x() - 0, 100 - (b->picture_rect().x() + 16) + 0, 1);
  b->set_PictureAlign(5);
  EXPECT_GT(b->picture_rect().y(), b->caption_rect().y());
}

TEST_F(ButtonLook, KeyColourOfThePictureIsTransparent) {
  auto b = button(0, 60, 30);
  QImage pic = keyed_picture(24, 24, rgb(255, 0, 255), QRect(6, 6, 12, 12), rgb(0, 128, 0));
  // Differs from the key (255, 0, 255) by 3, 2 and 2, so it counts as key colour too.
  pic.setPixel(1, 20, qRgb(252, 2, 253));  // within 3 of the key
  b->set_Picture(pic);
  // Size 1 draws at 24 pixels, the picture's own size, so its pixels map one to one and the
  // coordinates below are those of the source.
  b->set_PictureSize(1);
  const QRect p = b->picture_rect();
  const QImage img = b->window_image();
  EXPECT_EQ(px(img, p.x() + 1, p.y() + 1), kFace);
  EXPECT_EQ(px(img, p.x() + 1, p.y() + 20), kFace);
  EXPECT_EQ(px(img, p.x() + 12, p.y() + 12), rgb(0, 128, 0));
}

TEST_F(ButtonLook, DisabledPictureTurnsGrey) {
  auto b = button(0, 60, 30);
  b->set_Picture(keyed_picture(16, 16, kWhite, QRect(4, 4, 8, 8), rgb(0, 0, 200)));
  b->set_Enabled(false);
  const QRect p = b->picture_rect();
  const QImage img = b->window_image();
  // Key pixels stay transparent in the disabled look as well.
  EXPECT_EQ(px(img, p.x() + 1, p.y() + 1), kFace);
  // (0, 0, 200) against the grey brush: P ^ (S & (D ^ P)) per channel
  const int32_t S = rgb(0, 0, 200), D = kFace, P = kGrey;
  // With S (0, 0, 200), D 192 and P 128, D ^ P is 64. Red and green have no bits in S and stay
  // 128; blue is 200 & 64 = 64, and 128 ^ 64 = 192. The result is (128, 128, 192).
  EXPECT_EQ(px(img, p.x() + 8, p.y() + 8), P ^ (S & (D ^ P)));
}

TEST_F(ButtonLook, EmbossedAndEngravedCaptions) {
  for (int style : {1, 2}) {
    auto b = button(0, 100, 30, "WWW");
    b->set_CaptionStyle(style);
    const QImage img = b->window_image();
    // The two styles exchange the lighter and darker copies of the text. The counts ask that both
    // shades appear in the caption area, not on which side each lies.
    const int32_t left = ShiftColor(kFace, style == 2 ? 40 : -40);
    const int32_t right = ShiftColor(kFace, style == 2 ? -40 : 40);
    EXPECT_GT(count_color(img, left, QRect(5, 4, 90, 22)), 0) << style;
    EXPECT_GT(count_color(img, right, QRect(5, 4, 90, 22)), 0) << style;
  }
  EXPECT_EQ(ShiftColor(kFace, -40), rgb(152, 153, 153));
  EXPECT_EQ(ShiftColor(kFace, 40), rgb(232, 233, 233));
}

TEST_F(ButtonLook, DisabledCaptions) {
  // Keeps clear of the rings: style 0 has a white and a grey edge, which would otherwise be
  // counted with the text.
  const QRect area(5, 4, 90, 22);
  auto command = button(0, 100, 30, "WWW");
  command->set_Enabled(false);
  QImage img = command->window_image();
  EXPECT_GT(count_color(img, kWhite, area), 0);  // the engraved white copy
  EXPECT_GT(count_color(img, kGrey, area), 0);
  auto check = button(0, 100, 30, "WWW");
  // The mode decides the disabled caption: a check box has no white copy beneath the grey text.
  check->set_Mode(1);
  check->set_Enabled(false);
  img = check->window_image();
  EXPECT_EQ(count_color(img, kWhite, area), 0);  // one grey copy only
  EXPECT_GT(count_color(img, kGrey, area), 0);
}

TEST_F(ButtonLook, HoverCaptionColour) {
  auto b = button(0, 100, 30, "WWW");
  b->set_HoverForeColor(rgb(255, 0, 0));
  const QRect area(5, 4, 90, 22);
  // Before the hover no pixel may have the colour, which shows that setting it leaves the resting
  // caption alone.
  EXPECT_EQ(count_color(b->window_image(), rgb(255, 0, 0), area), 0);
  hover(*b);
  EXPECT_GT(count_color(b->window_image(), rgb(255, 0, 0), area), 0);
}

TEST_F(ButtonLook, LineBreaksAndMnemonics) {
  auto one = button(0, 100, 60, "A");
  auto two = button(0, 100, 60, "A||B");
  // "||" breaks the line, so two lines must stand more than half as high again as one.
  EXPECT_GT(two->caption_rect().height(), one->caption_rect().height() * 3 / 2);
  auto plain = button(0, 100, 30, "Go");
  auto marked = button(0, 100, 30, "&Go");
  EXPECT_EQ(marked->caption_rect().width(), plain->caption_rect().width());  // no "&" drawn
  const QRect area(5, 4, 90, 22);
  // With equal widths both captions cover the same letters, so the surplus of black pixels comes
  // from the line under the G.
  EXPECT_GT(count_color(marked->window_image(), kBlack, area) + 0,
            count_color(plain->window_image(), kBlack, area));  // the underline
}

TEST_F(ButtonLook, RoundShapeFiveShowsItsCaptionOnlyWhileChecked) {
  auto b = button(0, 80, 40, "WWW");
  b->set_Mode(1);
  b->set_ButtonShape(5);
  const QRect area(15, 8, 50, 24);
  EXPECT_EQ(count_color(b->window_image(), kBlack, area), 0);
  // Shape 5 hides its caption while unchecked; the same area gains black pixels once the value is
  // set.
  b->set_Value(true);
  EXPECT_GT(count_color(b->window_image(), kBlack, area), 0);
}

}  // namespace

namespace {

// The values a window being built gives one button, one by one.
void dress(nxButtons_H& b, int style, int shape) {
  b.set_ButtonStyle(style);
  b.set_ButtonShape(shape);
  b.set_Caption("Play &NOW");
  // Odd styles get a gradient and even ones a plain face, so a loop over the styles covers both.
  b.set_GradientMode(style % 2 ? 1 : 0);
  b.set_GradientColor(rgb(20, 90, 160));
  b.set_BackColor(rgb(200, 60, 40));
  b.set_ForeColor(rgb(250, 250, 210));
  // Comes last and changes the size from 60 x 24, so the layout made for the first size must not
  // survive in a held button.
  b.Move(4, 6, 90, 36);
}

// While a hold lasts, a button of a window nobody sees is not drawn; it is
// drawn once when the hold ends, as drawing each value would have left it,
// and a look at it meanwhile finds it drawn.
TEST(ButtonDrawingHold, HeldButtonsAreDrawnOnceAsEachValueDrawnWouldLeaveThem) {
  nxButtons_H::set_screen_size_probe([] { return QSize(1280, 1024); });
  for (int style = 0; style <= 7; ++style)
    for (int shape : {0, 1, 3, 4, 6}) {
      Host host;
      auto drawn = make_button(host, 60, 24);
      // The reference is dressed before any hold exists, so its look results from drawing after
      // each value.
      dress(*drawn, style, shape);
      // Declared outside the block so that the buttons outlive the hold, which draws the held one
      // when it ends.
      std::unique_ptr<nxButtons_H> held, looked_at;
      uint64_t during = 0;
      {
        ButtonDrawingHold hold;
        // The counter runs over all buttons, so only differences from this point mean anything.
        const uint64_t before = nxButtons_H::draws();
        held = make_button(host, 60, 24);
        looked_at = make_button(host, 60, 24);
        dress(*held, style, shape);
        dress(*looked_at, style, shape);
        // Taken before the look below, which costs one draw of its own; dressing two buttons must
        // cost none.
        during = nxButtons_H::draws() - before;
        // A look during the hold draws the button there and then.
        looked_at->window_image();
        EXPECT_EQ(nxButtons_H::draws() - before, 1u) << style << " " << shape;
      }
      EXPECT_EQ(during, 0u) << style << " " << shape;
      EXPECT_EQ(held->window_image(), drawn->window_image()) << style << " " << shape;
      EXPECT_EQ(held->window_region(), drawn->window_region()) << style << " " << shape;
      EXPECT_EQ(held->caption_rect(), drawn->caption_rect()) << style << " " << shape;
      EXPECT_EQ(looked_at->window_image(), drawn->window_image()) << style << " " << shape;
    }
  nxButtons_H::set_screen_size_probe({});
}

// A held button on a screen that is still hidden when the hold ends waits:
// it is drawn once, when it is first painted or looked at, with its caption
// and its small picture where drawing each value would have put them.
TEST(ButtonDrawingHold, AButtonOnAHiddenScreenIsDrawnWhenFirstPaintedOrLookedAt) {
  nxButtons_H::set_screen_size_probe([] { return QSize(1280, 1024); });
  const QImage picture = keyed_picture(16, 16, rgb(255, 0, 255), QRect(3, 3, 8, 8), rgb(0, 0, 200));
  auto dress_all = [&](nxButtons_H& b) {
    dress(b, 2, 0);
    b.set_Picture(picture);
    b.set_PictureSize(1);
    b.set_PictureAlign(0);
  };
  for (const bool painted : {true, false}) {
    SCOPED_TRACE(painted ? "painted" : "looked at");
    Host host;
    // Separate pages let the held button's page be shown later while the reference stays hidden.
    platform::ui::Frame reference_page(&host), held_page(&host);
    for (auto* page : {&reference_page, &held_page}) {
      page->Move(0, 0, 400, 300);
      page->set_Visible(false);
    }
    auto drawn = std::make_unique<nxButtons_H>(&reference_page);
    dress_all(*drawn);
    std::unique_ptr<nxButtons_H> held;
    uint64_t before = 0;
    {
      ButtonDrawingHold hold;
      held = std::make_unique<nxButtons_H>(&held_page);
      dress_all(*held);
      // Read just before the hold ends, so the check after the block sees exactly what the end of
      // the hold draws.
      before = nxButtons_H::draws();
    }
    EXPECT_EQ(nxButtons_H::draws(), before) << "drawn at the hold's end";
    if (painted) {
      host.Show();
      held_page.set_Visible(true);
      // repaint() paints at once instead of waiting for the event loop, so the count can be
      // checked on the next line.
      held->widget()->repaint();
      EXPECT_EQ(nxButtons_H::draws(), before + 1);
    }
    EXPECT_EQ(held->window_image(), drawn->window_image());
    EXPECT_EQ(held->caption_rect(), drawn->caption_rect());
    EXPECT_EQ(held->picture_rect(), drawn->picture_rect());
    // One draw in both passes: if the button was painted, the looks above add none; if not, the
    // first look made it.
    EXPECT_EQ(nxButtons_H::draws(), before + 1);
    // Once drawn, a change draws at once, as on any shown window.
    held->set_Caption("Again");
    EXPECT_EQ(nxButtons_H::draws(), before + 2);
    host.Hide();
  }
  nxButtons_H::set_screen_size_probe({});
}

TEST(ButtonDrawingHold, AButtonOnAShownWindowOrGoneBeforeTheEndIsNotHeld) {
  Host shown;
  shown.Show();
  auto on_screen = make_button(shown, 60, 24);
  Host hidden;
  auto gone = make_button(hidden, 60, 24);
  // Begins after both buttons exist. Being declared last it also ends first, when the deleted
  // button is long gone and the hosts still stand.
  ButtonDrawingHold hold;
  const uint64_t before = nxButtons_H::draws();
  on_screen->set_Caption("Shown");
  // The hold does not apply to a button on a shown window: the change is drawn immediately.
  EXPECT_EQ(nxButtons_H::draws(), before + 1);
  gone->set_Caption("Gone");
  gone.reset();  // leaves nothing for the hold's end to draw
  EXPECT_EQ(nxButtons_H::draws(), before + 1);
}

}  // namespace
