#pragma once
// Test helpers for the X11 paths: an X connection for XTest key presses and
// a window of "another program" that holds the keyboard focus.
#include <cstdlib>

#include "platform/system/virtual_keys.h"
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace devices_test {

inline bool have_display() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

#define DEVICES_NEED_DISPLAY()                                         \
  do {                                                                 \
    if (!devices_test::have_display()) GTEST_SKIP() << "no X display"; \
  } while (0)

class XKeys {
 public:
  XKeys() : display_(platform::open_x_display()) {}
  ~XKeys() {
    if (window_) XDestroyWindow(display_, window_);
    if (display_) XCloseDisplay(display_);
  }
  Display* display() const { return display_; }
  bool usable() const {
    int a, b, c, d;
    return display_ && XTestQueryExtension(display_, &a, &b, &c, &d);
  }
  void key(KeySym sym, bool down) {
    KeyCode code = XKeysymToKeycode(display_, sym);
    XTestFakeKeyEvent(display_, code, down ? True : False, 0);
    XSync(display_, False);
  }
  void tap(KeySym sym) {
    key(sym, true);
    key(sym, false);
  }
  // A mapped window of this connection, given the input focus, so the
  // keys go to it and not to any window of the program under test.
  Window focus_own_window() {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 50, 50, 0, 0, 0);
    XSelectInput(display_, window_, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
    XMapWindow(display_, window_);
    XEvent ev;
    do XNextEvent(display_, &ev);
    while (ev.type != MapNotify);
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    XSync(display_, False);
    return window_;
  }
  Window focused() {
    Window w = 0;
    int revert = 0;
    XGetInputFocus(display_, &w, &revert);
    return w;
  }
  // Key events that reached our focus window (proves where the keys went).
  int own_key_events() {
    int n = 0;
    while (XPending(display_)) {
      XEvent ev;
      XNextEvent(display_, &ev);
      if (ev.type == KeyPress || ev.type == KeyRelease) ++n;
    }
    return n;
  }

 private:
  Display* display_;
  Window window_ = 0;
};

}  // namespace devices_test
