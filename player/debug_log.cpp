#include "player/debug_log.h"

#include <chrono>
#include <cstdio>

#include "platform/files/paths.h"
#include "platform/runtime/clock.h"

namespace player {

std::string debug_log_line(std::string_view text) {
  platform::DateTime t = platform::now();
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d %02d:%02d:%02d ", t.month, t.day, t.year,
                t.hour, t.minute, t.second);
  std::string line = stamp;
  line.append(text);
  return line;
}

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
  std::FILE* f = std::fopen(p->c_str(), "ab");
  if (!f) return;
  std::string line = debug_log_line(text) + "\r\n";
  std::fwrite(line.data(), 1, line.size(), f);
  std::fclose(f);
}

std::string format_seconds(long seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld:%02ld", seconds / 60, seconds % 60);
  return buf;
}

}  // namespace player
