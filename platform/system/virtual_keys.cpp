/*
 * Translates between X keysyms, Qt keys and Windows virtual key codes, and follows raw key events
 * from an X server. Letters, digits and function keys are computed by offset; other keys come from
 * tables scanned from the top, with 0 for no match. To read raw keys, a caller opens a display,
 * builds the table with keycode_table, calls listen_for_raw_keys once and then read_raw_keys
 * repeatedly with the opcode it returned. The table and the held flags belong to the caller and
 * are updated in place.
 */
#include "platform/system/virtual_keys.h"

#include <Qt>
#include <X11/keysym.h>
#include <X11/XF86keysym.h>
#include <X11/extensions/XInput2.h>

namespace platform {

namespace {

struct KeysymPair {
  unsigned long keysym;
  int vk;
};

// Keysyms other than letters, digits and function keys. The first entry
// of a code is the keysym that produces it.
constexpr KeysymPair keysym_table[] = {
    {XK_BackSpace, vk::Back},
    {XK_Tab, vk::Tab},
    {XK_ISO_Left_Tab, vk::Tab},
    {XK_Clear, vk::Clear},
    {XK_Return, vk::Return},
    {XK_KP_Enter, vk::Return},
    {XK_Shift_L, vk::Shift},
    {XK_Shift_R, vk::Shift},
    {XK_Control_L, vk::Control},
    {XK_Control_R, vk::Control},
    {XK_Alt_L, vk::Menu},
    {XK_Alt_R, vk::Menu},
    {XK_Meta_L, vk::Menu},
    {XK_Meta_R, vk::Menu},
    {XK_ISO_Level3_Shift, vk::Menu},
    {XK_Pause, vk::Pause},
    {XK_Break, vk::Pause},
    {XK_Caps_Lock, vk::Capital},
    {XK_Escape, vk::Escape},
    {XK_space, vk::Space},
    {XK_KP_Space, vk::Space},
    {XK_Prior, vk::Prior},
    {XK_KP_Prior, vk::Prior},
    {XK_Next, vk::Next},
    {XK_KP_Next, vk::Next},
    {XK_End, vk::End},
    {XK_KP_End, vk::End},
    {XK_Home, vk::Home},
    {XK_KP_Home, vk::Home},
    {XK_Left, vk::Left},
    {XK_KP_Left, vk::Left},
    {XK_Up, vk::Up},
    {XK_KP_Up, vk::Up},
    {XK_Right, vk::Right},
    {XK_KP_Right, vk::Right},
    {XK_Down, vk::Down},
    {XK_KP_Down, vk::Down},
    {XK_Select, vk::Select},
    {XK_Execute, vk::Execute},
    {XK_Print, vk::Snapshot},
    {XK_Sys_Req, vk::Snapshot},
    {XK_Insert, vk::Insert},
    {XK_KP_Insert, vk::Insert},
    {XK_Delete, vk::Delete},
    {XK_KP_Delete, vk::Delete},
    {XK_Help, vk::Help},
    {XK_Super_L, vk::LWin},
    {XK_Super_R, vk::RWin},
    {XK_Menu, vk::Apps},
    {XF86XK_Sleep, vk::Sleep},
    {XK_KP_Begin, vk::Clear},
    {XK_KP_Multiply, vk::Multiply},
    {XK_KP_Add, vk::Add},
    {XK_KP_Subtract, vk::Subtract},
    {XK_KP_Decimal, vk::Decimal},
    // The keypad's decimal key where the layout prints a comma on it
    // (German and others): Windows reports that key as the decimal key.
    {XK_KP_Separator, vk::Decimal},
    {XK_KP_Divide, vk::Divide},
    {XK_Num_Lock, vk::NumLock},
    {XK_Scroll_Lock, vk::Scroll},
};

// Used by two tables that may give one Qt key different codes: Key_Asterisk is vk::Multiply in the
// keypad table but vk::Key0 + 8, the US key that carries it, in the general one.
struct QtPair {
  int qt_key;
  int vk;
};

// Every Qt key with a virtual key, for the forms' key events and the key
// state alike. Where several Qt keys give one code, the first is the one
// that code sends.
constexpr QtPair qt_table[] = {
    {Qt::Key_Backspace, vk::Back},
    {Qt::Key_Tab, vk::Tab},
    {Qt::Key_Backtab, vk::Tab},
    {Qt::Key_Clear, vk::Clear},
    {Qt::Key_Return, vk::Return},
    {Qt::Key_Enter, vk::Return},
    {Qt::Key_Shift, vk::Shift},
    {Qt::Key_Control, vk::Control},
    {Qt::Key_Alt, vk::Menu},
    {Qt::Key_AltGr, vk::Menu},
    {Qt::Key_Pause, vk::Pause},
    {Qt::Key_CapsLock, vk::Capital},
    {Qt::Key_Escape, vk::Escape},
    {Qt::Key_Space, vk::Space},
    {Qt::Key_PageUp, vk::Prior},
    {Qt::Key_PageDown, vk::Next},
    {Qt::Key_End, vk::End},
    {Qt::Key_Home, vk::Home},
    {Qt::Key_Left, vk::Left},
    {Qt::Key_Up, vk::Up},
    {Qt::Key_Right, vk::Right},
    {Qt::Key_Down, vk::Down},
    {Qt::Key_Select, vk::Select},
    {Qt::Key_Printer, vk::Print},
    {Qt::Key_Execute, vk::Execute},
    {Qt::Key_Print, vk::Snapshot},
    // Alt with Print Screen: Windows still reports the Print Screen key.
    {Qt::Key_SysReq, vk::Snapshot},
    {Qt::Key_Insert, vk::Insert},
    {Qt::Key_Delete, vk::Delete},
    {Qt::Key_Help, vk::Help},
    {Qt::Key_Super_L, vk::LWin},
    {Qt::Key_Meta, vk::LWin},
    {Qt::Key_Super_R, vk::RWin},
    {Qt::Key_Menu, vk::Apps},
    {Qt::Key_Sleep, vk::Sleep},
    {Qt::Key_NumLock, vk::NumLock},
    {Qt::Key_ScrollLock, vk::Scroll},
    {Qt::Key_Back, vk::BrowserBack},
    {Qt::Key_Forward, vk::BrowserForward},
    {Qt::Key_Refresh, vk::BrowserRefresh},
    {Qt::Key_Stop, vk::BrowserStop},
    {Qt::Key_Search, vk::BrowserSearch},
    {Qt::Key_Favorites, vk::BrowserFavorites},
    {Qt::Key_HomePage, vk::BrowserHome},
    {Qt::Key_VolumeMute, vk::VolumeMute},
    {Qt::Key_VolumeDown, vk::VolumeDown},
    {Qt::Key_VolumeUp, vk::VolumeUp},
    {Qt::Key_MediaNext, vk::MediaNextTrack},
    {Qt::Key_MediaPrevious, vk::MediaPrevTrack},
    {Qt::Key_MediaStop, vk::MediaStop},
    {Qt::Key_MediaPlay, vk::MediaPlayPause},
    {Qt::Key_MediaTogglePlayPause, vk::MediaPlayPause},
    {Qt::Key_MediaPause, vk::MediaPlayPause},
    {Qt::Key_LaunchMail, vk::LaunchMail},
    {Qt::Key_LaunchMedia, vk::LaunchMediaSelect},
    {Qt::Key_Launch0, vk::LaunchApp1},
    {Qt::Key_Launch1, vk::LaunchApp2},
    // US layout punctuation, shifted or not, by the key that carries it.
    {Qt::Key_Semicolon, vk::Oem1},
    {Qt::Key_Colon, vk::Oem1},
    {Qt::Key_Equal, vk::OemPlus},
    {Qt::Key_Plus, vk::OemPlus},
    {Qt::Key_Comma, vk::OemComma},
    {Qt::Key_Less, vk::OemComma},
    {Qt::Key_Minus, vk::OemMinus},
    {Qt::Key_Underscore, vk::OemMinus},
    {Qt::Key_Period, vk::OemPeriod},
    {Qt::Key_Greater, vk::OemPeriod},
    {Qt::Key_Slash, vk::Oem2},
    {Qt::Key_Question, vk::Oem2},
    {Qt::Key_QuoteLeft, vk::Oem3},
    {Qt::Key_AsciiTilde, vk::Oem3},
    {Qt::Key_BracketLeft, vk::Oem4},
    {Qt::Key_BraceLeft, vk::Oem4},
    {Qt::Key_Backslash, vk::Oem5},
    {Qt::Key_Bar, vk::Oem5},
    {Qt::Key_BracketRight, vk::Oem6},
    {Qt::Key_BraceRight, vk::Oem6},
    {Qt::Key_Apostrophe, vk::Oem7},
    {Qt::Key_QuoteDbl, vk::Oem7},
    {Qt::Key_ParenRight, vk::Key0},
    {Qt::Key_Exclam, vk::Key0 + 1},
    {Qt::Key_At, vk::Key0 + 2},
    {Qt::Key_NumberSign, vk::Key0 + 3},
    {Qt::Key_Dollar, vk::Key0 + 4},
    {Qt::Key_Percent, vk::Key0 + 5},
    {Qt::Key_AsciiCircum, vk::Key0 + 6},
    {Qt::Key_Ampersand, vk::Key0 + 7},
    {Qt::Key_Asterisk, vk::Key0 + 8},
    {Qt::Key_ParenLeft, vk::Key0 + 9},
};

// Keypad keys that Qt reports as ordinary keys with KeypadModifier. Its ","
// is XK_KP_Separator, the decimal key of a layout that prints a comma on it.
constexpr QtPair qt_keypad_table[] = {
    {Qt::Key_Asterisk, vk::Multiply}, {Qt::Key_Plus, vk::Add},      {Qt::Key_Minus, vk::Subtract},
    {Qt::Key_Period, vk::Decimal},    {Qt::Key_Comma, vk::Decimal}, {Qt::Key_Slash, vk::Divide},
};

}  // namespace

// Both letter cases give one code, because a virtual key names the key and not the character: XK_c
// and XK_C are both 2 past their range's start, so both give vk::KeyA + 2. Punctuation has no row
// in keysym_table and gives 0 here, although vk_from_qt_key does have codes for it.
int vk_from_keysym(unsigned long keysym) {
  if (keysym >= XK_a && keysym <= XK_z) return vk::KeyA + int(keysym - XK_a);
  if (keysym >= XK_A && keysym <= XK_Z) return vk::KeyA + int(keysym - XK_A);
  if (keysym >= XK_0 && keysym <= XK_9) return vk::Key0 + int(keysym - XK_0);
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return vk::Numpad0 + int(keysym - XK_KP_0);
  if (keysym >= XK_F1 && keysym <= XK_F24) return vk::F1 + int(keysym - XK_F1);
  for (const auto& p : keysym_table)
    if (p.keysym == keysym) return p.vk;
  return 0;
}

// The reverse is not exact where several keysyms share a code. Letters come back in lower case, so
// XK_A becomes vk::KeyA and then XK_a, and vk::Return gives XK_Return, never XK_KP_Enter.
unsigned long keysym_for_vk(int code) {
  if (code >= vk::KeyA && code <= vk::KeyA + 25) return XK_a + (code - vk::KeyA);
  if (code >= vk::Key0 && code <= vk::Key0 + 9) return XK_0 + (code - vk::Key0);
  if (code >= vk::Numpad0 && code <= vk::Numpad0 + 9) return XK_KP_0 + (code - vk::Numpad0);
  if (code >= vk::F1 && code <= vk::F1 + 23) return XK_F1 + (code - vk::F1);
  for (const auto& p : keysym_table)
    if (p.vk == code) return p.keysym;
  return 0;
}

// The keypad table must be searched before the general one, which also lists keys such as
// Key_Asterisk and Key_Plus under their main keyboard codes. A keypad key missing from the small
// table falls through, so Key_Enter still gives vk::Return.
int vk_from_qt_key(int qt_key, bool keypad) {
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9)
    return (keypad ? vk::Numpad0 : vk::Key0) + (qt_key - Qt::Key_0);
  if (keypad)
    for (const auto& p : qt_keypad_table)
      if (p.qt_key == qt_key) return p.vk;
  if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return vk::KeyA + (qt_key - Qt::Key_A);
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) return vk::F1 + (qt_key - Qt::Key_F1);
  for (const auto& p : qt_table)
    if (p.qt_key == qt_key) return p.vk;
  return 0;
}

// Whether the key was on the keypad is lost here: vk::Numpad0 + 7 and vk::Key0 + 7 both give
// Qt::Key_7. vk_is_keypad supplies the missing half when a caller needs the pair that
// vk_from_qt_key takes.
int qt_key_for_vk(int code) {
  if (code >= vk::KeyA && code <= vk::KeyA + 25) return Qt::Key_A + (code - vk::KeyA);
  if (code >= vk::Key0 && code <= vk::Key0 + 9) return Qt::Key_0 + (code - vk::Key0);
  if (code >= vk::Numpad0 && code <= vk::Numpad0 + 9) return Qt::Key_0 + (code - vk::Numpad0);
  if (code >= vk::F1 && code <= vk::F1 + 23) return Qt::Key_F1 + (code - vk::F1);
  for (const auto& p : qt_keypad_table)
    if (p.vk == code) return p.qt_key;
  for (const auto& p : qt_table)
    if (p.vk == code) return p.qt_key;
  return 0;
}

// Relies on the keypad digits and operators forming one run of codes from Numpad0 to Divide.
// Keypad Enter is not included, as it shares vk::Return with the main key.
bool vk_is_keypad(int code) { return code >= vk::Numpad0 && code <= vk::Divide; }

}  // namespace platform

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace platform {

// Returns nullptr at once when DISPLAY is unset or empty. Otherwise it tries up to five times,
// sleeping 5, 10, 20, 40 and 80 ms after the failures, so a server that stays unreachable costs at
// least 155 ms. The caller owns the connection and has to close it.
_XDisplay* open_x_display() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return nullptr;
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (Display* d = XOpenDisplay(nullptr)) return d;
    std::this_thread::sleep_for(std::chrono::milliseconds(5 << attempt));
  }
  return nullptr;
}

// Indexed by X keycode, with 0 for a key that has no virtual key. Without a display or a mapping
// the whole table is 0.
std::array<unsigned char, 256> keycode_table(_XDisplay* display) {
  std::array<unsigned char, 256> table{};
  if (!display) return table;
  int min_code = 0, max_code = 0;
  XDisplayKeycodes(display, &min_code, &max_code);
  int per_code = 0;
  KeySym* syms =
      XGetKeyboardMapping(display, KeyCode(min_code), max_code - min_code + 1, &per_code);
  if (!syms) return table;
  for (int code = min_code; code <= max_code && code < 256; ++code) {
    // The mapping is one flat array with per_code keysyms for each keycode, starting at min_code.
    // With 7 per code, the row of min_code + 2 starts at index 14.
    const KeySym* row = syms + (code - min_code) * per_code;
    int found = 0;
    // Keypad digits and decimal keys are looked for on all levels first. Such a key usually has
    // XK_KP_Home on level 0 and XK_KP_7 on level 1, and taking level 0 would make it vk::Home
    // instead of vk::Numpad0 + 7.
    for (int level = 0; level < per_code && !found; ++level) {
      KeySym s = row[level];
      if ((s >= XK_KP_0 && s <= XK_KP_9) || s == XK_KP_Decimal || s == XK_KP_Separator)
        found = vk_from_keysym(s);
    }
    // Other keys use the plain level, then the shifted one if the first gives no code. On a French
    // layout the key with & and 1 gives 0 for the ampersand, then vk::Key0 + 1 for the digit.
    for (int level = 0; level < per_code && level < 2 && !found; ++level)
      if (row[level] != NoSymbol) found = vk_from_keysym(row[level]);
    table[code] = static_cast<unsigned char>(found);
  }
  XFree(syms);
  return table;
}

// Returns the extension opcode that read_raw_keys needs to recognise its events, or -1 without a
// display or XInput 2.1; in that case held is left untouched. Version 2.1 is the first to deliver
// raw events even while another client has grabbed the keyboard.
int listen_for_raw_keys(_XDisplay* display, std::array<bool, 256>& held) {
  int xi_opcode = -1, event = 0, error = 0, major = 2, minor = 1;
  if (!display || !XQueryExtension(display, "XInputExtension", &xi_opcode, &event, &error) ||
      XIQueryVersion(display, &major, &minor) != Success || major < 2 || (major == 2 && minor < 1))
    return -1;
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_RawKeyPress);
  XISetMask(bits, XI_RawKeyRelease);
  XIEventMask mask;
  // Master devices only, since selecting the slave devices as well would report one key press more
  // than once.
  mask.deviceid = XIAllMasterDevices;
  mask.mask_len = sizeof bits;
  mask.mask = bits;
  // Selected before the snapshot below, so a key that changes in between is not missed. It may
  // then appear in the snapshot and again as an event.
  XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
  char keys[32] = {};
  XQueryKeymap(display, keys);
  // The keymap has one bit per keycode, 32 bytes for 256 keys: keycode 38 is bit 6 of byte 4.
  for (int kc = 0; kc < 256; ++kc) held[kc] = keys[kc / 8] & (1 << (kc % 8));
  // The 0 keeps events that are already queued; discarding them would lose key changes made since
  // the selection.
  XSync(display, 0);
  return xi_opcode;
}

// Handles what has arrived and returns without waiting for more. on_key gets the state from before
// the event as well, so it can tell a real change from a repeated report.
void read_raw_keys(_XDisplay* display, int xi_opcode, std::array<unsigned char, 256>& table,
                   std::array<bool, 256>& held,
                   const std::function<void(int keycode, bool down, bool was_down)>& on_key) {
  while (XPending(display) > 0) {
    XEvent ev;
    XNextEvent(display, &ev);
    if (ev.type == MappingNotify) {
      XRefreshKeyboardMapping(&ev.xmapping);
      // Rebuilt at once, so the events after this one in the queue are already translated with the
      // new layout.
      table = keycode_table(display);
      continue;
    }
    XGenericEventCookie* cookie = &ev.xcookie;
    if (cookie->type != GenericEvent || cookie->extension != xi_opcode) continue;
    if (!XGetEventData(display, cookie)) continue;
    int kc = -1;
    bool down = false;
    if (cookie->evtype == XI_RawKeyPress || cookie->evtype == XI_RawKeyRelease) {
      kc = static_cast<XIRawEvent*>(cookie->data)->detail;
      down = cookie->evtype == XI_RawKeyPress;
    }
    // Data fetched by XGetEventData has to be freed for every event type, so the keycode and
    // direction are copied out first and unwanted events are skipped only afterwards.
    XFreeEventData(display, cookie);
    // Drops the events that left kc at -1 and keeps the index within the 256 entries of held.
    if (kc < 0 || kc >= 256) continue;
    const bool was_down = held[kc];
    // Stored before the callback, so on_key already sees the new state if it looks at held.
    held[kc] = down;
    on_key(kc, down, was_down);
  }
}

}  // namespace platform
