/*
 * Pins down the number and text rules, largely with tables whose loops print the failing input.
 * val turns text into a double, the rounding helpers bring a double into an integer type, and
 * whole_number reads integers and refuses much that val tolerates. The tables therefore hold the
 * edges where these paths part: halves, range ends, inner blanks, trailing text and texts with no
 * number.
 */
#include "platform/runtime/runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace platform;

TEST(Val, LeadingNumberForms) {
  // Reading stops at the first character that cannot continue the number: "1.2.3" gives 1.2 and
  // "1E" gives 1, while inner blanks are skipped, so "1 2 3" is 123. Four hex digits are a signed
  // 16-bit pattern, hence FFFF is -1; a fifth digit moves to 32 bits, where FFFFF is 1048575.
  // Octal 177777 is the same sixteen set bits and is -1 too.
  struct Case { const char* text; double want; } cases[] = {
      {"", 0},          {"abc", 0},          {"7", 7},          {" 7 ", 7},
      {"-7", -7},       {"+3", 3},           {"1 2 3", 123},    {"12abc", 12},
      {"3.5", 3.5},     {".5", 0.5},         {"-.5", -0.5},     {"1.2.3", 1.2},
      {"1E3", 1000},    {"2.5e-1", 0.25},    {"1D2", 100},      {"1E", 1},
      {"&H10", 16},     {"&HFFFF", -1},      {"&H7FFF", 32767}, {"&HFFFFF", 1048575},
      {"&HFFFFFFFF", -1}, {"&O17", 15},      {"&o177777", -1},  {"&H", 0},
      {"\t 4\n2", 42},  {"10 pt", 10},       {" .5 ", 0.5},     {"-2147483633", -2147483633.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(val(c.text), c.want) << '"' << c.text << '"';
}

TEST(NumberText, SignedAndPlainForms) {
  EXPECT_EQ(str(7LL), " 7");
  EXPECT_EQ(str(-7LL), "-7");
  EXPECT_EQ(str(0LL), " 0");
  EXPECT_EQ(str(1.5), " 1.5");
  EXPECT_EQ(str(-0.5), "-.5");
  EXPECT_EQ(number_text(0.5), ".5");
  EXPECT_EQ(number_text(100.0), "100");
  // The sum is 0.30000000000000004 as a double; the limit of 15 significant digits brings it back
  // to .3.
  EXPECT_EQ(number_text(0.1 + 0.2), ".3");
  // Seven digits still print in full, so 1234567 stays plain and 1e7, which needs eight, switches
  // to an exponent. On the small side .0001 is plain and 1E-05 is not.
  struct Case { float v; const char* want; } singles[] = {
      {0.5f, ".5"}, {1234567.f, "1234567"}, {1e7f, "1E+07"}, {0.0001f, ".0001"},
      {1e-5f, "1E-05"}, {3.14159265f, "3.141593"}, {-2.25f, "-2.25"}, {0.f, "0"},
  };
  for (const auto& c : singles) EXPECT_EQ(single_text(c.v), c.want) << c.v;
  EXPECT_EQ(str_single(0.5f), " .5");
}

TEST(Rounding, BankersWithSaturation) {
  // Halves go to the even neighbour: 0.5 to 0, 1.5 and 2.5 both to 2. 40000 is clamped to 32767 by
  // cint but passes clng unchanged.
  struct Case { double v; int want16; long long want32; } cases[] = {
      {0.5, 0, 0},         {1.5, 2, 2},           {2.5, 2, 2},           {-0.5, 0, 0},
      {-1.5, -2, -2},      {2.4999, 2, 2},        {2.5001, 3, 3},        {32767.4, 32767, 32767},
      {40000, 32767, 40000}, {-40000, -32768, -40000}, {3e10, 32767, 2147483647LL}, {-3e10, -32768, -2147483648LL},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cint(c.v), c.want16) << c.v;
    EXPECT_EQ(clng(c.v), c.want32) << c.v;
  }
  EXPECT_EQ(cint(std::nan("")), 0);
  // The whole part goes down, so -1.5 becomes -2 where fix_to would give -1.
  EXPECT_EQ(int_part(-1.5), -2);
}

// Texts a box can hold whose number no integer holds: converted, they give
// the nearest end of the range (0 for no number), never an out-of-range
// conversion.
TEST(Rounding, TypedNumbersBeyondTheRangeSaturate) {
  constexpr long long kMax = INT64_MAX, kMin = INT64_MIN;
  // The fix columns cut toward zero and even64 rounds, so 2.7 gives 2 and 3. 50000 is clamped only
  // in the 16-bit column.
  struct Case {
    const char* text;
    long long fix64;
    int fix32;
    int16_t fix16;
    long long even64;
  } cases[] = {
      {"1e30", kMax, INT32_MAX, INT16_MAX, kMax},
      {"-1e30", kMin, INT32_MIN, INT16_MIN, kMin},
      {"1e309", kMax, INT32_MAX, INT16_MAX, kMax},  // past a double: val gives the largest one
      {"-1e309", kMin, INT32_MIN, INT16_MIN, kMin},
      {"9223372036854775807", kMax, INT32_MAX, INT16_MAX, kMax},
      {"-9223372036854775808", kMin, INT32_MIN, INT16_MIN, kMin},
      {"2147483648", 2147483648LL, INT32_MAX, INT16_MAX, 2147483648LL},
      {"NaN", 0, 0, 0, 0},  // no number val reads
      {"Inf", 0, 0, 0, 0},
      {"50000", 50000, 50000, INT16_MAX, 50000},
      {"2.5", 2, 2, 2, 2},
      {"2.7", 2, 2, 2, 3},
      {"-2.7", -2, -2, -2, -3},
  };
  for (const auto& c : cases) {
    const double v = val(c.text);
    // INT64_MAX has no exact double: both the text 9223372036854775807 and saturated's upper limit
    // become 2^63. The >= comparison catches that value before the cast, which would overflow.
    EXPECT_EQ(fix_to<long long>(v), c.fix64) << c.text;
    EXPECT_EQ(fix_to<int>(v), c.fix32) << c.text;
    EXPECT_EQ(fix_to<int16_t>(v), c.fix16) << c.text;
    EXPECT_EQ(round_even_to<long long>(v), c.even64) << c.text;
  }
  // The doubles no text gives, for conversions of computed values.
  const double inf = std::numeric_limits<double>::infinity();
  // Ordered comparisons with NaN are false, so saturated has to test for it first or it would fall
  // through the range checks to the cast.
  EXPECT_EQ(fix_to<long>(std::nan("")), 0);
  EXPECT_EQ(fix_to<long>(inf), std::numeric_limits<long>::max());
  EXPECT_EQ(fix_to<long>(-inf), std::numeric_limits<long>::min());
  EXPECT_EQ(round_even_to<long>(std::nan("")), 0);
  EXPECT_EQ(round_even_to<int32_t>(inf), INT32_MAX);
  EXPECT_EQ(clng(-inf), INT32_MIN);
}

TEST(Text, TrimCaseAndFind) {
  EXPECT_EQ(trim("  a b  "), "a b");
  EXPECT_EQ(trim("\tx\t"), "\tx\t");  // blanks only
  EXPECT_EQ(ltrim("  a "), "a ");
  EXPECT_EQ(rtrim("  a "), "  a");
  EXPECT_TRUE(iequals("Records.REC", "records.rec"));
  EXPECT_TRUE(iequals("\xC9t\xE9", "\xE9T\xC9"));  // Windows-1252 accents
  EXPECT_LT(icompare("abc", "ABD"), 0);
  EXPECT_GT(icompare("abcd", "ABC"), 0);
  // Behind a shared prefix, the first byte that differs decides, folded.
  EXPECT_EQ(icompare("/music/Abba/a.mp3", "/music/Abba/A.MP3"), 0);
  EXPECT_GT(icompare("/music/Abba/a_.mp3", "/music/Abba/A[.mp3"), 0);  // upper-cased, '_' is after '['
  // \x9E folds to \x8E, 16 lower, so the bytes that decide are 0x9F and 0x8E.
  EXPECT_GT(icompare("/music/Abba/\xFF", "/music/Abba/\x9E"), 0);     // \xFF folds to \x9F
  EXPECT_EQ(ifind("The Beatles", "beat"), 4u);
  EXPECT_EQ(ifind("The Beatles", "x"), std::string::npos);
  // The search begins at index 1, but the result counts from the start of the text.
  EXPECT_EQ(ifind("aXa", "a", 1), 2u);
  EXPECT_EQ(ucase("r&b \xE9"), "R&B \xC9");
  EXPECT_EQ(lcase("ADULT"), "adult");
  EXPECT_TRUE(iends_with("song.MP3", ".mp3"));
  EXPECT_TRUE(istarts_with("Queue 1.QUE", "queue"));
}

TEST(Text, LeftRightMidNeverRunPast) {
  EXPECT_EQ(left("abc", 5), "abc");
  // A negative count gives the empty text rather than wrapping to a huge length.
  EXPECT_EQ(left("abc", -1), "");
  EXPECT_EQ(right("abc", 2), "bc");
  EXPECT_EQ(right("abc", 9), "abc");
  // Start 2 is the second character. Without a count the rest of the text is taken, and a start
  // past the end gives nothing.
  EXPECT_EQ(mid("abcdef", 2, 3), "bcd");
  EXPECT_EQ(mid("abcdef", 5), "ef");
  EXPECT_EQ(mid("abc", 9, 2), "");
  // The replacement contains the text searched for, so the scan has to go on behind what it
  // inserted or it would never end.
  EXPECT_EQ(replace_all("a&b&c", "&", "&&"), "a&&b&&c");
}

// Every program reads its files' counts, prices and codes through this one
// reader: a damaged number is a "no", never an exception or a wrapped value.
TEST(WholeNumber, SaysNoRatherThanThrowing) {
  const NumberForm plain{};
  const NumberForm unsigned_form{.sign = false};
  const NumberForm bare{.blanks = Blanks::none};
  const NumberForm tabs{.blanks = Blanks::spaces_and_tabs};
  // Digits beyond a double's precision still count: 2.5000000000000000001 must give 3, though as a
  // double it equals 2.5, which gives 2.
  const NumberForm fraction{.fraction = true};
  const NumberForm short_range{.lo = 0, .hi = 32767};
  // The range applies to the rounded number: 32767.5 rounds to 32768 and is refused, while
  // -32768.5 goes to the even -32768, which is still inside.
  const NumberForm rounded_range{.lo = -32768, .hi = 32767, .fraction = true};
  // Both ends are in millionths, so hi is 32767 times 1000000. Digits past the sixth are dropped,
  // not rounded: 1.2345678 gives 1234567.
  const NumberForm millionths{
      .lo = 0, .hi = 32'767'000'000, .sign = false, .fraction = true, .places = 6, .leading = true};
  struct Case {
    const char* text;
    const NumberForm& form;
    std::optional<long long> want;
  } cases[] = {
      // Signs and the blanks around.
      {" 7 ", plain, 7},
      {"-7", plain, -7},
      {"+12", plain, 12},
      {"0", plain, 0},
      {"007", plain, 7},
      {"-", plain, std::nullopt},
      {"+-1", plain, std::nullopt},
      {"- 1", plain, std::nullopt},
      {"7", unsigned_form, 7},
      {"+7", unsigned_form, std::nullopt},
      {"-0", unsigned_form, std::nullopt},
      {"\t5", plain, std::nullopt},
      {" \t5\t ", tabs, 5},
      {"\t-5", tabs, -5},
      {"5", bare, 5},
      {" 5", bare, std::nullopt},
      {"5 ", bare, std::nullopt},
      {"\r5", tabs, std::nullopt},
      // 19 digits and past 64 bits.
      {"9223372036854775807", plain, INT64_MAX},
      {"-9223372036854775808", plain, INT64_MIN},
      {"1000000000000000000", plain, 1'000'000'000'000'000'000},
      {"9223372036854775808", plain, std::nullopt},
      {"9999999999999999999", plain, std::nullopt},
      {"-9223372036854775809", plain, std::nullopt},
      {"99999999999999999999999999", plain, std::nullopt},
      {"00000000000000000000000000042", plain, 42},
      // Empty and trailing text.
      {"", plain, std::nullopt},
      {"   ", plain, std::nullopt},
      {"1 2", plain, std::nullopt},
      {"12x", plain, std::nullopt},
      {"12 pt", fraction, std::nullopt},
      {"&H10", plain, std::nullopt},
      {"1E3", fraction, std::nullopt},
      // Fractions: refused unless the form has one, then half to even.
      {"1.5", plain, std::nullopt},
      {"2.5", fraction, 2},
      {"3.5", fraction, 4},
      {"-2.5", fraction, -2},
      {"-3.5", fraction, -4},
      {"2.5000000000000000001", fraction, 3},
      {"2.4999999999999999999", fraction, 2},
      {".5", fraction, 0},
      {"-.6", fraction, -1},
      {"7.", fraction, 7},
      {" +1.75 ", fraction, 2},
      {".", fraction, std::nullopt},
      {"-.", fraction, std::nullopt},
      {"1.2.3", fraction, std::nullopt},
      {"1.-2", fraction, std::nullopt},
      {"9223372036854775806.5", fraction, INT64_MAX - 1},
      {"9223372036854775807.4", fraction, INT64_MAX},
      {"9223372036854775807.5", fraction, std::nullopt},
      {"-9223372036854775808.5", fraction, INT64_MIN},
      {"-9223372036854775808.6", fraction, std::nullopt},
      // A range: what lies outside it is no number of that kind.
      {" 32767 ", short_range, 32767},
      {"32768", short_range, std::nullopt},
      {"-1", short_range, std::nullopt},
      {"32767.5", rounded_range, std::nullopt},
      {"32766.5", rounded_range, 32766},
      {"-32768.5", rounded_range, -32768},
      // Millionths from the start of a text, as coin values are read.
      {"0.5", millionths, 500'000},
      {" 2 credits", millionths, 2'000'000},
      {"1.2345678", millionths, 1'234'567},
      {"12", millionths, 12'000'000},
      {".25x", millionths, 250'000},
      {"7.", millionths, 7'000'000},
      {"abc", millionths, std::nullopt},
      {"-1", millionths, std::nullopt},
      {".", millionths, std::nullopt},
      {"32767", millionths, 32'767'000'000},
      {"32767.000001", millionths, std::nullopt},
      {"99999999999999", millionths, std::nullopt},
      {"9223372036854775807", millionths, std::nullopt},
  };
  for (const auto& c : cases) {
    // Comparing optionals keeps a zero that was read apart from a refusal: "0" gives 0, "-" gives
    // nullopt.
    EXPECT_EQ(whole_number(c.text, c.form), c.want) << '"' << c.text << '"';
    EXPECT_EQ(is_number_text(c.text, c.form), c.want.has_value()) << '"' << c.text << '"';
  }
}

// The skin files' numbers: what val reads to the end, as the skin editor
// writes them or a hand may, and nothing that val would stop short in.
TEST(Val, ReadsWholeText) {
  // A text can give val a number and still not be whole: val makes 12 of "1 2" and 1 of "1E", but
  // both are false here. Empty and blank texts count as whole.
  struct Case {
    const char* text;
    bool whole;
  } cases[] = {
      {"", true},         {" \t ", true},    {" 120 ", true},   {"\t-1\t", true},  {"157.5", true},
      {".5", true},       {"7.", true},       {"1E-05", true},   {"2.5d+3", true},  {"&HFF", true},
      {"&h7fffffff", true}, {"&O17", true}, {"+3", true},      {"10 pt", false},  {"1 2", false},
      {"1E", false},      {"1E+", false},     {"&H", false},     {"&HG", false},    {"&O8", false},
      {".", false},       {"-", false},       {"1.2.3", false},  {"5-", false},     {"abc", false},
      {"1\r", false},    {"&X5", false},
  };
  for (const auto& c : cases) EXPECT_EQ(val_reads_whole(c.text), c.whole) << '"' << c.text << '"';
}
