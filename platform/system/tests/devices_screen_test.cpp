// Monitors, display modes and window toggles: the numbering rules through
// a fake monitor list, saving and restoring through a recording display,
// XRandR refusing cleanly under Xvfb, and the form toggles offscreen.
#include "platform/system/display_mode.h"
#include "platform/system/monitors.h"
#include "platform/system/window_flags.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cstdlib>
#include <string>

#include "devices_x11_fixture.h"

using namespace platform;

namespace {

// Installs a service for one test and puts the previous one back.
template <class Service, class Fake, class Setter>
struct Installed {
  Fake* fake;
  std::unique_ptr<Service> previous;
  Setter set;
  Installed(std::unique_ptr<Fake> f, Setter s) : fake(f.get()), set(s) {
    previous = set(std::move(f));
  }
  ~Installed() { set(std::move(previous)); }
};

auto install_monitors(std::vector<MonitorInfo> list) {
  return Installed<MonitorSource, FakeMonitors, decltype(&set_monitor_source)>(
      std::make_unique<FakeMonitors>(std::move(list)), &set_monitor_source);
}

auto install_display() {
  return Installed<DisplayModeService, RecordingDisplayModes, decltype(&set_display_mode_service)>(
      std::make_unique<RecordingDisplayModes>(), &set_display_mode_service);
}

TEST(Monitors, NumberedFromOneWithZerosForNoMonitor) {
  MonitorInfo left{{-1280, 0, 1280, 1024}, {-1280, 0, 1280, 994}, 24, false};
  MonitorInfo main{{0, 0, 1920, 1080}, {0, 30, 1920, 1050}, 24, true};
  auto m = install_monitors({left, main});

  EXPECT_EQ(monitor_count(), 2);
  EXPECT_EQ(monitor(1), left);
  EXPECT_EQ(monitor(2), main);
  for (int n : {0, 3, -1}) {
    MonitorInfo none = monitor(n);
    EXPECT_EQ(none, MonitorInfo{}) << n;
    EXPECT_EQ(none.geometry.width, 0) << n;
  }
  EXPECT_EQ(primary_monitor(), 2);
  EXPECT_TRUE(all_same_depth());
  EXPECT_EQ(monitor(2).work_area.bottom(), 1080);

  m.fake->list_[0].depth = 16;
  EXPECT_FALSE(all_same_depth());
  m.fake->list_.clear();
  EXPECT_EQ(monitor_count(), 0);
  EXPECT_EQ(primary_monitor(), 0);
}

TEST(Monitors, QtScreensGiveGeometryWorkAreaAndPrimary) {
  auto list = QtMonitors().monitors();
  ASSERT_EQ(list.size(), size_t(QGuiApplication::screens().size()));
  ASSERT_FALSE(list.empty());
  int primaries = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    QScreen* s = QGuiApplication::screens()[int(i)];
    EXPECT_EQ(list[i].geometry.width, s->geometry().width());
    EXPECT_EQ(list[i].work_area.height, s->availableGeometry().height());
    EXPECT_EQ(list[i].primary, s == QGuiApplication::primaryScreen());
    primaries += list[i].primary;
  }
  EXPECT_EQ(primaries, 1);
}

TEST(DisplayModes, SaveChangeAndRestore) {
  auto d = install_display();
  d.fake->mode = DisplayMode{1280, 1024, 24, 75};
  save_display_mode();
  ASSERT_EQ(saved_display_mode(), (DisplayMode{1280, 1024, 24, 75}));

  EXPECT_TRUE(display_modes().change({800, 600, 0, 0}));
  EXPECT_EQ(d.fake->mode, (DisplayMode{800, 600, 24, 75}));
  EXPECT_TRUE(restore_display_mode());
  ASSERT_EQ(d.fake->changes.size(), 2u);
  EXPECT_EQ(d.fake->changes[1], (DisplayMode{1280, 1024, 24, 75}));
  EXPECT_EQ(d.fake->mode, (DisplayMode{1280, 1024, 24, 75}));

  // A refused change is reported and the saved mode stays for later.
  d.fake->accept = false;
  EXPECT_FALSE(display_modes().change({640, 480, 0, 0}));
  EXPECT_FALSE(restore_display_mode());
  EXPECT_EQ(saved_display_mode(), (DisplayMode{1280, 1024, 24, 75}));

  // A display whose mode cannot be read leaves nothing to restore.
  d.fake->mode.reset();
  save_display_mode();
  size_t before = d.fake->changes.size();
  EXPECT_FALSE(restore_display_mode());
  EXPECT_EQ(d.fake->changes.size(), before);
}

TEST(DisplayModes, XRandrRefusesCleanlyUnderXvfb) {
  DEVICES_NEED_DISPLAY();
  XRandrDisplayModes randr;
  auto before = randr.current();
  ASSERT_TRUE(before.has_value());
  EXPECT_GT(before->width, 0);
  EXPECT_GT(before->height, 0);

  // Xvfb offers no other mode and no other depth: every change fails
  // with a reason and leaves the screen as it was.
  const DisplayMode requests[] = {{640, 480, 0, 0},
                                  {0, 0, before->bits == 16 ? 24 : 16, 0},
                                  {123, 77, 0, 0},
                                  {before->width, before->height, 0, 1000}};
  for (const auto& r : requests) {
    EXPECT_FALSE(randr.change(r)) << r.width << "x" << r.height << "x" << r.bits;
    EXPECT_FALSE(randr.last_error().empty());
    EXPECT_EQ(randr.current(), before);
  }
  // The mode in use is accepted as it is.
  EXPECT_TRUE(randr.change(*before)) << randr.last_error();
  EXPECT_TRUE(randr.last_error().empty());
}

TEST(DisplayModes, XRandrWithoutDisplayFails) {
  std::string display = devices_test::have_display() ? std::getenv("DISPLAY") : "";
  unsetenv("DISPLAY");
  XRandrDisplayModes randr;
  EXPECT_FALSE(randr.current().has_value());
  EXPECT_FALSE(randr.change({800, 600, 0, 0}));
  EXPECT_EQ(randr.last_error(), "no X display");
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
}

TEST(WindowFlags, TogglesKeepPlaceSizeAndVisibility) {
  QWidget form;
  form.setGeometry(40, 50, 300, 200);
  form.show();
  QCoreApplication::processEvents();
  const QRect place = form.geometry();

  EXPECT_TRUE(has_title_bar(&form));
  EXPECT_FALSE(is_topmost(&form));

  set_topmost(&form, true);
  EXPECT_TRUE(is_topmost(&form));
  set_title_bar(&form, false);
  EXPECT_FALSE(has_title_bar(&form));
  EXPECT_TRUE(is_topmost(&form));  // one toggle leaves the others
  set_frameless(&form, true);
  EXPECT_TRUE(is_frameless(&form));
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.geometry(), place);

  set_frameless(&form, false);
  set_title_bar(&form, true);
  EXPECT_TRUE(has_title_bar(&form));
  set_topmost(&form, false);
  EXPECT_FALSE(is_topmost(&form));
  EXPECT_FALSE(is_frameless(&form));
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.geometry(), place);

  // A hidden form stays hidden.
  form.hide();
  set_topmost(&form, true);
  EXPECT_FALSE(form.isVisible());
  set_topmost(nullptr, true);  // no form: nothing happens
}

// A dock window of "another program" stands in for a desktop panel.
TEST(Taskbar, HidesAndShowsDockWindowsOnly) {
  DEVICES_NEED_DISPLAY();
  devices_test::XKeys x;
  Display* d = x.display();
  ASSERT_NE(d, nullptr);
  X11Taskbar bar;
  EXPECT_EQ(bar.show(), 0);  // nothing hidden yet

  auto make = [&](bool dock) {
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 100, 20, 0, 0, 0);
    if (dock) {
      Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
      Atom value = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DOCK", False);
      XChangeProperty(d, w, type, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(&value), 1);
    }
    XMapWindow(d, w);
    XSync(d, False);
    return w;
  };
  auto viewable = [&](Window w) {
    XWindowAttributes a;
    XSync(d, False);
    XGetWindowAttributes(d, w, &a);
    return a.map_state == IsViewable;
  };
  int before = bar.hide();  // docks some earlier run may have left
  bar.show();
  Window panel = make(true);
  Window other = make(false);

  EXPECT_EQ(bar.hide(), before + 1);
  EXPECT_FALSE(viewable(panel));
  EXPECT_TRUE(viewable(other));
  EXPECT_EQ(bar.show(), before + 1);
  EXPECT_TRUE(viewable(panel));
  EXPECT_EQ(bar.show(), 0);

  XDestroyWindow(d, panel);
  XDestroyWindow(d, other);
  XSync(d, False);
}

}  // namespace
