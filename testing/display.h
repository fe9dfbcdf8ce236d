#pragma once
// Whether the tests have an X display to use: DISPLAY set and not empty,
// since an empty DISPLAY names no display at all.
#include <cstdlib>

namespace testing_support {

inline bool x_display() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

}  // namespace testing_support
