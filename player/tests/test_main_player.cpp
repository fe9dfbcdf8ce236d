// Window tests run offscreen, with modal loops off and a scripted responder.
#include <gtest/gtest.h>

#include "platform/ui/core.h"
#include "platform/ui/testing/scripted_responder.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  platform::ui::testing::ensure_scripted_application();
  return RUN_ALL_TESTS();
}
