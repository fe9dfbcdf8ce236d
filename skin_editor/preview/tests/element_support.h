#pragma once
// Shared by the element tests: an element's screen made visible, and a
// pointer that presses on an element and moves by screen pixels.
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "platform/ui/ui.h"

namespace restyler::testing {

// Shows the element and every panel that holds it, each in front.
inline void reveal(platform::ui::Control& c) {
  for (platform::ui::Container* box = c.container(); box;) {
    auto* panel = dynamic_cast<platform::ui::Control*>(box);
    if (!panel) break;
    panel->set_Visible(true);
    panel->ZOrder(platform::ui::vbBringToFront);
    box = panel->container();
  }
  c.set_Visible(true);
  c.ZOrder(platform::ui::vbBringToFront);
}

struct Pointer {
  QWidget* w = nullptr;
  QPoint global;
  void press(platform::ui::Control& c, QPoint at, Qt::MouseButton which = Qt::LeftButton) {
    w = c.widget();
    global = w->mapToGlobal(at);
    QTest::mousePress(w, which, {}, at);
  }
  // In steps of at most 8 pixels, as a hand moves; each move is reported
  // where the element is by then.
  void move_by(int dx, int dy) {
    const int steps = std::max({1, std::abs(dx) / 8, std::abs(dy) / 8});
    const QPoint start = global, end = global + QPoint(dx, dy);
    for (int k = 1; k <= steps; ++k) {
      global = start + (end - start) * k / steps;
      QTest::mouseMove(w, w->mapFromGlobal(global));
    }
  }
  void release(Qt::MouseButton which = Qt::LeftButton) {
    QTest::mouseRelease(w, which, {}, w->mapFromGlobal(global));
  }
};

}  // namespace restyler::testing
