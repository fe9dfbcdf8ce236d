#pragma once
// The coin program's files in the program folder: the two meter files per
// coin slot, keycredit.dat (admin PIN and key codes) and credits.dat (the
// slots' values). Every writer replaces its file atomically.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace coin {

constexpr int kSlots = 5;
constexpr int kKeyCodes = 131;  // key box entries 0..130

// "\meter 0.TOT" style names: "meter", the slot as number text, the kind.
std::string total_meter_name(int slot);
std::string current_meter_name(int slot);
// "Coin  0 Total: 12": the caption pattern of both meter frames.
std::string meter_caption(int slot, int64_t count);

// One meter file's count; nullopt when the file is missing. A file whose
// first item is not a whole count of 0 or more reads as 0.
std::optional<int64_t> read_meter(std::string_view name);
bool write_meter(std::string_view name, int64_t count);

struct KeyCredit {
  std::string pin_line;              // the PIN line as stored (digest, clear PIN or empty)
  std::array<int, kSlots> keys{-1, -1, -1, -1, -1};
};
// nullopt when keycredit.dat is missing. Items the file lacks keep their
// defaults; a key code outside -1..130 reads as -1 (the slot not mapped).
std::optional<KeyCredit> read_keycredit();
bool write_keycredit(const KeyCredit& k);

// credits.dat: nullopt when missing; lines the file lacks stay nullopt.
std::optional<std::array<std::optional<std::string>, kSlots>> read_credits();
bool write_credits(const std::array<std::string, kSlots>& values);

// The worth of one coin of a slot in millionths of a credit: the number at
// the start of the value text (blanks skipped, digits, an optional "." and
// fraction digits; only the first six fraction digits count). A text that
// does not start with a number is worth 0.
constexpr int64_t kCreditUnit = 1'000'000;
int64_t coin_value_units(std::string_view text);

// coin_pending.dat: the whole credits not yet handed over and the fraction
// of a credit (in millionths) left from half-credit coins, so that what a
// patron paid survives a close or a crash of either program.
struct Pending {
  int64_t credits = 0;
  int64_t fraction = 0;
};
Pending read_pending();  // zeros when the file is missing or damaged
bool write_pending(const Pending& p);

// The text that hands `credits` to the player: a blank and the digits.
std::string credit_text(int64_t credits);

}  // namespace coin
