#pragma once
// The one decision over a settings file an owner edits by hand: which of
// its values a program takes, and from where the rest come. Every value
// that reads under the file's layout is the owner's, whatever changed since
// the last save; a line that does not read takes its value from the last
// good copy ("<name>.last-good"), else from the defaults. Only a file the
// layout cannot read at all (lines missing, bytes that are no text, a folder
// in its place), or one another user could write, gives way whole: it is set
// aside and the copy takes its place.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/kept_file.h"

namespace platform {

struct SettingsLayout {
  KeptLayout kept;
  // The lines (numbered from 1) of a text whose values do not read;
  // nullopt when the text is no file of its kind at all.
  std::function<std::optional<std::vector<int>>(const std::string& text)> unread;
  // The text with the values of those lines taken from `from`, a text of
  // the same kind (the last good copy or the defaults).
  std::function<std::string(const std::string& text, const std::vector<int>& lines,
                            const std::string& from)>
      mend;
  // Whether a text that reads whole may stand as the last good copy as it
  // is; none: always. (A clear PIN is turned into its digest first.)
  std::function<bool(const std::string& text)> may_keep;
  // A file of an older version of the layout, which with no copy gives way
  // to the defaults and stays as it is; none: there is no older version.
  std::function<bool(const std::string& text)> older_version;
  // What the values come from without a copy, as the owner is told it.
  std::string defaults_named = "the defaults";
  // What the program does when the defaults replace the whole file, as the
  // owner is told it; empty: "<defaults_named> are used".
  std::string defaults_then;
};

enum class SettingsFrom { file, last_good, defaults };

struct ChosenSettings {
  SettingsFrom from = SettingsFrom::defaults;
  // What to read: the file (its unread lines mended), or the copy; empty
  // when the defaults are all there is.
  std::string text;
  KeptState state = KeptState::missing;  // how the file itself stood
  std::vector<int> not_taken;            // the file's lines whose values came from elsewhere
  bool lines_from_copy = false;          // ...from the last good copy (else the defaults)
  bool older_version = false;            // the defaults replace a file of an older version
  // What the owner is told (also on the kept-file notices); empty when the
  // file was taken whole or a first start found none.
  std::string told;
};

// Judges p and its last good copy. `defaults` is a text of the file's kind
// that supplies the values of unread lines when there is no good copy (none:
// those lines are left for the caller's own defaults).
ChosenSettings choose_settings_file(const std::filesystem::path& p, const SettingsLayout& layout,
                                    const std::optional<std::string>& defaults = std::nullopt);

// "lines 4, 7 and 9".
std::string lines_named(const std::vector<int>& lines);

}  // namespace platform
