// coinwatch started by the player (the "minimised" start hint) on an X
// server of its own, with and without a window manager: its window never
// shows above the player's full-screen window.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/window_messages.h"
#include "coin/tests/child_process.h"
#include "testing/temp_folder.h"

// Last: Xlib defines names such as None and Bool.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "testing/own_x_server.h"
#include "testing/window_manager.h"

namespace {

using coin_testing::Child;
using coin_testing::wait_until;

// An X server for this test alone, so a window manager started on it
// touches no other test's windows.
class OwnDisplay {
 public:
  OwnDisplay() {
    if (!server_.name().empty()) display_ = XOpenDisplay(server_.name().c_str());
  }
  ~OwnDisplay() {
    if (display_) XCloseDisplay(display_);
  }
  Display* display() const { return display_; }
  const std::string& name() const { return server_.name(); }

  bool window_manager_running() { return testing_support::window_manager_ready(display_); }
  // The patron screen: a mapped window over the whole screen.
  void cover_the_screen() {
    Window w = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1024, 768, 0, 0, 0);
    XMapRaised(display_, w);
    XSync(display_, False);
  }
  // Every window that says it belongs to the process, at any depth (a
  // window manager puts its frames between the root and the client).
  std::vector<Window> windows_of(pid_t pid) {
    std::vector<Window> out;
    Atom pid_atom = XInternAtom(display_, "_NET_WM_PID", False);
    std::function<void(Window, int)> walk = [&](Window w, int depth) {
      Atom type = 0;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(display_, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                             &data) == Success && data) {
        if (count == 1 && format == 32 && pid_t(*reinterpret_cast<unsigned long*>(data)) == pid) out.push_back(w);
        XFree(data);
      }
      if (depth > 3) return;
      Window root = 0, parent = 0, *children = nullptr;
      unsigned int n = 0;
      if (!XQueryTree(display_, w, &root, &parent, &children, &n)) return;
      for (unsigned int i = 0; i < n; ++i) walk(children[i], depth + 1);
      if (children) XFree(children);
    };
    walk(DefaultRootWindow(display_), 0);
    return out;
  }
  bool viewable(Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(display_, w, &a) && a.map_state == IsViewable;
  }
  // ICCCM WM_STATE as the window manager set it: 1 normal, 3 iconic.
  long wm_state(Window w) {
    Atom state = XInternAtom(display_, "WM_STATE", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long v = -1;
    if (XGetWindowProperty(display_, w, state, 0, 2, False, state, &type, &format, &count, &after, &data) ==
            Success && data) {
      if (count >= 1) v = long(*reinterpret_cast<unsigned long*>(data));
      XFree(data);
    }
    return v;
  }

 private:
  testing_support::OwnXServer server_;
  Display* display_ = nullptr;
};

class CoinStartState : public ::testing::TestWithParam<bool> {};

TEST_P(CoinStartState, StartedMinimisedItStaysOffThePatronScreen) {
  const bool with_window_manager = GetParam();
  if (std::system("command -v Xvfb >/dev/null") != 0) GTEST_SKIP() << "needs Xvfb";
  if (with_window_manager && std::system("command -v openbox >/dev/null") != 0) GTEST_SKIP() << "needs openbox";
  OwnDisplay x;
  ASSERT_TRUE(x.display()) << "own X server";
  const std::string display_env = "DISPLAY=" + x.name();
  std::unique_ptr<Child> wm;
  if (with_window_manager) {
    wm = std::make_unique<Child>("openbox", std::vector<std::string>{"--sm-disable"},
                                 std::vector<std::string>{display_env}, true);
    ASSERT_TRUE(wait_until([&] { return x.window_manager_running(); }, 10000)) << "openbox took the screen";
    ASSERT_TRUE(testing_support::window_manager_answers(x.display())) << "openbox answers";
  }
  x.cover_the_screen();

  testing_support::TempFolder home, runtime;
  // The same program folder and runtime folder as coinwatch: its window is
  // found where it registers.
  setenv("CORVANE_RUNTIME_DIR", runtime.path().c_str(), 1);
  setenv("CORVANE_HOME", home.path().c_str(), 1);
  Child coin(COINWATCH_EXE, {},
             {display_env, "CORVANE_HOME=" + home.path().string(), "CORVANE_RUNTIME_DIR=" + runtime.path().string(),
              "CORVANE_START_HINT=minimised", "QT_QPA_PLATFORM=xcb"},
             true);
  // Up and loaded: it has registered its window for the player.
  ASSERT_TRUE(wait_until([] { return bool(platform::find_window("Coin Watch")); }, 20000));

  if (with_window_manager) {
    // Mapped through the window manager, which keeps it iconic.
    ASSERT_TRUE(wait_until([&] {
      for (Window w : x.windows_of(coin.pid))
        if (x.wm_state(w) >= 0) return true;
      return false;
    }, 10000)) << "the window manager manages the window";
    for (Window w : x.windows_of(coin.pid)) {
      if (x.wm_state(w) >= 0) {
        EXPECT_EQ(x.wm_state(w), 3) << "iconic";
      }
    }
  }
  // Never shown over the patron screen, not even for a moment later on.
  bool shown = wait_until([&] {
    for (Window w : x.windows_of(coin.pid))
      if (x.viewable(w)) return true;
    return false;
  }, 1500);
  EXPECT_FALSE(shown);
  unsetenv("CORVANE_RUNTIME_DIR");
  unsetenv("CORVANE_HOME");
}

INSTANTIATE_TEST_SUITE_P(WindowManager, CoinStartState, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WithOpenbox" : "WithoutWindowManager"; });

}  // namespace
