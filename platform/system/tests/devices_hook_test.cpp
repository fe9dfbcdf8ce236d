// The keyboard hook: under X it sees keys that go to another program's
// window, each down and up once, with the Alt and Ctrl state; without X it
// sees our own windows' keys.
#include "platform/system/keyboard_hook.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>
#include <string>
#include <vector>

#include "devices_x11_fixture.h"

using namespace platform;

namespace {

struct Expected {
  int vk;
  bool down;
  bool alt;
  bool ctrl;
};

// Runs the event loop (the hook's own delivery path) until `count`
// events came or a second passed.
void wait_for(const std::vector<HookEvent>& seen, size_t count) {
  QDeadlineTimer deadline(1000);
  while (seen.size() < count && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Anything beyond the expected events would show up now.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void expect_events(const std::vector<HookEvent>& seen, const std::vector<Expected>& expected) {
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].vk, expected[i].vk) << "event " << i;
    EXPECT_EQ(seen[i].down, expected[i].down) << "event " << i;
    EXPECT_EQ(seen[i].alt, expected[i].alt) << "event " << i;
    EXPECT_EQ(seen[i].ctrl, expected[i].ctrl) << "event " << i;
  }
}

TEST(KeyboardHook, SeesKeysOfAnotherProgramsWindowOnce) {
  DEVICES_NEED_DISPLAY();
  devices_test::XKeys x;
  ASSERT_TRUE(x.usable());
  Window other = x.focus_own_window();
  ASSERT_EQ(x.focused(), other);

  std::vector<HookEvent> seen;
  KeyboardHook hook([&](const HookEvent& e) { seen.push_back(e); });
  ASSERT_TRUE(hook.global());

  x.tap(XK_a);
  x.tap(XK_KP_3);
  // The combinations a Windows hook would swallow still arrive here.
  x.key(XK_Control_L, true);
  x.tap(XK_Escape);
  x.key(XK_Control_L, false);
  x.key(XK_Alt_L, true);
  x.tap(XK_Tab);
  x.key(XK_Alt_L, false);
  wait_for(seen, 12);

  expect_events(seen, {{65, true, false, false},
                       {65, false, false, false},
                       {99, true, false, false},
                       {99, false, false, false},
                       {17, true, false, true},
                       {27, true, false, true},
                       {27, false, false, true},
                       {17, false, false, false},
                       {18, true, true, false},
                       {9, true, true, false},
                       {9, false, true, false},
                       {18, false, false, false}});
  // The keys went to the other window, not to us.
  EXPECT_EQ(x.own_key_events(), 12);
}

TEST(KeyboardHook, StopsWhenDestroyed) {
  DEVICES_NEED_DISPLAY();
  devices_test::XKeys x;
  ASSERT_TRUE(x.usable());
  std::vector<HookEvent> seen;
  {
    KeyboardHook hook([&](const HookEvent& e) { seen.push_back(e); });
    x.tap(XK_b);
    wait_for(seen, 2);
    ASSERT_EQ(seen.size(), 2u);
  }
  x.tap(XK_b);
  QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  EXPECT_EQ(seen.size(), 2u);
}

// Without a display the hook falls back to our own windows' events.
TEST(KeyboardHook, WithoutXSeesOwnWindowsKeys) {
  std::string display = devices_test::have_display() ? std::getenv("DISPLAY") : "";
  unsetenv("DISPLAY");
  std::vector<HookEvent> seen;
  {
    KeyboardHook hook([&](const HookEvent& e) { seen.push_back(e); });
    EXPECT_FALSE(hook.global());
    QLineEdit edit;
    edit.show();
    QCoreApplication::processEvents();
    QTest::keyClick(edit.windowHandle(), Qt::Key_Escape, Qt::AltModifier);
  }
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  expect_events(seen, {{18, true, true, false},
                       {27, true, true, false},
                       {27, false, true, false},
                       {18, false, false, false}});
}

}  // namespace
