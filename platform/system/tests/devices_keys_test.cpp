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
      {Qt::Key_5, true, 101},        {Qt::Key_Plus, true, 107},     {Qt::Key_Plus, false, 187},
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

// Every Qt key the forms' key events or the key state mapped, each to the
// Windows virtual-key code of the key that sends it. The two maps once
// disagreed on the keypad "," (110 and 108) and SysReq (0 and 44).
TEST(VirtualKeys, EveryQtKeyHasItsWindowsCode) {
  struct Case {
    int qt;
    bool keypad;
    int vk;
  };
  std::vector<Case> cases = {
      // the keypad: digits, operators, Enter, and with Num Lock off the cursor keys
      {Qt::Key_Asterisk, true, 0x6A},
      {Qt::Key_Plus, true, 0x6B},
      {Qt::Key_Minus, true, 0x6D},
      {Qt::Key_Period, true, 0x6E},
      {Qt::Key_Comma, true, 0x6E},
      {Qt::Key_Slash, true, 0x6F},
      {Qt::Key_Enter, true, 0x0D},
      {Qt::Key_Insert, true, 0x2D},
      {Qt::Key_Delete, true, 0x2E},
      {Qt::Key_End, true, 0x23},
      {Qt::Key_Down, true, 0x28},
      {Qt::Key_PageDown, true, 0x22},
      {Qt::Key_Left, true, 0x25},
      {Qt::Key_Clear, true, 0x0C},
      {Qt::Key_Right, true, 0x27},
      {Qt::Key_Home, true, 0x24},
      {Qt::Key_Up, true, 0x26},
      {Qt::Key_PageUp, true, 0x21},
      // a keypad key without a keypad code of its own is the main key's
      {Qt::Key_Equal, true, 0xBB},
      // the main keys
      {Qt::Key_Backspace, false, 0x08},
      {Qt::Key_Tab, false, 0x09},
      {Qt::Key_Backtab, false, 0x09},
      {Qt::Key_Clear, false, 0x0C},
      {Qt::Key_Return, false, 0x0D},
      {Qt::Key_Enter, false, 0x0D},
      {Qt::Key_Shift, false, 0x10},
      {Qt::Key_Control, false, 0x11},
      {Qt::Key_Alt, false, 0x12},
      {Qt::Key_AltGr, false, 0x12},
      {Qt::Key_Pause, false, 0x13},
      {Qt::Key_CapsLock, false, 0x14},
      {Qt::Key_Escape, false, 0x1B},
      {Qt::Key_Space, false, 0x20},
      {Qt::Key_PageUp, false, 0x21},
      {Qt::Key_PageDown, false, 0x22},
      {Qt::Key_End, false, 0x23},
      {Qt::Key_Home, false, 0x24},
      {Qt::Key_Left, false, 0x25},
      {Qt::Key_Up, false, 0x26},
      {Qt::Key_Right, false, 0x27},
      {Qt::Key_Down, false, 0x28},
      {Qt::Key_Select, false, 0x29},
      {Qt::Key_Printer, false, 0x2A},
      {Qt::Key_Execute, false, 0x2B},
      {Qt::Key_Print, false, 0x2C},
      {Qt::Key_SysReq, false, 0x2C},
      {Qt::Key_Insert, false, 0x2D},
      {Qt::Key_Delete, false, 0x2E},
      {Qt::Key_Help, false, 0x2F},
      {Qt::Key_Meta, false, 0x5B},
      {Qt::Key_Super_L, false, 0x5B},
      {Qt::Key_Super_R, false, 0x5C},
      {Qt::Key_Menu, false, 0x5D},
      {Qt::Key_Sleep, false, 0x5F},
      {Qt::Key_NumLock, false, 0x90},
      {Qt::Key_ScrollLock, false, 0x91},
      // browser, volume, media and launch keys
      {Qt::Key_Back, false, 0xA6},
      {Qt::Key_Forward, false, 0xA7},
      {Qt::Key_Refresh, false, 0xA8},
      {Qt::Key_Stop, false, 0xA9},
      {Qt::Key_Search, false, 0xAA},
      {Qt::Key_Favorites, false, 0xAB},
      {Qt::Key_HomePage, false, 0xAC},
      {Qt::Key_VolumeMute, false, 0xAD},
      {Qt::Key_VolumeDown, false, 0xAE},
      {Qt::Key_VolumeUp, false, 0xAF},
      {Qt::Key_MediaNext, false, 0xB0},
      {Qt::Key_MediaPrevious, false, 0xB1},
      {Qt::Key_MediaStop, false, 0xB2},
      {Qt::Key_MediaPlay, false, 0xB3},
      {Qt::Key_MediaTogglePlayPause, false, 0xB3},
      {Qt::Key_MediaPause, false, 0xB3},
      {Qt::Key_LaunchMail, false, 0xB4},
      {Qt::Key_LaunchMedia, false, 0xB5},
      {Qt::Key_Launch0, false, 0xB6},
      {Qt::Key_Launch1, false, 0xB7},
      // punctuation, shifted or not, by the US key that carries it
      {Qt::Key_Semicolon, false, 0xBA},
      {Qt::Key_Colon, false, 0xBA},
      {Qt::Key_Equal, false, 0xBB},
      {Qt::Key_Plus, false, 0xBB},
      {Qt::Key_Comma, false, 0xBC},
      {Qt::Key_Less, false, 0xBC},
      {Qt::Key_Minus, false, 0xBD},
      {Qt::Key_Underscore, false, 0xBD},
      {Qt::Key_Period, false, 0xBE},
      {Qt::Key_Greater, false, 0xBE},
      {Qt::Key_Slash, false, 0xBF},
      {Qt::Key_Question, false, 0xBF},
      {Qt::Key_QuoteLeft, false, 0xC0},
      {Qt::Key_AsciiTilde, false, 0xC0},
      {Qt::Key_BracketLeft, false, 0xDB},
      {Qt::Key_BraceLeft, false, 0xDB},
      {Qt::Key_Backslash, false, 0xDC},
      {Qt::Key_Bar, false, 0xDC},
      {Qt::Key_BracketRight, false, 0xDD},
      {Qt::Key_BraceRight, false, 0xDD},
      {Qt::Key_Apostrophe, false, 0xDE},
      {Qt::Key_QuoteDbl, false, 0xDE},
      // the shifted digits
      {Qt::Key_Exclam, false, 0x31},
      {Qt::Key_At, false, 0x32},
      {Qt::Key_NumberSign, false, 0x33},
      {Qt::Key_Dollar, false, 0x34},
      {Qt::Key_Percent, false, 0x35},
      {Qt::Key_AsciiCircum, false, 0x36},
      {Qt::Key_Ampersand, false, 0x37},
      {Qt::Key_Asterisk, false, 0x38},
      {Qt::Key_ParenLeft, false, 0x39},
      {Qt::Key_ParenRight, false, 0x30},
      // keys without a code
      {Qt::Key_unknown, false, 0},
      {Qt::Key_Dead_Grave, false, 0},
      {Qt::Key_Eject, false, 0},
  };
  for (int i = 0; i < 26; ++i) {
    cases.push_back({Qt::Key_A + i, false, 0x41 + i});
    cases.push_back({Qt::Key_A + i, true, 0x41 + i});
  }
  for (int i = 0; i < 10; ++i) {
    cases.push_back({Qt::Key_0 + i, false, 0x30 + i});
    cases.push_back({Qt::Key_0 + i, true, 0x60 + i});
  }
  for (int i = 0; i < 24; ++i) cases.push_back({Qt::Key_F1 + i, false, 0x70 + i});
  for (const Case& c : cases)
    EXPECT_EQ(vk_from_qt_key(c.qt, c.keypad), c.vk)
        << "qt key 0x" << std::hex << c.qt << (c.keypad ? " keypad" : "");
}

TEST(VirtualKeys, TheKeypadDecimalKeyIsOneCodeWhateverItPrints) {
  // A layout that prints a comma on it gives the key XK_KP_Separator.
  EXPECT_EQ(vk_from_keysym(XK_KP_Separator), 110);
  EXPECT_EQ(vk_from_keysym(XK_KP_Decimal), 110);
  EXPECT_EQ(keysym_for_vk(110), static_cast<unsigned long>(XK_KP_Decimal));
  EXPECT_EQ(vk_from_keysym(XK_Sys_Req), 44);
  EXPECT_EQ(vk_from_keysym(XK_Print), 44);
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
