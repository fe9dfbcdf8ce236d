#pragma once
// Ending the session or the machine: log off, shut down, restart, power
// off, through systemd (`systemctl`, `loginctl`). Tests never reach the real
// one: they install a RecordingSessionControl.
//
// Usage:
//   platform::session_control().request(platform::PowerAction::restart);
//   auto fake = std::make_unique<platform::RecordingSessionControl>();
//   auto* rec = fake.get();
//   auto previous = platform::set_session_control(std::move(fake));
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class PowerAction { log_off, shut_down, restart, power_off };

class SessionControl {
 public:
  virtual ~SessionControl() = default;
  // Asks for the action; false when it could not be asked for.
  virtual bool request(PowerAction action) = 0;
};

// The program and arguments that carry out an action (no shell).
// Log off ends this login session: XDG_SESSION_ID when set, else the user.
std::vector<std::string> power_command(PowerAction action);

class SystemdSessionControl : public SessionControl {
 public:
  bool request(PowerAction action) override;
};

class RecordingSessionControl : public SessionControl {
 public:
  bool request(PowerAction action) override {
    requests.push_back(action);
    return accept;
  }
  bool accept = true;
  std::vector<PowerAction> requests;
};

SessionControl& session_control();
std::unique_ptr<SessionControl> set_session_control(std::unique_ptr<SessionControl> control);

// Runs a program with arguments (no shell), waits for it; true when it
// ran and exited with status 0.
bool run_program(const std::vector<std::string>& argv);

}  // namespace platform
