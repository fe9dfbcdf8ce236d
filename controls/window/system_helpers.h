#pragma once
// The player's display helpers over the platform: the real monitors
// numbered from 1, the display-mode changes of full-screen mode, ending the
// session, and asking another program's window to close.
//
// Usage:
//   controls::clsScreens screens;  int n = screens.Count(false);
//   controls::modChangeRes res; res.save_display_mode();
//   res.change_display_mode(800, 600, 0, 0); res.restore_display_mode();
//   controls::clsExitWindows().ExitWindows(1);   // shut down
//   controls::EndTask("Coin Watch");
#include <cstdint>
#include <functional>
#include <string>

#include "platform/system/display_mode.h"

namespace controls {

class clsScreens {
 public:
  // The monitors there are (no extra phantom one); with enabled_only,
  // those with a size.
  int16_t Count(bool enabled_only) const;
  bool AllSameColourDepth() const;
  // False for a number that names no monitor.
  bool Enabled(int16_t screen) const;
  int16_t PrimaryMon() const;
  int32_t Height(int16_t screen) const;
  int32_t Width(int16_t screen) const;
  int32_t Top(int16_t screen) const;
  int32_t Left(int16_t screen) const;
  int32_t WorkHeight(int16_t screen) const;
  int32_t WorkWidth(int16_t screen) const;
  int32_t WorkTop(int16_t screen) const;
  int32_t WorkLeft(int16_t screen) const;
};

class modChangeRes {
 public:
  void save_display_mode();
  // Puts the mode saved at start-up back whole; false (and logged) when
  // nothing was saved or the platform refused it.
  bool restore_display_mode();
  // 0 = not given; see the kinds in note_display_change.
  bool change_display_mode(int16_t width, int16_t height, int16_t bits, int16_t frequency);
  void note_display_change(int16_t width, int16_t height, int16_t bits, int16_t frequency,
                           const std::string& kind);

  platform::DisplayMode mode_record;  // the mode edited and applied by every change
  platform::DisplayMode saved_mode;
  platform::DisplayMode noted_mode;
  bool saved = false;
  // Where refused changes are reported; stderr unless replaced.
  std::function<void(const std::string&)> log;

 private:
  bool apply(const char* what);
};

class clsExitWindows {
 public:
  // 0 log off, 1 shut down, 2 restart, 8 power off; other values do nothing.
  void ExitWindows(int32_t option);
};

// Posts a close request to the top-level window with exactly this caption;
// false when there is none.
bool EndTask(const std::string& title);

}  // namespace controls
