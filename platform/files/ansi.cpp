/*
 * Converts text between Windows-1252 and UTF-8 and tests whether bytes are well-formed UTF-8. Both
 * directions share one table for 0x80..0x9F, so every byte turned into a code point maps back to
 * the same byte. The strict decoder serves the conversion to Windows-1252 as well as the validity
 * test, on which the choice of how to display stored bytes rests. No state is kept between calls.
 */
#include "ansi.h"

namespace platform {

namespace {

// 0x80..0x9F of Windows-1252; 0 where the code page has no character
// (those bytes are shown as the C1 control of the same value).
const char16_t high_table[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one UTF-8 sequence at s[i]; returns its length or 0 if invalid.
size_t decode_one(std::string_view s, size_t i, char32_t& cp) {
  // Needs i < s.size(), which both callers' loops ensure. cp may hold a partial value when 0 is
  // returned.
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n;
  if (c < 0x80) { cp = c; return 1; }
  if ((c & 0xE0) == 0xC0) { n = 2; cp = c & 0x1F; }
  else if ((c & 0xF0) == 0xE0) { n = 3; cp = c & 0x0F; }
  else if ((c & 0xF8) == 0xF0) { n = 4; cp = c & 0x07; }
  else return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  // Refuses overlong forms, so that each character has one spelling: C0 80 would decode to 0,
  // which belongs in one byte.
  if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
  return n;
}

}  // namespace

char32_t ansi_code_point(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F && high_table[b - 0x80] != 0) return high_table[b - 0x80];
  return b;
}

int ansi_byte_of(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  // The zero slots cannot match here, since code point 0 has already returned above.
  for (int i = 0; i < 32; ++i)
    if (high_table[i] == cp) return 0x80 + i;
  // U+0081 gives 0x81, as its slot is empty, but U+0080 gives -1, because byte 0x80 is the euro
  // sign.
  if (cp >= 0x80 && cp <= 0x9F && high_table[cp - 0x80] == 0) return static_cast<int>(cp);
  return -1;
}

std::string ansi_to_utf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (char c : ansi) append_utf8(out, ansi_code_point(static_cast<unsigned char>(c)));
  return out;
}

std::string utf8_to_ansi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp;
    size_t n = decode_one(utf8, i, cp);
    // Only one byte is skipped, so decoding resumes at the very next one: E9 61 becomes "?a".
    if (n == 0) { out.push_back('?'); ++i; continue; }
    int b = ansi_byte_of(cp);
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
    i += n;
  }
  return out;
}

bool is_valid_utf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    char32_t cp;
    size_t n = decode_one(s, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string display_text(std::string_view bytes) {
  // One malformed sequence switches the whole text to Windows-1252. C3 A9 is shown as one accented
  // letter, though it could also be two Windows-1252 characters.
  if (is_valid_utf8(bytes)) return std::string(bytes);
  return ansi_to_utf8(bytes);
}

}  // namespace platform
