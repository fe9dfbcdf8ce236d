#pragma once
// The fixture of a test run once with openbox and once without a window
// manager, on the X server its program started: the test's own connection
// `d`, with openbox on it when the case asks. Include it last, after Qt:
// it brings in Xlib.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <ostream>

#include "platform/ui/testing/run_events_until.h"
#include "testing/window_manager.h"

namespace testing_support {

inline void PrintTo(const DesktopCase& c, std::ostream* os) { *os << c.name; }

class DesktopTest : public ::testing::TestWithParam<DesktopCase> {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs Xvfb (the test starts its own)";
    ASSERT_EQ(desktop.open(GetParam().window_manager,
                           [](auto c) { return platform::ui::testing::run_events_until(c); }),
              "");
    d = desktop.display();
  }
  void TearDown() override { desktop.close(); }
  // Whether this SetUp ended the test: a fixture's own SetUp goes on only
  // when it did not.
  bool ended() const { return IsSkipped() || HasFatalFailure(); }

  Display* d = nullptr;
  TestDesktop desktop;
};

}  // namespace testing_support
