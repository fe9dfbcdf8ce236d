#include "player/debug_log.h"

#include <chrono>
#include <cstdio>

#include "platform/files/log_file.h"
#include "platform/files/paths.h"

namespace player {

std::string debug_log_line(std::string_view text) { return platform::log_line(text); }

void debug_log(std::string_view text) {
  auto p = platform::resolve("\\debug.log");
  if (!p) return;
  // A fault that recurs on every event must not flood the log: the same
  // line again within a second of itself is left out.
  static std::string last_line, last_file;
  static std::chrono::steady_clock::time_point last_time;
  auto now = std::chrono::steady_clock::now();
  if (text == last_line && p->string() == last_file && now - last_time < std::chrono::seconds(1)) return;
  last_line = text;
  last_file = p->string();
  last_time = now;
  platform::append_to_log(text);
}

std::string format_seconds(long seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld:%02ld", seconds / 60, seconds % 60);
  return buf;
}

}  // namespace player
