#include "platform/ui/keys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/files/ansi.h"

namespace platform::ui {

int shift_bits(Qt::KeyboardModifiers m) {
  int s = 0;
  if (m & Qt::ShiftModifier) s |= 1;
  if (m & Qt::ControlModifier) s |= 2;
  if (m & Qt::AltModifier) s |= 4;
  return s;
}

int key_ascii_of(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    default: break;
  }
  QString t = e.text();
  if (t.isEmpty()) return 0;
  char32_t cp = t.toStdU32String()[0];
  if (cp < 0x20 && !(e.modifiers() & Qt::ControlModifier)) return 0;
  if (cp < 0x80) return int(cp);
  int b = platform::ansi_byte_of(cp);
  return b < 0 ? int('?') : b;
}

bool focus_takes_typing() {
  // An open list picks its entry by the letters typed; a message box takes
  // Enter and its buttons' letters.
  if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return true;
  QWidget* w = QApplication::focusWidget();
  if (!w) return false;
  // A locked box takes no text: the keys there are the player's.
  if (auto* e = qobject_cast<QLineEdit*>(w)) return !e->isReadOnly();
  if (auto* e = qobject_cast<QTextEdit*>(w)) return !e->isReadOnly();
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return !e->isReadOnly();
  // A drop-down list picks its item by the letters typed into it; so do a
  // list box, a file or folder list, a list view and a calendar's days,
  // which move their choice with the arrows too.
  if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) return true;
  if (qobject_cast<QAbstractItemView*>(w)) return true;
  return false;
}

}  // namespace platform::ui
