#include "platform/runtime/runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace platform;

TEST(Val, LeadingNumberForms) {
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
  EXPECT_EQ(number_text(0.1 + 0.2), ".3");
  struct Case { float v; const char* want; } singles[] = {
      {0.5f, ".5"}, {1234567.f, "1234567"}, {1e7f, "1E+07"}, {0.0001f, ".0001"},
      {1e-5f, "1E-05"}, {3.14159265f, "3.141593"}, {-2.25f, "-2.25"}, {0.f, "0"},
  };
  for (const auto& c : singles) EXPECT_EQ(single_text(c.v), c.want) << c.v;
  EXPECT_EQ(str_single(0.5f), " .5");
}

TEST(Rounding, BankersWithSaturation) {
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
  EXPECT_EQ(int_part(-1.5), -2);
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
  EXPECT_GT(icompare("/music/Abba/\xFF", "/music/Abba/\x9E"), 0);     // \xFF folds to \x9F
  EXPECT_EQ(ifind("The Beatles", "beat"), 4u);
  EXPECT_EQ(ifind("The Beatles", "x"), std::string::npos);
  EXPECT_EQ(ifind("aXa", "a", 1), 2u);
  EXPECT_EQ(ucase("r&b \xE9"), "R&B \xC9");
  EXPECT_EQ(lcase("ADULT"), "adult");
  EXPECT_TRUE(iends_with("song.MP3", ".mp3"));
  EXPECT_TRUE(istarts_with("Queue 1.QUE", "queue"));
}

TEST(Text, LeftRightMidNeverRunPast) {
  EXPECT_EQ(left("abc", 5), "abc");
  EXPECT_EQ(left("abc", -1), "");
  EXPECT_EQ(right("abc", 2), "bc");
  EXPECT_EQ(right("abc", 9), "abc");
  EXPECT_EQ(mid("abcdef", 2, 3), "bcd");
  EXPECT_EQ(mid("abcdef", 5), "ef");
  EXPECT_EQ(mid("abc", 9, 2), "");
  EXPECT_EQ(replace_all("a&b&c", "&", "&&"), "a&&b&&c");
}

// Every program reads its files' counts, prices and codes through this one
// reader: a damaged number is a "no", never an exception or a wrapped value.
TEST(WholeNumber, SaysNoRatherThanThrowing) {
  struct Case {
    const char* text;
    std::optional<long long> want;
  } cases[] = {
      {" 7 ", 7},
      {"-7", -7},
      {"+12", 12},
      {"0", 0},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", std::nullopt},
      {"9999999999999999999", std::nullopt},
      {"-9223372036854775809", std::nullopt},
      {"99999999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"1 2", std::nullopt},
      {"12x", std::nullopt},
      {"1.5", std::nullopt},
      {"\t5", std::nullopt},
      {"&H10", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::whole_number(c.text), c.want) << '"' << c.text << '"';
  // A range: what lies outside it is no number of that kind.
  EXPECT_EQ(platform::whole_number(" 32767 ", 0, 32767), 32767);
  EXPECT_EQ(platform::whole_number("32768", 0, 32767), std::nullopt);
  EXPECT_EQ(platform::whole_number("-1", 0, 32767), std::nullopt);
}
