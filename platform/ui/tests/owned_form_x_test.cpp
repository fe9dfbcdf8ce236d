// Owned forms on an X server of the test's own, without and with a window
// manager (openbox): a form shown before its owner stays on screen, is never
// taken off it to be linked to the owner, and stands above the owner, also
// once the owner is activated as a click on it does.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <string>

#include "platform/ui/core.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/run_events_until.h"
#include "platform/ui/testing/scripted_responder.h"
// Last: Xlib defines names such as None and Bool.
#include <X11/Xlib.h>

#include "testing/own_x_server.h"
#include "testing/window_manager.h"

extern char** environ;

namespace {

using platform::ui::Form;
using platform::ui::testing::run_events_until;

// Counts the times a widget is hidden.
class HideCounter : public QObject {
 public:
  int hides = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide) ++hides;
    return false;
  }
};

class OwnedFormOnX : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs Xvfb (the test starts its own)";
    ASSERT_NE(d, nullptr);
    if (GetParam()) {
      char name[] = "openbox", flag[] = "--sm-disable";
      char* argv[] = {name, flag, nullptr};
      ASSERT_EQ(posix_spawnp(&wm, "openbox", nullptr, nullptr, argv, environ), 0);
      ASSERT_TRUE(run_events_until([&] { return testing_support::window_manager_ready(d); }))
          << "openbox did not start";
      ASSERT_TRUE(testing_support::window_manager_answers(d)) << "openbox does not answer";
    }
  }
  void TearDown() override {
    if (wm > 0) {
      kill(wm, SIGTERM);
      waitpid(wm, nullptr, 0);
    }
    if (d) XCloseDisplay(d);
  }

  Window top_of(Window w) { return testing_support::top_of(d, w); }
  int stacking(QWidget* w) { return testing_support::stacking_place(d, Window(w->winId())); }
  bool viewable(QWidget* w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, Window(w->winId()), &a) && a.map_state == IsViewable;
  }
  // Asks the window manager to activate the window, as a click on it does.
  void activate(QWidget* w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = Window(w->winId());
    e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2;  // from a pager: taken at once
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(d, False);
  }

  Display* d = XOpenDisplay(nullptr);
  pid_t wm = -1;
};

TEST_P(OwnedFormOnX, ShownBeforeItsOwnerItStaysOnScreenAboveTheOwner) {
  // A few rounds: losing the window was a matter of the window manager's timing.
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    auto owner = std::make_unique<Form>();
    auto owned = std::make_unique<Form>();
    owner->set_Caption("Owner");
    owner->Move(0, 0, 9000, 7000);
    owned->set_Caption("Owned");
    owned->Move(1500, 1500, 3000, 3000);
    owned->set_Owner(owner.get());
    HideCounter counter;
    owned->top_level()->installEventFilter(&counter);

    owned->Show();
    owner->Show();
    ASSERT_TRUE(run_events_until([&] { return viewable(owner->top_level()) && viewable(owned->top_level()); }))
        << "both forms on screen";
    EXPECT_EQ(counter.hides, 0) << "the owned form was taken off the screen to be linked";
    EXPECT_TRUE(run_events_until([&] { return stacking(owned->top_level()) > stacking(owner->top_level()); }))
        << "the owned form starts under its owner";

    if (GetParam()) {
      // Once the owner is on screen its form is linked to it: after that,
      // activating the owner raises both, the form above.
      ASSERT_TRUE(run_events_until([&] { return owner->top_level()->windowHandle()->isExposed(); }));
      activate(owner->top_level());
      EXPECT_TRUE(run_events_until([&] { return stacking(owned->top_level()) > stacking(owner->top_level()); }))
          << "the form stays under its activated owner";
      for (QWidget* w : {owned->top_level(), owner->top_level()}) {
        activate(w);
        const Window top = top_of(Window(w->winId()));
        ASSERT_TRUE(run_events_until([&] { return top_of(testing_support::active_window(d)) == top; }))
            << "not activated";
      }
      XSync(d, False);
      EXPECT_GT(stacking(owned->top_level()), stacking(owner->top_level()))
          << "activating the owner covered the form it owns";
    }
    EXPECT_TRUE(viewable(owned->top_level()));
    owned->top_level()->removeEventFilter(&counter);
  }
}

INSTANTIATE_TEST_SUITE_P(Desktops, OwnedFormOnX, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "openbox" : "without_window_manager"; });

}  // namespace

// An X server of the test's own, so that its window manager reaches no
// other test's windows.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  testing_support::run_on_own_x_server([] {
    platform::ui::testing::ensure_scripted_application();
    return RUN_ALL_TESTS();
  });
}
