#pragma once
// Asynchronous key state: whether a virtual key is held at this moment.
//
// With an X display the answer comes from the X server's keymap, so keys
// held in any window count; without one it comes from the key events of
// this program's own windows (an application-wide Qt event filter, so a
// QApplication must exist).
//
// Usage:
//   if (platform::async_key_state(code) < 0) { /* down */ }
//   platform::key_down(vk::Escape);
// A poller that asks at intervals calls begin_key_poll() at each round and
// sees a key pressed since the last round, even one already let go:
//   platform::begin_key_poll();
//   if (platform::key_pressed_in_round(code)) ...
// Where the source sees the key events (key_presses_counted()), it also
// tells how many presses came since the last round, so that two presses
// between rounds count twice:
//   int n = platform::key_presses_in_round(code);
// Tests script keys with FakeKeyState:
//   auto fake = std::make_unique<platform::FakeKeyState>();
//   auto* keys = fake.get();
//   auto previous = platform::set_key_state_source(std::move(fake));
//   keys->press(65, 3);       // 'A' reads down for three queries, then up
//   ...
//   platform::set_key_state_source(std::move(previous));
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

class KeyStateSource {
 public:
  virtual ~KeyStateSource() = default;
  virtual bool is_down(int vk) = 0;
  virtual std::string name() const = 0;  // "x11", "own windows", "fake"
  // Starts a round of questions: until the next round, pressed_in_round
  // tells which keys went down (not by auto-repeat) since the last one,
  // whether or not they are still down.
  virtual void begin_poll() {}
  virtual bool pressed_in_round(int vk) { return presses_in_round(vk) > 0; }
  // The presses of the last round, counted one by one; only a source that
  // counts_presses() sees every one.
  virtual int presses_in_round(int vk) {
    (void)vk;
    return 0;
  }
  virtual bool counts_presses() const { return false; }
};

// Down now? Codes outside 0..255 are never down.
bool key_down(int vk);
// GetAsyncKeyState's form: the high bit (the sign) set while the key is down.
int16_t async_key_state(int vk);
// begin_poll() and pressed_in_round() of the source in use.
void begin_key_poll();
bool key_pressed_in_round(int vk);
int key_presses_in_round(int vk);
bool key_presses_counted();

// The source in use; created on first use (X11 when a display opens,
// else our own windows' events).
KeyStateSource& key_state_source();
// Installs a source and returns the previous one (null if none was made
// yet). Passing null goes back to the automatic choice.
std::unique_ptr<KeyStateSource> set_key_state_source(std::unique_ptr<KeyStateSource> source);

// Key events of this program's own windows, each press and release once
// (an application-wide Qt event filter, installed on first use). Returns
// an id for remove_own_key_listener.
struct OwnKeyEvent {
  int vk = 0;
  bool down = false;
  bool alt = false;
  bool ctrl = false;
};
int add_own_key_listener(std::function<void(const OwnKeyEvent&)> listener);
void remove_own_key_listener(int id);

// Reads XQueryKeymap on its own X connection. `available()` is false when
// no display could be opened; then nothing is ever down.
class X11KeyState : public KeyStateSource {
 public:
  X11KeyState();
  ~X11KeyState() override;
  bool available() const;
  bool is_down(int vk) override;
  std::string name() const override { return "x11"; }
  // The presses come from XInput2 raw events on the same connection.
  void begin_poll() override;
  int presses_in_round(int vk) override;
  // Without XInput2 only what is held at the moment of asking is known.
  bool counts_presses() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Follows KeyPress/KeyRelease of this program's windows.
class OwnWindowsKeyState : public KeyStateSource {
 public:
  OwnWindowsKeyState();
  ~OwnWindowsKeyState() override;
  bool is_down(int vk) override;
  std::string name() const override { return "own windows"; }
  void begin_poll() override;
  int presses_in_round(int vk) override;
  bool counts_presses() const override { return true; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Scripted keys for tests.
class FakeKeyState : public KeyStateSource {
 public:
  // Down until release(); with `queries` >= 0, down for that many more
  // questions about this key and then up (so a wait for release ends).
  void press(int vk, int queries = -1);
  void release(int vk);
  bool is_down(int vk) override;
  std::string name() const override { return "fake"; }
  int queries(int vk) const;  // how often the key was asked about
 private:
  std::map<int, int> down_;  // vk -> remaining queries (-1 = held)
  std::map<int, int> asked_;
};

}  // namespace platform
