/*
 * Turns UTF-8 and UTF-16 bytes into Windows-1252 for the ID3 readers, and checks and reads their
 * number texts. Both decoders walk their input once and pass code points through ansi_char, so
 * what the code page cannot hold becomes "?" and never ends the decoding.
 */
#include "tags/id3_text.h"

#include <cfenv>
#include <cmath>

#include "platform/files/ansi.h"
#include "platform/runtime/runtime.h"

namespace tags::detail {

char ansi_char(char32_t cp) {
  int b = platform::ansi_byte_of(cp);
  return b < 0 ? '?' : static_cast<char>(b);
}

std::string utf8_to_1252(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // The lead byte gives the length and leaves its payload bits in cp: C3 A9 has length 2 and
    // becomes 03, then 03 << 6 | 29 = E9.
    int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    char32_t cp = len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms are refused: C0 80 would give 0, which needs only one byte.
    if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))))
      ok = false;
    if (!ok) {  // not UTF-8 after all: the byte stands for itself
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    out += ansi_char(cp);
    i += len;
  }
  return out;
}

std::string utf16_to_1252(std::string_view b, bool big_endian, bool stop_at_zero, size_t* consumed) {
  std::string out;
  size_t i = 0;
  bool at_value_start = true;
  // Reads big_endian by reference, so a mark met in the loop changes how later units are read.
  auto unit_at = [&](size_t k) {
    unsigned a = static_cast<unsigned char>(b[k]), c = static_cast<unsigned char>(b[k + 1]);
    return big_endian ? (a << 8 | c) : (c << 8 | a);
  };
  while (i + 1 < b.size()) {
    unsigned a = static_cast<unsigned char>(b[i]), c = static_cast<unsigned char>(b[i + 1]);
    if (at_value_start && ((a == 0xFF && c == 0xFE) || (a == 0xFE && c == 0xFF))) {
      big_endian = a == 0xFE;
      i += 2;
      at_value_start = false;
      continue;
    }
    at_value_start = false;
    unsigned u = unit_at(i);
    i += 2;
    if (u == 0) {
      if (stop_at_zero) break;
      out += '\0';
      at_value_start = true;
      continue;
    }
    // A pair gives one "?" for its four bytes; after a lone high surrogate the next unit is still
    // decoded on its own.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < b.size()) {
      unsigned lo = unit_at(i);
      if (lo >= 0xDC00 && lo <= 0xDFFF) i += 2;  // a pair: outside the code page anyway
      out += '?';
      continue;
    }
    out += (u >= 0xD800 && u <= 0xDFFF) ? '?' : ansi_char(static_cast<char32_t>(u));
  }
  if (consumed) *consumed = i;
  return out;
}

bool parse_number(std::string_view t, double& value) {
  if (!platform::is_number_text(t, {.blanks = platform::Blanks::spaces_and_tabs, .fraction = true})) return false;
  value = platform::val(t);
  return true;
}

}  // namespace tags::detail
