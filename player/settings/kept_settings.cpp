#include "player/settings/kept_settings.h"

#include <algorithm>
#include <vector>

#include "platform/files/binary_file.h"
#include "platform/files/kept_file.h"
#include "platform/files/last_good.h"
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

// The skin count of a text that fits the layout.
size_t skin_count(const std::vector<std::string>& lines) {
  return size_t(parse_integer_line(lines[10]).value_or(0));
}

bool holds_clear_pin(const std::string& text) {
  auto lines = platform::split_lines(text);
  if (lines.size() < 11) return false;
  const size_t n = skin_count(lines);
  for (int at : {kAdminPinLine, kDelegatePinLine})
    if (n + at <= lines.size() && platform::looks_like_clear_pin(lines[n + at - 1])) return true;
  return false;
}

// Each unread line of a settings text given the same item's line of
// `from`, whose skin count may differ.
std::string mend_settings(const std::string& text, const std::vector<int>& unread,
                          const std::string& from) {
  const auto lines = platform::split_lines(text), other = platform::split_lines(from);
  if (lines.size() < 11 || other.size() < 11) return text;
  const int n = int(skin_count(lines)), m = int(skin_count(other));
  std::string out = text;
  for (int line : unread) {
    // The skin names themselves are text and always read.
    const int at = line <= 11 ? line : line - n + m;
    if (line > 11 && line <= n + 11) continue;
    if (at >= 1 && size_t(at) <= other.size()) out = replace_line(out, line, other[size_t(at - 1)]);
  }
  return out;
}

// An unknown flag (a record from before they were kept) as -1.
long flag_of(const std::optional<bool>& on) { return on ? (*on ? 1 : 0) : -1; }

std::string pin_file_text(const PinLines& pins) {
  platform::LineWriter w;
  w.text("Admin Pin").text(pins.admin).text("Delegate Pin").text(pins.delegate);
  w.text("Credit Mode").number((long long)flag_of(pins.credit_mode));
  w.text("Require Pin").number((long long)flag_of(pins.require_pin));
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
  PinLines pins{admin.stored(), delegate.stored(), std::nullopt, std::nullopt};
  if (!pins.any()) return std::nullopt;
  return pins;
}

std::optional<std::string> defaults_text() {
  auto def = in_folder("corvane.def");
  if (!def) return std::nullopt;
  auto kept = platform::read_kept_file(*def, {kSettingsLines, kLongestSettingsLine, false});
  if (!kept.taken()) return std::nullopt;
  return kept.text;
}

}  // namespace

std::optional<std::vector<int>> settings_unread(const std::string& text) {
  SettingsFile s;
  if (parse_settings(text, s) != ParseResult::Ok) return std::nullopt;
  std::vector<int> unread = s.rejected;
  const int n = int(s.skins.size());
  for (auto [at, pin] :
       {std::pair{kAdminPinLine, &s.admin_pin}, std::pair{kDelegatePinLine, &s.delegate_pin}})
    if (*pin && !platform::is_pin_record_line(**pin)) unread.push_back(n + at);
  std::sort(unread.begin(), unread.end());
  return unread;
}

std::string settings_damage(const std::string& text) {
  auto unread = settings_unread(text);
  if (!unread) return "it does not fit the settings layout";
  if (!unread->empty()) return "line " + std::to_string(unread->front()) + " holds no value it can";
  return {};
}

SettingsChoice choose_settings() {
  SettingsChoice c;
  auto ini = in_folder("corvane.ini");
  if (!ini) return c;
  const auto def = defaults_text();
  // Read whole before the choice sets a damaged file aside: an installation
  // from before corvane.pin was kept has its PINs nowhere else.
  std::optional<std::string> damaged;
  std::error_code ec;
  if (platform::distrust(*ini).empty() && fs::is_regular_file(*ini, ec))
    if (auto before = platform::read_kept_file(*ini, {kSettingsLines, kLongestSettingsLine, false});
        before.taken())
      damaged = before.text;
  // Should the defaults replace a file that was there, what kept the cabinet
  // closed still holds: from corvane.pin, or else from the lost file, or,
  // with neither to be trusted, credit mode and the PIN prompt stay on.
  bool untrusted = false;
  auto guard = read_pin_file(&untrusted);
  // A record that says all was open is known too: the defaults as shipped.
  const bool guard_known = guard.has_value();
  if (guard && !guard->any()) guard.reset();
  std::optional<PinLines> held;
  if (!guard_known && !untrusted && damaged) held = pins_in(*damaged);
  const std::string then =
      guard         ? "the defaults are loaded, with the PINs kept in corvane.pin"
      : guard_known ? "the defaults are loaded"
      : held        ? "the defaults are loaded, with the PINs the file still held"
                    : "the defaults are loaded, with credit mode and the PIN prompt kept on";
  platform::SettingsLayout layout{
      .kept = {kSettingsLines, kLongestSettingsLine, true},
      .unread = settings_unread,
      .mend = mend_settings,
      // Its clear PINs become digests first.
      .may_keep = [](const std::string& text) { return !holds_clear_pin(text); },
      .older_version = [](const std::string& text) { return is_older_layout(text); },
      .defaults_named = "the defaults (corvane.def)",
      .defaults_then = then,
  };
  auto chosen = platform::choose_settings_file(*ini, layout, def);
  c.told = chosen.told;
  c.older_version = chosen.older_version;
  switch (chosen.from) {
    case platform::SettingsFrom::file:
      c.source = SettingsSource::file;
      c.text = chosen.text;
      return c;
    case platform::SettingsFrom::last_good:
      c.source = SettingsSource::last_good;
      c.text = chosen.text;
      return c;
    case platform::SettingsFrom::defaults:
      break;
  }
  c.source = SettingsSource::defaults;
  c.pins = guard;
  // A first start, or an older file the defaults replace: nothing was lost.
  if (chosen.state == platform::KeptState::missing || chosen.older_version) return c;
  if (!c.pins && held) {
    c.pins = held;
    keep_pin_file(*held);
  }
  c.closed = !c.pins && !guard_known;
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
  PinLines kept{admin.stored(), delegate.stored(), std::nullopt, std::nullopt};
  if (s.check7) kept.credit_mode = *s.check7 == 1;
  if (s.check13) kept.require_pin = *s.check13 == 1;
  keep_pin_file(kept);
}

std::optional<PinLines> read_pin_file(bool* untrusted) {
  if (untrusted) *untrusted = false;
  auto p = in_folder("corvane.pin");
  if (!p) return std::nullopt;
  auto kept = platform::read_kept_file(*p, {.lines = 8, .line_bytes = kLongestSettingsLine});
  if (!kept.taken()) {
    if (untrusted) *untrusted = kept.state != platform::KeptState::missing;
    return std::nullopt;
  }
  auto lines = platform::split_lines(kept.text);
  // Four lines in a record from before credit mode and the prompt were kept.
  const bool pins_read =
      !kept.cut && (lines.size() == 4 || lines.size() == 8) && lines[0] == "Admin Pin" &&
      lines[2] == "Delegate Pin" && platform::is_pin_record_line(lines[1]) &&
      platform::is_pin_record_line(lines[3]) && !platform::looks_like_clear_pin(lines[1]) &&
      !platform::looks_like_clear_pin(lines[3]);
  PinLines out{pins_read ? lines[1] : "", pins_read ? lines[3] : "", std::nullopt, std::nullopt};
  bool read = pins_read;
  if (read && lines.size() == 8) {
    auto flag = [&](size_t caption, const char* text, std::optional<bool>& into) {
      if (lines[caption] != text) return false;
      auto v = parse_integer_line(lines[caption + 1]);
      if (!v || *v < -1 || *v > 1) return false;
      if (*v >= 0) into = *v == 1;
      return true;
    };
    read = flag(4, "Credit Mode", out.credit_mode) && flag(6, "Require Pin", out.require_pin);
  }
  if (read) return out;
  if (untrusted) *untrusted = true;
  platform::set_aside_damaged(*p, "its PINs are not used");
  return std::nullopt;
}

void keep_pin_file(const PinLines& pins) {
  auto p = in_folder("corvane.pin");
  if (!p) return;
  const std::string text = pin_file_text(pins);
  auto now = platform::read_kept_file(*p, {.lines = 8, .line_bytes = kLongestSettingsLine});
  if (now.taken() && now.text == text) return;
  platform::write_file_atomic(*p, text, platform::NewFileAccess::owner_only);
}

}  // namespace player
