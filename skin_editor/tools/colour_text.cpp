/*
 * Parses a typed colour by one of two paths: a leading # takes exactly six hexadecimal digits, and
 * any other text loses its blanks and is read as a whole number.
 */
#include "tools/colour_text.h"

#include <string>

#include "platform/runtime/runtime.h"
#include "shell/colour_chooser.h"

namespace restyler {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<int32_t> typed_colour(std::string_view text) {
  if (!text.empty() && text[0] == '#') {
    // Blanks count here: "#FF 000" passes this length test but fails at hex_digit.
    if (text.size() != 7) return std::nullopt;
    int32_t colour = 0;
    for (int k = 0; k < 3; ++k) {
      const int hi = hex_digit(text[1 + 2 * k]), lo = hex_digit(text[2 + 2 * k]);
      if (hi < 0 || lo < 0) return std::nullopt;
      // Red lands in the lowest byte: "#FF8000" gives 255 + (128 << 8) + 0 = 33023.
      colour |= (hi * 16 + lo) << (8 * k);
    }
    return colour;
  }

  std::string digits;
  for (char c : text)
    if (!blank(c)) digits += c;
  const auto v = platform::whole_number(
      digits, {.lo = INT32_MIN, .hi = INT32_MAX, .blanks = platform::Blanks::none});
  if (!v) return std::nullopt;
  // The bounds given above make this cast lossless.
  const auto colour = int32_t(*v);
  // A plain 0x00BBGGRR value or a system colour the platform knows.
  if (translate_ole_colour(colour) < 0) return std::nullopt;
  return colour;
}

}  // namespace restyler
