/*
 * Reads and writes numbers as text, and compares, searches and cuts strings byte by byte. There
 * are two ways to read a number: val takes what stands at the start of the text and gives 0 when
 * there is none, while whole_number holds the text to a NumberForm and refuses what does not fit.
 * Decimal values are written through shape_number. The case-blind comparisons and searches rest on
 * icompare, which folds one byte at a time, so a text's length never changes with its case.
 */
#include "runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace platform {

namespace {

bool skipped_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

unsigned char fold(unsigned char c) {
  return static_cast<unsigned char>(ucase_char(static_cast<char>(c)));
}

unsigned char unfold(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  // These bytes follow the Windows-1252 layout, where 0xD7 is the multiplication sign and has no
  // lower case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x8A || c == 0x8C || c == 0x8E) return c + 16;
  if (c == 0x9F) return 0xFF;
  return c;
}

// Texts as printf makes them, trimmed to the system's form: no trailing
// zeros, no leading zero before the point, exponent as E+07.
std::string shape_number(double v, int digits) {
  // Taken first so that negative zero gives "0" and printf's own words for infinity and NaN do not
  // appear.
  if (v == 0 || !std::isfinite(v)) return v == 0 ? "0" : (std::isnan(v) ? "NaN" : (v > 0 ? "Inf" : "-Inf"));
  char buf[64];
  // %G turns to an exponent below 1E-04 or when the whole part needs more than digits places: with
  // 15, 1e15 gives "1E+15".
  std::snprintf(buf, sizeof buf, "%.*G", digits, v);
  std::string s = buf;
  // Exponent: printf gives E+07 already; drop a third exponent digit's zero.
  auto e = s.find('E');
  std::string mant = e == std::string::npos ? s : s.substr(0, e);
  std::string expo = e == std::string::npos ? "" : s.substr(e);
  if (mant.find('.') != std::string::npos) {
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
    if (!mant.empty() && mant.back() == '.') mant.pop_back();
  }
  // 0.5 becomes ".5" and -0.25 becomes "-.25".
  if (mant.rfind("0.", 0) == 0) mant.erase(0, 1);
  else if (mant.rfind("-0.", 0) == 0) mant.erase(1, 1);
  return mant + expo;
}

}  // namespace

namespace {

struct ValScan {
  double value = 0;
  size_t used = 0;  // characters of the number; 0 when the text starts with none
};

// val's number at the start of a text that holds no blanks.
ValScan scan_val(std::string_view s) {
  size_t i = 0;
  // &H starts a hexadecimal number and &O an octal one, in either case of letter.
  if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
    bool hex = s[1] == 'H' || s[1] == 'h';
    i = 2;
    uint64_t n = 0;
    size_t digits = 0;
    for (; i < s.size(); ++i) {
      char c = s[i];
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else break;
      if (!hex && d > 7) break;
      // Keeps the low 32 bits, so a longer number wraps instead of overflowing.
      n = (n * (hex ? 16 : 8) + d) & 0xFFFFFFFFull;
      ++digits;
    }
    if (digits == 0) return {};
    // Short numbers are read as signed 16-bit. Hexadecimal goes by digits written, octal by value:
    // &HFFFF and &O177777 give -1, but &H0FFFF has five digits and gives 65535.
    bool short_form = hex ? digits <= 4 : n <= 0xFFFF;
    if (short_form) return {double(static_cast<int16_t>(static_cast<uint16_t>(n))), i};
    return {double(static_cast<int32_t>(static_cast<uint32_t>(n))), i};
  }
  // Collects just the accepted characters, so strtod is not offered forms such as "inf" that it
  // would read by itself.
  std::string num;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) num.push_back(s[i++]);
  bool any = false, point = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') { num.push_back(c); any = true; }
    else if (c == '.' && !point) { num.push_back(c); point = true; }
    else break;
  }
  // A sign or point alone is no number, and used stays 0.
  if (!any) return {};
  // D marks an exponent just as E does. Without digits after it the letter is left unread: "12E"
  // gives 12 with used at 2.
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    size_t j = i + 1;
    std::string ex = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ex.push_back(s[j++]);
    size_t start = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ex.push_back(s[j++]);
    if (j > start) {
      num += ex;
      i = j;
    }
  }
  double v = std::strtod(num.c_str(), nullptr);
  // Too large a number becomes the largest double of its sign: "1E999" does not give infinity.
  if (!std::isfinite(v)) v = v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
  return {v, i};
}

bool around(char c, Blanks blanks) {
  return (blanks != Blanks::none && c == ' ') || (blanks == Blanks::spaces_and_tabs && c == '\t');
}

std::string_view trimmed(std::string_view s, Blanks blanks) {
  while (!s.empty() && around(s.front(), blanks)) s.remove_prefix(1);
  while (!s.empty() && around(s.back(), blanks)) s.remove_suffix(1);
  return s;
}

}  // namespace

// Blanks are dropped even between digits, so "1 2 3" reads as 123.
double val(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (!skipped_blank(c)) s.push_back(c);
  return scan_val(s).value;
}

// True when val would leave nothing unread. Empty text counts as whole, but a blank inside does
// not, although val would skip it: "1 2" gives false.
bool val_reads_whole(std::string_view text) {
  text = trimmed(text, Blanks::spaces_and_tabs);
  if (text.empty()) return true;
  for (char c : text)
    if (skipped_blank(c)) return false;
  return scan_val(text).used == text.size();
}

// Trims, takes the sign, splits at the point and then builds the number digit by digit. With
// places above 0 the result is scaled, so "12.5" with 2 places gives 1250; otherwise the fraction
// is rounded away. The limits lo and hi apply to the final result, scaled or rounded.
std::optional<long long> whole_number(std::string_view text, const NumberForm& form) {
  text = trimmed(text, form.blanks);
  bool negative = false;
  if (form.sign && !text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // Keeps the number at the start and drops the rest: "12abc" reads as 12. With no digit there,
  // nothing is left and the check below refuses it.
  if (form.leading) {
    size_t end = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (form.fraction && end < text.size() && text[end] == '.') {
      ++end;
      while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    }
    text = text.substr(0, end);
  }
  // Without form.fraction a point stays in whole, where the digit check refuses it.
  const size_t point = form.fraction ? text.find('.') : std::string_view::npos;
  const std::string_view whole = text.substr(0, point);
  const std::string_view part = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  auto digits = [](std::string_view d) {
    return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // One side of the point may be empty: ".5" and "5." pass this check, "." does not.
  if (whole.size() + part.size() == 0 || !digits(whole) || !digits(part)) return std::nullopt;
  // Built toward the sign, so that the lowest number reads too.
  long long n = 0;
  // Tests the limit before multiplying, as signed overflow is undefined. With n at
  // 922337203685477580, a 7 still fits and gives INT64_MAX, while an 8 is refused.
  auto step = [&](int d) {
    if (negative ? n < (INT64_MIN + d) / 10 : n > (INT64_MAX - d) / 10) return false;
    n = n * 10 + (negative ? -d : d);
    return true;
  };
  for (char c : whole)
    if (!step(c - '0')) return std::nullopt;
  if (form.places > 0) {
    // Missing places count as zeros and extra ones are cut, not rounded: with 2 places "1.5" gives
    // 150 and "1.239" gives 123.
    for (int i = 0; i < form.places; ++i)
      if (!step(size_t(i) < part.size() ? part[size_t(i)] - '0' : 0)) return std::nullopt;
    if (n < form.lo || n > form.hi) return std::nullopt;
    return n;
  }
  // Half to even, from the digits themselves rather than a double's nearest.
  if (!part.empty()) {
    const int first = part[0] - '0';
    const bool beyond_half = part.find_first_not_of('0', 1) != std::string_view::npos;
    // "2.5" gives 2 and "3.5" gives 4, but "2.51" is beyond the half and gives 3. Negative numbers
    // mirror this: "-3.5" gives -4.
    if (first > 5 || (first == 5 && (beyond_half || n % 2 != 0))) {
      // At the very end of the range there is no next number to round to.
      if (negative ? n == INT64_MIN : n == INT64_MAX) return std::nullopt;
      n += negative ? -1 : 1;
    }
  }
  if (n < form.lo || n > form.hi) return std::nullopt;
  return n;
}

bool is_number_text(std::string_view text, const NumberForm& form) { return whole_number(text, form).has_value(); }

// The space stands where a minus would, so str(5) gives " 5" and str(-5) gives "-5".
std::string str(long long n) { return (n < 0 ? "" : " ") + std::to_string(n); }
std::string str(double v) { return (v < 0 ? "" : " ") + number_text(v); }
std::string str_single(float v) { return (v < 0 ? "" : " ") + single_text(v); }
std::string number_text(long long n) { return std::to_string(n); }
// Fifteen significant digits hide the binary remainder: 0.1 + 0.2 gives ".3".
std::string number_text(double v) { return shape_number(v, 15); }
std::string single_text(float v) { return shape_number(static_cast<double>(v), 7); }

int16_t cint(double v) { return round_even_to<int16_t>(v); }
int32_t clng(double v) { return round_even_to<int32_t>(v); }
// Rounds down, not toward zero: -2.5 gives -3.
double int_part(double v) { return std::floor(v); }

// Strips spaces only; tabs and line ends stay, here and in rtrim and trim.
std::string ltrim(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  return std::string(s.substr(b));
}
std::string rtrim(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && s[e - 1] == ' ') --e;
  return std::string(s.substr(0, e));
}
std::string trim(std::string_view s) { return ltrim(rtrim(s)); }

std::string ucase(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = static_cast<char>(fold(static_cast<unsigned char>(c)));
  return r;
}
std::string lcase(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = static_cast<char>(unfold(static_cast<unsigned char>(c)));
  return r;
}

// Gives -1, 0 or 1. Folded bytes are compared as unsigned, so those from 0x80 up do not count as
// negative. When one text begins the other, the shorter comes first.
int icompare(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;  // the same byte folds the same: long shared prefixes cost little
    unsigned char x = fold(static_cast<unsigned char>(a[i]));
    unsigned char y = fold(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}
bool iequals(std::string_view a, std::string_view b) { return a.size() == b.size() && icompare(a, b) == 0; }

// Positions count from 0. An empty needle is found at start itself, even at the very end of hay.
size_t ifind(std::string_view hay, std::string_view needle, size_t start) {
  if (start > hay.size()) return std::string::npos;
  if (needle.empty()) return start;
  // Written as a sum because hay.size() - needle.size() would wrap round for a needle longer than
  // hay.
  for (size_t i = start; i + needle.size() <= hay.size(); ++i)
    if (icompare(hay.substr(i, needle.size()), needle) == 0) return i;
  return std::string::npos;
}
bool istarts_with(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && icompare(s.substr(0, p.size()), p) == 0;
}
bool iends_with(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && icompare(s.substr(s.size() - p.size()), p) == 0;
}

// A count beyond the text gives the whole text, and zero or less gives an empty one; right does
// the same.
std::string left(std::string_view s, long long n) {
  if (n <= 0) return {};
  return std::string(s.substr(0, static_cast<size_t>(std::min<long long>(n, s.size()))));
}
std::string right(std::string_view s, long long n) {
  if (n <= 0) return {};
  size_t k = static_cast<size_t>(std::min<long long>(n, s.size()));
  return std::string(s.substr(s.size() - k));
}
// Positions count from 1, and a start below that is taken as 1. A negative n means up to the end.
// mid("abcdef", 3, 2) gives "cd".
std::string mid(std::string_view s, long long start, long long n) {
  if (start < 1) start = 1;
  size_t b = static_cast<size_t>(start - 1);
  if (b >= s.size()) return {};
  if (n < 0) return std::string(s.substr(b));
  return std::string(s.substr(b, static_cast<size_t>(n)));
}

std::string replace_all(std::string_view s, std::string_view from, std::string_view to) {
  // An empty from would match at each position without moving i on, and the loop would not end.
  if (from.empty()) return std::string(s);
  std::string r;
  size_t i = 0;
  while (true) {
    size_t j = s.find(from, i);
    if (j == std::string_view::npos) break;
    r.append(s.substr(i, j - i));
    r.append(to);
    // Goes on after the match, so the inserted text is not searched again: "aa" to "a" turns
    // "aaaa" into "aa".
    i = j + from.size();
  }
  r.append(s.substr(i));
  return r;
}

// The 64-bit FNV-1a hash. The multiplication is meant to wrap, and the XOR must come before it.
// Empty input gives the starting value.
uint64_t fnv1a(std::string_view bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  // Read as unsigned, since a sign-extended byte from 0x80 up would change the upper bits of the
  // hash.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

}  // namespace platform
