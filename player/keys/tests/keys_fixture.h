#pragma once
// A started player whose keys come from a script, whose media wrapper is a
// fake and whose requests from the keys and the intake are recorded.
#include <memory>
#include <string>
#include <vector>

#include "platform/system/key_state.h"
#include "player/keys/key_map.h"
#include "player/tests/fake_media.h"
#include "player/tests/player_fixture.h"

namespace player_testing {

struct QueuedRequest {
  std::string path;
  int play_now_flag = 0, play_next_flag = 0;
  bool prepaid = false;
  bool operator==(const QueuedRequest&) const = default;
};

class KeysFixture : public PlayerFixture {
 public:
  KeysFixture() {
    auto fake = std::make_unique<platform::FakeKeyState>();
    keys = fake.get();
    previous_ = platform::set_key_state_source(std::move(fake));
    dir.write("corvane.def", player::write_settings(default_settings()));
    dir.write("Records.rec", "");
  }
  ~KeysFixture() {
    player.reset();
    platform::set_key_state_source(std::move(previous_));
  }

  // Starts the player; the poll timer then runs only when a test ticks it.
  player::Form1& run() {
    auto& w = start();
    media = &install_fake_media(*player);
    w.Timer1.set_Interval(0);
    w.keys_queue = [this](const std::string& path) {
      auto& st = player->state;
      queued.push_back({path, st.play_now_flag, st.play_next_flag, st.request_prepaid});
    };
    return w;
  }
  player::PlayerState& state() { return player->state; }
  void map(int action, int code) { form().Combo9[action].set_ListIndex(code); }
  void tick() { form().Timer1_Timer(); }
  // Down through one tick and the next (held), then up for a tick.
  void press_and_release(int code) {
    keys->press(code);
    tick();
    tick();
    keys->release(code);
    tick();
  }

  platform::FakeKeyState* keys = nullptr;
  FakeMedia* media = nullptr;
  std::vector<QueuedRequest> queued;

 private:
  std::unique_ptr<platform::KeyStateSource> previous_;
};

}  // namespace player_testing
