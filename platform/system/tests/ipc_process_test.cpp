/*
 * Checks how programs are found by name and started, with arguments, a start hint, or a shell
 * command line or script. Each test gets its own temporary program folder holding a small script
 * that records the hint and arguments it received. Starting does not wait for the program, so the
 * tests poll for an output file and then compare its text. The last test runs the helper program
 * instead, to see the hint from the receiving side.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <sys/wait.h>
#include <thread>

#include "ipc_support.h"
#include "platform/system/process.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ipc_test::read_file;

// Gives up after 500 rounds of 10 ms, about five seconds. Existence is not enough, because a shell
// redirection creates the file empty before the command writes to it.
bool wait_for_file(const fs::path& p) {
  for (int i = 0; i < 500; ++i) {
    if (fs::exists(p) && !read_file(p).empty()) {
      std::this_thread::sleep_for(20ms);  // let the writer finish its lines
      return true;
    }
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

class IpcProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.make_program_folder();
    // Writes the hint it got and its arguments, one a line.
    tool = folder.write("coinwatch", "#!/bin/sh\nprintf '%s\\n' \"$CORVANE_START_HINT\" \"$@\" > \"$(dirname \"$0\")/out.txt\"\n");
    // The script needs the execute bit to be started directly. notes.txt goes without it, giving
    // the lookup a file that exists but must not be found.
    fs::permissions(tool, fs::perms::owner_all);
    folder.write("notes.txt", "not a program\n");
  }
  testing_support::TempFolder folder;
  fs::path tool;
};

// The leading backslash, the .exe ending and letter case make no difference to the lookup, while a
// step up to the parent folder is refused even though the file name matches.
TEST_F(IpcProcess, ProgramNamesOfTheProgramFolder) {
  struct Case {
    const char* name;
    bool found;
  };
  for (Case c : {Case{"\\coinwatch.exe", true}, Case{"\\COINWATCH.EXE", true}, Case{"coinwatch", true},
                 Case{"\\coinwatch", true}, Case{"\\missing.exe", false}, Case{"\\notes.txt", false},
                 Case{"\\..\\coinwatch.exe", false}, Case{"", false}}) {
    auto p = platform::program_path(c.name);
    EXPECT_EQ(p.has_value(), c.found) << c.name;
    if (p && c.found) {
      // Compares the files themselves, so another spelling of the same path still passes.
      EXPECT_TRUE(fs::equivalent(*p, tool)) << c.name;
    }
  }
  EXPECT_EQ(platform::program_path("/bin/sh"), fs::path("/bin/sh"));
}

TEST_F(IpcProcess, ArgumentsReachTheProgramUntouchedByAnyShell) {
  ASSERT_TRUE(platform::start_program("\\Coinwatch.exe", platform::StartHint::Minimised,
                                      {"a b", "$(touch pwned)", "*", ""}));
  ASSERT_TRUE(wait_for_file(folder.path() / "out.txt"));
  // The last empty line is the empty argument, which must arrive and not be dropped. A shell would
  // have run the touch and expanded the star.
  EXPECT_EQ(folder.read("out.txt"), "minimised\na b\n$(touch pwned)\n*\n\n");
  EXPECT_FALSE(fs::exists(folder.path() / "pwned"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(IpcProcess, StartsThatCannotHappenReportFailure) {
  EXPECT_FALSE(platform::start_program("\\missing.exe", platform::StartHint::Normal));
  // This file is present and executable, so the lookup succeeds and the failure comes only at
  // exec, where the interpreter is missing.
  auto broken = folder.write("broken", "#!/no/such/interpreter\n");
  fs::permissions(broken, fs::perms::owner_all);
  EXPECT_FALSE(platform::start_program("\\broken.exe", platform::StartHint::Normal)) << "exec failure reaches the caller";
  EXPECT_FALSE(platform::start_command_line("", platform::StartHint::Normal));
  EXPECT_FALSE(platform::start_command_line("   ", platform::StartHint::Normal));
  EXPECT_FALSE(platform::start_script("\\test.bat", platform::StartHint::Minimised));
}

TEST_F(IpcProcess, ConfiguredCommandLineAndScriptRunThroughTheShell) {
  fs::path out = folder.path() / "line.txt";
  // The expanded variable shows both that a shell ran the line and that the hint travels in the
  // environment. Single quotes keep a folder name with blanks in one piece.
  ASSERT_TRUE(platform::start_command_line("echo \"$CORVANE_START_HINT\" > '" + out.string() + "'",
                                           platform::StartHint::MinimisedNoFocus));
  ASSERT_TRUE(wait_for_file(out));
  EXPECT_EQ(read_file(out), "minimised-nofocus\n");

  // Not marked executable, as a copied batch file is not.
  fs::path ran = folder.path() / "ran.txt";
  folder.write("Test.bat", "echo ran > '" + ran.string() + "'\n");
  ASSERT_TRUE(platform::start_script("\\test.bat", platform::StartHint::Minimised));
  ASSERT_TRUE(wait_for_file(ran));
  EXPECT_EQ(read_file(ran), "ran\n");
}

// The child sleeps for 3 s, so returning within 2 s shows that the start did not wait for its end.
TEST_F(IpcProcess, StartedProgramsAreNotWaitedForAndLeaveNoZombie) {
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(platform::start_executable("/bin/sh", platform::StartHint::Normal,
                                         {"-c", "exec sleep 3 </dev/null >/dev/null 2>&1"}));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  errno = 0;
  // With WNOHANG a running child would give 0 and a finished one its process id. Only a process
  // without children gets -1 and ECHILD; errno is cleared first so that an old value cannot pass
  // for it.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD) << "the started program is not our child";
}

TEST_F(IpcProcess, StartedProgramReadsItsHintOnceAndDoesNotPassItOn) {
  ::setenv("CORVANE_START_HINT", "minimised", 1);  // ours must not leak into the child
  struct Case {
    platform::StartHint hint;
    const char* expected;
  };
  for (Case c : {Case{platform::StartHint::Normal, "normal cleared\n"},
                 Case{platform::StartHint::Minimised, "minimised cleared\n"},
                 Case{platform::StartHint::MinimisedNoFocus, "minimised-nofocus cleared\n"}}) {
    fs::path out = folder.path() / "hint.txt";
    // Every row writes the same file, and a leftover from the row before would end the wait too
    // early.
    fs::remove(out);
    ASSERT_TRUE(platform::start_executable(IPC_HELPER, c.hint, {"hint", out.string()}));
    ASSERT_TRUE(wait_for_file(out));
    // The second word comes from the helper looking at the variable after it has read the hint:
    // "cleared" means its own children would not inherit it.
    EXPECT_EQ(read_file(out), c.expected);
  }
  ::unsetenv("CORVANE_START_HINT");
}

}  // namespace
