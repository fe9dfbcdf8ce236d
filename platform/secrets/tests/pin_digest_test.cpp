/*
 * Checks that digests are salted and match their own PIN, that malformed records match nothing,
 * and that clear PIN lines are told apart from digests.
 */
#include "platform/secrets/pin_digest.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(PinDigest, SaltedOneWayAndMatching) {
  std::string a = make_pin_digest("1234");
  std::string b = make_pin_digest("1234");
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);  // salted
  EXPECT_EQ(a.rfind("$y$", 0), 0u);
  EXPECT_EQ(a.find(','), std::string::npos);
  EXPECT_EQ(a.find("1234"), std::string::npos);
  EXPECT_TRUE(pin_matches("1234", a));
  EXPECT_TRUE(pin_matches("1234", b));
  EXPECT_FALSE(pin_matches("1235", a));
  EXPECT_FALSE(pin_matches("", a));
}

TEST(PinDigest, EmptyOrMalformedRecordsNeverMatch) {
  // The records under four characters fail on length, the others on the first character, which
  // must be "$".
  for (const char* rec : {"", " ", "1234", "$", "$y$", "*0", "garbage"}) {
    EXPECT_FALSE(pin_matches("", rec)) << rec;
    EXPECT_FALSE(pin_matches("1234", rec)) << rec;
  }
}

TEST(PinDigest, ClearPinLines) {
  EXPECT_TRUE(looks_like_clear_pin("1234"));
  EXPECT_TRUE(looks_like_clear_pin(" 0000 "));
  EXPECT_FALSE(looks_like_clear_pin(""));
  EXPECT_FALSE(looks_like_clear_pin("12a4"));
  // A digest starts with "$", so it is not digits only.
  EXPECT_FALSE(looks_like_clear_pin(make_pin_digest("1")));
}
