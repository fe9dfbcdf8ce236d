#pragma once
// Whether a window manager started by a test has taken the screen: only
// then does it receive the map requests of the windows shown after it, so a
// test that shows a window sooner races the window manager's own start.
// Include it last: Xlib defines names such as None and Bool.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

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

}  // namespace testing_support
