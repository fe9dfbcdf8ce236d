#include "coin/coin_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/files/binary_file.h"
#include "platform/files/kept_file.h"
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

// The whole text read: nothing but line ends after the last item.
bool at_end(platform::LineReader& r) {
  std::string rest;
  while (r.read_line(rest))
    if (!rest.empty()) return false;
  return true;
}

// How a coin settings file stands against its last good copy.
template <class Values>
struct Settled {
  std::optional<Values> file, copy;
  platform::KeptText read;
};

template <class Values, class Parse>
Settled<Values> read_settings(const std::filesystem::path& p, size_t lines, Parse parse) {
  Settled<Values> out;
  out.read = read_file(p, lines);
  if (out.read.taken() && !out.read.cut) out.file = parse(out.read.text);
  const auto copy_path = platform::last_good_copy(p);
  auto copy = read_file(copy_path, lines);
  if (copy.taken()) {
    if (!copy.cut) out.copy = parse(copy.text);
    if (!out.copy) platform::set_aside_damaged(copy_path, "it is no copy of good settings");
  }
  return out;
}

// The values to use: the file's, or the last good copy's in its place, or
// none; why_not says what was wrong with the file when it was not taken.
template <class Values, class Text>
std::optional<Values> settle(const std::filesystem::path& p, Settled<Values>& s, bool file_agrees,
                             const std::string& why_not, const std::string& without, Text text_of) {
  const std::string name = p.filename().string();
  const std::string copy_name = platform::last_good_copy(p).filename().string();
  if (s.file && file_agrees) return s.file;
  const std::string use_copy = "the settings last saved (" + copy_name + ") are used";
  if (s.read.taken()) {
    // Damaged, cut short, or changed since it was saved: set aside whole.
    std::string then = why_not.empty() ? "" : why_not + "; ";
    platform::set_aside_damaged(p, then + (s.copy ? use_copy : without),
                                s.copy ? std::optional<std::string>(text_of(*s.copy)) : std::nullopt);
    return s.copy;
  }
  // Missing, or refused or unreadable (already set aside and logged by the
  // reader): the copy takes its place.
  const bool missing = s.read.state == platform::KeptState::missing;
  if (!s.copy) {
    if (!missing) platform::kept_file_log(name + ": " + without);
    return std::nullopt;
  }
  platform::kept_file_log(name + (missing ? " is missing: " : ": ") + use_copy);
  save(text_of(*s.copy), "\\" + name);
  return s.copy;
}

}  // namespace

std::optional<KeyCredit> parse_keycredit(std::string_view text) {
  platform::LineReader r{std::string(text)};
  KeyCredit k;
  std::string item;
  if (!r.read_item(item) || !platform::iequals(platform::trim(item), "Admin Pin")) return std::nullopt;
  if (!r.read_item(k.pin_line) || !platform::is_pin_record_line(k.pin_line)) return std::nullopt;
  if (!r.read_item(item) || !platform::iequals(platform::trim(item), "Key mappings")) return std::nullopt;
  for (int i = 0; i < kSlots; ++i) {
    if (!r.read_item(item)) return std::nullopt;
    auto n = platform::whole_number(item, {.lo = -1, .hi = kKeyCodes - 1});
    if (!n) return std::nullopt;
    k.keys[i] = int(*n);
  }
  if (!at_end(r)) return std::nullopt;
  return k;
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
  auto s = read_settings<KeyCredit>(*p, 8, parse_keycredit);
  // The PIN is set by writing it into the file in the clear: that change is
  // the operator's; any other is not.
  const bool agrees = s.file && (!s.copy || (s.file->keys == s.copy->keys &&
                                             (s.file->pin_line == s.copy->pin_line ||
                                              platform::looks_like_clear_pin(s.file->pin_line))));
  std::string why;
  if (s.file && !agrees) why = "it differs from the settings last saved";
  auto k = settle(*p, s, agrees, why, "no key counts as a coin and admin mode is closed until it is set again",
                  keycredit_text);
  // A first start on a file an operator wrote: it is good, so it is kept as
  // such (once its clear PIN has become a digest, which its writer does).
  if (k && s.file && agrees && !s.copy && !platform::looks_like_clear_pin(k->pin_line))
    platform::keep_last_good_copy(*p, keycredit_text(*k));
  return k;
}

bool save_keycredit(const KeyCredit& k) {
  const std::string text = keycredit_text(k);
  if (!save(text, "\\keycredit.dat")) return false;
  auto p = path_of("\\keycredit.dat");
  return p && platform::keep_last_good_copy(*p, text);
}

std::optional<CoinValues> parse_credits(std::string_view text) {
  platform::LineReader r{std::string(text)};
  CoinValues v;
  for (auto& value : v)
    if (!r.read_item(value) || !allowed_value(value)) return std::nullopt;
  if (!at_end(r)) return std::nullopt;
  return v;
}

std::string credits_text(const CoinValues& values) {
  platform::LineWriter w;
  for (auto& v : values) w.text(v);
  return w.contents();
}

std::optional<CoinValues> load_credits() {
  auto p = path_of("\\credits.dat");
  if (!p) return std::nullopt;
  auto s = read_settings<CoinValues>(*p, 5, parse_credits);
  const bool agrees = s.file && (!s.copy || *s.file == *s.copy);
  std::string why;
  if (s.file && !agrees) why = "it differs from the values last saved";
  auto v = settle(*p, s, agrees, why, "its coins give no credits until the values are saved again in admin mode",
                  credits_text);
  if (v && s.file && agrees && !s.copy) platform::keep_last_good_copy(*p, credits_text(*v));
  return v;
}

bool save_credits(const CoinValues& values) {
  for (const auto& v : values)
    if (!allowed_value(v)) return false;
  const std::string text = credits_text(values);
  if (!save(text, "\\credits.dat")) return false;
  auto p = path_of("\\credits.dat");
  return p && platform::keep_last_good_copy(*p, text);
}

int64_t coin_value_units(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  int64_t whole = 0;
  bool any = false;
  // A coin worth a billion credits is no coin; stop before int64 could overflow.
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    if (whole < 1'000'000'000) whole = whole * 10 + (text[i] - '0');
    any = true;
    ++i;
  }
  int64_t fraction = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    int64_t scale = kCreditUnit / 10;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      fraction += (text[i] - '0') * scale;
      scale /= 10;
      any = true;
      ++i;
    }
  }
  return any ? whole * kCreditUnit + fraction : 0;
}

bool allowed_value(std::string_view text) { return coin_value_units(text) <= kMostCoinUnits; }

std::string credit_text(int64_t credits) { return handover::hand_over_text({credits, std::nullopt}); }

}  // namespace coin
