#include "coin/coin_files.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "platform/files/binary_file.h"
#include "platform/files/line_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"

namespace coin {

namespace {

std::optional<std::filesystem::path> path_of(std::string_view name) {
  return platform::resolve(platform::program_folder(), name);
}

std::optional<platform::LineReader> open_reader(std::string_view name) {
  auto p = path_of(name);
  if (!p || !platform::file_exists(*p)) return std::nullopt;
  return platform::LineReader::open(*p);
}

// Every file of this program holds counts of money, coin values or the PIN
// digest: the owner's alone at every write, whatever mode it had before.
bool save(const platform::LineWriter& w, std::string_view name) {
  auto p = path_of(name);
  return p && platform::write_file_atomic(*p, w.contents(), platform::NewFileAccess::owner_only);
}

// A whole number item, as a meter holds one (15 digits at most).
std::optional<int64_t> whole_number(std::string_view item) {
  return platform::whole_number(item, -999'999'999'999'999, 999'999'999'999'999);
}

}  // namespace

std::string total_meter_name(int slot) { return "\\meter" + platform::str((long long)slot) + ".TOT"; }
std::string current_meter_name(int slot) { return "\\meter" + platform::str((long long)slot) + ".CUR"; }

std::string meter_caption(int slot, int64_t count) {
  return "Coin " + platform::str((long long)slot) + " Total:" + platform::str((long long)count);
}

std::optional<int64_t> read_meter(std::string_view name) {
  auto r = open_reader(name);
  if (!r) return std::nullopt;
  std::string item;
  if (!r->read_item(item)) return 0;
  auto n = whole_number(item);
  return n && *n >= 0 ? *n : 0;
}

bool write_meter(std::string_view name, int64_t count) {
  platform::LineWriter w;
  w.number((long long)count);
  return save(w, name);
}

namespace {

// A count item within lo..hi.
bool read_count(platform::LineReader& r, int64_t lo, int64_t hi, int64_t& out) {
  std::string item;
  if (!r.read_item(item)) return false;
  auto n = whole_number(platform::trim(item));
  if (!n || *n < lo || *n > hi) return false;
  out = *n;
  return true;
}

constexpr int64_t kMostMeter = 999'999'999'999'999;  // 15 digits, as a meter reads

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

}  // namespace

Pending read_pending(bool* damaged) {
  if (damaged) *damaged = false;
  Pending p;
  auto r = open_reader("\\coin_pending.dat");
  if (!r) return p;
  if (!read_pending_items(*r, p)) {
    if (damaged) *damaged = true;
    return {};
  }
  return p;
}

bool write_pending(const Pending& p) {
  platform::LineWriter w;
  write_pending_items(w, p);
  return save(w, "\\coin_pending.dat");
}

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
  return save(w, "\\coin_journal.dat");
}

std::optional<CoinStep> read_coin_step(bool* damaged) {
  if (damaged) *damaged = false;
  auto r = open_reader("\\coin_journal.dat");
  if (!r) return std::nullopt;
  CoinStep s;
  int64_t slot = 0;
  if (!read_count(*r, 0, kSlots - 1, slot) || !read_count(*r, 0, kMostMeter, s.total) ||
      !read_count(*r, 0, kMostMeter, s.current) || !read_pending_items(*r, s.pending)) {
    if (damaged) *damaged = true;
    return std::nullopt;
  }
  s.slot = int(slot);
  return s;
}

void remove_coin_step() {
  if (auto p = path_of("\\coin_journal.dat")) {
    std::error_code ec;
    std::filesystem::remove(*p, ec);
  }
}

bool set_aside(std::string_view name) {
  auto p = path_of(name);
  if (!p) return false;
  std::error_code ec;
  const std::filesystem::path aside = p->string() + ".damaged";
  std::filesystem::rename(*p, aside, ec);
  if (ec) return false;
  // What it held is still money or counts: the owner's alone.
  std::filesystem::permissions(aside, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ec);
  return true;
}

std::vector<std::string> written_files() {
  return {"meter ?.TOT", "meter ?.CUR", "keycredit.dat", "credits.dat", "coin_pending.dat", "coin_journal.dat"};
}

std::optional<KeyCredit> read_keycredit() {
  auto r = open_reader("\\keycredit.dat");
  if (!r) return std::nullopt;
  KeyCredit k;
  std::string item;
  if (!r->read_item(item)) return k;  // "Admin Pin"
  if (!r->read_item(k.pin_line)) return k;
  if (!r->read_item(item)) return k;  // "Key mappings"
  for (int i = 0; i < kSlots; ++i) {
    if (!r->read_item(item)) break;
    auto n = whole_number(item);
    k.keys[i] = n && *n >= 0 && *n < kKeyCodes ? int(*n) : -1;
  }
  return k;
}

bool write_keycredit(const KeyCredit& k) {
  platform::LineWriter w;
  w.text("Admin Pin").text(k.pin_line).text("Key mappings");
  for (int key : k.keys) w.number((long long)key);
  return save(w, "\\keycredit.dat");
}

std::optional<std::array<std::optional<std::string>, kSlots>> read_credits() {
  auto r = open_reader("\\credits.dat");
  if (!r) return std::nullopt;
  std::array<std::optional<std::string>, kSlots> values;
  for (int i = 0; i < kSlots; ++i) {
    std::string item;
    if (!r->read_item(item)) break;
    values[i] = item;
  }
  return values;
}

bool write_credits(const std::array<std::string, kSlots>& values) {
  platform::LineWriter w;
  for (auto& v : values) w.text(v);
  return save(w, "\\credits.dat");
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

std::string credit_text(int64_t credits) { return handover::hand_over_text({credits, std::nullopt}); }

}  // namespace coin
