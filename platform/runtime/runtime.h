#pragma once
// Number and text rules of the jukebox's data files: the leading-number
// reader, the one whole-number reader, the signed number texts, banker's
// rounding and blank trimming.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The leading number of a text: blanks, tabs and line feeds are skipped
// anywhere, then an optional sign, digits with one "." and an E or D
// exponent; "&H" and "&O" give hex and octal (16-bit for four digits or
// fewer, 32-bit beyond). 0 when the text holds no number.
double val(std::string_view text);

// True when val takes the whole text: blanks and tabs around the number,
// none inside it and nothing after it. The empty text is val's 0.
bool val_reads_whole(std::string_view text);

// Which blanks may stand around a number.
enum class Blanks { none, spaces, spaces_and_tabs };

// How a file layout writes a number. The default is the line files' form:
// blanks around it, an optional sign, digits only, anything 64 bits hold.
struct NumberForm {
  long long lo = INT64_MIN;
  long long hi = INT64_MAX;
  bool sign = true;  // one "+" or "-" in front
  Blanks blanks = Blanks::spaces;
  // Digits after one "." ("2.5", ".5", "7."), the number rounded half to
  // even before the range is checked.
  bool fraction = false;
  // With a fraction, the number read in units of 10^-places (6: millionths,
  // "0.5" gives 500000), digits past them dropped; lo and hi are in those
  // units. 0: a whole number, rounded as above.
  int places = 0;
  // Only the number at the start of the text counts, whatever follows it
  // ("2 credits" reads 2); a text that starts with none is still no number.
  bool leading = false;
};

// The one reader of the whole numbers in the system's files: nullopt
// (never an exception) for anything but a number of that form within
// lo..hi: empty, a stray character, past 64 bits.
std::optional<long long> whole_number(std::string_view text, const NumberForm& form = {});
// True when whole_number reads the text; where the form has a fraction,
// val gives the number with it.
bool is_number_text(std::string_view text, const NumberForm& form = {});

// Signed form: one blank before a number that is not negative (" 7", "-7").
std::string str(long long n);
std::string str(double v);          // " 1.5", "-.5"
std::string str_single(float v);    // at most 7 significant digits
// Plain form: no leading blank ("7", "1.5", ".5").
std::string number_text(long long n);
std::string number_text(double v);  // at most 15 significant digits
std::string single_text(float v);   // at most 7 significant digits

// A whole number held to T's range: beyond it the nearest end, NaN 0, so
// that no text val reads ("1e30", "-1e30") converts out of range.
template <typename T>
T saturated(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole <= static_cast<double>(std::numeric_limits<T>::min()))
    return std::numeric_limits<T>::min();
  if (whole >= static_cast<double>(std::numeric_limits<T>::max()))
    return std::numeric_limits<T>::max();
  return static_cast<T>(whole);
}

// Half to even, to a whole number (the default rounding mode's nearest).
inline double round_even(double v) { return std::nearbyint(v); }
// Banker's rounding with saturation at the type's range.
template <typename T>
T round_even_to(double v) {
  return saturated<T>(round_even(v));
}
int16_t cint(double v);
int32_t clng(double v);
// Fix(): the whole part toward zero, with saturation at the type's range.
template <typename T>
T fix_to(double v) {
  return saturated<T>(std::trunc(v));
}
// Whole part toward minus infinity, as Int() does.
double int_part(double v);

// Blanks only: tabs and other white space are kept.
std::string trim(std::string_view s);
std::string ltrim(std::string_view s);
std::string rtrim(std::string_view s);

// Letter case of the system's single-byte texts (ASCII and Windows-1252).
std::string ucase(std::string_view s);
// One character as ucase turns it (inline: scans fold every byte they compare).
constexpr char ucase_char(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  // Windows-1252 lower-case letters with an upper-case twin.
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  if (u == 0x9A || u == 0x9C || u == 0x9E) return static_cast<char>(u - 16);
  if (u == 0xFF) return static_cast<char>(0x9F);
  return c;
}
std::string lcase(std::string_view s);
// FNV-1a over the bytes: a quick digest that stays the same from run to
// run and machine to machine (names of sockets, the money files' checks).
uint64_t fnv1a(std::string_view bytes);
bool iequals(std::string_view a, std::string_view b);
// <0, 0, >0 as a is before, equal to or after b without regard to case.
int icompare(std::string_view a, std::string_view b);
// Position of needle in hay at or after start, without regard to case;
// std::string::npos when absent. An empty needle is found at start.
size_t ifind(std::string_view hay, std::string_view needle, size_t start = 0);
bool istarts_with(std::string_view s, std::string_view prefix);
bool iends_with(std::string_view s, std::string_view suffix);

// Left$, Right$ and Mid$ (1-based start) that never run past the text.
std::string left(std::string_view s, long long n);
std::string right(std::string_view s, long long n);
std::string mid(std::string_view s, long long start, long long n = -1);

// Every occurrence of from replaced by to.
std::string replace_all(std::string_view s, std::string_view from, std::string_view to);

}  // namespace platform
