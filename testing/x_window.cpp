/*
 * Finds a program's window by polling xdotool through the shell, then clicks it over a short-lived
 * X connection of its own. The id travels as text: the search returns it and the click parses it
 * back into a number. X errors are gathered in a flag shared by the file while the click is sent.
 */
#include "testing/x_window.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <thread>

#include "testing/shell.h"

namespace testing_support {

namespace {

bool x_failed = false;
int note_x_error(Display*, XErrorEvent*) {
  x_failed = true;
  return 0;
}

}  // namespace

std::string visible_window(pid_t pid, const std::string& caption, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  const std::string command = "xdotool search --all --onlyvisible --pid " + std::to_string(pid) + " --name '^" +
                              caption + "$' 2>/dev/null | head -n 1";
  for (;;) {
    std::string id = shell_output(command);
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
    // The clock is checked after a search, so even a zero limit gets one look.
    if (!id.empty() || std::chrono::steady_clock::now() > until) return id;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool send_click(const std::string& window, int x, int y) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  const Window w = std::strtoul(window.c_str(), nullptr, 0);
  XSync(d, False);
  x_failed = false;
  // Xlib's default handler would end the whole test process if the window were gone.
  auto old = XSetErrorHandler(note_x_error);
  const Window root = DefaultRootWindow(d);
  int root_x = 0, root_y = 0;
  Window child = 0;
  XTranslateCoordinates(d, w, root, x, y, &root_x, &root_y, &child);
  for (bool press : {true, false}) {
    XButtonEvent e{};
    e.type = press ? ButtonPress : ButtonRelease;
    e.display = d;
    e.window = w;
    e.root = root;
    e.time = CurrentTime;
    e.x = x;
    e.y = y;
    e.x_root = root_x;
    e.y_root = root_y;
    e.same_screen = True;
    e.button = Button1;
    e.state = press ? 0 : Button1Mask;
    XSendEvent(d, w, True, press ? ButtonPressMask : ButtonReleaseMask, reinterpret_cast<XEvent*>(&e));
  }
  // Errors arrive asynchronously, so this round trip must come before the old handler returns and
  // the flag is read.
  XSync(d, False);
  XSetErrorHandler(old);
  XCloseDisplay(d);
  return !x_failed;
}

}  // namespace testing_support
