// Virtual-key mapping, the key state of our own windows and of the X
// server, and the scripted key state others test with.
#include "platform/system/key_state.h"
#include "platform/system/virtual_keys.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

#include "devices_x11_fixture.h"

using namespace platform;

namespace {

struct KeysymCase {
  unsigned long keysym;
  int vk;
  bool produces;
};

TEST(VirtualKeys, KeysymsMapBothWays) {
  // produces: keysym_for_vk(vk) gives this keysym back.
  const KeysymCase cases[] = {
      {XK_a, 65, true},
      {XK_A, 65, false},
      {XK_z, 90, true},
      {XK_0, 48, true},
      {XK_9, 57, true},
      {XK_KP_0, 96, true},
      {XK_KP_9, 105, true},
      {XK_KP_End, 35, false},
      {XK_KP_Insert, 45, false},
      {XK_F1, 112, true},
      {XK_F19, 130, true},
      {XK_Escape, 27, true},
      {XK_Return, 13, true},
      {XK_KP_Enter, 13, false},
      {XK_Tab, 9, true},
      {XK_space, 32, true},
      {XK_Left, 37, true},
      {XK_Down, 40, true},
      {XK_Prior, 33, true},
      {XK_Next, 34, true},
      {XK_Shift_L, 16, true},
      {XK_Shift_R, 16, false},
      {XK_Control_R, 17, false},
      {XK_Alt_L, 18, true},
      {XK_KP_Multiply, 106, true},
      {XK_KP_Divide, 111, true},
      {XK_KP_Decimal, 110, true},
      {XK_Pause, 19, true},
      {XK_Caps_Lock, 20, true},
      {XK_Delete, 46, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vk_from_keysym(c.keysym), c.vk) << "keysym 0x" << std::hex << c.keysym;
    if (c.produces) {
      EXPECT_EQ(keysym_for_vk(c.vk), c.keysym) << "vk " << c.vk;
    }
  }
  EXPECT_EQ(vk_from_keysym(XK_minus), 0);  // beyond the stored codes
  EXPECT_EQ(keysym_for_vk(0), 0u);
  EXPECT_EQ(keysym_for_vk(7), 0u);  // unassigned code
}

TEST(VirtualKeys, EveryProducibleStoredCodeComesBack) {
  // Every code 0..130 that has a keysym maps back to itself, so a code
  // saved in keyboard.dat is seen as the same key again.
  int producible = 0;
  for (int code = 0; code <= 130; ++code) {
    unsigned long sym = keysym_for_vk(code);
    if (!sym) continue;
    ++producible;
    EXPECT_EQ(vk_from_keysym(sym), code) << "vk " << code;
  }
  EXPECT_GT(producible, 90);
}

TEST(VirtualKeys, QtKeysMapBothWays) {
  struct {
    int qt;
    bool keypad;
    int vk;
  } cases[] = {
      {Qt::Key_A, false, 65},        {Qt::Key_Z, false, 90},        {Qt::Key_5, false, 53},
      {Qt::Key_5, true, 101},        {Qt::Key_Plus, true, 107},     {Qt::Key_Plus, false, 0},
      {Qt::Key_Asterisk, true, 106}, {Qt::Key_Period, true, 110},   {Qt::Key_Escape, false, 27},
      {Qt::Key_Enter, true, 13},     {Qt::Key_F12, false, 123},     {Qt::Key_Up, false, 38},
      {Qt::Key_Home, true, 36},      {Qt::Key_PageDown, false, 34}, {Qt::Key_Control, false, 17},
      {Qt::Key_Alt, false, 18},      {Qt::Key_Shift, false, 16},    {Qt::Key_Backtab, false, 9},
  };
  for (const auto& c : cases)
    EXPECT_EQ(vk_from_qt_key(c.qt, c.keypad), c.vk) << "qt key 0x" << std::hex << c.qt;
  for (int code = 0; code <= 130; ++code) {
    int qt = qt_key_for_vk(code);
    if (qt) {
      EXPECT_EQ(vk_from_qt_key(qt, vk_is_keypad(code)), code) << "vk " << code;
    }
  }
}

TEST(FakeKeyState, HeldKeysAndTimedReleases) {
  auto fake = std::make_unique<FakeKeyState>();
  FakeKeyState* keys = fake.get();
  auto previous = set_key_state_source(std::move(fake));

  keys->press(65, 2);
  EXPECT_LT(async_key_state(65), 0);
  EXPECT_TRUE(key_down(65));
  EXPECT_EQ(async_key_state(65), 0);  // released after two questions
  EXPECT_EQ(keys->queries(65), 3);

  keys->press(27);
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(key_down(27));
  keys->release(27);
  EXPECT_FALSE(key_down(27));
  EXPECT_FALSE(key_down(-1));
  EXPECT_FALSE(key_down(256));

  set_key_state_source(std::move(previous));
}

// A form with a text box that has the focus and a label that ignores keys.
struct Form {
  QWidget window;
  QLineEdit* edit = new QLineEdit;
  QLabel* label = new QLabel("x");
  Form() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(label);
    window.show();
    window.activateWindow();
    edit->setFocus();
    QApplication::processEvents();
  }
};

TEST(OwnWindowsKeyState, FollowsOurWindowsKeysOncePerEvent) {
  OwnWindowsKeyState state;
  std::vector<OwnKeyEvent> seen;
  int id = add_own_key_listener([&](const OwnKeyEvent& e) { seen.push_back(e); });
  Form form;
  QWindow* window = form.window.windowHandle();
  ASSERT_NE(window, nullptr);

  QTest::keyPress(window, Qt::Key_A);
  EXPECT_TRUE(state.is_down(65));
  QTest::keyRelease(window, Qt::Key_A);
  EXPECT_FALSE(state.is_down(65));

  QTest::keyPress(window, Qt::Key_5, Qt::KeypadModifier);
  EXPECT_TRUE(state.is_down(101));
  EXPECT_FALSE(state.is_down(53));
  QTest::keyRelease(window, Qt::Key_5, Qt::KeypadModifier);

  // Sent to a label that ignores it, the event climbs to the form: it is
  // still one press.
  QTest::keyPress(form.label, Qt::Key_B, Qt::ControlModifier);
  QTest::keyRelease(form.label, Qt::Key_B, Qt::ControlModifier);

  remove_own_key_listener(id);
  // QTest presses Ctrl itself around a key with ControlModifier.
  struct {
    int vk;
    bool down;
    bool ctrl;
  } expected[] = {{65, true, false}, {65, false, false}, {101, true, false}, {101, false, false},
                  {17, true, true},  {66, true, true},   {66, false, true},  {17, false, false}};
  ASSERT_EQ(seen.size(), std::size(expected));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].vk, expected[i].vk) << i;
    EXPECT_EQ(seen[i].down, expected[i].down) << i;
    EXPECT_EQ(seen[i].ctrl, expected[i].ctrl) << i;
  }
  EXPECT_FALSE(state.is_down(66));
  EXPECT_FALSE(state.is_down(17));
}

TEST(X11KeyState, ReportsXTestKeysDownAndUp) {
  DEVICES_NEED_DISPLAY();
  devices_test::XKeys x;
  ASSERT_TRUE(x.usable());
  x.focus_own_window();  // the keys type into no one else's window
  X11KeyState state;
  ASSERT_TRUE(state.available());

  struct {
    KeySym sym;
    int vk;
  } keys[] = {{XK_a, 65}, {XK_Escape, 27}, {XK_Shift_R, 16}, {XK_KP_1, 97}, {XK_F5, 116}};
  for (const auto& k : keys) {
    EXPECT_FALSE(state.is_down(k.vk)) << k.vk;
    x.key(k.sym, true);
    EXPECT_TRUE(state.is_down(k.vk)) << k.vk;
    x.key(k.sym, false);
    EXPECT_FALSE(state.is_down(k.vk)) << k.vk;
  }
  // Two keys held together are both down.
  x.key(XK_Control_L, true);
  x.key(XK_c, true);
  EXPECT_TRUE(state.is_down(17));
  EXPECT_TRUE(state.is_down(67));
  x.key(XK_c, false);
  x.key(XK_Control_L, false);
  EXPECT_FALSE(state.is_down(17));
}

// A poller that asks at intervals misses nothing: a key pressed since the
// last round is told as pressed through the next round, let go or not; a
// held key only in the round its press came in.
TEST(X11KeyState, APressSinceTheLastRoundIsToldOnceEvenWhenItHasEnded) {
  DEVICES_NEED_DISPLAY();
  devices_test::XKeys x;
  ASSERT_TRUE(x.usable());
  x.focus_own_window();
  X11KeyState state;
  ASSERT_TRUE(state.available());
  state.begin_poll();
  EXPECT_FALSE(state.pressed_in_round(80));

  x.tap(XK_p);
  EXPECT_FALSE(state.is_down(80));
  EXPECT_FALSE(state.pressed_in_round(80)) << "no round has begun since";
  state.begin_poll();
  EXPECT_TRUE(state.pressed_in_round(80));
  EXPECT_TRUE(state.pressed_in_round(80)) << "for the whole round";
  EXPECT_FALSE(state.pressed_in_round(81));
  EXPECT_FALSE(state.is_down(80));
  state.begin_poll();
  EXPECT_FALSE(state.pressed_in_round(80));

  x.key(XK_p, true);
  state.begin_poll();
  EXPECT_TRUE(state.pressed_in_round(80));
  EXPECT_TRUE(state.is_down(80));
  state.begin_poll();
  EXPECT_FALSE(state.pressed_in_round(80)) << "held, not pressed again";
  EXPECT_TRUE(state.is_down(80));
  x.key(XK_p, false);
  state.begin_poll();
  EXPECT_FALSE(state.pressed_in_round(80));
  EXPECT_FALSE(state.is_down(80));
}

TEST(OwnWindowsKeyState, APressSinceTheLastRoundIsToldOnceEvenWhenItHasEnded) {
  OwnWindowsKeyState state;
  Form form;
  QWindow* window = form.window.windowHandle();
  ASSERT_NE(window, nullptr);
  state.begin_poll();
  QTest::keyClick(window, Qt::Key_P);
  EXPECT_FALSE(state.is_down(80));
  EXPECT_FALSE(state.pressed_in_round(80));
  state.begin_poll();
  EXPECT_TRUE(state.pressed_in_round(80));
  state.begin_poll();
  EXPECT_FALSE(state.pressed_in_round(80));
  // An auto-repeat is no new press.
  QTest::keyPress(window, Qt::Key_P);
  state.begin_poll();
  EXPECT_TRUE(state.pressed_in_round(80));
  QTest::simulateEvent(window, true, Qt::Key_P, Qt::NoModifier, "p", true);
  state.begin_poll();
  EXPECT_FALSE(state.pressed_in_round(80));
  EXPECT_TRUE(state.is_down(80));
  QTest::keyRelease(window, Qt::Key_P);
}

TEST(KeyStateSource, AutomaticChoiceFollowsTheDisplay) {
  auto previous = set_key_state_source(nullptr);
  EXPECT_EQ(key_state_source().name(), devices_test::have_display() ? "x11" : "own windows");
  set_key_state_source(std::move(previous));
}

}  // namespace
