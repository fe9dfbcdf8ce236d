#pragma once
// The builder's command line: option words and their values taken from
// argv, so that POSIX paths with "/" can follow "/DRIVE" and "/LAUNCH".
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace setlister {

inline constexpr int kCommandSlots = 11;

enum class BuildKind { None, New, Update };

struct CommandLine {
  // The arguments as the slots hold them: an option word with its value
  // ("/DRIVE /srv/music"), or words before the first option word. At most
  // eleven; the rest is dropped.
  std::array<std::string, kCommandSlots> command_args{};
  bool command_line_mode = false;  // any argument given

  bool help = false;
  bool name_swap = false;      // Check18
  bool launch = false;         // Check3
  std::optional<std::string> launch_program;  // Text7, when given
  bool genre_shortcuts = false;  // Check1
  bool html = false;             // Check2
  std::optional<std::string> drive;  // Dir11, when given
  BuildKind build = BuildKind::None;
  std::string type;  // the library type for /NEW or /UPDATE, as typed

  // A fault the caller reports (with the help text) before exiting non-zero.
  std::string error;
};

// The help text of the help box: its lines joined by a carriage return.
std::string help_text();

// Reads argv (without the program's own path). Options are applied in the
// order given; "/HELP", "/NEW" and "/UPDATE" stop the reading, so options
// after them are never applied. Checks that need the file system
// (the /DRIVE folder) are left to the caller.
CommandLine parse_command_line(const std::vector<std::string>& args);

// A library type the builds take: any plain file name (no folder
// separator, not "." or ".."), as the base name of the library's files.
bool is_library_type(const std::string& type);

}  // namespace setlister
