// The hover polls of the button (50 ms) and of the slider (10 ms) on a
// real X display, with the pointer moved by the X server itself: a pointer
// left resting on a control for hours costs no question to the X server at
// each tick, and the hover still ends when the pointer leaves or the
// control is hidden under it. Needs DISPLAY (CI runs under Xvfb); skips
// without one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "controls/slider/slider.h"
#include "controls/tests/button_test_support.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/display.h"
// Last: Xlib's macros clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <xcb/xcb.h>

using namespace button_test;

namespace {

class HoverOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::x_display() || QGuiApplication::platformName() != "xcb")
      GTEST_SKIP() << "no X display";
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr);
    qt_ = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  }
  void TearDown() override {
    if (display_) XCloseDisplay(display_);
  }

  // The X server moves the pointer as a patron's hand would, and sends the
  // crossings and the motion that go with it.
  void pointer_to(QPoint global) {
    XTestFakeMotionEvent(display_, -1, global.x(), global.y(), CurrentTime);
    XSync(display_, False);
  }
  // Qt takes no notice of a move to the place of the last move it saw:
  // each visit comes to another point of the control.
  void pointer_to(QWidget* w) {
    ++visits_;
    pointer_to(w->mapToGlobal(QPoint(w->width() / 2 + visits_ % 5, w->height() / 2)));
  }
  // Shown and placed where the server says: only then do the pointer's
  // positions mean the control.
  static bool on_screen(QWidget* w) {
    return events_until(
        [&] { return w->window()->windowHandle() && w->window()->windowHandle()->isExposed(); });
  }
  // The events the server sends arrive when they arrive: wait for them,
  // up to two seconds.
  static bool events_until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // The requests Qt's connection sends to the X server while fn runs.
  unsigned requests_during(const std::function<void()>& fn) {
    const unsigned before = xcb_no_operation(qt_).sequence;
    fn();
    const unsigned after = xcb_no_operation(qt_).sequence;
    return after - before - 1;
  }
  QPoint outside() const { return QPoint(1, 1); }

  Display* display_ = nullptr;
  int visits_ = 0;
  xcb_connection_t* qt_ = nullptr;
};

TEST_F(HoverOnX, AButtonUnderARestingPointerAsksTheServerNothingAndStillSeesItLeave) {
  Host host;
  host.set_BorderStyle(0);
  host.Move(100 * 15, 100 * 15, 300 * 15, 200 * 15);
  auto b = make_button(host, 120, 40, "Queue");
  b->Move(60, 60, 120, 40);
  host.Show();
  QWidget* w = b->widget();
  ASSERT_TRUE(on_screen(w));
  pointer_to(outside());
  ASSERT_TRUE(events_until([&] { return w->isVisible() && !w->underMouse(); }));

  pointer_to(w);
  ASSERT_TRUE(events_until([&] { return b->hover_tracking(); }))
      << "the hover starts with the first move over it";
  EXPECT_EQ(requests_during([&] {
              for (int i = 0; i < 20; ++i) b->CheckHoverEnd();
            }),
            0u)
      << "one second of ticks with the pointer resting on the button";
  EXPECT_TRUE(b->hover_tracking());

  pointer_to(outside());
  ASSERT_TRUE(events_until([&] { return !w->underMouse(); }));
  b->CheckHoverEnd();
  EXPECT_FALSE(b->hover_tracking()) << "the pointer left";

  // A screen change hides the button under the pointer, which does not move.
  pointer_to(w);
  ASSERT_TRUE(events_until([&] { return b->hover_tracking(); }));
  b->set_Visible(false);
  b->CheckHoverEnd();
  EXPECT_FALSE(b->hover_tracking()) << "hidden under the resting pointer";
}

TEST_F(HoverOnX, ASliderUnderARestingPointerAsksTheServerNothingAndIsLeftWhenHidden) {
  QWidget window;
  window.setWindowFlag(Qt::FramelessWindowHint);
  window.setGeometry(100, 100, 300, 200);
  controls::Slider slider(&window);
  slider.setGeometry(40, 80, 200, 20);
  slider.Resize(200, 20);
  window.show();
  ASSERT_TRUE(on_screen(&slider));
  pointer_to(outside());
  ASSERT_TRUE(events_until([&] { return slider.isVisible() && !slider.underMouse(); }));

  pointer_to(&slider);
  ASSERT_TRUE(events_until([&] { return slider.Hovering(); }))
      << "the hover starts with the first move over it";
  EXPECT_EQ(requests_during([&] {
              for (int i = 0; i < 100; ++i) slider.OverTimer_Timer();
            }),
            0u)
      << "one second of ticks with the pointer resting on the track";
  EXPECT_TRUE(slider.Hovering());

  pointer_to(outside());
  ASSERT_TRUE(events_until([&] { return !slider.underMouse(); }));
  slider.OverTimer_Timer();
  EXPECT_FALSE(slider.Hovering()) << "the pointer left";
  EXPECT_FALSE(slider.over_timer_enabled());

  // Hidden with the pointer still inside its rectangle: the poll stops
  // rather than running every 10 ms for as long as the pointer rests.
  pointer_to(&slider);
  ASSERT_TRUE(events_until([&] { return slider.Hovering(); }));
  slider.hide();
  slider.OverTimer_Timer();
  EXPECT_FALSE(slider.Hovering());
  EXPECT_FALSE(slider.over_timer_enabled());
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (testing_support::x_display()) setenv("QT_QPA_PLATFORM", "xcb", 1);
  platform::ui::testing::ensure_scripted_application();
  return RUN_ALL_TESTS();
}
