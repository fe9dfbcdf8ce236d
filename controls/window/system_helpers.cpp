/*
 * Reads monitor facts straight from the platform on each call, and changes the display mode
 * through state held in modChangeRes. That class keeps three modes: mode_record is what gets sent,
 * saved_mode is what a restore returns to, and noted_mode supplies the values a caller leaves at
 * 0. Changes and restores both end in apply, which sends mode_record and reports a refusal.
 * save_display_mode must have succeeded before restore_display_mode can do its work.
 */
#include "controls/window/system_helpers.h"

#include <QCoreApplication>
#include <iostream>

#include "platform/system/monitors.h"
#include "platform/system/shutdown.h"
#include "platform/system/window_messages.h"

namespace controls {
namespace {
// Monitors are numbered from 1, so 0 and negative numbers get a default-built record without
// asking the platform.
platform::MonitorInfo info(int16_t n) {
  return n >= 1 ? platform::monitor(n) : platform::MonitorInfo{};
}
std::string text_of(const platform::DisplayMode& m) {
  return std::to_string(m.width) + "x" + std::to_string(m.height) + ", " + std::to_string(m.bits) +
         " bits, " + std::to_string(m.frequency) + " Hz";
}
}  // namespace

int16_t clsScreens::Count(bool enabled_only) const {
  int16_t n = static_cast<int16_t>(platform::monitor_count());
  if (!enabled_only) return n;
  int16_t count = n;
  // Only a monitor with both sizes 0 is taken off: three monitors, one of them 0 x 0, give 2.
  for (int16_t i = 1; i <= n; ++i)
    if (Width(i) == 0 && Height(i) == 0) --count;
  return count;
}

bool clsScreens::AllSameColourDepth() const { return platform::all_same_depth(); }
bool clsScreens::Enabled(int16_t s) const {
  // One non-zero size is enough, which matches the test in Count.
  return s >= 1 && s <= Count(false) && (Height(s) != 0 || Width(s) != 0);
}
int16_t clsScreens::PrimaryMon() const {
  // The primary monitor is recognised by its top left corner lying at the desktop's origin; 0
  // means none does.
  for (int16_t i = 1; i <= Count(false); ++i)
    if (Left(i) == 0 && Top(i) == 0) return i;
  return 0;
}
int32_t clsScreens::Height(int16_t s) const { return info(s).geometry.height; }
int32_t clsScreens::Width(int16_t s) const { return info(s).geometry.width; }
int32_t clsScreens::Top(int16_t s) const { return info(s).geometry.top; }
int32_t clsScreens::Left(int16_t s) const { return info(s).geometry.left; }
int32_t clsScreens::WorkHeight(int16_t s) const { return info(s).work_area.height; }
int32_t clsScreens::WorkWidth(int16_t s) const { return info(s).work_area.width; }
int32_t clsScreens::WorkTop(int16_t s) const { return info(s).work_area.top; }
int32_t clsScreens::WorkLeft(int16_t s) const { return info(s).work_area.left; }

void modChangeRes::save_display_mode() {
  // When the current mode can't be read, an earlier saved mode stays as it was.
  if (auto m = platform::display_modes().current()) {
    mode_record = *m;
    saved_mode = *m;
    saved = true;
  }
}

bool modChangeRes::apply(const char* what) {
  bool ok = platform::display_modes().change(mode_record);
  if (!ok) {
    std::string line = std::string(what) + " " + text_of(mode_record) +
                       " failed: " + platform::display_modes().last_error();
    if (log)
      log(line);
    else
      std::cerr << line << "\n";
  }
  return ok;
}

bool modChangeRes::restore_display_mode() {
  if (!saved) {
    if (log) log("restore display mode: none was saved");
    return false;
  }
  // The whole saved mode, even where one of its values is 0.
  mode_record = saved_mode;
  // Noted as well, so that a later partial change builds on the restored mode: after 1920 x 1080
  // comes back, changing only the colour depth asks for 1920 x 1080 again.
  note_display_change(static_cast<int16_t>(saved_mode.width),
                      static_cast<int16_t>(saved_mode.height),
                      static_cast<int16_t>(saved_mode.bits),
                      static_cast<int16_t>(saved_mode.frequency), "ChangeAll");
  return apply("restore display mode");
}

bool modChangeRes::change_display_mode(int16_t W, int16_t H, int16_t B, int16_t F) {
  if (!W && !H && !B && !F) return false;
  std::string kind;
  if (W && H && !B && !F) {
    kind = "ChangeResol";
    // For (800, 600, 0, 0) the size is new, while depth and frequency come from noted_mode.
    mode_record = {W, H, noted_mode.bits, noted_mode.frequency};
  } else if (!W && !H && B && !F) {
    kind = "ChangeColor";
    mode_record = {noted_mode.width, noted_mode.height, B, noted_mode.frequency};
  } else if (!W && !H && !B && F) {
    kind = "ChangeFreq";
    mode_record = {noted_mode.width, noted_mode.height, noted_mode.bits, F};
  } else if (W && H && B && F) {
    kind = "ChangeAll";
    mode_record = {W, H, B, F};
  }
  if (!kind.empty()) note_display_change(W, H, B, F, kind);
  return apply("change display mode");
}

void modChangeRes::note_display_change(int16_t W, int16_t H, int16_t B, int16_t F,
                                       const std::string& kind) {
  if (kind == "ChangeResol") {
    noted_mode.width = W;
    noted_mode.height = H;
  } else if (kind == "ChangeColor") {
    noted_mode.bits = B;
  } else if (kind == "ChangeFreq") {
    noted_mode.frequency = F;
  } else if (kind == "ChangeAll") {
    noted_mode = {W, H, B, F};
  }
}

void clsExitWindows::ExitWindows(int32_t option) {
  using platform::PowerAction;
  // Options are compared whole, not as bit flags, so 3 or 9 requests nothing.
  switch (option) {
    case 0:
      platform::session_control().request(PowerAction::log_off);
      break;
    case 1:
      platform::session_control().request(PowerAction::shut_down);
      break;
    case 2:
      platform::session_control().request(PowerAction::restart);
      break;
    case 8:
      platform::session_control().request(PowerAction::power_off);
      break;
    default:
      break;
  }
}

bool EndTask(const std::string& title) {
  auto window = platform::find_window(title);
  if (!window) return false;
  // The close is only posted: true means that a window was found, not that it has gone.
  platform::post_close(*window);
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
  return true;
}

}  // namespace controls
