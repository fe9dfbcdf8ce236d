#pragma once
// The programs' windows on the X display the process tests run under. A
// window is found by its process and caption once it is mapped, and
// clicked by an event sent to the window itself: the suite runs in
// parallel under one X server, so another test's window may lie over it
// and another test may move the pointer between a move and a click.
#include <sys/types.h>

#include <chrono>
#include <string>

namespace testing_support {

// The id of a mapped top-level window of process pid whose whole caption
// is `caption`, waiting for it up to `limit`; empty when none came.
std::string visible_window(pid_t pid, const std::string& caption,
                           std::chrono::milliseconds limit = std::chrono::seconds(60));

// A left click at (x, y) of the window's own coordinates; false when the
// window is gone.
bool send_click(const std::string& window, int x, int y);

}  // namespace testing_support
