#pragma once
// Whether a window manager started by a test has taken the screen: only
// then does it receive the map requests of the windows shown after it, so a
// test that shows a window sooner races the window manager's own start.
// Include it last: Xlib defines names such as None and Bool.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_support {

// The one 32-bit value of a window's property of that type, if it has one.
inline bool property32(Display* d, Window w, const char* name, Atom type, unsigned long& value) {
  Atom got = 0;
  int format = 0;
  unsigned long n = 0, left = 0;
  unsigned char* data = nullptr;
  const bool ok = XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1, False, type, &got, &format, &n, &left,
                                     &data) == Success && data && n == 1 && format == 32;
  if (ok) value = *reinterpret_cast<unsigned long*>(data);
  if (data) XFree(data);
  return ok;
}

// The window a window's _NET_SUPPORTING_WM_CHECK names, 0 for none or when
// the window is gone.
inline Window supporting_window(Display* d, Window w) {
  static const auto quiet = [](Display*, XErrorEvent*) { return 0; };
  auto* previous = XSetErrorHandler(quiet);
  unsigned long named = 0;
  if (!property32(d, w, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, named)) named = 0;
  XSync(d, False);
  XSetErrorHandler(previous);
  return Window(named);
}

// The window manager sets the root's check after it redirects the screen's
// map requests to itself; the check window names itself while its window
// manager runs. A check left on the root by one that ended names a window
// that is gone, and the screen's WM_S0 selection has no owner then.
inline bool window_manager_ready(Display* d) {
  if (XGetSelectionOwner(d, XInternAtom(d, "WM_S0", False)) == 0) return false;
  const Window check = supporting_window(d, DefaultRootWindow(d));
  return check != 0 && supporting_window(d, check) == check;
}

// The root's _NET_NUMBER_OF_DESKTOPS, -1 when there is none.
inline long desktops(Display* d) {
  unsigned long count = 0;
  return property32(d, DefaultRootWindow(d), "_NET_NUMBER_OF_DESKTOPS", XA_CARDINAL, count) ? long(count) : -1;
}

// The window the window manager says is active, 0 for none.
inline Window active_window(Display* d) {
  unsigned long w = 0;
  return property32(d, DefaultRootWindow(d), "_NET_ACTIVE_WINDOW", XA_WINDOW, w) ? Window(w) : 0;
}

// The root's child that holds w (a window manager's frame, or w itself); 0
// when w is gone.
inline Window top_of(Display* d, Window w) {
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

// The stacking place of the root's child that holds w, bottom 0; -1 when
// it is not there.
inline int stacking_place(Display* d, Window w) {
  Window top = top_of(d, w), root = 0, parent = 0, *kids = nullptr;
  unsigned n = 0;
  if (!top || !XQueryTree(d, DefaultRootWindow(d), &root, &parent, &kids, &n)) return -1;
  int at = -1;
  for (unsigned i = 0; i < n; ++i)
    if (kids[i] == top) at = int(i);
  if (kids) XFree(kids);
  return at;
}

// Once ready, whether the window manager handles what it is sent, within
// limit_ms. Its check names itself before it has read the events that came
// while it started, and openbox then sleeps on those it has read (the map
// of a window shown meanwhile among them) until another one comes. So it
// is asked for one desktop more, and again for as many as before, each
// time until the root says so: every request also wakes it. (It sets the
// count while it starts: none yet is waited for.)
inline bool window_manager_answers(Display* d, int limit_ms = 20000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  long before;
  while ((before = desktops(d)) < 1) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (long wanted : {before + 1, before}) {
    while (desktops(d) != wanted) {
      if (std::chrono::steady_clock::now() > end) return false;
      XEvent e{};
      e.xclient.type = ClientMessage;
      e.xclient.window = DefaultRootWindow(d);
      e.xclient.message_type = XInternAtom(d, "_NET_NUMBER_OF_DESKTOPS", False);
      e.xclient.format = 32;
      e.xclient.data.l[0] = wanted;
      XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
      XSync(d, False);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  return true;
}

// openbox for one test, on the display the test's own connection names;
// ended with the object.
class Openbox {
 public:
  Openbox() = default;
  Openbox(const Openbox&) = delete;
  Openbox& operator=(const Openbox&) = delete;
  ~Openbox() { stop(); }
  // Started only: false when it cannot be.
  bool launch() {
    std::string name = "openbox", flag = "--sm-disable";
    char* argv[] = {name.data(), flag.data(), nullptr};
    if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv, environ) == 0) return true;
    pid_ = -1;
    return false;
  }
  // Started, and empty once it has taken the screen and answers, else what
  // went wrong. wait_until(condition) waits for the condition (the test's
  // own loop, which may run its program's events) and says whether it came.
  template <class WaitUntil>
  std::string start(Display* d, WaitUntil wait_until) {
    if (!launch()) return "openbox could not be started";
    if (!wait_until([d] { return window_manager_ready(d); })) return "openbox did not take the screen";
    return window_manager_answers(d) ? "" : "openbox does not answer";
  }
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// A test case's desktop: with openbox, or with no window manager at all.
struct DesktopCase {
  const char* name;
  bool window_manager;
};

// A test's own connection to the display, with openbox on it when the case
// asks; openbox ends and the connection closes with the object.
class TestDesktop {
 public:
  TestDesktop() = default;
  TestDesktop(const TestDesktop&) = delete;
  TestDesktop& operator=(const TestDesktop&) = delete;
  ~TestDesktop() { close(); }
  // Empty once the display is open and, when asked, openbox has taken it;
  // else what went wrong.
  template <class WaitUntil>
  std::string open(bool window_manager, WaitUntil wait_until) {
    d_ = XOpenDisplay(nullptr);
    if (!d_) return "the display cannot be opened";
    return window_manager ? wm_.start(d_, wait_until) : "";
  }
  void close() {
    wm_.stop();
    if (d_) XCloseDisplay(d_);
    d_ = nullptr;
  }
  Display* display() const { return d_; }

 private:
  Display* d_ = nullptr;
  Openbox wm_;
};

}  // namespace testing_support
