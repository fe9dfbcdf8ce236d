#pragma once
// Qt key events to Windows virtual-key codes, the codes the key map and
// the windows' key handlers use.
#include <QKeyEvent>

#include "platform/system/virtual_keys.h"

namespace platform::ui {

enum VirtualKeys {
  vbKeyBack = vk::Back,
  vbKeyTab = vk::Tab,
  vbKeyReturn = vk::Return,
  vbKeyShift = vk::Shift,
  vbKeyControl = vk::Control,
  vbKeyMenu = vk::Menu,
  vbKeyPause = vk::Pause,
  vbKeyCapital = vk::Capital,
  vbKeyEscape = vk::Escape,
  vbKeySpace = vk::Space,
  vbKeyPageUp = vk::Prior,
  vbKeyPageDown = vk::Next,
  vbKeyEnd = vk::End,
  vbKeyHome = vk::Home,
  vbKeyLeft = vk::Left,
  vbKeyUp = vk::Up,
  vbKeyRight = vk::Right,
  vbKeyDown = vk::Down,
  vbKeyInsert = vk::Insert,
  vbKeyDelete = vk::Delete,
  vbKey0 = vk::Key0,
  vbKeyA = vk::KeyA,
  vbKeyNumpad0 = vk::Numpad0,
  vbKeyMultiply = vk::Multiply,
  vbKeyAdd = vk::Add,
  vbKeySubtract = vk::Subtract,
  vbKeyDecimal = vk::Decimal,
  vbKeyDivide = vk::Divide,
  vbKeyF1 = vk::F1,
  vbKeyNumlock = vk::NumLock
};

// The virtual-key code of a Qt key (with KeypadModifier telling the number
// pad apart), by the one key table; 0 when the key has none.
inline int vk_from_qt(int qt_key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return vk_from_qt_key(qt_key, modifiers.testFlag(Qt::KeypadModifier));
}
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
