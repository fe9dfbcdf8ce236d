#pragma once
// The text coinwatch writes into the player's credit window: the credits as
// number text, then, for a numbered batch, " #", the series, "-" and the
// batch number (" 5 #0123456789abcdef-17"). The batch lets the player know a
// batch resent after a kill and never add it twice.
#include <optional>
#include <string>
#include <string_view>

namespace handover {

// A batch's name: sixteen lower-case hex digits naming the folder's run of
// batches, and its number there (1 or more).
struct Batch {
  std::string series;
  long long number = 0;
  bool operator==(const Batch&) const = default;
};
std::string batch_name(const Batch& b);  // "0123456789abcdef-17"
std::optional<Batch> parse_batch_name(std::string_view text);
bool is_series(std::string_view s);

// The most one hand-over carries: the player's credit count is 16 bits.
constexpr long long kMostPerHandOver = 32767;
// The most credits that can be waiting for the player: a coin may be worth
// a whole hand-over, so this leaves room for millions of coins and is still
// far inside what the counts' 64 bits hold; a count above it is damage.
constexpr long long kMostWaiting = 1'000'000'000'000;

struct HandOver {
  long long credits = 0;
  std::optional<Batch> batch;  // none: a bare count, from a coin program without batches
  bool operator==(const HandOver&) const = default;
};
std::string hand_over_text(const HandOver& h);
// nullopt for a text that is not a hand-over: no count, a count beyond
// kMostPerHandOver, or a damaged batch name.
std::optional<HandOver> parse_hand_over(std::string_view text);

}  // namespace handover
