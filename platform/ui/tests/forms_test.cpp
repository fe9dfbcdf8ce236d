// Forms: load and unload with cancel, show and hide, window flags, pointers.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/ui.h"

using namespace platform::ui;

namespace {

// Counts the load and unload events and can refuse an unload at either stage: cancel_next 1
// refuses in Form_QueryUnload, 2 in Form_Unload, and 0 lets it through. query_mode stays -1 until
// the form is first asked.
struct Counting : Form {
  int loads = 0, unloads = 0, queries = 0, cancel_next = 0, query_mode = -1;
  void Form_Load() override { ++loads; }
  void Form_QueryUnload(int& cancel, int mode) override {
    ++queries;
    query_mode = mode;
    if (cancel_next == 1) cancel = 1;
  }
  void Form_Unload(int& cancel) override {
    ++unloads;
    if (cancel_next == 2) cancel = 1;
  }
};

// A second Show does not load again. An unload asks Form_QueryUnload first, so a refusal there
// leaves unloads at 0, and a refusal in Form_Unload still leaves the form loaded.
TEST(Form, LoadOnceShowAndUnloadWithCancel) {
  Counting f;
  f.Show();
  f.Show();
  EXPECT_EQ(f.loads, 1);
  EXPECT_TRUE(f.Visible());
  f.cancel_next = 1;
  EXPECT_FALSE(f.Unload());
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.unloads, 0);
  f.cancel_next = 2;
  EXPECT_FALSE(f.Unload());
  EXPECT_TRUE(f.Loaded());
  f.cancel_next = 0;
  EXPECT_TRUE(f.Unload());
  EXPECT_FALSE(f.Visible());
  EXPECT_FALSE(f.Loaded());
  EXPECT_EQ(f.query_mode, vbFormCode);
  f.Show();
  EXPECT_EQ(f.loads, 2);  // a new load after an unload
  f.Unload();
}

TEST(Form, CloseBoxAsksQueryUnloadAndCanBeRefused) {
  Counting f;
  f.Show();
  f.cancel_next = 1;
  // Closes the Qt window itself rather than calling Unload, so the mode must be vbFormControlMenu
  // and not vbFormCode. The refused close never reaches Form_Unload, which is why unloads ends at
  // 1.
  f.window()->close();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.query_mode, vbFormControlMenu);
  f.cancel_next = 0;
  f.window()->close();
  EXPECT_FALSE(f.Visible());
  EXPECT_EQ(f.unloads, 1);
}

TEST(Form, ModalShowReturnsAtOnceWhenModalLoopsAreOff) {
  Counting f;
  // With modal loops on, this call would wait for the form to be closed, and nothing here would
  // close it.
  f.Show(vbModal);  // the test main turns modal loops off
  EXPECT_TRUE(f.Visible());
  f.Hide();
  EXPECT_EQ(f.loads, 1);
}

TEST(Form, FlagsFollowTheProperties) {
  Form f;
  f.set_BorderStyle(vbBSNone);
  f.set_TopMost(true);
  f.set_ShowInTaskbar(false);
  Qt::WindowFlags flags = f.window()->windowFlags();
  EXPECT_TRUE(flags & Qt::FramelessWindowHint);
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  // Window types are values that share bits, not separate flags, so the type has to be masked out
  // and compared as a whole.
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
  f.set_BorderStyle(vbFixedSingle);
  f.set_ShowInTaskbar(true);
  f.Move(0, 0, 3000, 1500);
  EXPECT_FALSE(f.window()->windowFlags() & Qt::FramelessWindowHint);
  // A fixed border is kept by making the smallest and largest size equal: 3000 x 1500 twips are
  // 200 x 100 pixels.
  EXPECT_EQ(f.window()->minimumSize(), QSize(200, 100));
  EXPECT_EQ(f.window()->maximumSize(), QSize(200, 100));
  f.set_Caption("Coin Watch");
  EXPECT_EQ(f.window()->windowTitle(), "Coin Watch");
}

TEST(Form, CentredAtFirstShow) {
  Form f;
  f.Move(0, 0, 1500, 1500);
  // The start position wins over the Move to (0, 0) above once the form is first shown.
  f.set_StartUpPosition(vbStartUpScreen);
  f.Show();
  EXPECT_FLOAT_EQ(f.Left(), std::round((screen_width() - 1500) / 2));
  EXPECT_FLOAT_EQ(f.Top(), std::round((screen_height() - 1500) / 2));
  f.Hide();
}

// A form the program never placed stays where the window manager put it
// (here moved by hand, as a window manager would) through every resize; one
// the program placed goes back to its own place.
TEST(Form, OnlyAPlacedFormIsMovedByItsGeometry) {
  Form unplaced;
  unplaced.set_Width(3000);
  // Moves the Qt window behind the form's back, so the form has no position of its own on record.
  unplaced.window()->move(50, 60);
  unplaced.set_Width(4500);
  unplaced.set_Height(3000);
  EXPECT_EQ(unplaced.window()->pos(), QPoint(50, 60));

  Form placed;
  placed.Move(0, 0);
  placed.window()->move(50, 60);
  placed.set_Width(4500);
  EXPECT_EQ(placed.window()->pos(), QPoint(0, 0));
}

TEST(Form, HiddenMousePointer) {
  Form f;
  // vbCustom with no picture set hides the pointer, where vbDefault brings the arrow back.
  f.set_MousePointer(vbCustom);
  EXPECT_EQ(f.window()->cursor().shape(), Qt::BlankCursor);
  f.set_MousePointer(vbDefault);
  EXPECT_EQ(f.window()->cursor().shape(), Qt::ArrowCursor);
  Label l(&f);
  l.set_MousePointer(vbHourglass);
  EXPECT_EQ(l.widget()->cursor().shape(), Qt::WaitCursor);
}

TEST(Form, DefaultAndCancelButtonsTakeReturnAndEscape) {
  Form f;
  TextBox t(&f);
  CommandButton ok(&f), cancel(&f);
  ok.set_Default(true);
  cancel.set_Cancel(true);
  std::vector<std::string> seen;
  ok.Click = [&] { seen.push_back("ok"); };
  cancel.Click = [&] { seen.push_back("cancel"); };
  f.Show();
  // Focus sits in the text box and the keys are sent there, so the clicks prove that the form
  // passes Return and Escape on to its buttons.
  t.SetFocus();
  QTest::keyClick(t.widget(), Qt::Key_Return);
  QTest::keyClick(t.widget(), Qt::Key_Escape);
  f.Hide();
  EXPECT_EQ(seen, (std::vector<std::string>{"ok", "cancel"}));
}

TEST(Form, WindowHandlesForVideo) {
  Form f;
  PictureBox p(&f);
  EXPECT_NE(f.hWnd(), WId(0));
  EXPECT_NE(p.hWnd(), WId(0));
  // The box needs a native window of its own; sharing the form's handle would let anything drawn
  // through it cover the whole form.
  EXPECT_NE(p.hWnd(), f.hWnd());
}

TEST(Form, DoEventsRunsPostedWork) {
  bool ran = false;
  // A queued call waits for the event loop even on the same thread, so ran stays false until
  // do_events. The lambda holds a reference to a local, so it has to run before the test returns.
  QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ran = true; }, Qt::QueuedConnection);
  EXPECT_FALSE(ran);
  do_events();
  EXPECT_TRUE(ran);
}

}  // namespace

namespace {

TEST(Form, AllControlsWalksContainersInOrder) {
  Form f;
  Label a(&f);
  PictureBox p(&f);
  Frame fr(&p);
  Label b(&fr);
  Label c(&f);
  // A container comes before its contents, and its contents before its next sibling. Moving b to
  // the form puts it last among the form's children, after c.
  EXPECT_EQ(all_controls(f), (std::vector<Control*>{&a, &p, &fr, &b, &c}));
  b.set_Container(&f);
  EXPECT_EQ(all_controls(f), (std::vector<Control*>{&a, &p, &fr, &c, &b}));
}

// The inner block destroys the picture box while the label is still inside it. The label belongs
// to this test, so it must not be deleted along with its container: it ends up with a null
// container and must still accept changes.
TEST(Form, ControlOutlivingItsContainerKeepsWorking) {
  Form f;
  Label l(&f);
  {
    PictureBox p(&f);
    l.set_Container(&p);
    l.set_Caption("moved");
  }
  EXPECT_EQ(l.container(), nullptr);
  l.set_Caption("still here");
  l.Move(1, 2, 3, 4);
  EXPECT_EQ(l.Caption(), "still here");
}

}  // namespace
