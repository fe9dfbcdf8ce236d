#pragma once
// For tests on a real display: runs the event loop until `done` or the
// limit, which is far above what any step needs on a busy machine.
#include <QApplication>
#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <thread>

namespace platform::ui::testing {

inline bool run_events_until(const std::function<bool()>& done, int limit_ms = 20000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > limit_ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace platform::ui::testing
