#pragma once
// Windows virtual-key codes, the key codes the data files store (0 to 130
// in keyboard.dat and keycredit.dat), and their mapping to X11 keysyms and
// Qt keys.
//
// Usage:
//   int vk = platform::vk_from_keysym(XK_a);           // 65 ('A')
//   unsigned long ks = platform::keysym_for_vk(vk::Escape);  // XK_Escape
//   int vk2 = platform::vk_from_qt_key(Qt::Key_5, /*keypad=*/true);  // 101 (VK_NUMPAD5)
// 0 means "no virtual key" throughout.

#include <array>
#include <functional>

struct _XDisplay;

namespace platform {

namespace vk {
constexpr int Back = 8, Tab = 9, Clear = 12, Return = 13, Shift = 16,
              Control = 17, Menu = 18 /* Alt */, Pause = 19, Capital = 20,
              Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35,
              Home = 36, Left = 37, Up = 38, Right = 39, Down = 40,
              Select = 41, Print = 42, Execute = 43, Snapshot = 44,
              Insert = 45, Delete = 46, Help = 47,
              Key0 = 48 /* ..57 '0'..'9' */, KeyA = 65 /* ..90 'A'..'Z' */,
              LWin = 91, RWin = 92, Apps = 93, Sleep = 95,
              Numpad0 = 96 /* ..105 */, Multiply = 106, Add = 107,
              Separator = 108, Subtract = 109, Decimal = 110, Divide = 111,
              F1 = 112 /* ..F24 = 135 */, NumLock = 144, Scroll = 145;
// Beyond the codes the files store; the forms' key events still see them.
constexpr int BrowserBack = 166, BrowserForward = 167, BrowserRefresh = 168, BrowserStop = 169,
              BrowserSearch = 170, BrowserFavorites = 171, BrowserHome = 172, VolumeMute = 173,
              VolumeDown = 174, VolumeUp = 175, MediaNextTrack = 176, MediaPrevTrack = 177,
              MediaStop = 178, MediaPlayPause = 179, LaunchMail = 180, LaunchMediaSelect = 181,
              LaunchApp1 = 182, LaunchApp2 = 183;
// The punctuation keys, named for the US layout's ";" "=" "," "-" "." "/" "`" "[" "\" "]" "'".
constexpr int Oem1 = 186, OemPlus = 187, OemComma = 188, OemMinus = 189, OemPeriod = 190,
              Oem2 = 191, Oem3 = 192, Oem4 = 219, Oem5 = 220, Oem6 = 221, Oem7 = 222;
}  // namespace vk

// The virtual key of an X11 keysym, 0 when it has none. Letters of either
// case give the letter's code; keypad digits give the numpad codes and the
// keypad's cursor keysyms the cursor codes, as Windows does without and
// with Num Lock.
int vk_from_keysym(unsigned long keysym);

// The keysym that produces a virtual key (the unshifted one; for numpad
// digits the keypad digit), 0 when none does.
unsigned long keysym_for_vk(int vk);

// The virtual key of a Qt key (Qt::Key value); `keypad` is whether the
// event carried Qt::KeypadModifier. 0 when it has none. The one Qt key
// table: the forms' key events and the key state both read it, so a key
// is one code wherever it is seen. Shifted punctuation gives the code of
// the key that carries it on a US layout ("!" is '1', "+" is "=").
int vk_from_qt_key(int qt_key, bool keypad = false);

// The Qt key that a virtual key sends (numpad keys give the digit or
// operator key; the caller adds Qt::KeypadModifier), 0 when none.
int qt_key_for_vk(int vk);
bool vk_is_keypad(int vk);

// The virtual key of every X keycode of a display's keyboard map (0 for
// keys without one). Keypad digit keys and the decimal key give the numpad
// codes whatever the Num Lock state, as a cabinet's keypad is wired to be
// read that way.
std::array<unsigned char, 256> keycode_table(_XDisplay* display);

// Asks for the raw key events of the master keyboard (XInput 2.1): they
// come once per key whichever window has the focus, no client's grab hides
// them, and they tell of a press that has already ended. Fills held (by
// keycode) with what is down now. Returns the extension's opcode, or -1
// when the server has no XInput 2.1.
int listen_for_raw_keys(_XDisplay* display, std::array<bool, 256>& held);
// Reads every event waiting on a display that listens so: each raw key
// event goes to on_key with its keycode, after held is brought up to date
// (with the key's state before it in was_down); a change of the keyboard
// map fills table again.
void read_raw_keys(_XDisplay* display, int xi_opcode, std::array<unsigned char, 256>& table,
                   std::array<bool, 256>& held, const std::function<void(int keycode, bool down, bool was_down)>& on_key);

// Opens the X display that DISPLAY names; null when there is none. A busy
// server can refuse a connection for a moment, so it tries a few times.
_XDisplay* open_x_display();

}  // namespace platform
