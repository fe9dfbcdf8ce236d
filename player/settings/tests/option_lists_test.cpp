/*
 * Checks the entries of the option lists, the captions and file names built from a year, the m:ss
 * form of seconds, and the debug log as it lands on disk. The list tests pin positions as well as
 * texts, because a moved entry would change what a stored index means. The log tests put a fixed
 * clock in place, write into a temporary program folder, and take the clock out again before they
 * read the log.
 */
#include "player/settings/option_lists.h"

#include <gtest/gtest.h>

#include "platform/runtime/clock.h"
#include "player/debug_log.h"
#include "testing/temp_folder.h"

namespace {

TEST(OptionLists, EntriesWhoseIndexesTheFilesStore) {
  auto times = player::exit_time_entries();
  ASSERT_EQ(times.size(), 48u);
  EXPECT_EQ(times[0], "00:00");
  EXPECT_EQ(times[1], "00:30");
  // Two entries to the hour: index 19 is 9 * 2 + 1, the half hour after nine.
  EXPECT_EQ(times[19], "09:30");
  EXPECT_EQ(times[20], "10:00");
  EXPECT_EQ(times[47], "23:30");

  auto keys = player::key_code_entries();
  ASSERT_EQ(keys.size(), 131u);
  // The NUL is appended as a char, since a string literal compared here would end before it.
  EXPECT_EQ(keys[0], std::string("CHR 0 - ") + '\0');
  EXPECT_EQ(keys[65], "CHR 65 - A");
  EXPECT_EQ(keys[130], std::string("CHR 130 - ") + char(130));

  auto prices = player::price_entries();
  ASSERT_EQ(prices.size(), 9u);
  EXPECT_EQ(prices.front(), " 1");
  EXPECT_EQ(prices.back(), " 9");

  EXPECT_EQ(player::jingle_count_entries().front(), " 1 Songs");
  EXPECT_EQ(player::jingle_count_entries().back(), " 10 Songs");
  EXPECT_EQ(player::repeat_count_entries().size(), 11u);
  EXPECT_EQ(player::repeat_count_entries().back(), " 11 Songs");
  EXPECT_EQ(player::monitor_entries(2), (std::vector<std::string>{" 1", " 2"}));
  EXPECT_EQ(player::attract_transition_entries().size(), 15u);
  EXPECT_EQ(player::attract_transition_entries()[14], "Random");
  EXPECT_EQ(player::transition_entries()[8], "Strech Horizontally");
}

TEST(OptionLists, YearButtonsHideYearsAfterThisOne) {
  // Button i stands for 1953 + i: 52 gives 2005, and 53 to 56 stay blank until their year has
  // come.
  EXPECT_EQ(player::year_button_caption(0, 2005), " 1953");
  EXPECT_EQ(player::year_button_caption(52, 2005), " 2005");
  for (int i = 53; i <= 56; ++i) EXPECT_EQ(player::year_button_caption(i, 2005), "") << i;
  EXPECT_EQ(player::year_button_caption(56, 2009), " 2009");
}

TEST(OptionLists, HistoryChartNames) {
  EXPECT_EQ(player::history_chart_name(2024, 3), "\\history\\2024\\03.txt");
  EXPECT_EQ(player::history_chart_name(2024, 10), "\\history\\2024\\10.txt");
  EXPECT_EQ(player::history_chart_name(2024, 11), "\\history\\2024\\11.txt");
}

TEST(FormatSeconds, MinutesAndTwoDigitSeconds) {
  // Minutes do not carry into hours, so 3600 seconds read 60:00.
  const std::pair<long, const char*> cases[] = {
      {0, "0:00"}, {7, "0:07"}, {59, "0:59"}, {60, "1:00"}, {61, "1:01"}, {125, "2:05"},
      {3599, "59:59"}, {3600, "60:00"}};
  for (auto [s, want] : cases) EXPECT_EQ(player::format_seconds(s), want) << s;
}

TEST(DebugLog, AppendsDatedLinesWithCrLf) {
  testing_support::TempFolder dir;
  dir.make_program_folder();
  platform::FixedClock clock({2024, 5, 1, 14, 3, 7});
  platform::set_clock(&clock);
  player::debug_log("Start UP Complete");
  clock.set({2024, 12, 31, 9, 0, 0});
  player::debug_log("INI File load Complete");
  // The clock is a local object, so it is unset before it goes out of scope.
  platform::set_clock(nullptr);
  EXPECT_EQ(dir.read("debug.log"),
            "05-01-2024 14:03:07 Start UP Complete\r\n12-31-2024 09:00:00 INI File load Complete\r\n");
}

// A damaged input met on every tick must not write thousands of lines a
// second: a line that repeats at once is written once.
TEST(DebugLog, ALineRepeatedAtOnceIsWrittenOnce) {
  testing_support::TempFolder dir;
  dir.make_program_folder();
  platform::FixedClock clock({2024, 5, 1, 14, 3, 7});
  platform::set_clock(&clock);
  // The fixed clock gives every call the same time, so only the other text in between lets the
  // line be written again.
  for (int i = 0; i < 1000; ++i) player::debug_log("Credit count at its limit");
  player::debug_log("Other");
  player::debug_log("Credit count at its limit");
  platform::set_clock(nullptr);
  EXPECT_EQ(dir.read("debug.log"),
            "05-01-2024 14:03:07 Credit count at its limit\r\n05-01-2024 14:03:07 Other\r\n"
            "05-01-2024 14:03:07 Credit count at its limit\r\n");
}

}  // namespace
