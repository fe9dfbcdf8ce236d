// keyboard.dat: written from the 35 combos, read back into them; short and
// damaged files leave the keys they cannot fill without a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "player/keys/tests/keys_fixture.h"
#include "platform/files/line_file.h"

namespace {

using player::KeyCodes;
using player::parse_keyboard_dat;
using player_testing::KeysFixture;

// Ends every line with CR LF. An empty list gives an empty string, which serves as the empty file.
std::string lines_of(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// A map that mixes keys with and without a code: indexes divisible by 3 get -1, the others 40 +
// 2i, so index 1 gives 42 and index 32 gives 104. Slots 0 and 34 are then set to the two ends of
// the code range, 0 and 130.
KeyCodes sample_codes() {
  KeyCodes c;
  for (int i = 0; i < player::kKeyActions; ++i) c[i] = (i % 3 == 0) ? -1 : 40 + i * 2;
  c[34] = 130;
  c[0] = 0;
  return c;
}

TEST(KeyboardDat, WritesThirtyFiveSignedNumberLinesThatReadBack) {
  KeyCodes c = sample_codes();
  std::string text = player::format_keyboard_dat(c);
  auto lines = platform::split_lines(text);
  ASSERT_EQ(lines.size(), 35u);
  // The first column is the sign's: a blank for 0 and above, the minus for -1. A blank follows
  // each number.
  EXPECT_EQ(lines[0], " 0 ");
  EXPECT_EQ(lines[3], "-1 ");
  EXPECT_EQ(lines[34], " 130 ");
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  auto back = parse_keyboard_dat(text);
  EXPECT_EQ(back.first_bad_line, 0);
  EXPECT_EQ(back.codes, c);
}

// A damaged line costs only its own key, and good lines after it are still read. A short file
// costs every key from its end on. In both, first_bad_line counts from 1, so ten good lines give
// 11.
TEST(KeyboardDat, ShortOrDamagedFilesFillUpToTheFaultAndLeaveTheRestWithoutAKey) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int bad_line;  // the one line that does not read; the lines after a short file's end have no
                   // key too
  };
  std::vector<std::string> full(35, " 65 ");
  // Works on a copy of the 35 good lines and takes the line number from 1, as bad_line does.
  auto with = [&](int line, const std::string& v) {
    auto l = full;
    l[line - 1] = v;
    return l;
  };
  std::vector<Case> cases = {
      {"ten lines", std::vector<std::string>(10, " 65 "), 11},
      {"empty file", {}, 1},
      {"a word", with(5, "abc"), 5},
      {"digits and letters", with(7, "65x"), 7},
      {"above the last code", with(2, " 131 "), 2},
      {"below -1", with(9, "-2 "), 9},
      {"an empty line", with(35, ""), 35},
      {"a fraction", with(1, "6.5"), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = parse_keyboard_dat(lines_of(c.lines));
    EXPECT_EQ(r.first_bad_line, c.bad_line);
    // A slot is 65 when its line exists and is not the bad one. For "ten lines" that is indexes 0
    // to 9; for "a word" it is all but index 4.
    for (int i = 0; i < player::kKeyActions; ++i)
      EXPECT_EQ(r.codes[i], i < int(c.lines.size()) && i + 1 != c.bad_line ? 65 : -1) << i;
  }
  // Blanks around a number, LF line ends and lines beyond the 35th
  // are all read as the player reads its files.
  auto extra = full;
  extra[0] = "   8  ";
  // A 36th line that is no number: first_bad_line stays 0 because parsing looks at 35 lines and no
  // further.
  extra.push_back("junk");
  std::string lf;
  for (const auto& l : extra) lf += l + "\n";
  auto r = parse_keyboard_dat(lf);
  EXPECT_EQ(r.first_bad_line, 0);
  EXPECT_EQ(r.codes[0], 8);
  EXPECT_EQ(r.codes[34], 65);
}

TEST(KeyMap, SaveThenLoadRoundTripsTheCombosAndAMissingFileLeavesThem) {
  KeysFixture f;
  auto& w = f.run();
  // Before any keyboard.dat every action is without a key.
  for (int i = 0; i < player::kKeyActions; ++i) EXPECT_EQ(w.Combo9[i].ListIndex(), -1);
  KeyCodes c = sample_codes();
  for (int i = 0; i < player::kKeyActions; ++i) w.Combo9[i].set_ListIndex(c[i]);
  w.save_keymap();
  auto lines = platform::split_lines(f.dir.read("keyboard.dat"));
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_EQ(lines[1], " 42 ");

  // Clears the combos, so that the codes seen after the load can only have come from the file.
  for (int i = 0; i < player::kKeyActions; ++i) w.Combo9[i].set_ListIndex(-1);
  w.load_keymap();
  for (int i = 0; i < player::kKeyActions; ++i) EXPECT_EQ(w.Combo9[i].ListIndex(), c[i]) << i;

  std::filesystem::remove(f.dir.path() / "keyboard.dat");
  // The combos still hold the sample codes here, so a load that cleared them for want of a file
  // would be noticed.
  w.load_keymap();
  for (int i = 0; i < player::kKeyActions; ++i) EXPECT_EQ(w.Combo9[i].ListIndex(), c[i]) << i;
}

TEST(KeyMap, StartUpReadsTheFileAndADamagedOneIsLoggedWithItsMissingKeysUnmapped) {
  KeysFixture f;
  std::vector<std::string> lines(20, " 66 ");
  lines[3] = "x";
  f.dir.write("keyboard.dat", lines_of(lines));
  auto& w = f.run();
  for (int i = 0; i < player::kKeyActions; ++i)
    EXPECT_EQ(w.Combo9[i].ListIndex(), i != 3 && i < 20 ? 66 : -1) << i;
  auto log = f.log_texts();
  // Matches the start and the end of the message and skips the long list of line numbers between
  // them.
  EXPECT_NE(std::find_if(log.begin(), log.end(),
                         [](const std::string& l) {
                           return l.rfind("keyboard.dat: lines 4, 21, 22, ", 0) == 0 &&
                                  l.find(" and 35 do not read, so their keys have none") !=
                                      std::string::npos;
                         }),
            log.end())
      << testing::PrintToString(log);
  EXPECT_NE(std::find(log.begin(), log.end(), "Key Load Complete"), log.end());
}

TEST(KeyMap, EachComboIsCaptionedWithItsAction) {
  KeysFixture f;
  auto& w = f.run();
  EXPECT_EQ(w.Label5[0].Caption(), "UP");
  EXPECT_EQ(w.Label5[10].Caption(), "Increase Vol");
  EXPECT_EQ(w.Label5[20].Caption(), "Random On/Off");
  EXPECT_EQ(w.Label5[30].Caption(), "9");
  EXPECT_EQ(w.Label5[34].Caption(), "Power Off Key");
  // One entry for each code from 0 to 130, so the list index is the key code itself and -1, no
  // selection, means no key.
  EXPECT_EQ(w.Combo9[34].ListCount(), 131);
}

}  // namespace
