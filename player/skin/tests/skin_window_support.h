#pragma once
// What the tests of the skins on the main window share: a player whose
// start loads no skin of its own, a control's place in pixels, and the
// debug log's lines about damaged skin files.
#include <string>
#include <vector>

#include "player/skin/skin_binding.h"
#include "player/tests/player_fixture.h"

namespace skin_testing {

inline player::Form1& make_player(player_testing::PlayerFixture& f) {
  f.adjust_hooks = [](player::NeighbourHooks& h) { h.load_skin = nullptr; };
  auto& w = f.make();
  w.st.current_skin = "Blue";
  return w;
}

// Place and size in pixels of the container, as the skin files give them.
struct Px {
  float top, left, height, width;
};
inline Px px(platform::ui::Control& c) {
  player::ControlBinding b(c);
  return {b.Top(), b.Left(), b.Height(), b.Width()};
}

inline std::vector<std::string> corrupt_lines(const player_testing::PlayerFixture& f) {
  std::vector<std::string> out;
  for (const auto& l : f.log_texts())
    if (l.find(" is corrupt") != std::string::npos || l.find(" is refused") != std::string::npos)
      out.push_back(l);
  return out;
}

}  // namespace skin_testing
