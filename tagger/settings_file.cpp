/*
 * Reads and writes the tag editor's options as a fixed run of lines, where position alone says
 * which value a line holds. Reader and writer must therefore keep the same order: two heading
 * lines, three pattern flags, three check values. Values are read as optionals, so a damaged line
 * loses its own value while the later ones still count.
 */
#include "tagger/settings_file.h"

#include <string>

#include "platform/files/binary_file.h"
#include "platform/files/line_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"

namespace tagger {

namespace {

// Anything but the accepted spellings gives nullopt, not false, so a bad line cannot switch a
// pattern off.
std::optional<bool> flag_of(const std::string& line) {
  const std::string t = platform::trim(line);
  if (platform::iequals(t, "True") || platform::iequals(t, "#TRUE#")) return true;
  if (platform::iequals(t, "False") || platform::iequals(t, "#FALSE#")) return false;
  return std::nullopt;
}

std::optional<int> check_of(const std::string& line) {
  const std::string t = platform::trim(line);
  if (t == "0" || t == "1") return t == "1" ? 1 : 0;
  return std::nullopt;
}

}  // namespace

std::filesystem::path tagger_settings_path() {
  // When the name does not resolve, the caller still gets a path, in the program folder.
  return platform::resolve("\\stampwell.ini").value_or(platform::program_folder() / "stampwell.ini");
}

std::optional<TaggerSettingsRead> read_tagger_settings(const std::filesystem::path& p) {
  if (!platform::file_exists(p)) return std::nullopt;
  auto reader = platform::LineReader::open(p);
  if (!reader) return std::nullopt;
  TaggerSettingsRead out;
  std::string line;
  // The heading's text is not checked. A file that ends here still gives a result, with all its
  // values nullopt, unlike a file that cannot be opened.
  for (int i = 0; i < 2; ++i)
    if (!reader->read_line(line)) return out;
  for (auto& pattern : out.patterns) {
    if (!reader->read_line(line)) return out;
    pattern = flag_of(line);
  }
  // The order must match the writer's; a file cut short keeps the values read so far.
  for (auto* check : {&out.auto_save, &out.measure_length, &out.trim_bracket}) {
    if (!reader->read_line(line)) return out;
    *check = check_of(line);
  }
  return out;
}

std::string tagger_settings_text(const TaggerSettings& s) {
  platform::LineWriter w;
  // The second line is read past by every reader; it names no one.
  w.raw("Stamp Well INI File.").raw("By the operator's tag editor");
  for (bool selected : s.patterns) w.flag(selected);
  w.number(static_cast<long long>(s.auto_save));
  w.number(static_cast<long long>(s.measure_length));
  w.number(static_cast<long long>(s.trim_bracket));
  return w.contents();
}

bool write_tagger_settings(const std::filesystem::path& p, const TaggerSettings& s) {
  return platform::write_file_atomic(p, tagger_settings_text(s));
}

}  // namespace tagger
