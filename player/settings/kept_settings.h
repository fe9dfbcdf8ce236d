#pragma once
// Which settings a start reads. corvane.ini is read only when it is the
// player's own and whole, and its credit mode and PIN lines are those the
// player last wrote (a PIN typed in the clear aside): any other gives way
// to "corvane.ini.last-good", the copy kept at each whole write; only with
// no good copy do the defaults (corvane.def) come in. The PIN records live on besides in "corvane.pin", so defaults that
// replace a lost file still ask for the PIN the operator set.
#include <cstddef>
#include <optional>
#include <string>

namespace player {

// The settings file: 32767 skins at most, its head and its tail.
inline constexpr size_t kSettingsLines = 12 + 32767 + 400;
// No line of the settings files needs more; a longer one is damage.
inline constexpr size_t kLongestSettingsLine = 4096;

struct PinLines {
  std::string admin, delegate;  // as the settings lines hold them
  bool any() const { return !admin.empty() || !delegate.empty(); }
  bool operator==(const PinLines&) const = default;
};

enum class SettingsSource { file, last_good, defaults };

struct SettingsChoice {
  SettingsSource source = SettingsSource::defaults;
  std::string text;  // the lines to read (the file's or its copy's); empty for the defaults
  // The defaults replace a file of an older version, which stays as it is.
  bool older_version = false;
  // What the operator is told when corvane.ini is not read; empty when it is
  // read, or when a first start takes the defaults.
  std::string told;
  // The PIN records kept in corvane.pin, when the defaults replace a lost file.
  std::optional<PinLines> pins;
};

// Judges corvane.ini against its last good copy, sets aside what it
// cannot use (one debug.log line) and puts the copy in its place.
SettingsChoice choose_settings();

// Why a settings text cannot be used as it stands; empty when it can.
std::string settings_damage(const std::string& text);

// After corvane.ini was written whole as text: its last good copy and the
// PIN records follow it.
void settings_written(const std::string& text);

// corvane.pin: its records (refused or damaged: set aside, none), and the
// writer, which writes only when they differ from what it holds.
std::optional<PinLines> read_pin_file();
void keep_pin_file(const PinLines& pins);

}  // namespace player
