#pragma once
// Mouse presses, moves and releases sent to a control's own window, as
// the window system delivers them, in the control's pixels.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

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

}  // namespace player_testing
