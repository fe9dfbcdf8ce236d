#include "player/devices/visualiser.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <functional>

namespace player {

namespace {

int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

bool has_class(Display* d, Window w, const std::string& cls) {
  XClassHint hint{};
  if (!XGetClassHint(d, w, &hint)) return false;
  bool match = (hint.res_class && cls == hint.res_class) || (hint.res_name && cls == hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  if (hint.res_name) XFree(hint.res_name);
  return match;
}

// The first top-level window of that class: a child of the root, or the
// client inside a window manager's frame one level below.
Window find_top_level(Display* d, const std::string& cls) {
  Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, root, &root, &parent, &children, &n)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < n && !found; ++i) {
    if (has_class(d, children[i], cls)) {
      found = children[i];
      break;
    }
    Window r2, p2, *inner = nullptr;
    unsigned m = 0;
    if (XQueryTree(d, children[i], &r2, &p2, &inner, &m)) {
      for (unsigned k = 0; k < m && !found; ++k)
        if (has_class(d, inner[k], cls)) found = inner[k];
      if (inner) XFree(inner);
    }
  }
  if (children) XFree(children);
  return found;
}

// Runs f with a connection to the display, when there is one; a window
// that goes away meanwhile raises no fault.
bool with_display(const std::function<bool(Display*)>& f) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return false;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  auto old = XSetErrorHandler(ignore_x_errors);
  bool r = f(d);
  XSync(d, False);
  XSetErrorHandler(old);
  XCloseDisplay(d);
  return r;
}

}  // namespace

bool cls_Winamp::IsWinampRunning() const {
  return with_display([this](Display* d) { return find_top_level(d, window_class) != 0; });
}

void cls_Winamp::Execute(int32_t command) const {
  if (command != kCloseCommand) return;
  with_display([this](Display* d) {
    Window w = find_top_level(d, window_class);
    if (!w) return false;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &ev);
    return true;
  });
}

}  // namespace player
