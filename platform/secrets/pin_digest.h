#pragma once
// Salted one-way digests of PINs: what the data files keep instead of a PIN.
#include <string>
#include <string_view>

namespace platform {

// A fresh salted digest of pin ("$y$..."); empty when none could be made.
// The text holds no comma and never begins with a digit, so a stored
// digest is never mistaken for a clear PIN typed in by an operator.
std::string make_pin_digest(std::string_view pin);
// True only when digest is a digest of pin. An empty or malformed digest
// never matches anything, not even an empty PIN.
bool pin_matches(std::string_view pin, std::string_view digest);
// A line an operator may have typed by hand: digits only, not a digest.
bool looks_like_clear_pin(std::string_view line);
// A line a PIN record of a data file can hold as written: none (empty), a
// PIN typed in the clear, or a digest ("$" first, no blank, no comma).
bool is_pin_record_line(std::string_view line);

}  // namespace platform
