#pragma once
// A global keyboard hook: every key down and up of the desktop, with its
// virtual key and whether Alt and Ctrl were held, delivered on the thread
// that made the hook (the UI thread) while it runs its event loop or
// processEvents().
//
// With an X display it listens to XInput2 raw key events of the master
// keyboard, so keys count whichever window (ours or another program's) has
// the focus. Without one it sees the key events of this program's own
// windows only. It can observe keys but never swallow them: combinations
// such as Alt+Tab or Ctrl+Esc belong to the window manager on Linux.
//
// Usage (a QCoreApplication must exist):
//   platform::KeyboardHook hook([&](const platform::HookEvent& e) {
//       if (!e.down && e.vk == coin_key) ...;
//   });
//   ... run the event loop; the hook ends with the object.
#include <functional>
#include <memory>

namespace platform {

struct HookEvent {
  int vk = 0;         // Windows virtual-key code (0 for unmapped keys)
  bool down = false;  // key down (repeats included) or key up
  bool alt = false;   // an Alt key was held when the event came
  bool ctrl = false;  // a Ctrl key was held when the event came
};

class KeyboardHook {
 public:
  using Handler = std::function<void(const HookEvent&)>;
  explicit KeyboardHook(Handler handler);
  ~KeyboardHook();
  KeyboardHook(const KeyboardHook&) = delete;
  KeyboardHook& operator=(const KeyboardHook&) = delete;

  // True when listening to the X server (every window's keys), false
  // when only this program's windows are seen.
  bool global() const;
  // Reads what the X server has sent so far without waiting for the
  // event loop (tests); the handler runs for each event.
  void poll();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
