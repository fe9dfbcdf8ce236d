// The colour arithmetic: the odd divisors that lift green and blue, the
// blue variant, and the gradient ramp.
#include <gtest/gtest.h>

#include <vector>

#include "controls/button/button_colors.h"

using namespace controls;

namespace {

struct ShiftCase {
  int32_t color;
  int step;
  bool blue;
  int r, g, b;
};

TEST(ButtonColors, ShiftColorTriples) {
  const ShiftCase cases[] = {
      {kWhite, -32, false, 223, 224, 224},   // green and blue one above red
      {kWhite, -32, true, 223, 224, 214},    // blue moves with its own value
      {kGrey, 12, false, 140, 141, 141},
      {kGrey, -26, false, 102, 103, 103},
      {kGrey, -16, false, 112, 113, 113},
      {kGrey, -32, false, 96, 97, 97},
      {rgb(192, 192, 192), -40, false, 152, 153, 153},
      {rgb(192, 192, 192), 40, false, 232, 233, 233},
      {rgb(223, 223, 223), 8, false, 231, 232, 232},
      {kBlack, -10, false, 0, 0, 0},          // clamped at 0
      {kWhite, 48, true, 255, 255, 255},      // clamped at 255
  };
  for (const auto& c : cases) {
    const int32_t out = ShiftColor(c.color, c.step, c.blue);
    EXPECT_EQ(red_of(out), c.r) << std::hex << c.color << " " << std::dec << c.step;
    EXPECT_EQ(green_of(out), c.g) << std::hex << c.color << " " << std::dec << c.step;
    EXPECT_EQ(blue_of(out), c.b) << std::hex << c.color << " " << std::dec << c.step;
  }
}

TEST(ButtonColors, SystemColoursResolveThroughThePalette) {
  EXPECT_EQ(ResolveColor(0x123456), 0x123456);
  EXPECT_EQ(ResolveColor(kSystemButtonFace), system_color(15));
  EXPECT_EQ(ResolveColor(kSystemButtonText), system_color(18));
}

TEST(ButtonColors, GradientTableRunsFromStartToEnd) {
  std::vector<int32_t> t(5, -7);
  BuildGradientTable(t, rgb(0, 0, 0), rgb(200, 100, 40));
  EXPECT_EQ(t[0], rgb(0, 0, 0));
  EXPECT_EQ(red_of(t[2]), 100);
  EXPECT_EQ(red_of(t[4]), 200);
  // green and blue read with the odd divisors land within a step
  EXPECT_NEAR(green_of(t[4]), 100, 1);
  EXPECT_NEAR(blue_of(t[4]), 40, 1);
  for (int i = 1; i < 5; ++i) EXPECT_GE(red_of(t[i]), red_of(t[i - 1]));
}

TEST(ButtonColors, GradientTableOfOneEntryStaysBlack) {
  std::vector<int32_t> t(1, 0);
  BuildGradientTable(t, kWhite, kGrey);
  EXPECT_EQ(t[0], 0);
}

}  // namespace
