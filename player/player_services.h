#pragma once
// What the player asks of the machine outside its own windows: starting the
// other programs, closing the coin program, ending the session, the taskbar
// and the display mode, and ending the process. Each is one replaceable
// function so tests record instead of acting; the defaults call the
// platform layer.
#include <functional>
#include <string>

namespace player {

enum class PowerRequest { log_off, shut_down, restart, power_off };

struct PlayerServices {
  // A program of the program folder ("\coinwatch.exe"), started minimised.
  std::function<bool(const std::string& name)> start_program_minimised;
  // A script of the program folder ("\test.bat"), run by /bin/sh, not waited for.
  std::function<bool(const std::string& name)> start_script;
  // A configured command line whose running is the job.
  std::function<bool(const std::string& command_line)> start_command_line;
  // Asks the top-level window with exactly this caption to close; false
  // when there is none.
  std::function<bool(const std::string& caption)> end_task;
  std::function<bool(PowerRequest)> request_power;
  std::function<void()> show_taskbar, hide_taskbar;
  std::function<void()> save_display_mode;
  std::function<bool()> restore_display_mode;
  std::function<bool(int width, int height)> change_display_mode;
  // Monitors the machine reports.
  std::function<int()> monitor_count;
  // True when another copy of the player runs in this program folder.
  std::function<bool()> another_instance_running;
  // Ends the process (tests record it and return).
  std::function<void(int code)> end_process;
};

// The defaults, backed by the platform layer.
PlayerServices default_services();

}  // namespace player
