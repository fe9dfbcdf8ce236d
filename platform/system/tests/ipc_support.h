#pragma once
// Shared by the ipc tests: a private runtime folder per test process (so
// tests running side by side never see each other's windows), one
// application object, and a way to run the helper program.
#include <QProcess>
#include <QStringList>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace ipc_test {

std::filesystem::path runtime_base();  // the CORVANE_RUNTIME_DIR of this process
std::filesystem::path scratch();       // a folder for logs and tools

// Starts the helper with these arguments (it inherits the environment).
void start_helper(QProcess& p, const QStringList& args);
// Runs pending events until done() or the time is up; true when done.
bool spin_until(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(5));
bool wait_finished(QProcess& p, std::chrono::milliseconds limit = std::chrono::seconds(5));
std::string read_file(const std::filesystem::path& p);

}  // namespace ipc_test
