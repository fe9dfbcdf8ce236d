// The paid requests file and what a restart owes from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/requests/paid_requests.h"

namespace {

using player::requests::PaidEntry;
using player::requests::owed_after_stop;
using player::requests::parse_paid_requests;
using player::requests::write_paid_requests;

// A comma, a leading blank, quotes and backslashes would not survive a reader that split fields or
// trimmed paths, so each value has a line to itself and the path is taken exactly as it stands.
TEST(PaidRequests, WrittenALineAValueAndReadBackWhole) {
  std::vector<PaidEntry> entries{{PaidEntry::kQueued, 2, 0, "/music/a, b.mp3"},
                                 {PaidEntry::kCharging, 1, 10, " /music/leading blank.mp3"},
                                 {PaidEntry::kStarting, 3, 41, "\"quoted\".wav"},
                                 {PaidEntry::kRefunding, 9, -2, "C:\\old\\path.wma"}};
  const std::string bytes = write_paid_requests(entries);
  // Searching backwards from position 0 can match nowhere but at the start, so this asks whether
  // the bytes begin with the text.
  EXPECT_EQ(bytes.rfind(" 4 \r\nQueued\r\n 2 \r\n 0 \r\n/music/a, b.mp3\r\nCharging\r\n 1 \r\n 10 \r\n", 0), 0u)
      << bytes;
  auto read = parse_paid_requests(bytes);
  EXPECT_FALSE(read.damaged);
  EXPECT_EQ(read.entries, entries);
  EXPECT_EQ(parse_paid_requests(write_paid_requests({})).entries.size(), 0u);
  // A path that would break its line is never written.
  auto kept = parse_paid_requests(write_paid_requests({{PaidEntry::kQueued, 1, 0, "a\nb.mp3"}, entries[0]}));
  // Undamaged means the count line was written for the one entry kept, not the two passed in; a
  // count of 2 here would read as cut short.
  EXPECT_FALSE(kept.damaged);
  EXPECT_EQ(kept.entries, std::vector<PaidEntry>{entries[0]});
}

TEST(PaidRequests, ADamagedFileKeepsTheEntriesBeforeTheDamage) {
  // An entry is four lines: state, price, mark and path. The cases put this good entry before the
  // damage to show how far reading gets.
  const std::string one = "Queued\r\n 2 \r\n 0 \r\n/m/a.mp3\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    // Separate from the damage flag: a count of 1 followed by a further line keeps its one entry
    // and is still damaged, while an unreadable count keeps none even with a good entry after it.
    size_t kept;
    bool damaged;
  } cases[] = {
      {"empty", "", 0, true},
      {"no count", "two\r\n" + one, 0, true},
      {"a negative count", "-1 \r\n", 0, true},
      {"cut short", " 2 \r\n" + one + "Queued\r\n 2 \r\n", 1, true},
      {"an unknown state", " 2 \r\n" + one + "Played\r\n 2 \r\n 0 \r\n/m/b.mp3\r\n", 1, true},
      {"a price of nothing", " 2 \r\n" + one + "Queued\r\n 0 \r\n 0 \r\n/m/b.mp3\r\n", 1, true},
      {"a price not a number", " 2 \r\n" + one + "Queued\r\n 2x \r\n 0 \r\n/m/b.mp3\r\n", 1, true},
      {"an empty path", " 2 \r\n" + one + "Queued\r\n 2 \r\n 0 \r\n\r\n", 1, true},
      // Past what 64 bits hold: said no to, never thrown.
      {"a count of 19 digits", "9999999999999999999\r\n" + one, 0, true},
      {"a price of 19 digits", " 2 \r\n" + one + "Queued\r\n 9999999999999999999 \r\n 0 \r\n/m/b.mp3\r\n", 1, true},
      {"a mark of 19 digits", " 2 \r\n" + one + "Starting\r\n 2 \r\n-9999999999999999999 \r\n/m/b.mp3\r\n", 1, true},
      {"lines past its count", " 1 \r\n" + one + "Queued\r\n", 1, true},
      {"whole", " 1 \r\n" + one, 1, false},
  };
  for (const auto& c : cases) {
    auto read = parse_paid_requests(c.bytes);
    EXPECT_EQ(read.entries.size(), c.kept) << c.what;
    EXPECT_EQ(read.damaged, c.damaged) << c.what;
  }
}

// Each moment a stop can cut a request short, and what the restart owes:
// nothing is owed twice and nothing paid is dropped.
TEST(PaidRequests, ARestartOwesWhatWasPaidAndNotPlayedOnce) {
  // For a charge or a refund the mark is the credit count from before it, so comparing it with the
  // 9 held tells whether it happened. Charging 1 from a mark of 10 leaves 9: taken, so owed. A
  // mark of 9 still equals what is held: not taken. A refund of 1 from a mark of 8 makes 9:
  // already given, so nothing is owed.
  const long long held = 9;
  struct Case {
    const char* moment;
    PaidEntry entry;
    // What the callback answers. It settles the two Starting cases, which have the same price and
    // mark and differ only in this.
    bool played;
    bool owed;
  } cases[] = {
      {"kept before the charge, credits not yet taken", {PaidEntry::kCharging, 1, 9, "/a"}, false, false},
      {"charged, not yet marked queued", {PaidEntry::kCharging, 1, 10, "/a"}, false, true},
      {"queued", {PaidEntry::kQueued, 1, 0, "/a"}, false, true},
      {"taken to play, the history shows it played", {PaidEntry::kStarting, 1, 5, "/a"}, true, false},
      {"taken to play, stopped before it played", {PaidEntry::kStarting, 1, 5, "/a"}, false, true},
      {"kept before the refund, credits not yet given", {PaidEntry::kRefunding, 1, 9, "/a"}, false, true},
      {"refund given, not yet forgotten", {PaidEntry::kRefunding, 1, 8, "/a"}, false, false},
  };
  for (const auto& c : cases) {
    auto owed = owed_after_stop({c.entry}, held, [&](const PaidEntry&) { return c.played; });
    ASSERT_EQ(owed.size(), c.owed ? 1u : 0u) << c.moment;
    if (c.owed) {
      // Whatever state the stop left it in, an owed entry comes back as queued with its price
      // kept, so it can still be refunded later.
      EXPECT_EQ(owed[0].state, PaidEntry::kQueued) << c.moment;
      EXPECT_EQ(owed[0].price, 1) << c.moment;
      // Owed once: asked again, it is still owed once, never more.
      EXPECT_EQ(owed_after_stop(owed, held + 1, [](const PaidEntry&) { return true; }), owed) << c.moment;
    }
  }
}

}  // namespace
