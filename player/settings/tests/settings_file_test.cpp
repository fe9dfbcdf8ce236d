/*
 * Holds the settings file to its line layout and the PIN record to its rules. Most settings tests
 * start from distinct_values, write it out, split the text with lines_of, change or cut single
 * lines, join them again and parse the result. A file whose line count or name count does not fit
 * is refused as a whole, while one bad value only puts its line number into rejected. The PIN
 * tests check that a typed or loaded PIN is held as a digest that still matches after it is stored
 * and loaded again.
 */
#include "player/settings/settings_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>

#include "player/settings/pin_record.h"

namespace {

using player::ParseResult;
using player::SettingsFile;

// Expects CR LF after each line, the last included, as write_settings ends them; the scan relies
// on finding one each time.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t e = text.find("\r\n", pos);
    out.push_back(text.substr(pos, e - pos));
    pos = e + 2;
  }
  return out;
}

// The reverse of lines_of. No lines give an empty text, which serves as the empty file among the
// layout cases.
std::string join(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += l + "\r\n";
  return s;
}

// Every value different from its neighbours and from the defaults, so a
// shifted line or a swapped pair shows.
SettingsFile distinct_values(int skins) {
  SettingsFile s;
  int k = 0;
  // Cycles through 0, 1, 2, and k runs on from one array to the next, so neighbours within an
  // array differ.
  auto next_check = [&] { return (k++ % 3); };
  s.check8_0 = 1;
  s.text1 = "Folder.jpg";
  s.check4 = 0;
  s.check5 = 2;
  for (int i = 0; i < skins; ++i) s.skins.push_back("Skin " + std::to_string(i));
  s.check7 = 1;
  s.text14_0 = "45";
  s.text14_1 = "12";
  s.current_skin = "Skin 0";
  s.show_album_details = 1;
  s.file6_index = 3;
  s.check9 = 1;
  s.slider1 = -1234;
  s.slider3 = -30;
  s.check10 = 2;
  s.check1_0 = 1;
  s.check12 = 0;
  s.check13 = 1;
  s.check6 = 0;
  s.check14 = 2;
  s.animation_style = 7;
  for (auto& c : s.check17) c = next_check();
  s.check8_1 = 1;
  s.check20 = 1;
  s.combo8_index = -1;
  s.check21 = 2;
  s.text16 = 2.5;
  s.check24_0 = 1;
  s.check24_1 = 0;
  for (auto& c : s.check22_tabs) c = next_check();
  for (auto& c : s.check26) c = next_check();
  for (auto& c : s.check23) c = next_check();
  s.check18_0 = 1;
  s.check18_1 = 2;
  s.check27 = 1;
  // Quotes and a comma must come back unchanged, so the line has to be taken whole and not split
  // into fields.
  s.text11 = "echo \"bye, now\"";
  s.admin_pin = "$y$j9T$abc$def";
  s.delegate_pin = "";
  s.check15_1 = 1;
  s.text8_0 = "50000";
  s.check24_2 = 2;
  s.check31 = 1;
  s.combo12_index = 47;
  s.check32 = 1;
  s.check29 = 2;
  s.check33 = 1;
  s.combo13_index = 10;
  s.check15_0 = 1;
  s.combo14_index = 2;
  s.slider2_1 = 40;
  s.slider2_0 = 60;
  s.combo15_index = 14;
  s.option3_0 = false;
  s.option3_1 = true;
  s.check19 = 1;
  s.attract_folder = "/srv/attract, pictures";
  s.check36 = 1;
  s.combo5_index = 9;
  s.text15 = "/srv/jingles/";
  // Only the third flag is set, so a shift by one line would show at N + 164.
  s.option1 = {false, false, true, false, false};
  s.check35 = 1;
  s.combo17_index = 2;
  s.check22_7 = 1;
  s.check22_8 = 2;
  s.check22_9 = 1;
  s.check8_2 = 1;
  s.check22_6 = 2;
  return s;
}

TEST(SettingsFile, WritesNPlus182LinesThatReadBackEveryValue) {
  // N is the number of skin names. 0 checks that the lines after the count follow directly; 3
  // checks that they move down by three, to 185 lines in all.
  for (int n : {0, 3}) {
    SettingsFile s = distinct_values(n);
    std::string text = player::write_settings(s);
    auto lines = lines_of(text);
    ASSERT_EQ(lines.size(), size_t(n + 182)) << n;
    SettingsFile back;
    ASSERT_EQ(player::parse_settings(text, back), ParseResult::Ok);
    EXPECT_TRUE(back.rejected.empty());
    EXPECT_EQ(back, s) << "N = " << n;
  }
}

TEST(SettingsFile, FixedLinesAndForms) {
  auto lines = lines_of(player::write_settings(distinct_values(0)));
  // The array counts from 0 and the layout from 1, so with N = 0 line N + 30 is lines[29]. A
  // number carries a blank or a minus sign in front and a blank behind.
  EXPECT_EQ(lines[0], "Corvane Alpha INI File.");
  EXPECT_EQ(lines[2], " 3 ");
  EXPECT_EQ(lines[4], " 24 ");
  EXPECT_EQ(lines[10], " 0 ");               // N = 0
  EXPECT_EQ(lines[11], "Credit Settings");   // line 12 follows at once
  EXPECT_EQ(lines[16], "[Current Skin]");    // N + 17
  EXPECT_EQ(lines[17], "Skin 0");            // N + 18, as the skin editor reads it
  EXPECT_EQ(lines[29], "-1234 ");            // N + 30, Slider1
  EXPECT_EQ(lines[72], " 2.5 ");             // N + 73, Text16 as a number
  EXPECT_EQ(lines[149], "False");            // N + 150, Option3(0)
  EXPECT_EQ(lines[163], "True");             // N + 164, Option1(2)
  EXPECT_EQ(lines[180], "Add all to queue");
}

TEST(SettingsFile, OlderFileEndingAfterMicValueLoadsWithoutLastBox) {
  SettingsFile s = distinct_values(2);
  auto lines = lines_of(player::write_settings(s));
  // Drops lines N + 181 and N + 182, the last caption and its value. With N = 2 the remaining 182
  // lines are the shortest file still accepted.
  lines.resize(2 + 180);
  SettingsFile back;
  ASSERT_EQ(player::parse_settings(join(lines), back), ParseResult::Ok);
  EXPECT_TRUE(back.rejected.empty());
  EXPECT_FALSE(back.check22_6.has_value());
  EXPECT_EQ(back.check8_2, 1);
}

TEST(SettingsFile, FilesThatDoNotFitTheLayout) {
  auto full = lines_of(player::write_settings(distinct_values(2)));
  struct Case { const char* name; std::vector<std::string> lines; };
  std::vector<Case> cases;
  auto cut = full;
  // One line fewer than the shortest accepted length: 181 where N = 2 needs 182.
  cut.resize(2 + 179);
  cases.push_back({"ends before N+180", cut});
  auto bad_count = full;
  bad_count[10] = "two";
  cases.push_back({"count not a number", bad_count});
  auto negative = full;
  negative[10] = "-1 ";
  cases.push_back({"negative count", negative});
  auto too_many = full;
  // 40 names would need at least 40 + 180 = 220 lines, and this file has 184.
  too_many[10] = " 40 ";  // names would swallow the rest
  cases.push_back({"count beyond the file", too_many});
  cases.push_back({"empty file", {}});
  for (auto& c : cases) {
    SettingsFile back;
    EXPECT_EQ(player::parse_settings(join(c.lines), back), ParseResult::LayoutError) << c.name;
  }
}

TEST(SettingsFile, OneBadValueIsRejectedAndTheRestKept) {
  const int n = 1;
  auto base = lines_of(player::write_settings(distinct_values(n)));
  struct Case { int line; const char* text; };
  const Case cases[] = {
      {n + 13, "yes"},        // text where a number is due
      {n + 26, " 3 "},        // a tick beyond greyed
      {n + 46, " 40000 "},    // beyond a 16-bit integer
      {n + 150, "maybe"},     // not a flag
      {n + 73, "soon"},       // not a number
      {6, ""},                // empty where a number is due
  };
  for (const Case& c : cases) {
    auto lines = base;
    lines[c.line - 1] = c.text;
    SettingsFile back;
    ASSERT_EQ(player::parse_settings(join(lines), back), ParseResult::Ok) << c.line;
    // Exactly one entry, so a bad value neither shifts the lines after it nor makes them fail too.
    ASSERT_EQ(back.rejected, std::vector<int>{c.line}) << c.line;
    // Everything after the bad line still arrives.
    EXPECT_EQ(back.check8_2, 1) << c.line;
    EXPECT_EQ(back.text11, "echo \"bye, now\"") << c.line;
  }
}

// An integer line is read as a number and rounded half to even into 32 bits;
// what is no number of that kind is no value.
TEST(SettingsFile, IntegerLinesRoundIntoThirtyTwoBits) {
  // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is checked after
  // rounding, so 2147483647.4 still fits, while 2147483647.5 rounds to 2147483648 and is no value.
  // Exponents, hex forms, tabs and trailing words are refused.
  const std::pair<const char*, std::optional<long>> cases[] = {
      {" 2.5 ", 2},
      {"3.5", 4},
      {"-2.5", -2},
      {"+7", 7},
      {".5", 0},
      {"-2147483648 ", INT32_MIN},
      {"2147483647.4", INT32_MAX},
      {"2147483647.5", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"1e3", std::nullopt},
      {"&H10", std::nullopt},
      {"\t5", std::nullopt},
      {"7 covers", std::nullopt},
      {"", std::nullopt},
  };
  for (auto [text, want] : cases) EXPECT_EQ(player::parse_integer_line(text), want) << '"' << text << '"';
  // The lowest slider position reads back as it was written.
  SettingsFile s = distinct_values(1);
  s.slider1 = INT32_MIN;
  SettingsFile back;
  ASSERT_EQ(player::parse_settings(player::write_settings(s), back), ParseResult::Ok);
  EXPECT_TRUE(back.rejected.empty());
  EXPECT_EQ(back.slider1, INT32_MIN);
}

TEST(SettingsFile, LayoutIndexTakesTheNumberTheLineStartsWith) {
  auto lines = lines_of(player::write_settings(distinct_values(0)));
  // This line is read more loosely than the other integer lines: "4 covers" gives 4 and "none"
  // gives 0, where parse_integer_line gives no value for "7 covers". Rounding still applies, so
  // 2.6 becomes 3.
  const std::pair<const char*, int> cases[] = {{"-1 ", -1}, {" 2.6 ", 3}, {"none", 0}, {"4 covers", 4}};
  for (auto [text, want] : cases) {
    // Line N + 22 with N = 0.
    lines[22 - 1] = text;
    SettingsFile back;
    ASSERT_EQ(player::parse_settings(join(lines), back), ParseResult::Ok);
    EXPECT_EQ(back.file6_index, want) << text;
  }
}

TEST(SettingsFile, LfLineEndsAndBlanksAroundNumbersAreAccepted) {
  std::string text = player::write_settings(distinct_values(1));
  std::string lf;
  // Strips each CR, leaving the bare LF line ends the parser must also take.
  for (char c : text)
    if (c != '\r') lf += c;
  SettingsFile back;
  ASSERT_EQ(player::parse_settings(lf, back), ParseResult::Ok);
  EXPECT_EQ(back.slider1, -1234);
  EXPECT_EQ(player::parse_integer_line("   7   "), 7);
  EXPECT_EQ(player::parse_flag_line(" true "), true);
  // A flag line may hold a number as well as a word, and 0 reads as false.
  EXPECT_EQ(player::parse_flag_line(" 0 "), false);
}

TEST(PinRecord, DigitsOnlyLineBecomesADigestThatMatches) {
  player::PinRecord r;
  r.load_line("1234");
  ASSERT_FALSE(r.empty());
  EXPECT_NE(r.stored(), "1234");
  EXPECT_EQ(r.stored().find("1234"), std::string::npos);
  // load_line turns a digits-only line into a digest. A digest that starts with another character
  // cannot be taken for such a line when it is loaded again.
  EXPECT_FALSE(r.stored()[0] >= '0' && r.stored()[0] <= '9');
  EXPECT_EQ(r.stored().find(','), std::string::npos);
  EXPECT_TRUE(r.matches("1234"));
  EXPECT_FALSE(r.matches("1235"));
  // The stored digest, loaded again, is kept as it is and still matches.
  player::PinRecord again;
  // Hashing the digest a second time would change the stored text, and the PIN would no longer
  // match.
  again.load_line(r.stored());
  EXPECT_EQ(again.stored(), r.stored());
  EXPECT_TRUE(again.matches("1234"));
}

TEST(PinRecord, EmptyOrDamagedRecordsNeverMatch) {
  for (const char* line : {"", "0", "garbage", "*0", "$y$broken"}) {
    player::PinRecord r;
    r.load_line(line);
    // Each line is also tried as the entry itself, so the text held in the file does not work as a
    // PIN.
    for (const char* entry : {"", "0", "1", "1234", line}) EXPECT_FALSE(r.matches(entry)) << line << "/" << entry;
  }
}

TEST(PinRecord, TypedPinReplacesAndEmptyEntryKeeps) {
  player::PinRecord r;
  r.replace_with("42");
  std::string first = r.stored();
  EXPECT_TRUE(r.matches("42"));
  // An empty entry leaves the old PIN in force rather than clearing it.
  r.replace_with("");
  EXPECT_EQ(r.stored(), first);
  r.replace_with("40");  // 0 is no PIN digit: ignored
  // Comparing the stored text shows that the refused entry was dropped whole: its valid 4 was not
  // kept as a new PIN.
  EXPECT_EQ(r.stored(), first);
  r.replace_with("99");
  EXPECT_TRUE(r.matches("99"));
  EXPECT_FALSE(r.matches("42"));
}

}  // namespace
