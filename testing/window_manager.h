#pragma once
// Whether a window manager started by a test has taken the screen: only
// then does it receive the map requests of the windows shown after it, so a
// test that shows a window sooner races the window manager's own start.
// Include it last: Xlib defines names such as None and Bool.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <thread>

namespace testing_support {

// The window a window's _NET_SUPPORTING_WM_CHECK names, 0 for none or when
// the window is gone.
inline Window supporting_window(Display* d, Window w) {
  static const auto quiet = [](Display*, XErrorEvent*) { return 0; };
  auto* previous = XSetErrorHandler(quiet);
  Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long n = 0, left = 0;
  unsigned char* data = nullptr;
  Window named = 0;
  if (XGetWindowProperty(d, w, check, 0, 1, False, XA_WINDOW, &type, &format, &n, &left, &data) == Success && data &&
      n == 1 && format == 32)
    named = Window(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  XSync(d, False);
  XSetErrorHandler(previous);
  return named;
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
  Atom type = 0;
  int format = 0;
  unsigned long n = 0, left = 0;
  unsigned char* data = nullptr;
  long count = -1;
  if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_NUMBER_OF_DESKTOPS", False), 0, 1, False,
                         XA_CARDINAL, &type, &format, &n, &left, &data) == Success && data && n == 1 && format == 32)
    count = long(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return count;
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

}  // namespace testing_support
