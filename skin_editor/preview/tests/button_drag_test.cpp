// Dragging a preview button with real mouse events: one pixel for one
// pixel, clamped inside its panel for every group, the groups that move to
// the top-left corner or show their place in the title, and the slider
// buttons that do not move.
#include <gtest/gtest.h>

#include <QTest>

#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
using testing::EditorFixture;
using Button = controls::nxButtons_H;

// A pointer on the screen: presses at a place on a button, then moves by
// screen pixels, each move reported in the button's pixels where it is then.
struct Pointer {
  Button* b = nullptr;
  QPoint global;
  void press(Button& button, QPoint at, Qt::MouseButton which = Qt::LeftButton) {
    b = &button;
    global = b->widget()->mapToGlobal(at);
    QTest::mousePress(b->widget(), which, {}, at);
  }
  // In steps of at most 8 pixels, as a hand moves.
  void move_by(int dx, int dy) {
    const int steps = std::max({1, std::abs(dx) / 8, std::abs(dy) / 8});
    const QPoint end = global + QPoint(dx, dy);
    const QPoint start = global;
    for (int k = 1; k <= steps; ++k) {
      global = start + (end - start) * k / steps;
      QTest::mouseMove(b->widget(), b->widget()->mapFromGlobal(global));
    }
  }
  void release(Qt::MouseButton which = Qt::LeftButton) {
    QTest::mouseRelease(b->widget(), which, {}, b->widget()->mapFromGlobal(global));
  }
};

struct DragTest : ::testing::Test {
  EditorFixture fx;
  Restyler* app = nullptr;
  void SetUp() override {
    app = &fx.start(ui::vbCancel);
    fx.responder->clear();
  }
  Button& shown(Button& b) {
    auto* panel = dynamic_cast<ui::Control*>(b.container());
    panel->set_Visible(true);
    panel->ZOrder(ui::vbBringToFront);
    return b;
  }
  static float max_left(const Button& b) { return b.container()->ScaleWidth() - b.Width(); }
  static float max_top(const Button& b) { return b.container()->ScaleHeight() - b.Height(); }
  // Presses at (6, 5), moves, releases; where the button ends.
  QPointF drag(Button& b, QPointF from, int dx, int dy) {
    b.Move(float(from.x()), float(from.y()));
    Pointer p;
    p.press(b, {6, 5});
    p.move_by(dx, dy);
    p.release();
    return {b.Left(), b.Top()};
  }
};

// The groups as they stood without clamps (stops at the inner edges, no
// right and bottom stops, a bottom stop at the panel's own bottom, the
// history buttons' odd stops, the Top 20 page button): all are clamped now.
TEST_F(DragTest, EveryKindOfGroupIsClampedInsideItsPanel) {
  auto& f = app->form1;
  Button* groups[] = {&f.nxButtons_H6[0], &f.nxButtons_H14, &f.nxButtons_H22[0], &f.nxButtons_H24[0],
                      &f.nxButtons_H19, &f.nxButtons_H2[1], &f.nxButtons_H39[9]};
  for (Button* b : groups) {
    shown(*b);
    b->Move(b->Left(), b->Top(), 40, 30);
    const float L = max_left(*b), T = max_top(*b);
    ASSERT_GT(L, 60);
    ASSERT_GT(T, 40);
    SCOPED_TRACE(::testing::Message() << b->Index() << " on a panel " << L << " x " << T);
    struct Case { const char* what; QPointF from; int dx, dy; QPointF to; };
    const Case cases[] = {
        {"follows the pointer", {20, 20}, 13, 7, {33, 27}},
        {"diagonal up and left", {20, 20}, -9, -6, {11, 14}},
        {"stops at the left edge", {2, 20}, -5, 0, {0, 20}},
        {"stays at the left edge", {0, 20}, -12, 0, {0, 20}},
        {"stops at the top edge", {20, 3}, 0, -10, {20, 0}},
        {"stops at the right edge", {L - 1, 20}, 20, 0, {L, 20}},
        {"stays at the right edge", {L, 20}, 8, 0, {L, 20}},
        {"stops at the bottom edge", {20, T - 1}, 0, 20, {20, T}},
        {"far beyond both edges", {20, 20}, 1000, 800, {L, T}},
        {"and back", {L, T}, -30, -25, {L - 30, T - 25}},
    };
    for (const Case& c : cases) EXPECT_EQ(drag(*b, c.from, c.dx, c.dy), c.to) << c.what;
  }
}

TEST_F(DragTest, AButtonBeyondAnEdgeIsOnlyLetBackIn) {
  auto& b = shown(app->form1.nxButtons_H26[3]);
  const float L = max_left(b);
  EXPECT_EQ(drag(b, {L + 30, 10}, 10, 0), QPointF(L + 30, 10));
  EXPECT_EQ(drag(b, {L + 30, 10}, -8, 0), QPointF(L + 22, 10));
  // Wider than its panel: never moved right, moved left down to 0 only.
  b.set_Width(b.container()->ScaleWidth() + 40);
  EXPECT_EQ(drag(b, {5, 10}, 12, 0), QPointF(5, 10));
  EXPECT_EQ(drag(b, {5, 10}, -12, 0), QPointF(0, 10));
}

TEST_F(DragTest, OnlyTheLeftButtonDrags) {
  auto& b = shown(app->form1.nxButtons_H36[2]);
  b.Move(40, 30);
  b.HandleMouseDown(1, 0, 6, 5);
  for (int held : {0, 2, 4, 6}) b.HandleMouseMove(held, 0, 16, 25);
  EXPECT_EQ(QPointF(b.Left(), b.Top()), QPointF(40, 30));
  b.HandleMouseUp(1, 0, 6, 5);

  // Left and right held together drag like the left alone; the right press
  // (its picture dialog cancelled) takes the grab point.
  Pointer p;
  p.press(b, {6, 5});
  QTest::mousePress(b.widget(), Qt::RightButton, {}, QPoint(6, 5));
  p.move_by(10, 4);
  p.release(Qt::RightButton);
  p.release();
  EXPECT_EQ(QPointF(b.Left(), b.Top()), QPointF(50, 34));
  EXPECT_EQ(app->st.names.image_names_H36[2], "");
}

TEST_F(DragTest, ADragTouchesNeitherSelectionNorToolsNorNames) {
  auto& f = app->form1;
  f.nxButtons_H7[1].raise_Click();
  const std::string caption_shown = app->form6.Text1.Text();
  auto& b = shown(f.nxButtons_H16[0]);
  b.Move(30, 30);
  Pointer p;
  p.press(b, {6, 5});
  p.move_by(9, 9);
  EXPECT_EQ(QPointF(b.Left(), b.Top()), QPointF(39, 39));
  EXPECT_EQ(app->st.SelectedElementKind, 10) << "before the release clicks";
  EXPECT_EQ(app->form6.Text1.Text(), caption_shown);
  EXPECT_FLOAT_EQ(*app->st.DragGrabX, 6);
  p.release();
}

TEST_F(DragTest, TheTop20PageButtonReturnsToTheCornerAtAnyMove) {
  auto& b = shown(app->form1.nxButtons_H19);
  b.Move(-10, -4);
  b.HandleMouseMove(0, 0, 3, 3);  // no button held
  EXPECT_EQ(QPointF(b.Left(), b.Top()), QPointF(0, 0));
  b.Move(-10, 12);
  b.HandleMouseMove(0, 0, 3, 3);
  EXPECT_EQ(QPointF(b.Left(), b.Top()), QPointF(0, 12));
}

TEST_F(DragTest, TwoGroupsShowTheirPlaceInTheTitle) {
  auto& f = app->form1;
  for (Button* b : {&f.nxButtons_H3[1], &f.nxButtons_H38[26]}) {
    shown(*b);
    b->Move(120, 45);
    b->HandleMouseMove(0, 0, 3, 3);
    EXPECT_EQ(f.Caption(), "Corvane Skin Creator BETA  X: 120 Y: 45");
    EXPECT_EQ(QPointF(b->Left(), b->Top()), QPointF(120, 45));
    // During a drag the title gives the place before each step.
    Pointer p;
    p.press(*b, {6, 5});
    p.move_by(3, 2);
    p.release();
    EXPECT_EQ(f.Caption(), "Corvane Skin Creator BETA  X: 120 Y: 45");
    b->HandleMouseMove(0, 0, 3, 3);
    EXPECT_EQ(f.Caption(), "Corvane Skin Creator BETA  X: 123 Y: 47");
  }
  f.nxButtons_H4[0].HandleMouseMove(0, 0, 3, 3);
  EXPECT_EQ(f.Caption(), "Corvane Skin Creator BETA  X: 123 Y: 47") << "other groups leave the title";
}

TEST_F(DragTest, TheSliderButtonsDoNotMove) {
  auto& f = app->form1;
  f.Picture1[album_view].set_Visible(true);
  for (int i : {0, 1}) {
    auto& b = f.nxButtons_H5[i];
    f.Picture13[i].set_Visible(true);
    EXPECT_EQ(drag(b, {10, 10}, 15, 15), QPointF(10, 10)) << i;
  }
}

}  // namespace
}  // namespace restyler
