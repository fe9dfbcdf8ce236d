/*
 * Reads and changes the display mode through Xlib and RandR, behind a service that can be swapped.
 * Each XRandR query or change opens its own X connection, then ModeQuery collects the screen
 * resources, the output and its CRTC; both objects release what they hold on leaving scope. The
 * process keeps one service and one remembered mode: saving stores what the service reports, and
 * restoring sends it back as a change request, so saving has to come first.
 */
#include "platform/system/display_mode.h"

#include "platform/system/virtual_keys.h"

#include <cmath>
#include <cstdlib>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace platform {

namespace {

// Xlib's default error handler ends the process; a refused RandR request
// must only make the change fail.
int x_error_count = 0;
// Xlib can deliver an error well after the request that caused it, so errors are counted here and
// the count is read after an XSync.
int count_x_error(Display*, XErrorEvent*) {
  ++x_error_count;
  return 0;
}

// Ties the connection to the process-wide error handler. When no display opens, display stays null
// and the handler is left as it was.
struct XConnection {
  Display* display = nullptr;
  int (*old_handler)(Display*, XErrorEvent*) = nullptr;
  XConnection() {
    display = open_x_display();
    if (display) {
      old_handler = XSetErrorHandler(count_x_error);
      x_error_count = 0;
    }
  }
  ~XConnection() {
    if (display) {
      // Errors still on their way must reach count_x_error before the old handler is put back.
      XSync(display, 0);
      XCloseDisplay(display);
      XSetErrorHandler(old_handler);
    }
  }
};

// Pixels per second divided by pixels per frame, blanking included: 148500000 / (2200 * 1125) is
// 60 Hz. Empty totals give 0 instead of a division by zero.
double mode_rate(const XRRModeInfo& m) {
  if (m.hTotal == 0 || m.vTotal == 0) return 0;
  return double(m.dotClock) / (double(m.hTotal) * double(m.vTotal));
}

// The output that carries the desktop: the primary one, else the first
// output that is driven by a CRTC.
RROutput main_output(Display* d, Window root, XRRScreenResources* res) {
  RROutput primary = XRRGetOutputPrimary(d, root);
  if (primary) return primary;
  for (int i = 0; i < res->noutput; ++i) {
    XRROutputInfo* info = XRRGetOutputInfo(d, res, res->outputs[i]);
    bool driven = info && info->crtc;
    if (info) XRRFreeOutputInfo(info);
    if (driven) return res->outputs[i];
  }
  return 0;
}

// Owns the RandR answers. open fills them in order, each needed for the next, and the destructor
// frees whichever were obtained, so open may fail halfway.
struct ModeQuery {
  XRRScreenResources* res = nullptr;
  XRROutputInfo* output = nullptr;
  XRRCrtcInfo* crtc = nullptr;
  RROutput output_id = 0;
  ~ModeQuery() {
    if (crtc) XRRFreeCrtcInfo(crtc);
    if (output) XRRFreeOutputInfo(output);
    if (res) XRRFreeScreenResources(res);
  }
  bool open(Display* d, std::string& error) {
    int event = 0, err = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(d, &event, &err) || !XRRQueryVersion(d, &major, &minor) || major < 1 ||
        (major == 1 && minor < 2)) {
      error = "the display has no RandR 1.2";
      return false;
    }
    Window root = DefaultRootWindow(d);
    res = XRRGetScreenResourcesCurrent(d, root);
    if (!res) {
      error = "no screen resources";
      return false;
    }
    output_id = main_output(d, root, res);
    if (output_id) output = XRRGetOutputInfo(d, res, output_id);
    if (!output || !output->crtc) {
      error = "no active output";
      return false;
    }
    crtc = XRRGetCrtcInfo(d, res, output->crtc);
    if (!crtc) {
      error = "no CRTC";
      return false;
    }
    return true;
  }
  // The result points into res and is valid only as long as this query; open must have succeeded
  // first.
  const XRRModeInfo* mode_info(RRMode id) const {
    for (int i = 0; i < res->nmode; ++i)
      if (res->modes[i].id == id) return &res->modes[i];
    return nullptr;
  }
};

}  // namespace

std::optional<DisplayMode> XRandrDisplayModes::current() {
  XConnection x;
  if (!x.display) return std::nullopt;
  ModeQuery q;
  DisplayMode mode;
  mode.bits = DefaultDepth(x.display, DefaultScreen(x.display));
  if (!q.open(x.display, error_)) {
    // Without RandR the screen's size is still the mode in use.
    mode.width = DisplayWidth(x.display, DefaultScreen(x.display));
    mode.height = DisplayHeight(x.display, DefaultScreen(x.display));
    return mode;
  }
  mode.width = int(q.crtc->width);
  mode.height = int(q.crtc->height);
  // 59.94 Hz is reported as 60. A mode not found in the list leaves the frequency 0.
  if (const XRRModeInfo* m = q.mode_info(q.crtc->mode))
    mode.frequency = int(std::lround(mode_rate(*m)));
  return mode;
}

bool XRandrDisplayModes::change(const DisplayMode& wanted) {
  error_.clear();
  XConnection x;
  if (!x.display) {
    error_ = "no X display";
    return false;
  }
  ModeQuery q;
  if (!q.open(x.display, error_)) return false;
  int depth = DefaultDepth(x.display, DefaultScreen(x.display));
  if (wanted.bits != 0 && wanted.bits != depth) {
    error_ = "the colour depth cannot change while X runs";
    return false;
  }
  int width = wanted.width ? wanted.width : int(q.crtc->width);
  int height = wanted.height ? wanted.height : int(q.crtc->height);
  double current_rate = 0;
  if (const XRRModeInfo* m = q.mode_info(q.crtc->mode)) current_rate = mode_rate(*m);

  // Among the output's modes of that size: the wanted rate, else the one
  // nearest the rate in use.
  RRMode chosen = 0;
  double best = 1e9;
  for (int i = 0; i < q.output->nmode; ++i) {
    const XRRModeInfo* m = q.mode_info(q.output->modes[i]);
    if (!m || int(m->width) != width || int(m->height) != height) continue;
    double rate = mode_rate(*m);
    double distance =
        wanted.frequency ? std::fabs(rate - wanted.frequency) : std::fabs(rate - current_rate);
    // With 60 wanted, 59.94 is 0.06 off and stays while 75 is skipped, so a rounded rate from
    // current() can find its mode again.
    if (wanted.frequency && distance > 1.0) continue;
    if (distance < best) {
      best = distance;
      chosen = m->id;
    }
  }
  if (!chosen) {
    error_ = "the display offers no mode " + std::to_string(width) + "x" + std::to_string(height);
    return false;
  }
  // Nothing is sent to the server when the best match is already in use.
  if (chosen == q.crtc->mode) return true;

  Window root = DefaultRootWindow(x.display);
  int screen = DefaultScreen(x.display);
  // A CRTC must lie within the screen, so a screen too small for the mode is enlarged before the
  // CRTC is set.
  bool grow = width > DisplayWidth(x.display, screen) || height > DisplayHeight(x.display, screen);
  if (grow) {
    int min_w = 0, min_h = 0, max_w = 0, max_h = 0;
    XRRGetScreenSizeRange(x.display, root, &min_w, &min_h, &max_w, &max_h);
    if (width > max_w || height > max_h) {
      error_ = "the screen cannot grow to that size";
      return false;
    }
    XRRSetScreenSize(x.display, root, width, height, DisplayWidthMM(x.display, screen),
                     DisplayHeightMM(x.display, screen));
  }
  // Position, rotation and outputs are handed back as read, so only the mode changes.
  Status s = XRRSetCrtcConfig(x.display, q.res, q.output->crtc, CurrentTime, q.crtc->x, q.crtc->y,
                              chosen, q.crtc->rotation, q.crtc->outputs, q.crtc->noutput);
  XSync(x.display, 0);
  if (s != RRSetConfigSuccess || x_error_count > 0) {
    error_ = "the display refused the mode";
    return false;
  }
  // The screen follows a smaller mode only after the CRTC has switched, and is left alone when the
  // CRTC feeds several outputs.
  if (!grow && q.crtc->noutput == 1)
    XRRSetScreenSize(x.display, root, width, height, DisplayWidthMM(x.display, screen),
                     DisplayHeightMM(x.display, screen));
  XSync(x.display, 0);
  return true;
}

// The request is recorded even when it is refused. If accepted, its nonzero fields overlay the
// mode: {1024, 768, 32, 60} asked for 800x600 becomes {800, 600, 32, 60}.
bool RecordingDisplayModes::change(const DisplayMode& requested) {
  changes.push_back(requested);
  if (!accept) return false;
  DisplayMode m = mode.value_or(DisplayMode{});
  if (requested.width) m.width = requested.width;
  if (requested.height) m.height = requested.height;
  if (requested.bits) m.bits = requested.bits;
  if (requested.frequency) m.frequency = requested.frequency;
  mode = m;
  return true;
}

namespace {
std::unique_ptr<DisplayModeService>& current_service() {
  static std::unique_ptr<DisplayModeService> s;
  return s;
}
std::optional<DisplayMode>& saved() {
  static std::optional<DisplayMode> m;
  return m;
}
}  // namespace

DisplayModeService& display_modes() {
  auto& s = current_service();
  // The real service is created only if none is installed by the first call; after a null is
  // installed, the next call makes a new one.
  if (!s) s = std::make_unique<XRandrDisplayModes>();
  return *s;
}

std::unique_ptr<DisplayModeService> set_display_mode_service(
    std::unique_ptr<DisplayModeService> s) {
  // The caller gets ownership of the old service and can install it again. Dropping it destroys
  // the service, and references taken earlier from display_modes() dangle.
  auto previous = std::move(current_service());
  current_service() = std::move(s);
  return previous;
}

// A mode that cannot be read replaces an earlier saved one with nothing.
void save_display_mode() { saved() = display_modes().current(); }

std::optional<DisplayMode> saved_display_mode() { return saved(); }

bool restore_display_mode() {
  if (!saved()) return false;
  // The saved mode is kept, so restoring can be repeated.
  return display_modes().change(*saved());
}

}  // namespace platform
