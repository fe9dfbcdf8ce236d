/*
 * Reads and writes two small files by line position, splitting the text first and then parsing
 * each line by itself. A line that cannot be read leaves its own field empty and does not stop the
 * ones after it.
 */
#include "player/settings/small_files.h"

#include <vector>

#include "platform/files/line_file.h"
#include "player/settings/settings_file.h"

namespace player {

PermissionsRead parse_permissions(std::string_view content) {
  PermissionsRead r;
  auto lines = platform::split_lines(content);
  // Runs to ten whatever the file's length: with two good lines flags[0] and flags[1] are set, and
  // the eight missing ones set corrupt.
  for (size_t i = 0; i < 10; ++i) {
    auto v = i < lines.size() ? parse_integer_line(lines[i]) : std::nullopt;
    if (!v || *v < 0 || *v > 2) {
      r.corrupt = true;
      continue;
    }
    r.flags[i] = int(*v);
  }
  return r;
}

std::string write_permissions(const std::array<int, 10>& ticks) {
  std::string out;
  for (int t : ticks) out += integer_line(t) + "\r\n";
  return out;
}

TerminalRead parse_terminal(std::string_view content) {
  TerminalRead r;
  auto lines = platform::split_lines(content);
  // lines[0] is the caption, which goes unchecked.
  if (lines.size() >= 2) r.shared_folder = lines[1];
  if (lines.size() >= 3) r.master = parse_flag_line(lines[2]);
  if (lines.size() >= 4) r.terminal = parse_flag_line(lines[3]);
  return r;
}

std::string write_terminal(std::string_view shared_folder, bool master, bool terminal) {
  std::string out = "Terminal \\ Master config\r\n";
  out.append(shared_folder);
  out += "\r\n";
  out += master ? "True\r\n" : "False\r\n";
  out += terminal ? "True\r\n" : "False\r\n";
  return out;
}

}  // namespace player
