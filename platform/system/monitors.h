#pragma once
// The real monitors: count, geometry, work area, colour depth and which one
// is primary, in Qt's logical pixels of the virtual desktop.
//
// Usage:
//   auto all = platform::monitors();          // in Qt's screen order
//   platform::MonitorInfo m = platform::monitor(2);  // numbered from 1;
//                                              // all zeros when none
// Tests install a FakeMonitors:
//   auto previous = platform::set_monitor_source(
//       std::make_unique<platform::FakeMonitors>(std::vector<MonitorInfo>{...}));
#include <memory>
#include <vector>

namespace platform {

struct ScreenRect {
  int left = 0, top = 0, width = 0, height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool operator==(const ScreenRect&) const = default;
};

struct MonitorInfo {
  ScreenRect geometry;
  ScreenRect work_area;
  int depth = 0;  // bits per pixel
  bool primary = false;
  bool operator==(const MonitorInfo&) const = default;
};

class MonitorSource {
 public:
  virtual ~MonitorSource() = default;
  virtual std::vector<MonitorInfo> monitors() = 0;
};

// Qt's screens (QGuiApplication must exist; none without it).
class QtMonitors : public MonitorSource {
 public:
  std::vector<MonitorInfo> monitors() override;
};

class FakeMonitors : public MonitorSource {
 public:
  explicit FakeMonitors(std::vector<MonitorInfo> list) : list_(std::move(list)) {}
  std::vector<MonitorInfo> monitors() override { return list_; }
  std::vector<MonitorInfo> list_;
};

std::vector<MonitorInfo> monitors();
int monitor_count();
// Monitor `number` (1 = first); an all-zero record when there is no such.
MonitorInfo monitor(int number);
// The number of the primary monitor, 0 when there are none.
int primary_monitor();
// True when every monitor has the same colour depth.
bool all_same_depth();

std::unique_ptr<MonitorSource> set_monitor_source(std::unique_ptr<MonitorSource> source);

}  // namespace platform
