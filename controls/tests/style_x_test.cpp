// The window style class on an X display: the window menu request reaches
// the root window as a window manager reads it, and a right release opens
// it where the pointer is only when AutoSysMenu is on. Skipped without a
// display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <optional>

#include "controls/window/style.h"
// Last: Xlib's macros clash with the names above.
#include <X11/Xlib.h>

namespace {

Display* display = nullptr;

struct MenuRequest {
  Window window;
  long x, y;
};

class StyleOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display) GTEST_SKIP() << "needs an X display";
    // A window manager reads the request through the root's substructure;
    // so does this test, beside any window manager there.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    form.resize(200, 100);
    form.show();
    QApplication::processEvents();
    style.set_Client(&form);
  }
  void TearDown() override {
    if (display) XSelectInput(display, DefaultRootWindow(display), NoEventMask);
  }

  // The next window menu request the root receives within a second.
  std::optional<MenuRequest> next_request() {
    const Atom type = XInternAtom(display, "_GTK_SHOW_WINDOW_MENU", False);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < end) {
      QApplication::processEvents();
      XSync(display, False);
      XEvent e;
      while (XCheckTypedEvent(display, ClientMessage, &e))
        if (e.xclient.message_type == type)
          return MenuRequest{e.xclient.window, e.xclient.data.l[1], e.xclient.data.l[2]};
    }
    return std::nullopt;
  }

  QWidget form;
  controls::clsStyle style;
};

TEST_F(StyleOnX, ShowSysMenuAsksForTheClientsMenuAtThePlaceNarrowedTo16Bits) {
  struct Case {
    int32_t x, y;
    long sent_x, sent_y;
  } cases[] = {{100, 200, 100, 200}, {70000, -5, 4464, -5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    style.ShowSysMenu(c.x, c.y);
    auto r = next_request();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->window, Window(form.winId()));
    EXPECT_EQ(style.hwnd(), int32_t(form.winId()));
    EXPECT_EQ(r->x, c.sent_x);
    EXPECT_EQ(r->y, c.sent_y);
  }
}

TEST_F(StyleOnX, ARightReleaseOpensTheMenuWhereThePointerIsOnlyWithAutoSysMenu) {
  QCursor::setPos(120, 80);
  QApplication::processEvents();
  style.mouse_up(2);
  EXPECT_FALSE(next_request()) << "AutoSysMenu is off";
  style.AutoSysMenu = true;
  style.mouse_up(1);
  EXPECT_FALSE(next_request()) << "a left release";
  style.mouse_up(2);
  auto r = next_request();
  ASSERT_TRUE(r);
  const QPoint at = QCursor::pos();
  EXPECT_EQ(r->x, at.x());
  EXPECT_EQ(r->y, at.y());
}

}  // namespace

int main(int argc, char** argv) {
  const char* d = std::getenv("DISPLAY");
  if (d && *d)
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  else
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  if (d && *d) display = XOpenDisplay(nullptr);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
