#pragma once
// Qt key events to Windows virtual-key codes, the codes the key map and
// the windows' key handlers use.
#include <QKeyEvent>

namespace platform::ui {

enum VirtualKeys {
  vbKeyBack = 0x08, vbKeyTab = 0x09, vbKeyReturn = 0x0D, vbKeyShift = 0x10, vbKeyControl = 0x11,
  vbKeyMenu = 0x12, vbKeyPause = 0x13, vbKeyCapital = 0x14, vbKeyEscape = 0x1B, vbKeySpace = 0x20,
  vbKeyPageUp = 0x21, vbKeyPageDown = 0x22, vbKeyEnd = 0x23, vbKeyHome = 0x24, vbKeyLeft = 0x25,
  vbKeyUp = 0x26, vbKeyRight = 0x27, vbKeyDown = 0x28, vbKeyInsert = 0x2D, vbKeyDelete = 0x2E,
  vbKey0 = 0x30, vbKeyA = 0x41, vbKeyNumpad0 = 0x60, vbKeyMultiply = 0x6A, vbKeyAdd = 0x6B,
  vbKeySubtract = 0x6D, vbKeyDecimal = 0x6E, vbKeyDivide = 0x6F, vbKeyF1 = 0x70, vbKeyNumlock = 0x90
};

// The virtual-key code of a Qt key (with KeypadModifier telling the number
// pad apart); 0 when the key has none.
int vk_from_qt(int qt_key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
inline int vk_from_qt(const QKeyEvent& e) { return vk_from_qt(e.key(), e.modifiers()); }
// Shift bits (1 shift, 2 control, 4 alt) of Qt modifiers.
int shift_bits(Qt::KeyboardModifiers modifiers);
// The character code KeyPress gets (a Windows-1252 byte), 0 when the key types none.
int key_ascii_of(const QKeyEvent& e);

}  // namespace platform::ui

namespace platform::ui {

// True while the keyboard of this program is held by a box that takes
// typed text (a text box, a combo box), a list that picks its entries by
// the keys typed (a list box, a file or folder list, a list view, a
// calendar), an open drop-down list or menu, or a modal box (a message, a
// dialog), so a poll of the global key state can tell typing from the keys
// it maps.
bool focus_takes_typing();

}  // namespace platform::ui
