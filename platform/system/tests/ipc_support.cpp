/*
 * Gives the test process a temporary folder tree and one QCoreApplication, and starts and waits
 * for helper processes. gtest calls SetUp before the first test, so the path functions may be used
 * only from then until TearDown. Waits go through spin_until, which polls and keeps Qt events
 * running, so this process can still answer messages meanwhile.
 */
#include "ipc_support.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "testing/temp_folder.h"

namespace ipc_test {

namespace {

struct Environment : ::testing::Environment {
  void SetUp() override {
    folder = std::make_unique<testing_support::TempFolder>();
    std::filesystem::create_directories(folder->path() / "run");
    std::filesystem::create_directories(folder->path() / "scratch");
    std::filesystem::create_directories(folder->path() / "home");
    ::setenv("CORVANE_RUNTIME_DIR", (folder->path() / "run").c_str(), 1);
    // Copies of a program meet in their program folder: one of this run's own.
    ::setenv("CORVANE_HOME", (folder->path() / "home").c_str(), 1);
    // QCoreApplication keeps references to argc and argv, so both have to outlive this function.
    static int argc = 1;
    static char name[] = "ipc_tests";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  void TearDown() override {
    app.reset();
    folder.reset();
  }
  std::unique_ptr<testing_support::TempFolder> folder;
  std::unique_ptr<QCoreApplication> app;
};

// gtest owns and deletes the environment; this pointer only lets the path functions reach its
// folder.
Environment* environment =
    static_cast<Environment*>(::testing::AddGlobalTestEnvironment(new Environment));

}  // namespace

std::filesystem::path runtime_base() { return environment->folder->path() / "run"; }
std::filesystem::path scratch() { return environment->folder->path() / "scratch"; }

void start_helper(QProcess& p, const QStringList& args) {
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(QString::fromUtf8(IPC_HELPER), args);
  p.waitForStarted(5000);
}

bool spin_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    // done() is asked before the clock, so even a zero limit checks once.
    if (std::chrono::steady_clock::now() > until) return false;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

bool wait_finished(QProcess& p, std::chrono::milliseconds limit) {
  // The state comes first because waitForFinished returns false for a process that has already
  // ended.
  return spin_until([&] { return p.state() == QProcess::NotRunning || p.waitForFinished(5); }, limit);
}

std::string read_file(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

}  // namespace ipc_test
