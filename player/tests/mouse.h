#pragma once
// Mouse presses, moves and releases sent to a control's own window, as
// the window system delivers them, in the control's pixels.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/core.h"

namespace player_testing {

inline void mouse_event(platform::ui::Control& c, QEvent::Type type, QPoint at, Qt::MouseButton button,
                        Qt::MouseButtons held) {
  QWidget* w = c.widget();
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}
inline void press(platform::ui::Control& c, QPoint at = {5, 5}, Qt::MouseButton b = Qt::LeftButton) {
  mouse_event(c, QEvent::MouseButtonPress, at, b, b);
}
inline void drag_to(platform::ui::Control& c, QPoint at, Qt::MouseButtons held = Qt::LeftButton) {
  mouse_event(c, QEvent::MouseMove, at, Qt::NoButton, held);
}
inline void release(platform::ui::Control& c, QPoint at = {5, 5}, Qt::MouseButton b = Qt::LeftButton) {
  mouse_event(c, QEvent::MouseButtonRelease, at, b, Qt::NoButton);
}
inline void click(platform::ui::Control& c, QPoint at = {5, 5}) {
  QTest::mouseClick(c.widget(), Qt::LeftButton, Qt::NoModifier, at);
}

// Where the operator sees the control: its middle on the window, when what
// lies on top there is the control (not when it is cut off, covered or off
// the window).
inline ::testing::AssertionResult on_top_at_middle(platform::ui::Control& c, QWidget** hit_out = nullptr,
                                                   QPoint* middle_out = nullptr) {
  QWidget* w = c.widget();
  QWidget* window = w->window();
  const QPoint middle = w->mapTo(window, w->rect().center());
  QWidget* hit = window->rect().contains(middle) ? window->childAt(middle) : nullptr;
  if (!w->isVisible() || !hit || (hit != w && !w->isAncestorOf(hit)))
    return ::testing::AssertionFailure() << "nothing of the control lies at " << middle.x() << "," << middle.y()
                                         << " on the window";
  if (hit_out) *hit_out = hit;
  if (middle_out) *middle_out = middle;
  return ::testing::AssertionSuccess();
}

// A click there, given to what lies on top.
inline ::testing::AssertionResult click_on_window(platform::ui::Control& c) {
  QWidget* hit = nullptr;
  QPoint middle;
  auto seen = on_top_at_middle(c, &hit, &middle);
  if (!seen) return seen;
  QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(c.widget()->window(), middle));
  return ::testing::AssertionSuccess();
}

}  // namespace player_testing
