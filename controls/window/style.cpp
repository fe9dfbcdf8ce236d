/*
 * Reads and switches the window properties of one client widget, and lets the mouse drag it or
 * open its window menu. The property getters ask the client for its present state and the setters
 * change it there, through Qt's window flags, its size limits or platform calls. Without a client,
 * getters give false or 0 and setters do nothing.
 */
#include "controls/window/style.h"

#include <QCursor>
#include <QWidget>
#include <QWindow>

#include "platform/system/window_flags.h"

namespace controls {

bool clsStyle::flag(int f) const {
  return client_ && (client_->windowFlags() & Qt::WindowType(f)) == Qt::WindowType(f);
}

void clsStyle::set_flag(int f, bool on) {
  if (!client_) return;
  const bool visible = client_->isVisible();
  // CustomizeWindowHint turns off Qt's default title hints, so that the single hints count. It
  // stays on afterwards.
  Qt::WindowFlags flags = client_->windowFlags() | Qt::CustomizeWindowHint;
  flags.setFlag(Qt::WindowType(f), on);
  client_->setWindowFlags(flags);
  if (visible) client_->show();  // changing flags hides a window
  pRedraw();
}

bool clsStyle::ControlBox() const { return flag(Qt::WindowSystemMenuHint); }
void clsStyle::set_ControlBox(bool on) { set_flag(Qt::WindowSystemMenuHint, on); }
bool clsStyle::MaxButton() const { return flag(Qt::WindowMaximizeButtonHint); }
void clsStyle::set_MaxButton(bool on) { set_flag(Qt::WindowMaximizeButtonHint, on); }
bool clsStyle::MinButton() const { return flag(Qt::WindowMinimizeButtonHint); }
void clsStyle::set_MinButton(bool on) { set_flag(Qt::WindowMinimizeButtonHint, on); }
bool clsStyle::Sizable() const {
  return client_ && client_->minimumSize() != client_->maximumSize();
}
void clsStyle::set_Sizable(bool on) {
  if (!client_) return;
  if (on) {
    // Any size limits the window had before are dropped, not kept for later.
    client_->setMinimumSize(0, 0);
    client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    client_->setFixedSize(client_->size());
  }
}
bool clsStyle::Titlebar() const { return client_ && platform::has_title_bar(client_); }
// The argument runs opposite to the getter: true takes the title bar away, while Titlebar() is
// true when there is one.
void clsStyle::set_Titlebar(bool remove) {
  if (client_) platform::set_title_bar(client_, !remove);
}
// Qt::Tool shares bits with other window types, Qt::Window among them, so testing for any common
// bit would also match ordinary windows.
bool clsStyle::ToolWindow() const {
  return client_ && (client_->windowFlags() & Qt::Tool) == Qt::Tool;
}
void clsStyle::set_ToolWindow(bool on) { set_flag(Qt::Tool, on); }
bool clsStyle::TopMost() const { return client_ && platform::is_topmost(client_); }
void clsStyle::set_TopMost(bool on) {
  if (client_) platform::set_topmost(client_, on);
}
bool clsStyle::WhatsThisButton() const { return flag(Qt::WindowContextHelpButtonHint); }
void clsStyle::set_WhatsThisButton(bool on) { set_flag(Qt::WindowContextHelpButtonHint, on); }

int32_t clsStyle::hwnd() const {
  // internalWinId does not create a native window, so this is 0 until one exists.
  return client_ ? static_cast<int32_t>(client_->internalWinId()) : 0;
}

void clsStyle::pRedraw() {
  if (!client_) return;
  client_->update();
  if (QWindow* w = client_->windowHandle()) w->requestUpdate();
}

void clsStyle::ShowSysMenu(int32_t x, int32_t y) {
  if (!client_) return;
  // Packing and unpacking narrows each coordinate to signed 16 bits: 70000 becomes 70000 - 65536 =
  // 4464, while -5 comes back unchanged.
  const uint32_t param = static_cast<uint32_t>(sys_menu_param(x, y));
  platform::show_window_menu(client_, int16_t(param & 0xFFFF), int16_t(param >> 16));
}

int32_t clsStyle::sys_menu_param(int32_t x, int32_t y) {
  // x takes the low half and y the high half. Without its uint16_t cast, a negative x would set
  // the bits of y as well.
  return static_cast<int32_t>((uint32_t(uint16_t(y)) << 16) | uint16_t(x));
}

void clsStyle::mouse_down(int button) {
  // The window handle is null until Qt has made the native window, so a press before that does
  // nothing.
  if (button == 1 && AutoDrag && client_ && client_->windowHandle())
    client_->windowHandle()->startSystemMove();
}

void clsStyle::mouse_up(int button) {
  // Only the button is passed in, so the menu's place is read from the cursor, in screen
  // coordinates.
  const QPoint at = QCursor::pos();
  if (button == 2 && AutoSysMenu) ShowSysMenu(at.x(), at.y());
}

}  // namespace controls
