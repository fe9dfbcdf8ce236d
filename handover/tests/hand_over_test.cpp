// The hand-over text as coinwatch writes it is the text the player reads:
// both take it from here, and what coinwatch writes for every kind of batch
// reads back to the same credits and batch.
#include "handover/hand_over.h"

#include <gtest/gtest.h>

#include "coin/coin_files.h"

namespace {

using handover::Batch;
using handover::HandOver;

TEST(HandOver, WhatCoinwatchWritesIsWhatThePlayerTakes) {
  const coin::Pending sent[] = {
      {.credits = 5, .series = "0123456789abcdef", .batch = 12, .in_flight = 5},
      {.credits = 40000, .series = "ffffffffffffffff", .batch = 1, .in_flight = 32767},
      {.credits = 1, .series = "00000000000000a0", .batch = 999'999'999'999'999, .in_flight = 1},
  };
  for (const auto& p : sent) {
    const std::string text = coin::batch_text(p);
    SCOPED_TRACE(text);
    EXPECT_EQ(handover::parse_hand_over(text), (HandOver{p.in_flight, Batch{p.series, p.batch}}));
  }
  // A bare count, as from a coin program without batches.
  EXPECT_EQ(handover::parse_hand_over(coin::credit_text(7)), (HandOver{7, std::nullopt}));
  EXPECT_EQ(coin::batch_text(sent[0]), " 5 #0123456789abcdef-12");
}

TEST(HandOver, ATextThatIsNoHandOverIsRefused) {
  for (const char* text : {"", " ", "x", "-5", "+5", " 5x", " 32768", " 9999999999999999999",
                           " 5 #", " 5 #0123456789abcdef", " 5 #0123456789abcdef-", " 5 #0123456789abcdef-0",
                           " 5 #0123456789ABCDEF-1", " 5 #0123456789abcde-1", " 5 #0123456789abcdef- 1",
                           " 5 #0123456789abcdef-99999999999999999999", " 5 #0123456789abcdef-1x"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(handover::parse_hand_over(text), std::nullopt);
  }
  // The batch name alone, as the player keeps it in credits_left.dat.
  EXPECT_EQ(handover::parse_batch_name("0123456789abcdef-17"), (Batch{"0123456789abcdef", 17}));
  EXPECT_EQ(handover::batch_name({"0123456789abcdef", 17}), "0123456789abcdef-17");
  EXPECT_EQ(handover::parse_batch_name("0123456789abcdef-17 "), std::nullopt);
}

}  // namespace
