#include "player/player_services.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"

#ifdef CORVANE_HAVE_IPC
#include "platform/system/process.h"
#include "platform/system/single_instance.h"
#include "platform/system/window_messages.h"
#endif
#ifdef CORVANE_HAVE_DEVICES
#include "platform/system/display_mode.h"
#include "platform/system/shutdown.h"
#include "platform/system/window_flags.h"
#endif

extern char** environ;

namespace player {

namespace {

#ifndef CORVANE_HAVE_IPC
// Stand-ins until the platform's process and instance services land.
bool spawn_detached(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // Reap it from a thread-free double step: a child that ends early is
  // collected here, one that runs on is left to init when we end.
  int status;
  waitpid(pid, &status, WNOHANG);
  return true;
}

bool standin_start_program(const std::string& name) {
  std::string n = name;
  if (platform::iends_with(n, ".exe")) n.resize(n.size() - 4);
  auto p = platform::resolve_existing(platform::program_folder(), n);
  if (!p) return false;
  return spawn_detached({p->string()});
}

bool standin_another_instance() {
  static int fd = -1;
  if (fd >= 0) return false;
  std::string folder = platform::program_folder().string();
  std::string lock = "/tmp/corvane-" + std::to_string(getuid()) + "-" +
                     std::to_string(std::hash<std::string>{}(folder)) + ".lock";
  fd = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    fd = -1;
    return true;
  }
  return false;
}
#endif

}  // namespace

PlayerServices default_services() {
  PlayerServices s;
#ifdef CORVANE_HAVE_IPC
  s.start_program_minimised = [](const std::string& name) {
    return platform::start_program(name, platform::StartHint::Minimised);
  };
  s.start_command_line = [](const std::string& line) {
    return platform::start_command_line(line, platform::StartHint::Minimised);
  };
  s.start_script = [](const std::string& name) {
    return platform::start_script(name, platform::StartHint::Minimised);
  };
  s.end_task = [](const std::string& caption) {
    auto w = platform::find_window(caption);
    if (!w) return false;
    return platform::post_close(*w);
  };
  s.another_instance_running = [] {
    static std::unique_ptr<platform::SingleInstance> instance;
    if (instance) return false;
    instance = std::make_unique<platform::SingleInstance>("corvane");
    return !instance->is_first();
  };
#else
  s.start_program_minimised = standin_start_program;
  s.start_command_line = [](const std::string& line) {
    if (line.empty()) return false;
    return spawn_detached({"/bin/sh", "-c", line});
  };
  s.start_script = [](const std::string& name) {
    auto p = platform::resolve_existing(platform::program_folder(), name);
    return p && spawn_detached({"/bin/sh", p->string()});
  };
  s.end_task = [](const std::string&) { return false; };
  s.another_instance_running = standin_another_instance;
#endif
#ifdef CORVANE_HAVE_DEVICES
  s.request_power = [](PowerRequest r) {
    platform::PowerAction a = platform::PowerAction::shut_down;
    switch (r) {
      case PowerRequest::log_off: a = platform::PowerAction::log_off; break;
      case PowerRequest::shut_down: a = platform::PowerAction::shut_down; break;
      case PowerRequest::restart: a = platform::PowerAction::restart; break;
      case PowerRequest::power_off: a = platform::PowerAction::power_off; break;
    }
    return platform::session_control().request(a);
  };
  s.show_taskbar = [] { platform::show_taskbar(); };
  s.hide_taskbar = [] { platform::hide_taskbar(); };
  s.save_display_mode = [] { platform::save_display_mode(); };
  s.restore_display_mode = [] { return platform::restore_display_mode(); };
  s.change_display_mode = [](int w, int h) {
    return platform::display_modes().change({w, h, 0, 0});
  };
#else
  s.request_power = [](PowerRequest) {
    std::fprintf(stderr, "corvane: no session control on this build\n");
    return false;
  };
  s.show_taskbar = [] {};
  s.hide_taskbar = [] {};
  s.save_display_mode = [] {};
  s.restore_display_mode = [] { return false; };
  s.change_display_mode = [](int, int) { return false; };
#endif
  s.monitor_count = [] {
    return qGuiApp ? int(QGuiApplication::screens().size()) : 1;
  };
  s.end_process = [](int code) {
    std::fflush(nullptr);
    std::exit(code);
  };
  return s;
}

}  // namespace player
