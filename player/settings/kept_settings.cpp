#include "player/settings/kept_settings.h"

#include <vector>

#include "platform/files/binary_file.h"
#include "platform/files/kept_file.h"
#include "platform/files/line_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/secrets/pin_digest.h"
#include "player/settings/pin_record.h"
#include "player/settings/settings_file.h"

namespace player {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> in_folder(const char* name) { return platform::resolve(platform::program_folder(), name); }

platform::KeptText read(const fs::path& p) {
  return platform::read_kept_file(p, {kSettingsLines, kLongestSettingsLine});
}

// The skin count of a text that fits the layout.
size_t skin_count(const std::vector<std::string>& lines) {
  return size_t(parse_integer_line(lines[10]).value_or(0));
}

// The lines that guard the money and the options: credit mode, "Require
// Pin" and the two PIN records. A hand edit elsewhere (a skin named, a
// folder) is the operator's; one of these that differs from what the
// player last wrote is damage, but for a PIN typed into its line in the
// clear, which is how an operator sets one by hand.
bool guards_agree(const std::string& file, const std::string& copy) {
  auto a = platform::split_lines(file), b = platform::split_lines(copy);
  if (a.size() < 11 || b.size() < 11) return false;
  const size_t na = skin_count(a), nb = skin_count(b);
  for (int at : {kCreditModeLine, kRequirePinLine, kAdminPinLine, kDelegatePinLine}) {
    const size_t i = na + at - 1, j = nb + at - 1;
    if (i >= a.size() || j >= b.size()) return false;
    if (a[i] == b[j]) continue;
    const bool pin_line = at == kAdminPinLine || at == kDelegatePinLine;
    if (!pin_line || !is_pin_text(platform::trim(a[i]))) return false;
  }
  return true;
}

bool holds_clear_pin(const std::string& text) {
  auto lines = platform::split_lines(text);
  const size_t n = skin_count(lines);
  for (int at : {kAdminPinLine, kDelegatePinLine})
    if (n + at <= lines.size() && platform::looks_like_clear_pin(lines[n + at - 1])) return true;
  return false;
}

std::string pin_file_text(const PinLines& pins) {
  platform::LineWriter w;
  w.text("Admin Pin").text(pins.admin).text("Delegate Pin").text(pins.delegate);
  return w.contents();
}

// The PIN records a damaged file still holds under their captions, where
// each is one as written, as digests; none when neither is.
std::optional<PinLines> pins_in(const std::string& text) {
  PinRecord admin, delegate;
  bool admin_seen = false, delegate_seen = false;
  const auto lines = platform::split_lines(text);
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    PinRecord* slot = nullptr;
    if (lines[i] == "Admin Pin" && !admin_seen) {
      admin_seen = true;
      slot = &admin;
    } else if (lines[i] == "Delegate Pin" && !delegate_seen) {
      delegate_seen = true;
      slot = &delegate;
    }
    if (slot && platform::is_pin_record_line(lines[i + 1])) slot->load_line(lines[i + 1]);
  }
  PinLines pins{admin.stored(), delegate.stored()};
  if (!pins.any()) return std::nullopt;
  return pins;
}

// The defaults in place of a file that was there: the PINs still hold,
// from corvane.pin, or else from the damaged file of the player's own
// (an installation from before corvane.pin was kept has them nowhere
// else), which corvane.pin then keeps. What the operator is told of it.
std::string take_defaults(SettingsChoice& c, const std::string* damaged = nullptr) {
  c.source = SettingsSource::defaults;
  c.pins = read_pin_file();
  if (c.pins && !c.pins->any()) c.pins.reset();
  if (c.pins) return "the defaults are loaded, with the PINs kept in corvane.pin";
  if (damaged) c.pins = pins_in(*damaged);
  if (!c.pins) return "the defaults are loaded";
  keep_pin_file(*c.pins);
  return "the defaults are loaded, with the PINs the file still held";
}

}  // namespace

std::string settings_damage(const std::string& text) {
  SettingsFile s;
  if (parse_settings(text, s) != ParseResult::Ok) return "it does not fit the settings layout";
  if (!s.rejected.empty()) return "line " + std::to_string(s.rejected.front()) + " holds no value it can";
  for (const auto& pin : {s.admin_pin, s.delegate_pin})
    if (pin && !platform::is_pin_record_line(*pin)) return "a PIN line holds no PIN record";
  return {};
}

SettingsChoice choose_settings() {
  SettingsChoice c;
  auto ini = in_folder("corvane.ini");
  if (!ini) return c;
  const fs::path copy_path = platform::last_good_copy(*ini);
  const std::string name = "corvane.ini", copy_name = copy_path.filename().string();
  auto file = read(*ini);
  auto copy = read(copy_path);
  const bool copy_good = copy.taken() && !copy.cut && settings_damage(copy.text).empty();
  if (copy.taken() && !copy_good) platform::set_aside_damaged(copy_path, "it is no copy of good settings");
  const std::string use_copy = "the settings last saved (" + copy_name + ") are used";
  auto take_copy = [&] {
    c.source = SettingsSource::last_good;
    c.text = copy.text;
  };

  switch (file.state) {
    case platform::KeptState::missing:
      // A first start, or the defaults since a file was lost: its PINs hold.
      if (!copy_good) {
        take_defaults(c);
        return c;
      }
      take_copy();
      c.told = name + " is missing: " + use_copy;
      platform::kept_file_log(c.told);
      platform::write_file_atomic(*ini, copy.text, platform::NewFileAccess::owner_only);
      return c;
    case platform::KeptState::refused:
    case platform::KeptState::unreadable:
      // Already set aside and logged by the reader.
      c.told = name + " could not be used: " + (copy_good ? use_copy : take_defaults(c));
      if (copy_good) {
        take_copy();
        platform::write_file_atomic(*ini, copy.text, platform::NewFileAccess::owner_only);
      }
      platform::kept_file_log(c.told);
      return c;
    case platform::KeptState::taken: break;
  }

  std::string why = file.cut ? "it holds more than its layout uses" : settings_damage(file.text);
  if (why.empty() && copy_good && !guards_agree(file.text, copy.text))
    why = "its credit mode or PIN lines differ from the settings last saved";
  if (why.empty()) {
    c.source = SettingsSource::file;
    c.text = file.text;
    // A good file is the copy from now on (the first start since copies
    // were kept, or the operator's hand edit), once its clear PINs have
    // become digests.
    if (!(copy_good && copy.text == file.text) && !holds_clear_pin(file.text)) settings_written(file.text);
    return c;
  }
  if (!copy_good && !file.cut && is_older_layout(file.text)) {
    take_defaults(c);
    c.older_version = true;
    return c;
  }
  const std::string then = copy_good ? use_copy : take_defaults(c, &file.text);
  if (copy_good) take_copy();
  c.told = name + " is damaged: " + then;
  platform::set_aside_damaged(*ini, why + "; " + then,
                              copy_good ? std::optional<std::string>(copy.text) : std::nullopt);
  return c;
}

void settings_written(const std::string& text) {
  auto ini = in_folder("corvane.ini");
  if (!ini) return;
  platform::keep_last_good_copy(*ini, text);
  SettingsFile s;
  if (parse_settings(text, s) != ParseResult::Ok) return;
  PinRecord admin, delegate;
  admin.load_line(s.admin_pin.value_or(""));
  delegate.load_line(s.delegate_pin.value_or(""));
  keep_pin_file({admin.stored(), delegate.stored()});
}

std::optional<PinLines> read_pin_file() {
  auto p = in_folder("corvane.pin");
  if (!p) return std::nullopt;
  auto kept = platform::read_kept_file(*p, {.lines = 4, .line_bytes = kLongestSettingsLine});
  if (!kept.taken()) return std::nullopt;
  auto lines = platform::split_lines(kept.text);
  if (!kept.cut && lines.size() == 4 && lines[0] == "Admin Pin" && lines[2] == "Delegate Pin" &&
      platform::is_pin_record_line(lines[1]) && platform::is_pin_record_line(lines[3]) &&
      !platform::looks_like_clear_pin(lines[1]) && !platform::looks_like_clear_pin(lines[3]))
    return PinLines{lines[1], lines[3]};
  platform::set_aside_damaged(*p, "its PINs are not used");
  return std::nullopt;
}

void keep_pin_file(const PinLines& pins) {
  auto p = in_folder("corvane.pin");
  if (!p) return;
  const std::string text = pin_file_text(pins);
  auto now = platform::read_kept_file(*p, {.lines = 4, .line_bytes = kLongestSettingsLine});
  if (now.taken() && now.text == text) return;
  platform::write_file_atomic(*p, text, platform::NewFileAccess::owner_only);
}

}  // namespace player
