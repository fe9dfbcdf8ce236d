/*
 * Maps a power action to a systemd command line and runs it as a child process, reporting whether
 * it exited with status 0. Callers go through one process-wide control object, which is created on
 * first use unless another was installed before.
 */
#include "platform/system/shutdown.h"

#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

std::vector<std::string> power_command(PowerAction action) {
  switch (action) {
    case PowerAction::log_off: {
      const char* session = std::getenv("XDG_SESSION_ID");
      if (session && *session) return {"loginctl", "terminate-session", session};
      return {"loginctl", "terminate-user", std::to_string(getuid())};
    }
    case PowerAction::shut_down:
    case PowerAction::power_off:
      return {"systemctl", "poweroff"};
    case PowerAction::restart:
      return {"systemctl", "reboot"};
  }
  // A value outside the enum ends here; run_program() refuses the empty list.
  return {};
}

bool run_program(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // These pointers borrow the strings of argv, which must stay unchanged until the spawn. The null
  // added after them ends the list.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  int status = 0;
  // A signal can interrupt the wait, so it is repeated until the child is reaped.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool SystemdSessionControl::request(PowerAction action) {
  return run_program(power_command(action));
}

namespace {
std::unique_ptr<SessionControl>& current_control() {
  static std::unique_ptr<SessionControl> c;
  return c;
}
}  // namespace

SessionControl& session_control() {
  auto& c = current_control();
  if (!c) c = std::make_unique<SystemdSessionControl>();
  return *c;
}

// Hands the old control to the caller, null if none existed yet. Installing null makes the next
// session_control() call build the systemd one.
std::unique_ptr<SessionControl> set_session_control(std::unique_ptr<SessionControl> c) {
  auto previous = std::move(current_control());
  current_control() = std::move(c);
  return previous;
}

}  // namespace platform
