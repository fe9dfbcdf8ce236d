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
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/ui/core.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/scripted_responder.h"
// Last: Xlib defines names such as None and Bool.
#include <X11/Xlib.h>

#include "testing/own_x_server.h"
#include "testing/window_manager.h"

extern char** environ;

namespace {

using platform::ui::Form;

bool wait_for(const std::function<bool()>& done, int limit_ms = 20000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > limit_ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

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
      ASSERT_TRUE(wait_for([&] { return testing_support::window_manager_ready(d); })) << "openbox did not start";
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

  Window top_of(Window w) {
    Window root = 0, parent = 0, *kids = nullptr;
    unsigned n = 0;
    while (w) {
      if (!XQueryTree(d, w, &root, &parent, &kids, &n)) return 0;
      if (kids) XFree(kids);
      if (parent == root) return w;
      w = parent;
    }
    return 0;
  }
  // Stacking place among the root's children, bottom 0; -1 when not there.
  int stacking(QWidget* w) {
    Window top = top_of(Window(w->winId())), root = 0, parent = 0, *kids = nullptr;
    unsigned n = 0;
    if (!top || !XQueryTree(d, DefaultRootWindow(d), &root, &parent, &kids, &n)) return -1;
    int at = -1;
    for (unsigned i = 0; i < n; ++i)
      if (kids[i] == top) at = int(i);
    if (kids) XFree(kids);
    return at;
  }
  bool viewable(QWidget* w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d, Window(w->winId()), &a) && a.map_state == IsViewable;
  }
  Window active_window() {
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, left = 0;
    unsigned char* data = nullptr;
    Window w = 0;
    if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_ACTIVE_WINDOW", False), 0, 1, False,
                           AnyPropertyType, &type, &format, &n, &left, &data) == Success && data && n == 1)
      w = Window(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return w;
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
    ASSERT_TRUE(wait_for([&] { return viewable(owner->top_level()) && viewable(owned->top_level()); }))
        << "both forms on screen";
    EXPECT_EQ(counter.hides, 0) << "the owned form was taken off the screen to be linked";
    EXPECT_TRUE(wait_for([&] { return stacking(owned->top_level()) > stacking(owner->top_level()); }))
        << "the owned form starts under its owner";

    if (GetParam()) {
      // Once the owner is on screen its form is linked to it: after that,
      // activating the owner raises both, the form above.
      ASSERT_TRUE(wait_for([&] { return owner->top_level()->windowHandle()->isExposed(); }));
      activate(owner->top_level());
      EXPECT_TRUE(wait_for([&] { return stacking(owned->top_level()) > stacking(owner->top_level()); }))
          << "the form stays under its activated owner";
      for (QWidget* w : {owned->top_level(), owner->top_level()}) {
        activate(w);
        ASSERT_TRUE(wait_for([&] { return top_of(active_window()) == top_of(Window(w->winId())); }))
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
  std::unique_ptr<testing_support::OwnXServer> server;
  if (std::getenv("DISPLAY")) {
    server = std::make_unique<testing_support::OwnXServer>();
    if (!server->name().empty()) {
      setenv("DISPLAY", server->name().c_str(), 1);
      setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
  }
  platform::ui::testing::ensure_application();
  platform::ui::set_modal_loops_enabled(false);
  platform::ui::testing::install_scripted_responder();
  int rc = RUN_ALL_TESTS();
  std::fflush(nullptr);
  // Gone at once, before Qt can take the server's end for a fault.
  if (server && server->pid() > 0) kill(server->pid(), SIGTERM);
  _exit(rc);
}
