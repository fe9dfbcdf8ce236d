#pragma once
// Key presses as a coin acceptor's keyboard makes them, for the process
// tests: XTest events into a window of the test's own that holds the focus.
// Include it last: Xlib defines names such as None and Bool.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace testing_support {

// Presses keys through XTest into a window of our own that holds the
// focus, as a coin acceptor's keyboard would into whatever program is in front.
class XKeys {
 public:
  XKeys() : display_(XOpenDisplay(nullptr)) {
    if (!display_) return;
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 40, 40, 0, 0, 0);
    XSelectInput(display_, window_, StructureNotifyMask);
    XMapWindow(display_, window_);
    XEvent ev;
    do XNextEvent(display_, &ev); while (ev.type != MapNotify);
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    XSync(display_, False);
  }
  ~XKeys() {
    if (!display_) return;
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
  }
  bool usable() const {
    int a, b, c, d;
    return display_ && XTestQueryExtension(display_, &a, &b, &c, &d);
  }
  // Queued without a round trip each, so a burst arrives together.
  void tap(KeySym sym, bool sync = true) {
    KeyCode code = XKeysymToKeycode(display_, sym);
    XTestFakeKeyEvent(display_, code, True, 0);
    XTestFakeKeyEvent(display_, code, False, 0);
    if (sync) XSync(display_, False);
  }
  void sync() { XSync(display_, False); }

 private:
  Display* display_ = nullptr;
  Window window_ = 0;
};

}  // namespace testing_support
