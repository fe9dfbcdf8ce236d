#pragma once
// The colour arithmetic of the skinned button: OLE colours, system colour
// resolution, the lightening/darkening step and the gradient ramp. Kept
// free of any widget so the exact integer results can be checked alone.
#include <cstdint>
#include <vector>

namespace controls {

// 0x00BBGGRR, or with the top bit set a system colour whose index is the
// low byte (0x8000000F button face, 0x80000012 button text).
using OleColor = int32_t;
constexpr OleColor kSystemButtonFace = static_cast<OleColor>(0x8000000F);
constexpr OleColor kSystemButtonText = static_cast<OleColor>(0x80000012);
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kGrey = 0x808080;
constexpr int32_t kBlack = 0;

constexpr int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
constexpr int red_of(int32_t c) { return c & 0xFF; }
constexpr int green_of(int32_t c) { return (c >> 8) & 0xFF; }
constexpr int blue_of(int32_t c) { return (c >> 16) & 0xFF; }

// A negative colour is looked up in the system colour table (the
// application palette); any other value is returned as it is.
int32_t ResolveColor(OleColor c);

// The system colour table itself, by Windows index (15 button face...).
int32_t system_color(int index);

// Moves each channel by step; green and blue are taken with the divisors
// 255 and 65280, so they come out up to one step above red for a grey.
// The blue variant moves blue in proportion to its own value.
int32_t ShiftColor(int32_t c, int step, bool blue_variant = false);

// Fills the whole table with a ramp from start to end; entry 0 is start.
// A table of one entry cannot compute a step and stays black.
void BuildGradientTable(std::vector<int32_t>& table, int32_t start, int32_t end);

}  // namespace controls
