#pragma once
// Colours as the operator types them into the Tools window's colour box.
#include <cstdint>
#include <optional>
#include <string_view>

namespace restyler {

// The colour a typed text names, when it names one whole:
//   "#RRGGBB"        seven characters, hexadecimal of either case
//                    ("#FF0000" is 255, red);
//   a whole number   the 0x00BBGGRR value itself ("16711680" is blue), or a
//                    system colour as its negative value ("-2147483633");
//                    blanks anywhere are skipped, as in every number box.
// nullopt for anything else: a text on its way to a colour ("#FF00"), a
// number that is no colour, a fraction, words.
std::optional<int32_t> typed_colour(std::string_view text);

}  // namespace restyler
