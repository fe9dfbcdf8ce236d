#pragma once
// permissions.ini (ten delegate flags) and terminal.ini (master/terminal
// and the shared request folder), read and written by position.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace player {

struct PermissionsRead {
  std::array<std::optional<int>, 10> flags;  // each line that reads; the others empty
  bool corrupt = false;                      // fewer than ten lines or a line not 0..2
};
PermissionsRead parse_permissions(std::string_view content);
std::string write_permissions(const std::array<int, 10>& ticks);

struct TerminalRead {
  std::optional<std::string> shared_folder;  // line 2, whole
  std::optional<bool> master, terminal;      // lines 3 and 4; empty when missing or unreadable
};
TerminalRead parse_terminal(std::string_view content);
std::string write_terminal(std::string_view shared_folder, bool master, bool terminal);

}  // namespace player
