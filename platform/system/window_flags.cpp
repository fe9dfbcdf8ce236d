/*
 * Switches window flags on Qt widgets and talks to the X server for things those flags do not
 * cover. The flag setters go through change_flags, and the has_ and is_ functions read the answer
 * back from the widget's flags, so no separate state is kept. Requests about the program's own
 * windows use Qt's X connection, while the window manager check and the taskbar code open a
 * short-lived connection of their own. Hiding the taskbar records the windows it unmapped, and
 * showing it maps just those, so hide has to come first. One replaceable service object holds that
 * record between the calls.
 */
#include "platform/system/window_flags.h"

#include "platform/system/virtual_keys.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

namespace platform {

namespace {

// Changing a top-level window's flags hides it (Qt makes a new native
// window), so the place, size and visibility are put back afterwards.
void change_flags(QWidget* window, Qt::WindowFlags on, Qt::WindowFlags off) {
  if (!window) return;
  Qt::WindowFlags flags = window->windowFlags();
  // The off set is applied last, so a flag named in both sets ends up cleared.
  Qt::WindowFlags wanted = (flags | on) & ~off;
  // Leaving early spares an unchanged window the hide and show below, which would flicker and
  // could cost it the focus.
  if (wanted == flags) return;
  // Visibility and geometry are read first because setWindowFlags hides the widget.
  bool visible = window->isVisible();
  QRect geometry = window->geometry();
  window->setWindowFlags(wanted);
  window->setGeometry(geometry);
  if (visible) window->show();
}

}  // namespace

// Turning it on also clears the stay-on-bottom hint, which contradicts it; turning it off does not
// bring that hint back.
void set_topmost(QWidget* window, bool on) {
  if (on)
    change_flags(window, Qt::WindowStaysOnTopHint, Qt::WindowStaysOnBottomHint);
  else
    change_flags(window, {}, Qt::WindowStaysOnTopHint);
}

bool is_topmost(const QWidget* window) {
  return window && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void set_frameless(QWidget* window, bool on) {
  if (on)
    change_flags(window, Qt::FramelessWindowHint, {});
  else
    change_flags(window, {}, Qt::FramelessWindowHint);
}

bool is_frameless(const QWidget* window) {
  return window && window->windowFlags().testFlag(Qt::FramelessWindowHint);
}

void set_title_bar(QWidget* window, bool shown) {
  if (!window) return;
  // With CustomizeWindowHint the window manager draws only the
  // decorations asked for; keeping the close, minimise and maximise
  // hints with the title leaves the border when the title goes.
  if (shown)
    change_flags(window, Qt::WindowTitleHint, Qt::CustomizeWindowHint);
  else
    change_flags(window, Qt::CustomizeWindowHint,
                 Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                     Qt::WindowCloseButtonHint);
}

// Frameless overrides the other hints. Without CustomizeWindowHint the window gets default
// decorations and so has a title; with it, the title must be named. After set_title_bar(window,
// false) the customize hint is set and the title hint cleared, which gives false.
bool has_title_bar(const QWidget* window) {
  if (!window) return false;
  Qt::WindowFlags f = window->windowFlags();
  if (f.testFlag(Qt::FramelessWindowHint)) return false;
  return !f.testFlag(Qt::CustomizeWindowHint) || f.testFlag(Qt::WindowTitleHint);
}

namespace {

// The decorations a window has when it names none itself.
constexpr Qt::WindowFlags kDefaultDecorations = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                Qt::WindowMinMaxButtonsHint |
                                                Qt::WindowCloseButtonHint;

}  // namespace

void set_close_button(QWidget* window, bool shown) {
  if (!window) return;
  // With CustomizeWindowHint only the decorations named are drawn: a window
  // that named none keeps the ones it had.
  const Qt::WindowFlags named = window->windowFlags().testFlag(Qt::CustomizeWindowHint)
                                    ? Qt::WindowFlags()
                                    : kDefaultDecorations;
  // For a window without the customize hint, hiding the button names the title, system menu and
  // min/max hints and clears only the close hint. If the title bar was already taken away, named
  // is empty, so the title does not come back.
  if (shown)
    change_flags(window, Qt::CustomizeWindowHint | named | Qt::WindowCloseButtonHint, {});
  else
    change_flags(window, Qt::CustomizeWindowHint | (named & ~Qt::WindowCloseButtonHint),
                 Qt::WindowCloseButtonHint);
}

bool has_close_button(const QWidget* window) {
  if (!window) return false;
  const Qt::WindowFlags f = window->windowFlags();
  if (f.testFlag(Qt::FramelessWindowHint)) return false;
  return !f.testFlag(Qt::CustomizeWindowHint) || f.testFlag(Qt::WindowCloseButtonHint);
}

// True means the request was sent, not that a menu opened: a window manager that does not know the
// message ignores it.
bool show_window_menu(QWidget* window, int x, int y) {
  if (!window || !qGuiApp || QGuiApplication::platformName() != "xcb") return false;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* d = x11 ? x11->display() : nullptr;
  if (!d) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = Window(window->window()->winId());
  e.xclient.message_type = XInternAtom(d, "_GTK_SHOW_WINDOW_MENU", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 0;  // the core pointer
  e.xclient.data.l[1] = x;
  e.xclient.data.l[2] = y;
  // The event goes to the root window with the substructure masks because the window manager
  // listens there for client requests.
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(d);
  return true;
}

// ---- taskbar --------------------------------------------------------------

namespace {

// Xlib's default handler ends the program on a protocol error; this one lets the call simply fail.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

struct XConnection {
  Display* display = nullptr;
  int (*old_handler)(Display*, XErrorEvent*) = nullptr;
  XConnection() {
    display = open_x_display();
    // A dock window may vanish while we look at it.
    if (display) old_handler = XSetErrorHandler(ignore_x_error);
  }
  ~XConnection() {
    if (display) {
      // Errors arrive asynchronously; the sync brings in those still pending while the ignoring
      // handler is installed.
      XSync(display, 0);
      XCloseDisplay(display);
      XSetErrorHandler(old_handler);
    }
  }
};

}  // namespace

bool window_manager_running() {
  XConnection x;
  if (!x.display) return false;
  // The selection is named per screen, for example WM_S0 on screen 0.
  std::string name = "WM_S" + std::to_string(DefaultScreen(x.display));
  Atom selection = XInternAtom(x.display, name.c_str(), False);
  return XGetSelectionOwner(x.display, selection) != 0;
}

namespace {

// Qt's own X connection's events, looked at before Qt takes them.
class AdoptionWatch : public QAbstractNativeEventFilter {
 public:
  std::vector<QPointer<QWidget>> windows;
  xcb_window_t root = 0;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client, so it is masked off before the type is
    // compared.
    if ((e->response_type & 0x7f) != XCB_REPARENT_NOTIFY) return false;
    const auto* r = static_cast<const xcb_reparent_notify_event_t*>(message);
    // Into a frame, not back to the root as a window manager ends.
    if (r->parent == root) return false;
    for (const QPointer<QWidget>& w : windows) {
      // The created check comes before winId(), which would otherwise create a native window as a
      // side effect.
      if (!w || !w->testAttribute(Qt::WA_WState_Created) || xcb_window_t(w->winId()) != r->window)
        continue;
      // Activation waits for the event loop, since Qt has not handled this event yet. With w as
      // context the timer is dropped if the widget dies first.
      QTimer::singleShot(0, w, [w] {
        // Qt may still take it for active: the window manager took the
        // keyboard a moment ago, and Qt hears of a loss late.
        QWidget* active = QApplication::activeWindow();
        if (w && w->isVisible() && (!active || active == w)) w->activateWindow();
      });
    }
    // False even after a match, so Qt still receives the event.
    return false;
  }
};

}  // namespace

void take_keyboard_when_adopted(QWidget* window) {
  if (!window || !qApp || QGuiApplication::platformName() != "xcb") return;
  // One filter serves the whole program, installed at the first call; later calls only edit its
  // window list.
  static AdoptionWatch* watch = [] {
    auto* w = new AdoptionWatch;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (Display* d = x11 ? x11->display() : nullptr) w->root = xcb_window_t(DefaultRootWindow(d));
    qApp->installNativeEventFilter(w);
    return w;
  }();
  auto& ws = watch->windows;
  // Drops destroyed windows and any earlier entry for this one, so repeated calls leave it listed
  // once and activated once per adoption.
  ws.erase(std::remove_if(ws.begin(), ws.end(),
                          [&](const QPointer<QWidget>& w) { return !w || w == window->window(); }),
           ws.end());
  ws.push_back(window->window());
}

void start_iconic(QWidget* window) {
  if (!window) return;
  window = window->window();
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* d = x11 ? x11->display() : nullptr;
  if (!d) return;
  // Qt's own connection: the hints reach the server after the window is
  // made and before Qt maps it.
  const Window w = Window(window->winId());
  XWMHints hints{};
  if (XWMHints* old = XGetWMHints(d, w)) {
    // XSetWMHints replaces the whole property, so hints already there are copied and only the
    // initial state is changed.
    hints = *old;
    XFree(old);
  }
  hints.flags |= StateHint;
  hints.initial_state = IconicState;
  XSetWMHints(d, w, &hints);
  XFlush(d);
}

namespace {

bool is_dock(Display* d, Window w, Atom type_atom, Atom dock_atom) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Reads up to 16 atoms, as a window may list several types. A window without the property yields
  // null data and counts as no dock.
  if (XGetWindowProperty(d, w, type_atom, 0, 16, 0, XA_ATOM, &actual, &format, &count, &after,
                         &data) != Success ||
      !data)
    return false;
  bool dock = false;
  if (format == 32)
    for (unsigned long i = 0; i < count; ++i)
      if (reinterpret_cast<Atom*>(data)[i] == dock_atom) dock = true;
  XFree(data);
  return dock;
}

// Dock windows among the root's children and, below window-manager
// frames, their children.
void find_docks(Display* d, Window w, int depth, Atom type_atom, Atom dock_atom,
                std::vector<unsigned long>& out) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &n)) return;
  for (unsigned int i = 0; i < n; ++i) {
    if (is_dock(d, children[i], type_atom, dock_atom)) {
      XWindowAttributes a;
      // Only docks on screen are collected, so one that was already unmapped is not mapped later
      // by show.
      if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable)
        out.push_back(children[i]);
    } else if (depth > 0) {
      find_docks(d, children[i], depth - 1, type_atom, dock_atom, out);
    }
  }
  if (children) XFree(children);
}

}  // namespace

int X11Taskbar::hide() {
  XConnection x;
  if (!x.display) return 0;
  Atom type_atom = XInternAtom(x.display, "_NET_WM_WINDOW_TYPE", 0);
  Atom dock_atom = XInternAtom(x.display, "_NET_WM_WINDOW_TYPE_DOCK", 0);
  std::vector<unsigned long> docks;
  // Depth 1 covers the root's children and their children, enough to look inside one level of
  // frames.
  find_docks(x.display, DefaultRootWindow(x.display), 1, type_atom, dock_atom, docks);
  for (unsigned long w : docks) {
    XUnmapWindow(x.display, w);
    // Appended, not replaced: a second hide finds the first docks no longer viewable, returns 0
    // and keeps them recorded for show.
    hidden_.push_back(w);
  }
  return int(docks.size());
}

int X11Taskbar::show() {
  if (hidden_.empty()) return 0;
  XConnection x;
  // The record is kept when no display opens, so a later show can still bring the docks back.
  if (!x.display) return 0;
  for (unsigned long w : hidden_) XMapWindow(x.display, w);
  int n = int(hidden_.size());
  hidden_.clear();
  return n;
}

namespace {
std::unique_ptr<TaskbarService>& current_taskbar() {
  static std::unique_ptr<TaskbarService> t;
  return t;
}
}  // namespace

TaskbarService& taskbar() {
  auto& t = current_taskbar();
  // Created on first use, and again after set_taskbar_service was given null.
  if (!t) t = std::make_unique<X11Taskbar>();
  return *t;
}

// The caller receives the previous service with its record of hidden windows; dropping it loses
// that record and leaves references from taskbar() dangling.
std::unique_ptr<TaskbarService> set_taskbar_service(std::unique_ptr<TaskbarService> t) {
  auto previous = std::move(current_taskbar());
  current_taskbar() = std::move(t);
  return previous;
}

int hide_taskbar() { return taskbar().hide(); }
int show_taskbar() { return taskbar().show(); }

}  // namespace platform
