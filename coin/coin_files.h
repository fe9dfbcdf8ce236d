#pragma once
// The coin program's files in the program folder: the two meter files per
// coin slot, keycredit.dat (admin PIN and key codes) and credits.dat (the
// slots' values). Every writer replaces its file atomically; every reader
// takes its file through the one reader of kept files, which refuses what
// another user could have put there and sets aside what is damaged.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "handover/hand_over.h"
#include "handover/kill_point.h"

namespace coin {

constexpr int kSlots = 5;
constexpr int kKeyCodes = 131;  // key box entries 0..130

// "\meter 0.TOT" style names: "meter", the slot as number text, the kind.
std::string total_meter_name(int slot);
std::string current_meter_name(int slot);
// "Coin  0 Total: 12": the caption pattern of both meter frames.
std::string meter_caption(int slot, int64_t count);

// One meter file's count; nullopt when the file is missing. A damaged file
// is set aside: its count is what its first line holds when that is a
// whole count of 0 or more, else 0 (a meter starts again from 0).
std::optional<int64_t> read_meter(std::string_view name);
bool write_meter(std::string_view name, int64_t count);

// The worth of one coin of a slot in millionths of a credit: the number at
// the start of the value text (blanks skipped, digits, an optional "." and
// fraction digits; only the first six fraction digits count). A text that
// does not start with a number is worth 0.
constexpr int64_t kCreditUnit = 1'000'000;
int64_t coin_value_units(std::string_view text);
// The most a coin can give: what one hand-over can carry. A value beyond it
// is no value a coin could have; any other text is the owner's to type.
constexpr int64_t kMostCoinUnits = handover::kMostPerHandOver * kCreditUnit;
bool allowed_value(std::string_view text);

struct KeyCredit {
  std::string pin_line;              // the PIN line as stored (digest, clear PIN or empty)
  std::array<int, kSlots> keys{-1, -1, -1, -1, -1};
  bool operator==(const KeyCredit&) const = default;
};
using CoinValues = std::array<std::string, kSlots>;

// The coin settings as the owner wrote them: every line that reads under
// the file's layout is taken; one that does not takes its value from the
// last good copy, kept at each save, else the layout's default (no PIN, no
// key, a value worth nothing). A file that cannot be read at all, or that
// another user could write, gives way whole to the copy. nullopt when
// nothing is known (no file and no copy).
std::optional<KeyCredit> load_keycredit();
std::optional<CoinValues> load_credits();
// Each writes its file whole and then its last good copy. save_credits
// refuses a value no coin could have (more than kMostCoinUnits).
bool save_keycredit(const KeyCredit& k);
bool save_credits(const CoinValues& values);

// The files' layouts, for the readers above and the damage runs: nullopt
// when some line of the text does not read.
std::optional<KeyCredit> parse_keycredit(std::string_view text);
std::optional<CoinValues> parse_credits(std::string_view text);
std::string keycredit_text(const KeyCredit& k);
std::string credits_text(const CoinValues& values);

// coin_pending.dat: what the player is owed, so that what a patron paid
// survives a close or a crash of either program. Credits go over in
// numbered batches: a batch's number and size are kept here before it is
// sent and the number moves on only once the player has taken it, and the
// player keeps the last batch it took, so a batch resent after a kill is
// recognised and never added twice.
struct Pending {
  int64_t credits = 0;    // whole credits owed, the batch in flight included
  int64_t fraction = 0;   // millionths of a credit left from half-credit coins
  std::string series{};   // names this folder's run of batch numbers (hex)
  int64_t batch = 1;      // the batch in flight, or the next one
  int64_t in_flight = 0;  // the credits of that batch once formed; 0: none
  bool operator==(const Pending&) const = default;
};
constexpr int64_t kMostWaiting = handover::kMostWaiting;
constexpr int64_t kMostPerHandOver = handover::kMostPerHandOver;
// Zeros when the file is missing. A damaged file (a count outside its
// range is damage) is set aside: what it owes is then its first line's
// count, when that is one, with the rest begun anew. A file of two lines,
// from before batches were numbered, has no series. `damaged` says whether
// it was set aside.
Pending read_pending(bool* damaged = nullptr);
bool write_pending(const Pending& p);
// A new series name: sixteen random hex digits.
std::string new_series();
// The hand-over text of the batch in flight (" 5 #0123456789abcdef-17").
std::string batch_text(const Pending& p);

// coin_journal.dat: one coin's outcome (the slot's new meter counts and
// what is then owed), written first, as soon as the coin's key is read, and
// removed once the meters and coin_pending.dat hold it. A program killed in
// between finishes those writes at its next start, so no coin is on a meter
// without its credits, nor in the credits without its meter.
struct CoinStep {
  int slot = 0;
  int64_t total = 0;
  int64_t current = 0;
  Pending pending;
};
bool write_coin_step(const CoinStep& s);
// nullopt when there is none or it is damaged; a damaged one is set aside
// (`damaged` says so), since half a coin's outcome cannot be finished.
std::optional<CoinStep> read_coin_step(bool* damaged = nullptr);
void remove_coin_step();

// The names of the files this program writes (for the stale-temporary sweep).
std::vector<std::string> written_files();

// The text that hands `credits` to the player: a blank and the digits.
std::string credit_text(int64_t credits);

using handover::kill_point;

}  // namespace coin
