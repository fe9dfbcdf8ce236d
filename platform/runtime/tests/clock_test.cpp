/*
 * Checks reading and writing of dates, day arithmetic, weekday numbers, time texts, and the clock
 * and random source that callers can fix. The parse tests feed tables of texts to parse_date,
 * which reports success and fills a DateTime given by the caller. The last test installs its own
 * clock and removes it again, because the setting outlives the call that makes it.
 */
#include "platform/runtime/clock.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Dates, IsoWrittenAndBothFormsRead) {
  DateTime d{2026, 3, 7};
  EXPECT_EQ(iso_date(d), "2026-03-07");
  struct Case { const char* text; bool ok; int y, m, day; } cases[] = {
      {"2026-03-07", true, 2026, 3, 7}, {"3/7/2026", true, 2026, 3, 7}, {"12/31/1999", true, 1999, 12, 31},
      {" 2024-02-29 ", true, 2024, 2, 29}, {"2023-02-29", false, 0, 0, 0}, {"13/1/2020", false, 0, 0, 0},
      {"", false, 0, 0, 0}, {"garbage", false, 0, 0, 0}, {"2020.1.1", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    DateTime out;
    EXPECT_EQ(parse_date(c.text, out), c.ok) << c.text;
    // The zeros in the refused rows are fillers: out is compared only after a successful read.
    if (c.ok) {
      EXPECT_EQ(out.year, c.y);
      EXPECT_EQ(out.month, c.m);
      EXPECT_EQ(out.day, c.day);
    }
  }
}

// A number no int holds is refused, as is a year whose day count would
// overflow; the forms read stay as they were (blanks before a number, any
// text after the last).
TEST(Dates, NumbersBeyondTheirRangeAreRefused) {
  // 2147483648 is one past the largest int, while 2147483647 fits and must fail on the year limit,
  // which 9999 and 10000 bracket.
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"99999999999-01-01", false},
      {"2026-99999999999-01", false},
      {"2026-01-99999999999", false},
      {"1/1/99999999999", false},
      {"2147483648-01-01", false},
      {"-2147483648-01-01", false},
      {"2147483647-01-01", false},
      {"10000-01-01", false},
      {"9999-12-31", true},
      {"2026- 3- 7", true},
      {"2026-03-07 12:00", true},
      {"+2026-+3-+7", true},
      {"2026-03", false},
      {"2026-03-", false},
      {"2026--3-07", false},
  };
  for (const auto& c : cases) {
    DateTime out;
    EXPECT_EQ(parse_date(c.text, out), c.ok) << c.text;
  }
  DateTime out;
  ASSERT_TRUE(parse_date("2026- 3- 7", out));
  EXPECT_EQ(out, (DateTime{2026, 3, 7}));
}

TEST(Dates, DifferencesAndWeekdays) {
  DateTime a{2026, 12, 15}, b{2026, 12, 8};
  EXPECT_EQ(a.days_since_epoch() - b.days_since_epoch(), 7);
  EXPECT_EQ(add_days(DateTime{2024, 2, 28}, 1), (DateTime{2024, 2, 29}));
  EXPECT_EQ(add_days(DateTime{2026, 1, 1}, -1), (DateTime{2025, 12, 31}));
  // Weekdays count from 1 for Sunday, which makes Tuesday 3.
  EXPECT_EQ((DateTime{2026, 12, 15}).weekday(), 3);  // a Tuesday
  EXPECT_EQ((DateTime{1970, 1, 4}).weekday(), 1);    // a Sunday
  EXPECT_EQ(long_time_text(DateTime{2026, 1, 1, 0, 5, 9}), "12:05:09 AM");
  EXPECT_EQ(long_time_text(DateTime{2026, 1, 1, 13, 0, 0}), "1:00:00 PM");
  EXPECT_EQ(short_date_text(DateTime{2026, 1, 2}), "1/2/2026");
}

TEST(Clock, ReplaceableClockAndRandom) {
  FixedClock fc(DateTime{2030, 5, 6, 7, 8, 9});
  set_clock(&fc);
  EXPECT_EQ(now(), (DateTime{2030, 5, 6, 7, 8, 9}));
  EXPECT_EQ(today(), (DateTime{2030, 5, 6}));
  // The clock was given the address of a local, so it must be taken out before fc goes out of
  // scope.
  set_clock(nullptr);
  EXPECT_GT(now().year, 2000);

  randomize(42);
  double a = rnd(), b = rnd();
  // The same seed has to restart the sequence, so the next two draws repeat a and b.
  randomize(42);
  EXPECT_EQ(rnd(), a);
  EXPECT_EQ(rnd(), b);
  for (int i = 0; i < 1000; ++i) {
    double r = rnd();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
}
