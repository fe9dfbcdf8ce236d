/*
 * Fills a table of functions with small lambdas, nearly all of them thin calls into the platform
 * layer; Qt supplies the screen count and the C runtime ends the process. They capture nothing, so
 * the table can be copied and outlive the call that built it. The instance check alone keeps
 * state, in a static shared by every table made here.
 */
#include "player/player_services.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/system/display_mode.h"
#include "platform/system/process.h"
#include "platform/system/shutdown.h"
#include "platform/system/single_instance.h"
#include "platform/system/window_flags.h"
#include "platform/system/window_messages.h"

namespace player {

PlayerServices default_services() {
  PlayerServices s;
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
    // Held until the process ends. Only the first call does the check; later ones return false
    // whatever it found, so act on the first answer.
    static std::unique_ptr<platform::SingleInstance> instance;
    if (instance) return false;
    instance = std::make_unique<platform::SingleInstance>("corvane");
    return !instance->is_first();
  };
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
  s.monitor_count = [] {
    // Before the Qt application object exists there are no screens to ask for, so one is assumed.
    return qGuiApp ? int(QGuiApplication::screens().size()) : 1;
  };
  s.end_process = [](int code) {
    std::fflush(nullptr);
    // Statics are destroyed on the way out, the instance object among them, but the callers' local
    // objects are not.
    std::exit(code);
  };
  return s;
}

}  // namespace player
