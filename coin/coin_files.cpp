#include "coin/coin_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/files/binary_file.h"
#include "platform/files/kept_file.h"
#include "platform/files/last_good.h"
#include "platform/files/line_file.h"
#include "platform/files/money_check.h"
#include "platform/files/unsaved_files.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/secrets/pin_digest.h"

namespace coin {

namespace {

std::optional<std::filesystem::path> path_of(std::string_view name) {
  return platform::resolve(platform::program_folder(), name);
}

// Every file of this program holds counts of money, coin values or the PIN
// digest: the owner's alone at every write, whatever mode it had before.
bool save(const std::string& bytes, std::string_view name) {
  auto p = path_of(name);
  return p && platform::write_file_atomic(*p, bytes, platform::NewFileAccess::owner_only);
}

// The name this program's money files are marked with.
constexpr const char* kProgram = "coinwatch";

// coin_pending.dat and coin_journal.dat: written with their check.
bool save_money(const std::string& text, std::string_view name) {
  auto p = path_of(name);
  if (!p) {
    platform::note_write(std::string(name.substr(1)), ENOENT);
    return false;
  }
  return platform::write_money_file(*p, text, kProgram);
}

// A kept file of at most `lines` lines; anything after them is damage.
platform::KeptText read_file(const std::filesystem::path& p, size_t lines) {
  return platform::read_kept_file(p, {.lines = lines, .line_bytes = 4096, .program_writes = true});
}

}  // namespace

std::string total_meter_name(int slot) { return "\\meter" + platform::str((long long)slot) + ".TOT"; }
std::string current_meter_name(int slot) { return "\\meter" + platform::str((long long)slot) + ".CUR"; }

std::string meter_caption(int slot, int64_t count) {
  return "Coin " + platform::str((long long)slot) + " Total:" + platform::str((long long)count);
}

namespace {

constexpr int64_t kMostMeter = 999'999'999'999'999;  // 15 digits, as a meter reads

std::string meter_text(int64_t count) {
  platform::LineWriter w;
  w.number((long long)count);
  return w.contents();
}

}  // namespace

std::optional<int64_t> read_meter(std::string_view name) {
  auto p = path_of(name);
  if (!p) return std::nullopt;
  auto kept = read_file(*p, 1);
  if (kept.state == platform::KeptState::missing) return std::nullopt;
  if (!kept.taken()) return 0;
  auto lines = platform::split_lines(kept.text, 1);
  std::optional<int64_t> count;
  if (!lines.empty())
    if (auto n = platform::whole_number(lines[0], {.lo = 0, .hi = kMostMeter})) count = *n;
  if (count && !kept.cut) return count;
  if (count) platform::set_aside_damaged(*p, "its first line's count is kept", meter_text(*count));
  else platform::set_aside_damaged(*p, "the meter counts on from 0");
  return count.value_or(0);
}

bool write_meter(std::string_view name, int64_t count) { return save(meter_text(count), name); }

namespace {

// A count item within lo..hi.
bool read_count(platform::LineReader& r, int64_t lo, int64_t hi, int64_t& out) {
  std::string item;
  if (!r.read_item(item)) return false;
  auto n = platform::whole_number(item, {.lo = lo, .hi = hi});
  if (!n) return false;
  out = *n;
  return true;
}

using handover::is_series;

constexpr int64_t kMostBatch = 999'999'999'999'999;

// Credits and fraction, then (absent in files from before numbered batches)
// the series, the batch number and the batch in flight.
bool read_pending_items(platform::LineReader& r, Pending& p) {
  if (!read_count(r, 0, kMostWaiting, p.credits) || !read_count(r, 0, kCreditUnit - 1, p.fraction)) return false;
  std::string series;
  if (!r.read_item(series)) return true;
  p.series = platform::trim(series);
  return is_series(p.series) && read_count(r, 1, kMostBatch, p.batch) &&
         read_count(r, 0, std::min(p.credits, kMostPerHandOver), p.in_flight);
}

void write_pending_items(platform::LineWriter& w, const Pending& p) {
  w.number((long long)p.credits).number((long long)p.fraction);
  if (p.series.empty()) return;
  w.text(p.series).number((long long)p.batch).number((long long)p.in_flight);
}

std::string pending_text(const Pending& p) {
  platform::LineWriter w;
  write_pending_items(w, p);
  return w.contents();
}

}  // namespace

Pending read_pending(bool* damaged) {
  if (damaged) *damaged = false;
  auto p = path_of("\\coin_pending.dat");
  if (!p) return {};
  auto kept = read_file(*p, 6);
  if (!kept.taken()) {
    if (damaged) *damaged = kept.state != platform::KeptState::missing;
    return {};
  }
  // Not as this program wrote it: no count of it can be trusted, so nothing
  // is owed from it; the meters still show every coin.
  auto text = platform::checked_money_text(*p, kept, kProgram, "nothing is waiting for the player");
  if (!text) {
    if (damaged) *damaged = true;
    return {};
  }
  Pending read;
  platform::LineReader r(*text);
  // Nothing past its layout (a file from before checks is read as 5 lines).
  const bool whole = !kept.cut && platform::split_lines(*text).size() <= 5;
  if (read_pending_items(r, read) && whole) return read;
  if (damaged) *damaged = true;
  // Only a file from before checks gets here. What its first line owes
  // still goes to the player; the batches are numbered anew.
  Pending kept_count;
  platform::LineReader first(*text);
  if (!read_count(first, 0, kMostWaiting, kept_count.credits)) kept_count.credits = 0;
  if (kept_count.credits > 0)
    platform::set_aside_damaged(*p, "the " + std::to_string(kept_count.credits) + " credits its first line owes are kept",
                                platform::with_check(pending_text(kept_count)));
  else
    platform::set_aside_damaged(*p, "nothing is waiting for the player");
  return kept_count;
}

bool write_pending(const Pending& p) { return save_money(pending_text(p), "\\coin_pending.dat"); }

std::string new_series() {
  std::random_device rd;
  uint64_t n = (uint64_t(rd()) << 32) ^ rd();
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", (unsigned long long)n);
  return text;
}

std::string batch_text(const Pending& p) {
  return handover::hand_over_text({p.in_flight, handover::Batch{p.series, p.batch}});
}

bool write_coin_step(const CoinStep& s) {
  platform::LineWriter w;
  w.number((long long)s.slot).number((long long)s.total).number((long long)s.current);
  write_pending_items(w, s.pending);
  return save_money(w.contents(), "\\coin_journal.dat");
}

std::optional<CoinStep> read_coin_step(bool* damaged) {
  if (damaged) *damaged = false;
  auto p = path_of("\\coin_journal.dat");
  if (!p) return std::nullopt;
  auto kept = read_file(*p, 9);
  if (!kept.taken()) {
    if (damaged) *damaged = kept.state != platform::KeptState::missing;
    return std::nullopt;
  }
  const char* const stays = "the coin it held stays as its meters and coin_pending.dat show it";
  auto text = platform::checked_money_text(*p, kept, kProgram, stays);
  if (!text) {
    if (damaged) *damaged = true;
    return std::nullopt;
  }
  platform::LineReader r(*text);
  CoinStep s;
  int64_t slot = 0;
  if (read_count(r, 0, kSlots - 1, slot) && read_count(r, 0, kMostMeter, s.total) &&
      read_count(r, 0, kMostMeter, s.current) && read_pending_items(r, s.pending) && !kept.cut &&
      platform::split_lines(*text).size() <= 8) {
    s.slot = int(slot);
    return s;
  }
  if (damaged) *damaged = true;
  platform::set_aside_damaged(*p, stays);
  return std::nullopt;
}

void remove_coin_step() {
  if (auto p = path_of("\\coin_journal.dat")) {
    std::error_code ec;
    // Flushed at once: a journal back after a power cut would bring back
    // what it owed before later hand-overs were taken.
    if (std::filesystem::remove(*p, ec)) platform::sync_folder(p->parent_path());
  }
}

std::vector<std::string> written_files() {
  return {"meter ?.TOT", "meter ?.CUR", "keycredit.dat", "credits.dat", "coin_pending.dat", "coin_journal.dat",
          "keycredit.dat.last-good", "credits.dat.last-good"};
}

// ---- the coin settings ------------------------------------------------------

namespace {

// keycredit.dat: a caption, the PIN, a caption, the five key codes.
constexpr int kKeycreditLines = 3 + kSlots;
// Room for an owner's blank lines and notes after the layout.
constexpr size_t kCoinSettingsLines = 64;

// The one item a line holds: to its first comma, the blanks around dropped.
std::string item_of(const std::string& line) {
  platform::LineReader r(line);
  std::string item;
  r.read_item(item);
  return platform::trim(item);
}

// A PIN line reads when it is empty, a PIN as the owner typed it, or a
// digest of this program's form; a "$" line that is none is no PIN at all.
bool pin_line_reads(const std::string& item) {
  return item.empty() || item[0] != '$' || platform::is_pin_record_line(item);
}

std::optional<int> key_code_of(const std::string& line) {
  auto n = platform::whole_number(item_of(line), {.lo = -1, .hi = kKeyCodes - 1});
  if (!n) return std::nullopt;
  return int(*n);
}

std::optional<std::vector<int>> keycredit_unread(const std::string& text) {
  auto lines = platform::split_lines(text);
  if (lines.size() < size_t(kKeycreditLines)) return std::nullopt;
  std::vector<int> unread;
  // Lines 1 and 3 are read and dropped: any text will do.
  if (!pin_line_reads(item_of(lines[1]))) unread.push_back(2);
  for (int i = 0; i < kSlots; ++i)
    if (!key_code_of(lines[size_t(3 + i)])) unread.push_back(4 + i);
  return unread;
}

// The value a coin of a slot is worth as read from credits.dat's line: any
// text (one that starts with no number is worth 0) but a number past what a
// coin can give.
std::optional<std::vector<int>> credits_unread(const std::string& text) {
  auto lines = platform::split_lines(text);
  if (lines.size() < size_t(kSlots)) return std::nullopt;
  std::vector<int> unread;
  for (int i = 0; i < kSlots; ++i)
    if (!allowed_value(item_of(lines[size_t(i)]))) unread.push_back(i + 1);
  return unread;
}

// Each line named taken from `from` as it stands there.
std::string mend_lines(const std::string& text, const std::vector<int>& lines,
                       const std::string& from) {
  auto out = platform::split_lines(text);
  auto other = platform::split_lines(from);
  for (int line : lines)
    if (size_t(line) <= out.size() && size_t(line) <= other.size())
      out[size_t(line - 1)] = other[size_t(line - 1)];
  std::string mended;
  for (const auto& l : out) mended += l + "\r\n";
  return mended;
}

KeyCredit keycredit_values(const std::string& text) {
  KeyCredit k;
  auto lines = platform::split_lines(text);
  if (lines.size() < size_t(kKeycreditLines)) return k;
  if (std::string pin = item_of(lines[1]); pin_line_reads(pin)) k.pin_line = pin;
  for (int i = 0; i < kSlots; ++i)
    if (auto code = key_code_of(lines[size_t(3 + i)])) k.keys[size_t(i)] = *code;
  return k;
}

CoinValues credits_values(const std::string& text) {
  CoinValues v;
  auto lines = platform::split_lines(text);
  for (int i = 0; i < kSlots && size_t(i) < lines.size(); ++i)
    if (std::string value = item_of(lines[size_t(i)]); allowed_value(value)) v[size_t(i)] = value;
  return v;
}

platform::SettingsLayout keycredit_layout() {
  return {
      .kept = {.lines = kCoinSettingsLines, .line_bytes = 4096, .program_writes = true},
      .unread = keycredit_unread,
      .mend = mend_lines,
      // A PIN typed in the clear becomes its digest before it is a copy.
      .may_keep =
          [](const std::string& text) {
            const std::string pin = keycredit_values(text).pin_line;
            return pin.empty() || pin[0] == '$';
          },
      .older_version = {},
      .defaults_named = "no PIN and no key",
      .defaults_then = {},
  };
}

platform::SettingsLayout credits_layout() {
  return {
      .kept = {.lines = kCoinSettingsLines, .line_bytes = 4096, .program_writes = true},
      .unread = credits_unread,
      .mend = mend_lines,
      .may_keep = {},
      .older_version = {},
      .defaults_named = "a value worth nothing",
      .defaults_then = {},
  };
}

}  // namespace

std::optional<KeyCredit> parse_keycredit(std::string_view text) {
  auto unread = keycredit_unread(std::string(text));
  if (!unread || !unread->empty()) return std::nullopt;
  return keycredit_values(std::string(text));
}

std::string keycredit_text(const KeyCredit& k) {
  platform::LineWriter w;
  w.text("Admin Pin").text(k.pin_line).text("Key mappings");
  for (int key : k.keys) w.number((long long)key);
  return w.contents();
}

std::optional<KeyCredit> load_keycredit() {
  auto p = path_of("\\keycredit.dat");
  if (!p) return std::nullopt;
  auto c = platform::choose_settings_file(*p, keycredit_layout());
  if (c.text.empty()) {
    if (c.state != platform::KeptState::missing)
      platform::kept_file_log(
          "keycredit.dat: no key counts as a coin and admin mode is closed until it is set again");
    return std::nullopt;
  }
  // Lines that did not read and had no copy keep the layout's defaults.
  return keycredit_values(c.text);
}

bool save_keycredit(const KeyCredit& k) {
  const std::string text = keycredit_text(k);
  if (!save(text, "\\keycredit.dat")) return false;
  auto p = path_of("\\keycredit.dat");
  return p && platform::keep_last_good_copy(*p, text);
}

std::optional<CoinValues> parse_credits(std::string_view text) {
  auto unread = credits_unread(std::string(text));
  if (!unread || !unread->empty()) return std::nullopt;
  return credits_values(std::string(text));
}

std::string credits_text(const CoinValues& values) {
  platform::LineWriter w;
  for (auto& v : values) w.text(v);
  return w.contents();
}

std::optional<CoinValues> load_credits() {
  auto p = path_of("\\credits.dat");
  if (!p) return std::nullopt;
  auto c = platform::choose_settings_file(*p, credits_layout());
  if (c.text.empty()) {
    if (c.state != platform::KeptState::missing)
      platform::kept_file_log(
          "credits.dat: its coins give no credits until the values are saved again in admin mode");
    return std::nullopt;
  }
  return credits_values(c.text);
}

bool save_credits(const CoinValues& values) {
  for (const auto& v : values)
    if (!allowed_value(v)) return false;
  const std::string text = credits_text(values);
  if (!save(text, "\\credits.dat")) return false;
  auto p = path_of("\\credits.dat");
  return p && platform::keep_last_good_copy(*p, text);
}

namespace {

constexpr platform::NumberForm kCoinValueForm{
    .lo = 0, .hi = kMostCoinUnits, .sign = false, .fraction = true, .places = 6, .leading = true};

// The text starts with a number, whatever its size.
bool starts_with_number(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  if (text[i] == '.') ++i;
  return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

}  // namespace

int64_t coin_value_units(std::string_view text) {
  return platform::whole_number(text, kCoinValueForm).value_or(0);
}

bool allowed_value(std::string_view text) {
  return !starts_with_number(text) || platform::whole_number(text, kCoinValueForm);
}

std::string credit_text(int64_t credits) { return handover::hand_over_text({credits, std::nullopt}); }

}  // namespace coin
