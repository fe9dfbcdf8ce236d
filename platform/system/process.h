#pragma once
// Starting other programs without waiting for them.
//
//   // "\coinwatch.exe" is the program coinwatch in the program folder:
//   platform::start_program("\\coinwatch.exe", platform::StartHint::Minimised);
//   // A configured command line (shutdown command, mute.txt line): its
//   // running is the job, so it goes to /bin/sh -c, and only that text.
//   platform::start_command_line(line, platform::StartHint::MinimisedNoFocus);
//   // A script of the program folder ("\test.bat"), run by /bin/sh.
//   platform::start_script("\\test.bat", platform::StartHint::Minimised);
//   // In the started program: how its main window should first show.
//   if (platform::start_hint() == platform::StartHint::Minimised) w.showMinimized();
//
// Programs are started with no shell, detached (never left as zombies),
// with the caller's environment plus the start hint in CORVANE_START_HINT.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class StartHint { Normal, Minimised, MinimisedNoFocus };

// The executable a program name stands for: a "\name" of the program folder
// (matched without regard to case) or an absolute path; a trailing ".exe"
// is dropped when the file without it exists. nullopt when neither exists
// as an executable file.
std::optional<std::filesystem::path> program_path(std::string_view name);

// Starts the program that name stands for, with exactly these arguments.
// True when it was started (exec succeeded); never waits for it to end.
bool start_program(std::string_view name, StartHint hint,
                   const std::vector<std::string>& args = {});
// Starts an executable by path (no program-folder lookup).
bool start_executable(const std::filesystem::path& exe, StartHint hint,
                      const std::vector<std::string>& args = {});
// Runs one configured command line with /bin/sh -c. Empty text runs nothing
// and returns false. True when the shell was started.
bool start_command_line(std::string_view command_line, StartHint hint);
// Runs a script file ("\test.bat" of the program folder, or a path) with
// /bin/sh. False when the file is not there.
bool start_script(std::string_view name, StartHint hint);

// The hint this process was started with (Normal when none). Read once;
// the variable is removed so that programs started from here do not
// inherit it.
StartHint start_hint();

}  // namespace platform
