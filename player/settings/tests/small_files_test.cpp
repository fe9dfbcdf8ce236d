/*
 * Checks both small files in two ways: text written from known values must read back as those
 * values, and short or damaged text must give just the lines that can be read. Expected text is
 * spelled out with its blanks and CR LF ends, so a change of form shows even when reader and
 * writer still agree with each other.
 */
#include "player/settings/small_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(PermissionsFile, RoundTripKeepsTheTenTicks) {
  std::array<int, 10> ticks = {1, 0, 2, 1, 0, 0, 1, 2, 1, 0};
  std::string text = player::write_permissions(ticks);
  // A tick line is five characters, blank, digit, blank, CR and LF, so ten characters cover the
  // first two.
  EXPECT_EQ(text.substr(0, 10), " 1 \r\n 0 \r\n");
  auto r = player::parse_permissions(text);
  EXPECT_FALSE(r.corrupt);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(r.flags[i], ticks[i]) << i;
}

// Each line that reads is the owner's; one that does not (or is missing)
// leaves its box as it was, and the file is said to be corrupt.
TEST(PermissionsFile, TakesEveryLineThatReads) {
  struct Case {
    const char* name;
    std::string text;
    // Indexes, from 0, of the flags that must hold a value; the others must be empty.
    std::vector<int> good;
  };
  const Case cases[] = {
      {"nine lines",
       " 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n",
       {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"text on line 4",
       " 1 \r\n 0 \r\n 1 \r\nx\r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n",
       {0, 1, 2, 4, 5, 6, 7, 8, 9}},
      {"3 on line 1", " 3 \r\n 0 \r\n", {1}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    auto r = player::parse_permissions(c.text);
    EXPECT_TRUE(r.corrupt) << c.name;
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(r.flags[i].has_value(), std::find(c.good.begin(), c.good.end(), i) != c.good.end())
          << c.name << " " << i;
  }
}

TEST(TerminalFile, RoundTripWithCommaInFolder) {
  std::string text = player::write_terminal("\\\\server\\jukebox, shared\\", false, true);
  // The folder takes its whole line without quoting, so its comma does not split it.
  EXPECT_EQ(text, "Terminal \\ Master config\r\n\\\\server\\jukebox, shared\\\r\nFalse\r\nTrue\r\n");
  auto r = player::parse_terminal(text);
  EXPECT_EQ(r.shared_folder, "\\\\server\\jukebox, shared\\");
  EXPECT_EQ(r.master, false);
  EXPECT_EQ(r.terminal, true);
}

TEST(TerminalFile, ShortOrDamagedFilesGiveOnlyWhatTheyHold) {
  auto r = player::parse_terminal("Terminal \\ Master config\r\n/srv/share/\r\n");
  EXPECT_EQ(r.shared_folder, "/srv/share/");
  EXPECT_FALSE(r.master.has_value());
  EXPECT_FALSE(r.terminal.has_value());
  // An empty second line is present and gives an empty string, not a missing value. "perhaps" is
  // no flag and leaves master empty, yet the 1 on the next line still sets terminal.
  r = player::parse_terminal("caption\r\n\r\nperhaps\r\n 1 \r\n");
  EXPECT_EQ(r.shared_folder, "");
  EXPECT_FALSE(r.master.has_value());
  EXPECT_EQ(r.terminal, true);
}

}  // namespace
