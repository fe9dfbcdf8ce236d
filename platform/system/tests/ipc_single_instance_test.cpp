#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>

#include "ipc_support.h"
#include "platform/system/process.h"
#include "platform/system/single_instance.h"
#include "testing/temp_folder.h"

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

// An owner tidying files that look stale deletes the lock files (or puts
// others in their place) while both programs run: no second copy starts.
TEST(IpcSingleInstance, DeletingTheLockFileLetsNoSecondCopyStart) {
  testing_support::TempFolder home;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("CORVANE_HOME", QString::fromStdString(home.path().string()));
  for (const char* program : {"corvane", "coinwatch"}) {
    SCOPED_TRACE(program);
    QProcess first;
    first.setProcessEnvironment(env);
    start_helper(first, {"single", program});
    ASSERT_TRUE(spin_until([&] { return first.canReadLine() || first.waitForReadyRead(5); }));
    EXPECT_EQ(first.readLine().trimmed().toStdString(), "first");
    const auto lock = home.path() / ("." + std::string(program) + ".lock");
    ASSERT_TRUE(std::filesystem::remove(lock));
    for (bool planted : {false, true}) {
      if (planted) home.write(lock.filename().string(), "");
      QProcess second;
      second.setProcessEnvironment(env);
      start_helper(second, {"single", program});
      ASSERT_TRUE(wait_finished(second, 5s));
      EXPECT_EQ(second.exitCode(), 3) << (planted ? "a new lock file" : "no lock file");
      EXPECT_FALSE(platform::SingleInstance(program, home.path()).is_first());
    }
    first.closeWriteChannel();
    ASSERT_TRUE(wait_finished(first));
    EXPECT_TRUE(platform::SingleInstance(program, home.path()).is_first()) << "freed once the first copy ended";
  }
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

// The lock is the program folder's whatever the environment: a copy with no
// runtime folder named (as from a boot script) and one with a runtime
// folder of its own meet on it; a copy on another folder does not.
TEST(IpcSingleInstance, OneCopyPerProgramFolderWhateverTheRuntimeFolder) {
  testing_support::TempFolder own_runtime, other_folder;
  auto env_with = [](const std::string& runtime, const std::string& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("XDG_RUNTIME_DIR");
    env.remove("CORVANE_RUNTIME_DIR");
    if (!runtime.empty()) {
      env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
      env.insert("CORVANE_RUNTIME_DIR", QString::fromStdString(runtime));
    }
    if (!home.empty()) env.insert("CORVANE_HOME", QString::fromStdString(home));
    return env;
  };
  auto first_line = [](QProcess& p) {
    EXPECT_TRUE(spin_until([&] { return p.canReadLine() || p.waitForReadyRead(5); }));
    return p.readLine().trimmed().toStdString();
  };
  for (const char* program : {"corvane", "coinwatch"}) {
    SCOPED_TRACE(program);
    QProcess boot;
    boot.setProcessEnvironment(env_with("", ""));
    start_helper(boot, {"single", program});
    EXPECT_EQ(first_line(boot), "first");

    QProcess session;
    session.setProcessEnvironment(env_with(own_runtime.path().string(), ""));
    start_helper(session, {"single", program});
    ASSERT_TRUE(wait_finished(session, 5s));
    EXPECT_EQ(session.exitCode(), 3) << "a second copy on the same folder";

    QProcess elsewhere;
    elsewhere.setProcessEnvironment(env_with(own_runtime.path().string(), other_folder.path().string()));
    start_helper(elsewhere, {"single", program});
    EXPECT_EQ(first_line(elsewhere), "first") << "a copy on another folder";

    boot.closeWriteChannel();
    elsewhere.closeWriteChannel();
    EXPECT_TRUE(wait_finished(boot));
    EXPECT_TRUE(wait_finished(elsewhere));
  }
}

}  // namespace
