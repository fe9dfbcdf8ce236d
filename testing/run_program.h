#pragma once
// Runs one of the built programs as a child process over a program folder,
// offscreen, and waits for it.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// The child's exit status, -1 when it did not exit normally.
int run_program(const std::string& exe, const std::filesystem::path& home, const std::vector<std::string>& args);

// run_program, and the milliseconds it took; -1 when it did not exit 0.
int run_program_timed(const std::string& exe, const std::filesystem::path& home, const std::vector<std::string>& args);

// Starts the program as run_program does and kills it (SIGKILL) after
// delay_ms; true when it was still running then.
bool run_program_killed_after(const std::string& exe, const std::filesystem::path& home,
                              const std::vector<std::string>& args, int delay_ms);

// Starts the program as run_program does, waits until ready() holds (the
// moment the test needs, such as a first save begun, however slow the
// machine), then kills it (SIGKILL) after delay_ms more; true when it was
// still running then. Gives up waiting after a minute or when it ended.
bool run_program_killed_when(const std::string& exe, const std::filesystem::path& home,
                             const std::vector<std::string>& args, const std::function<bool()>& ready,
                             int delay_ms);

}  // namespace testing_support
