#pragma once
// Pixels to twips by the screen's logical resolution, and the topmost layer.
//
// Usage:
//   int32_t tw = controls::pixels_to_twips(1024, 0);   // 15360 at 96 dpi
//   controls::make_topmost(window, true);
#include <cstdint>

class QWidget;

namespace controls {

// round(pixels x 1440 / dpi), halves to even; vertical != 0 uses the
// vertical resolution.
int32_t pixels_to_twips(int32_t pixels, int32_t vertical);
int32_t pixels_to_twips_at(int32_t pixels, double dots_per_inch);

// Into or out of the topmost layer, keeping place and size.
void make_topmost(QWidget* window, bool on);

}  // namespace controls
