#pragma once
// Window toggles of a form: staying on top, no frame at all, no title bar;
// and the desktop's taskbar (dock windows) hidden and shown again.
//
// Usage:
//   platform::set_topmost(form, true);       // keeps place, size, visibility
//   platform::set_title_bar(form, false);    // border stays, caption goes
//   platform::set_frameless(form, true);
//   platform::set_close_button(form, false); // no close command
//   platform::hide_taskbar(); platform::show_taskbar();
// The taskbar calls go through TaskbarService; tests install a
// RecordingTaskbar. Without a taskbar window they do nothing.
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace platform {

void set_topmost(QWidget* window, bool on);
bool is_topmost(const QWidget* window);
void set_frameless(QWidget* window, bool on);
bool is_frameless(const QWidget* window);
void set_title_bar(QWidget* window, bool shown);
bool has_title_bar(const QWidget* window);
// The window's close command, from its frame and its window menu; the
// caption and the other buttons stay as they were.
void set_close_button(QWidget* window, bool shown);
bool has_close_button(const QWidget* window);
// Asks the window manager to open the window's own window menu at (x, y)
// screen pixels (the _GTK_SHOW_WINDOW_MENU request, which GNOME's and KDE's
// window managers answer). False where there is no X display to ask.
bool show_window_menu(QWidget* window, int x, int y);

// True when a window manager runs on the display (it holds the screen's
// WM_S selection): only then is a window started iconic kept off the screen.
bool window_manager_running();
// Asks for the keyboard for the window again each time a window manager
// takes it into a frame of its own, while no other window of this program
// has the keyboard: a window manager that starts after the window was shown
// adopts it without giving it the keyboard.
void take_keyboard_when_adopted(QWidget* window);

// Makes a top-level window not yet shown start iconic (the ICCCM initial
// state the window manager reads as it first maps it). Asked after the map,
// the window would show for a moment, and stay shown whenever the request
// reached the window manager before the window did.
void start_iconic(QWidget* window);

class TaskbarService {
 public:
  virtual ~TaskbarService() = default;
  // Each returns how many taskbar windows it hid or showed (0: none there).
  virtual int hide() = 0;
  virtual int show() = 0;
};

// Unmaps the X11 dock windows (_NET_WM_WINDOW_TYPE_DOCK) and maps the
// same windows again on show; nothing without a display.
class X11Taskbar : public TaskbarService {
 public:
  int hide() override;
  int show() override;

 private:
  std::vector<unsigned long> hidden_;
};

class RecordingTaskbar : public TaskbarService {
 public:
  int hide() override {
    calls.push_back("hide");
    return 1;
  }
  int show() override {
    calls.push_back("show");
    return 1;
  }
  std::vector<std::string> calls;
};

TaskbarService& taskbar();
std::unique_ptr<TaskbarService> set_taskbar_service(std::unique_ptr<TaskbarService> service);
int hide_taskbar();
int show_taskbar();

}  // namespace platform
