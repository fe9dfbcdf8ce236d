#pragma once
// The outside visualisation program the player starts for audio: found
// among the X top-level windows by its window class, and closed politely
// (WM_DELETE_WINDOW) by command 40001. Without a display or such a window
// it is "not running" and commands go nowhere.
#include <cstdint>
#include <string>

namespace player {

class cls_Winamp {
 public:
  static constexpr int32_t kCloseCommand = 40001;
  bool IsWinampRunning() const;
  // 40001 asks the window to close; other commands have no meaning here.
  void Execute(int32_t command) const;
  // The WM_CLASS (class or instance name) the window is known by.
  std::string window_class = "Winamp v1.x";
};

}  // namespace player
