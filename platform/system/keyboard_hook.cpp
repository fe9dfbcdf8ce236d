#include "platform/system/keyboard_hook.h"

#include "platform/system/key_state.h"
#include "platform/system/virtual_keys.h"

#include <QSocketNotifier>

#include <array>
#include <cstdlib>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#undef KeyPress
#undef KeyRelease
#undef None
#undef Bool
#undef Status

namespace platform {

struct KeyboardHook::Impl {
  Handler handler;
  Display* display = nullptr;
  int xi_opcode = 0;
  std::array<unsigned char, 256> table{};
  std::array<bool, 256> held{};  // by keycode
  QSocketNotifier* notifier = nullptr;
  int own_listener = 0;

  bool open_x11();
  void read_x11();
  bool held_vk(int code) const {
    for (int kc = 0; kc < 256; ++kc)
      if (held[kc] && table[kc] == code) return true;
    return false;
  }
};

bool KeyboardHook::Impl::open_x11() {
  display = open_x_display();
  if (!display) return false;
  table = keycode_table(display);
  xi_opcode = listen_for_raw_keys(display, held);
  if (xi_opcode < 0) {
    XCloseDisplay(display);
    display = nullptr;
    return false;
  }
  return true;
}

void KeyboardHook::Impl::read_x11() {
  read_raw_keys(display, xi_opcode, table, held, [this](int kc, bool down, bool) {
    HookEvent e;
    e.down = down;
    e.vk = table[kc];
    e.alt = held_vk(vk::Menu);
    e.ctrl = held_vk(vk::Control);
    if (handler) handler(e);
  });
}

KeyboardHook::KeyboardHook(Handler handler) : impl_(std::make_unique<Impl>()) {
  impl_->handler = std::move(handler);
  if (impl_->open_x11()) {
    impl_->notifier = new QSocketNotifier(ConnectionNumber(impl_->display), QSocketNotifier::Read);
    QObject::connect(impl_->notifier, &QSocketNotifier::activated,
                     [impl = impl_.get()] { impl->read_x11(); });
    return;
  }
  impl_->own_listener = add_own_key_listener([impl = impl_.get()](const OwnKeyEvent& own) {
    if (impl->handler) impl->handler(HookEvent{own.vk, own.down, own.alt, own.ctrl});
  });
}

KeyboardHook::~KeyboardHook() {
  delete impl_->notifier;
  if (impl_->display) XCloseDisplay(impl_->display);
  if (impl_->own_listener) remove_own_key_listener(impl_->own_listener);
}

bool KeyboardHook::global() const { return impl_->display != nullptr; }

void KeyboardHook::poll() {
  if (impl_->display) impl_->read_x11();
}

}  // namespace platform
