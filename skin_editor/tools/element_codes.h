#pragma once
// Which element kinds each editing control of the Tools window serves, by
// code; a control leaves every other kind alone.
#include <array>
#include <cstdint>

namespace restyler::codes {

// The skinned buttons, the Tools window's samples (8) among them.
inline constexpr std::array<int16_t, 48> kButtons = {1,  2,  3,  4,  8,  9,  10, 12, 18, 19, 24, 28, 29, 34, 35,  37,
                                              40, 41, 42, 43, 48, 55, 56, 57, 59, 60, 61, 62, 63, 64, 66,  67,
                                              69, 77, 78, 79, 80, 85, 86, 90, 94, 98, 103, 104, 105, 120, 121, 122};
// The buttons that the caption box edits.
inline constexpr std::array<int16_t, 35> kCaptioned = {1,  2,  3,  4,  9,  10, 12, 18, 19, 24, 28,  29,  34,  37,  43,  48, 55,
                                                56, 57, 59, 60, 64, 66, 67, 69, 77, 78, 79, 86, 98, 103, 104, 105, 121, 122};
// The buttons that the gradient list edits.
inline constexpr std::array<int16_t, 40> kGradient = {1,  2,  3,  4,  9,  18, 19, 24, 28, 29, 34, 35, 37, 40,
                                               41, 42, 43, 55, 56, 57, 59, 60, 61, 62, 63, 64, 66, 67,
                                               69, 77, 78, 79, 80, 86, 90, 94, 98, 103, 120, 121};
// What the size boxes resize: every kind but the Tools window's sample
// labels, the options screen's buttons and the chart-selection pictures
// and labels.
inline constexpr std::array<int16_t, 102> kSized = {
    1,  2,  3,  4,  8,  9,  10, 11, 12, 13, 14, 16, 18, 19, 20, 21,  22,  23,  24,  25,  26,  28,  29,  30,  31,  32,
    33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,
    59, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,
    89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 101, 103, 104, 105, 110, 111, 112, 113, 120, 121, 122, 123, 124};
// The text labels that the font list edits.
inline constexpr std::array<int16_t, 36> kFontNamed = {13, 16, 21, 22, 26, 30, 31, 33, 36, 38, 39, 44, 49, 50, 51, 52, 53, 54,
                                                68, 70, 71, 72, 73, 74, 75, 81, 83, 87, 88, 91, 92, 93, 95, 96, 97, 99};
// The labels that the font size box edits: the same and the history label.
inline constexpr std::array<int16_t, 37> kFontSized = {13, 16, 21, 22, 26, 30, 31, 33, 36, 38, 39, 44, 45,
                                                49, 50, 51, 52, 53, 54, 68, 70, 71, 72, 73, 74, 75,
                                                81, 83, 87, 88, 91, 92, 93, 95, 96, 97, 99};

// The colour box reaches these kinds: buttons (all three colours) and
// labels (fore and back colour).
inline constexpr std::array<int16_t, 6> kTypedColourButtons = {1, 2, 3, 4, 59, 60};
inline constexpr std::array<int16_t, 3> kTypedColourLabels = {5, 38, 68};
// The swatch reaches every button (kButtons), these labels, and three
// picture arrays.
inline constexpr std::array<int16_t, 28> kSwatchLabels = {5,  6,  7,  22, 26, 30, 31, 68, 70, 71, 72, 73, 74, 75,
                                                   81, 83, 87, 88, 91, 92, 93, 95, 96, 97, 99, 102, 112, 113};
// Labels whose caption becomes a sample text when coloured, to show which
// one is being coloured.
inline constexpr std::array<int16_t, 17> kSwatchSampleLabels = {11, 13, 16, 21, 33, 36, 38, 39, 44,
                                                         45, 49, 50, 51, 52, 53, 54, 65};
inline constexpr int16_t kTop20Pictures = 23, kBars = 32, kHistoryPictures = 46;

}  // namespace restyler::codes
