#include "player/debug_log.h"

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
