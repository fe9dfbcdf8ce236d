#include "platform/system/monitors.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {
ScreenRect to_rect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

std::unique_ptr<MonitorSource>& current_source() {
  static std::unique_ptr<MonitorSource> source;
  return source;
}

MonitorSource& source() {
  auto& s = current_source();
  if (!s) s = std::make_unique<QtMonitors>();
  return *s;
}
}  // namespace

std::vector<MonitorInfo> QtMonitors::monitors() {
  std::vector<MonitorInfo> list;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return list;
  QScreen* primary = QGuiApplication::primaryScreen();
  for (QScreen* screen : QGuiApplication::screens()) {
    MonitorInfo m;
    m.geometry = to_rect(screen->geometry());
    m.work_area = to_rect(screen->availableGeometry());
    m.depth = screen->depth();
    m.primary = screen == primary;
    list.push_back(m);
  }
  return list;
}

std::unique_ptr<MonitorSource> set_monitor_source(std::unique_ptr<MonitorSource> s) {
  auto previous = std::move(current_source());
  current_source() = std::move(s);
  return previous;
}

std::vector<MonitorInfo> monitors() { return source().monitors(); }

int monitor_count() { return int(monitors().size()); }

MonitorInfo monitor(int number) {
  auto list = monitors();
  if (number < 1 || number > int(list.size())) return {};
  return list[number - 1];
}

int primary_monitor() {
  auto list = monitors();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].primary) return int(i) + 1;
  return list.empty() ? 0 : 1;
}

bool all_same_depth() {
  auto list = monitors();
  for (const auto& m : list)
    if (m.depth != list.front().depth) return false;
  return true;
}

}  // namespace platform
