#pragma once
// The frame style of one window as flags: caption, border, buttons, tool
// window, topmost, and dragging by any point or the window menu on a right
// click.
//
// Usage:
//   controls::clsStyle style; style.set_Client(main_window);
//   style.set_Titlebar(true);   // true REMOVES the caption (full screen)
#include <cstdint>

class QWidget;

namespace controls {

class clsStyle {
 public:
  bool AutoDrag = false;
  bool AutoSysMenu = false;

  QWidget* Client() const { return client_; }
  void set_Client(QWidget* form) { client_ = form; }
  bool ControlBox() const;
  void set_ControlBox(bool on);
  bool MaxButton() const;
  void set_MaxButton(bool on);
  bool MinButton() const;
  void set_MinButton(bool on);
  bool Sizable() const;
  void set_Sizable(bool on);
  bool Titlebar() const;
  void set_Titlebar(bool remove);
  bool ToolWindow() const;
  void set_ToolWindow(bool on);
  bool TopMost() const;
  void set_TopMost(bool on);
  bool WhatsThisButton() const;
  void set_WhatsThisButton(bool on);
  // The client's native window, 0 with no client or before it has one: Qt
  // makes a new native window when a frame flag changes, so it is read
  // each time rather than kept from set_Client.
  int32_t hwnd() const;
  // Draws the client's frame and contents again.
  void pRedraw();
  // Opens the client's window menu at (x, y) screen pixels, each narrowed
  // to 16 bits as the request's long parameter carries them.
  void ShowSysMenu(int32_t x, int32_t y);

  // The long parameter of the window-menu request: y high, x low, 16 bits each.
  static int32_t sys_menu_param(int32_t x, int32_t y);

  // The client's mouse events: a left press drags the window (AutoDrag),
  // a right release opens its window menu where the pointer is
  // (AutoSysMenu).
  void mouse_down(int button);
  void mouse_up(int button);

 private:
  bool flag(int f) const;
  void set_flag(int f, bool on);
  QWidget* client_ = nullptr;
};

}  // namespace controls
