// The main of the tests that need a real X display: they use the xcb
// platform when DISPLAY is set and skip otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/core.h"
#include "platform/ui/testing/scripted_responder.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* display = std::getenv("DISPLAY");
  setenv("QT_QPA_PLATFORM", display && *display ? "xcb" : "offscreen", 1);
  platform::ui::testing::ensure_scripted_application();
  return RUN_ALL_TESTS();
}
