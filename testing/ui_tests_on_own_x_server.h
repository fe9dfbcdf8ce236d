#pragma once
// The end of main() for a test program of real windows that needs an X
// server of its own (its keys, clicks and window manager reach no other
// test's windows): Qt on that server, modal loops off, then every test.
// The program links platform_ui_testing_support and GTest.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/core.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/own_x_server.h"

namespace testing_support {

// `prepare`, when given, runs on the server before Qt opens it (a test's
// monitors, say); its false ends the program as a failure.
[[noreturn]] inline void run_ui_tests_on_own_x_server(int argc, char** argv,
                                                      const std::string& screen = "1024x768x24",
                                                      const std::function<bool()>& prepare = {}) {
  ::testing::InitGoogleTest(&argc, argv);
  run_on_own_x_server(
      [&prepare] {
        if (prepare && !prepare()) return 1;
        platform::ui::testing::ensure_application();
        platform::ui::set_modal_loops_enabled(false);
        return RUN_ALL_TESTS();
      },
      screen);
}

}  // namespace testing_support
