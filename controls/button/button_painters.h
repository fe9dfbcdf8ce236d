#pragma once
// What one repaint passes from the redraw through a style painter.
#include <QPoint>
#include <array>

#include "controls/button/button.h"

namespace controls {

struct nxButtons_H::Bevel {
  std::array<QPoint, 16> points{};
  // Indexes 1..12, one per border segment; -1 leaves a segment undrawn.
  // Entry 12 is also the frame colour of round and picture shapes.
  std::array<int32_t, 13> colors{};
  int visualState = 0;
  int frameCode = 0;
};

}  // namespace controls
