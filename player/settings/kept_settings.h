#pragma once
// Which settings a start reads. corvane.ini is the owner's: every line of it
// that reads is taken as written; a line that does not takes its value from
// "corvane.ini.last-good", the copy kept at each whole write, else from the
// defaults (corvane.def). Only a file that cannot be read at all, or that
// another user could write, gives way whole. What keeps the cabinet closed
// (the PIN records, credit mode, "Require Pin") lives on besides in
// "corvane.pin", so defaults that replace a lost file still ask for the PIN
// and still sell plays.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace player {

// The settings file: 32767 skins at most, its head and its tail.
inline constexpr size_t kSettingsLines = 12 + 32767 + 400;
// No line of the settings files needs more; a longer one is damage.
inline constexpr size_t kLongestSettingsLine = 4096;

// corvane.pin: the PIN records as the settings lines hold them, and whether
// credit mode and the PIN prompt were on (unknown in a record from before
// they were kept).
struct PinLines {
  std::string admin, delegate;
  std::optional<bool> credit_mode, require_pin;
  bool any() const {
    return !admin.empty() || !delegate.empty() || credit_mode.value_or(false) ||
           require_pin.value_or(false);
  }
  bool operator==(const PinLines&) const = default;
};

enum class SettingsSource { file, last_good, defaults };

struct SettingsChoice {
  SettingsSource source = SettingsSource::defaults;
  // The lines to read: the file's (its unread lines mended from the copy or
  // the defaults) or the copy's; empty for the defaults.
  std::string text;
  // The defaults replace a file of an older version, which stays as it is.
  bool older_version = false;
  // What the operator is told when corvane.ini is not read whole; empty
  // when it is, or when a first start takes the defaults.
  std::string told;
  // When the defaults replace a lost file: what keeps the cabinet closed,
  // from corvane.pin (or, from an installation before it, the lost file).
  std::optional<PinLines> pins;
  // The defaults replace a file that was there, and nothing trusted says
  // how the cabinet stood: credit mode and the PIN prompt are kept on.
  bool closed = false;
};

// Judges corvane.ini against its last good copy, sets aside what it
// cannot use (one debug.log line) and puts the copy in its place.
SettingsChoice choose_settings();

// The lines of a settings text that do not read (numbered from 1); nullopt
// when the text does not fit the layout at all.
std::optional<std::vector<int>> settings_unread(const std::string& text);
// Why a settings text cannot be used whole as it stands; empty when it can.
std::string settings_damage(const std::string& text);

// After corvane.ini was written whole as text: its last good copy and the
// PIN records follow it.
void settings_written(const std::string& text);

// corvane.pin: its records (refused or damaged: set aside, none), and the
// writer, which writes only when they differ from what it holds.
std::optional<PinLines> read_pin_file(bool* untrusted = nullptr);
void keep_pin_file(const PinLines& pins);

}  // namespace player
