#include "platform/system/key_state.h"

#include "platform/system/virtual_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cstdlib>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#undef KeyPress
#undef KeyRelease
#undef None
#undef Bool
#undef Status

namespace platform {

// ---- our own windows' key events ------------------------------------------

namespace {

// Sees each key event once: Qt hands one event first to the window, then
// to the focus widget and up its parents, and an application filter is
// asked at every step.
class OwnKeyFilter : public QObject {
 public:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* key_event = static_cast<QKeyEvent*>(event);
    // A new event may take a gone one's address: only the same event
    // climbing to a parent is passed over.
    if (event == last_event_ && event->type() == last_type_ && key_event->key() == last_key_ &&
        repeats_last(receiver)) {
      last_receiver_ = receiver;
      return false;
    }
    last_event_ = event;
    last_type_ = event->type();
    last_key_ = key_event->key();
    last_receiver_ = receiver;
    auto* key = static_cast<QKeyEvent*>(event);
    bool down = event->type() == QEvent::KeyPress;
    if (!down && key->isAutoRepeat()) return false;
    OwnKeyEvent e;
    e.vk = vk_from_qt_key(key->key(), key->modifiers() & Qt::KeypadModifier);
    e.down = down;
    e.alt = key->modifiers() & Qt::AltModifier;
    e.ctrl = key->modifiers() & Qt::ControlModifier;
    // A modifier's own press does not yet carry its modifier flag.
    if (down && e.vk == vk::Menu) e.alt = true;
    if (down && e.vk == vk::Control) e.ctrl = true;
    if (!down && e.vk == vk::Menu) e.alt = false;
    if (!down && e.vk == vk::Control) e.ctrl = false;
    if (e.vk > 0 && e.vk < 256) {
      held[e.vk] = down;
      if (down && !key->isAutoRepeat()) ++pressed[e.vk];
    }
    auto copy = listeners;  // a listener may remove itself
    for (auto& [id, fn] : copy) fn(e);
    return false;
  }

  std::array<bool, 256> held{};
  std::array<int, 256> pressed{};  // since the last round of questions
  std::map<int, std::function<void(const OwnKeyEvent&)>> listeners;

 private:
  bool repeats_last(QObject* receiver) const {
    if (!last_receiver_) return false;
    if (last_receiver_->isWindowType()) return true;
    auto* previous = qobject_cast<QWidget*>(last_receiver_.data());
    auto* widget = qobject_cast<QWidget*>(receiver);
    return previous && widget && widget->isAncestorOf(previous);
  }

  QEvent* last_event_ = nullptr;
  QEvent::Type last_type_ = QEvent::None;
  int last_key_ = 0;
  QPointer<QObject> last_receiver_;
};

OwnKeyFilter* own_filter() {
  static OwnKeyFilter* filter = nullptr;
  static QPointer<QCoreApplication> installed_on;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return filter;
  if (!filter) filter = new OwnKeyFilter;
  if (installed_on != app) {
    if (filter->thread() != app->thread()) filter->moveToThread(app->thread());
    app->installEventFilter(filter);
    installed_on = app;
    filter->held.fill(false);
    filter->pressed.fill(0);
  }
  return filter;
}

int next_listener_id = 1;

}  // namespace

int add_own_key_listener(std::function<void(const OwnKeyEvent&)> listener) {
  OwnKeyFilter* filter = own_filter();
  if (!filter) return 0;
  int id = next_listener_id++;
  filter->listeners[id] = std::move(listener);
  return id;
}

void remove_own_key_listener(int id) {
  if (OwnKeyFilter* filter = own_filter()) filter->listeners.erase(id);
}

struct OwnWindowsKeyState::Impl {
  std::array<int, 256> pressed{};  // in the round before this one
};

OwnWindowsKeyState::OwnWindowsKeyState() : impl_(std::make_unique<Impl>()) { own_filter(); }
OwnWindowsKeyState::~OwnWindowsKeyState() = default;

bool OwnWindowsKeyState::is_down(int code) {
  OwnKeyFilter* filter = own_filter();
  return filter && code > 0 && code < 256 && filter->held[code];
}

int OwnWindowsKeyState::presses_in_round(int code) {
  return code > 0 && code < 256 ? impl_->pressed[code] : 0;
}

void OwnWindowsKeyState::begin_poll() {
  OwnKeyFilter* filter = own_filter();
  if (!filter) return;
  impl_->pressed = filter->pressed;
  filter->pressed.fill(0);
}

// ---- X11 ------------------------------------------------------------------

struct X11KeyState::Impl {
  Display* display = nullptr;
  std::array<unsigned char, 256> table{};
  int xi_opcode = -1;               // -1: no XInput2, presses are only seen while held
  std::array<bool, 256> held{};     // by keycode, as the raw events tell
  std::array<int, 256> pressed{};   // by virtual key, since the last round
  std::array<int, 256> reported{};  // in the round going on

  void listen_for_presses();
  void read_presses();
};

// XQueryKeymap tells only what is held at the moment it is asked; the raw
// events tell of a press that has already ended.
void X11KeyState::Impl::listen_for_presses() { xi_opcode = listen_for_raw_keys(display, held); }

void X11KeyState::Impl::read_presses() {
  if (xi_opcode < 0) return;
  read_raw_keys(display, xi_opcode, table, held, [this](int kc, bool down, bool was_down) {
    // A press of a key already down is its auto-repeat.
    if (down && !was_down && table[kc]) ++pressed[table[kc]];
  });
}

X11KeyState::X11KeyState() : impl_(std::make_unique<Impl>()) {
  impl_->display = open_x_display();
  if (!impl_->display) return;
  impl_->table = keycode_table(impl_->display);
  impl_->listen_for_presses();
}

int X11KeyState::presses_in_round(int code) {
  return code > 0 && code < 256 ? impl_->reported[code] : 0;
}

bool X11KeyState::counts_presses() const { return impl_->display && impl_->xi_opcode >= 0; }

void X11KeyState::begin_poll() {
  if (!impl_->display) return;
  impl_->read_presses();
  impl_->reported = impl_->pressed;
  impl_->pressed.fill(0);
}

X11KeyState::~X11KeyState() {
  if (impl_->display) XCloseDisplay(impl_->display);
}

bool X11KeyState::available() const { return impl_->display != nullptr; }

bool X11KeyState::is_down(int code) {
  if (!impl_->display || code <= 0 || code > 255) return false;
  // Read as they come, so a source asked without rounds keeps no backlog.
  impl_->read_presses();
  char keys[32] = {};
  XQueryKeymap(impl_->display, keys);
  for (int kc = 8; kc < 256; ++kc)
    if (impl_->table[kc] == code && (keys[kc / 8] & (1 << (kc % 8)))) return true;
  return false;
}

// ---- fake -----------------------------------------------------------------

void FakeKeyState::press(int code, int queries) { down_[code] = queries; }
void FakeKeyState::release(int code) { down_.erase(code); }

bool FakeKeyState::is_down(int code) {
  ++asked_[code];
  auto it = down_.find(code);
  if (it == down_.end()) return false;
  if (it->second < 0) return true;
  if (it->second == 0) {
    down_.erase(it);
    return false;
  }
  --it->second;
  return true;
}

int FakeKeyState::queries(int code) const {
  auto it = asked_.find(code);
  return it == asked_.end() ? 0 : it->second;
}

// ---- the source in use ----------------------------------------------------

namespace {
std::unique_ptr<KeyStateSource>& current_source() {
  static std::unique_ptr<KeyStateSource> source;
  return source;
}
}  // namespace

KeyStateSource& key_state_source() {
  auto& source = current_source();
  if (!source) {
    auto x11 = std::make_unique<X11KeyState>();
    if (x11->available())
      source = std::move(x11);
    else
      source = std::make_unique<OwnWindowsKeyState>();
  }
  return *source;
}

std::unique_ptr<KeyStateSource> set_key_state_source(std::unique_ptr<KeyStateSource> source) {
  auto previous = std::move(current_source());
  current_source() = std::move(source);
  return previous;
}

bool key_down(int code) {
  if (code < 0 || code > 255) return false;
  return key_state_source().is_down(code);
}

void begin_key_poll() { key_state_source().begin_poll(); }
bool key_pressed_in_round(int code) {
  return code >= 0 && code <= 255 && key_state_source().pressed_in_round(code);
}
int key_presses_in_round(int code) {
  return code >= 0 && code <= 255 ? key_state_source().presses_in_round(code) : 0;
}
bool key_presses_counted() { return key_state_source().counts_presses(); }

int16_t async_key_state(int code) { return key_down(code) ? int16_t(-32768) : int16_t(0); }

}  // namespace platform
