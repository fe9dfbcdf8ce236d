#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

#include "ipc_support.h"
#include "platform/system/process.h"
#include "platform/system/single_instance.h"

namespace {

using namespace std::chrono_literals;
using ipc_test::spin_until;
using ipc_test::start_helper;
using ipc_test::wait_finished;

TEST(IpcSingleInstance, SecondCopyOfAProgramEndsAtOnce) {
  QProcess first;
  start_helper(first, {"single", "coinwatch"});
  ASSERT_TRUE(spin_until([&] { return first.canReadLine() || first.waitForReadyRead(5); }));
  EXPECT_EQ(first.readLine().trimmed().toStdString(), "first");

  QProcess second;
  start_helper(second, {"single", "coinwatch"});
  ASSERT_TRUE(wait_finished(second, 2s));
  EXPECT_EQ(second.exitCode(), 3);

  // Another program, and the same program under another letter case.
  EXPECT_TRUE(platform::SingleInstance("corvane").is_first());
  EXPECT_FALSE(platform::SingleInstance("CoinWatch").is_first());

  // A copy that died (however) no longer counts.
  first.kill();
  ASSERT_TRUE(wait_finished(first));
  EXPECT_TRUE(platform::SingleInstance("coinwatch").is_first());
}

TEST(IpcSingleInstance, ProgramStartedByTheFirstCopyDoesNotKeepItsLock) {
  auto held = std::make_unique<platform::SingleInstance>("corvane");
  ASSERT_TRUE(held->is_first());
  EXPECT_FALSE(platform::SingleInstance("corvane").is_first());
  // Through a shell, which keeps every descriptor it inherited open; its
  // output goes nowhere, so the test's own output ends with the test.
  ASSERT_TRUE(platform::start_command_line("exec sleep 3 </dev/null >/dev/null 2>&1", platform::StartHint::Normal));
  held.reset();
  EXPECT_TRUE(platform::SingleInstance("corvane").is_first());
}

}  // namespace
