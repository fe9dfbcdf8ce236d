// The main of window tests: an offscreen application, modal loops off and a
// scripted responder, so that nothing waits for a person.
#include <gtest/gtest.h>

#include "platform/ui/core.h"
#include "platform/ui/testing/scripted_responder.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  platform::ui::testing::ensure_scripted_application();
  return RUN_ALL_TESTS();
}
