#pragma once
// A player over a generated program folder, with every outside effect
// recorded instead of done.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/testing/scripted_responder.h"
#include "player/form1.h"
#include "player/settings/settings_file.h"
#include "testing/temp_folder.h"

namespace player_testing {

struct Recorded {
  std::vector<std::string> started;        // programs
  std::vector<std::string> command_lines;
  std::vector<std::string> end_tasks;
  std::vector<player::PowerRequest> power;
  std::vector<std::string> calls;          // neighbour hooks, in order
  std::vector<std::string> played;
  int exits = 0;
  bool another_instance = false;
  bool real_end_task = false;  // use the platform's window messages
};

// The shipped defaults as a generated corvane.def would hold them.
player::SettingsFile default_settings();

class PlayerFixture {
 public:
  PlayerFixture();
  ~PlayerFixture();
  testing_support::TempFolder dir;
  Recorded rec;
  platform::ui::testing::ScriptedResponder* responder = nullptr;
  std::unique_ptr<player::Player> player;
  // Runs on the recording hooks before the player is made; an entry set
  // empty here runs the main window's real routine.
  std::function<void(player::NeighbourHooks&)> adjust_hooks;
  player::Form1& form() { return *player->form1; }
  // Creates the player (after the folder is prepared).
  player::Form1& make();
  // Runs the load event as start-up does.
  player::Form1& start();
  // The same over an empty track database, with these shipped defaults.
  player::Form1& start_with(const player::SettingsFile& defaults = default_settings());
  std::vector<std::string> log_texts() const;  // debug.log without the stamps
  // The debug.log lines about file that say it was set aside as aside.
  long set_aside_lines(const std::string& file, const std::string& aside) const;
  std::vector<std::string> message_boxes() const;
};

}  // namespace player_testing
