#pragma once
// stampwell.ini in the program folder: the file-name pattern and three of
// the window's options, kept from one run to the next. Eight CR LF lines:
//   Stamp Well INI File.
//   (a second line, read past)
//   True|False    "\Artist - Title.*" selected
//   True|False    "\Album\Artist - Title.*" selected
//   True|False    "\Artist\Album\Title.*" selected
//    1 | 0        "Auto Save on Change File"
//    1 | 0        "Calculate Track Legnth"
//    1 | 0        "Trim [*] Off Filename"
#include <array>
#include <filesystem>
#include <optional>

namespace tagger {

struct TaggerSettings {
  std::array<bool, 3> patterns{true, false, false};
  int auto_save = 1, measure_length = 0, trim_bracket = 0;
};

// What a file gives: a value that is missing or cannot be read is nullopt
// and leaves the window's own state.
struct TaggerSettingsRead {
  std::array<std::optional<bool>, 3> patterns;
  std::optional<int> auto_save, measure_length, trim_bracket;
};

std::filesystem::path tagger_settings_path();
// nullopt when no ordinary file is there.
std::optional<TaggerSettingsRead> read_tagger_settings(const std::filesystem::path& p);
// The file's bytes, and writing it whole (false, old file kept, on failure).
std::string tagger_settings_text(const TaggerSettings& s);
bool write_tagger_settings(const std::filesystem::path& p, const TaggerSettings& s);

}  // namespace tagger
