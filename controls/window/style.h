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

  // The long parameter of the window-menu request: y high, x low, 16 bits each.
  static int32_t sys_menu_param(int32_t x, int32_t y);

  // The client's mouse events.
  void mouse_down(int button);
  void mouse_up(int button);

 private:
  bool flag(int f) const;
  void set_flag(int f, bool on);
  QWidget* client_ = nullptr;
};

}  // namespace controls
