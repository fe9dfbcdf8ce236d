// The real corvane process under X: start-up log, its windows, the second
// copy, and the exit when there is no track database.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "player/settings/settings_file.h"
#include "player/tests/player_fixture.h"
#include "testing/display.h"
#include "testing/shell.h"
#include "testing/temp_folder.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

using namespace std::chrono_literals;

// One spawned process, ended at the latest when this object goes, so a failed ASSERT leaves no
// player running. It must not be copied, as each copy would signal the same pid.
struct Child {
  pid_t pid = -1;
  int status = 0;
  bool ended = false;
  // Polls every 50 ms, since waitpid with WNOHANG returns 0 while the process runs. True means
  // that it has ended, been reaped and left its exit status in status; a later call would find no
  // such child and return false after the full limit. The tests also use a false result to show
  // that a process stays up for that long.
  bool wait_for(std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      if (waitpid(pid, &status, WNOHANG) == pid) return ended = true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
  // The pid check matters: kill with -1 would signal every process the test may signal. After
  // reaping, ended prevents a signal to a pid the system may have given to another process.
  // SIGTERM gets three seconds, then SIGKILL, and the blocking waitpid leaves no zombie.
  ~Child() {
    if (pid > 0 && !ended) {
      kill(pid, SIGTERM);
      if (!wait_for(3000ms)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
      }
    }
  }
};

// Starts the player on the folder with the real X display; with no runtime
// folder named, as from a boot script: no XDG_RUNTIME_DIR either.
void start_player(Child& c, const std::filesystem::path& home, const std::filesystem::path& runtime) {
  // The test's own environment is passed on without the variables set below, so that none appears
  // twice with two values.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind("QT_QPA_PLATFORM=", 0) == 0 || v.rfind("CORVANE_HOME=", 0) == 0 ||
        v.rfind("CORVANE_RUNTIME_DIR=", 0) == 0 || (runtime.empty() && v.rfind("XDG_RUNTIME_DIR=", 0) == 0))
      continue;
    env.push_back(v);
  }
  env.push_back("QT_QPA_PLATFORM=xcb");
  env.push_back("CORVANE_HOME=" + home.string());
  if (!runtime.empty()) env.push_back("CORVANE_RUNTIME_DIR=" + runtime.string());
  // These pointers lead into the strings of env, so env must not change from here until the spawn.
  // The list has to end with a null pointer.
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string exe = CORVANE_BIN;
  char* argv[] = {exe.data(), nullptr};
  // posix_spawn returns the error number itself, 0 for success. A failure here leaves only this
  // helper, not the test that called it.
  ASSERT_EQ(posix_spawn(&c.pid, exe.c_str(), nullptr, nullptr, argv, envp.data()), 0);
}

std::vector<std::string> log_texts(const testing_support::TempFolder& dir) {
  std::vector<std::string> out;
  std::istringstream in(dir.read("debug.log"));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line.size() > 20 ? line.substr(20) : line);
  }
  return out;
}

std::string shell(const std::string& command) { return testing_support::shell_output(command); }

template <class F>
bool eventually(F done, std::chrono::milliseconds limit = 20000ms) {
  // The condition is tried every 100 ms and once more after the deadline, so one that comes true
  // during the last sleep still counts. It may run many times and must bear repeating.
  auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return done();
}

class PlayerProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running.
    if (!testing_support::x_display()) GTEST_SKIP() << "needs an X display";
    if (shell("command -v xdotool").empty()) GTEST_SKIP() << "needs xdotool";
    home.write("corvane.def", player::write_settings(player_testing::default_settings()));
  }
  // These outlive the Child objects local to a test body, so the processes are ended before their
  // folders are destroyed.
  testing_support::TempFolder home, runtime;
};

TEST_F(PlayerProcess, StartsUpLogsEveryStepAndKeepsOneCopy) {
  home.write("Records.rec", "");
  home.write("songfacts.dat", "");
  Child first;
  start_player(first, home.path(), runtime.path());
  // 18 is the length of the list below and is also used by the next test; a new start-up step
  // changes all three places.
  ASSERT_TRUE(eventually([&] { return log_texts(home).size() >= 18; })) << home.read("debug.log");
  // Compared exactly, in order and with the spelling the player logs.
  const std::vector<std::string> want = {
      "Songfacts Loaded", "Genres Check Complete", "Combo Buttons Set Up", "History Set Up",
      "Keyboard Shortcuts Loaded", "Set app Path", "Year Buttons Set Up", "Start UP Complete",
      "INI File load Complete", "Skin Load Complete", "QUEUE Load Complete", "Key Load Complete",
      "Permissions Load Complete", "CostLoad Complete", "BETABRITE Settings Load Complete",
      "Teminal/Master Load Complete", "History CHART Load Complete", "Random PLAY Load Complete"};
  EXPECT_EQ(log_texts(home), want);
  std::string pid = std::to_string(first.pid);
  EXPECT_TRUE(eventually([&] {
    return !shell("xdotool search --onlyvisible --pid " + pid + " --name '^Corvane Player$'").empty();
  })) << "the main window shows";
  EXPECT_FALSE(first.wait_for(500ms)) << "the player keeps running";

  std::string before = home.read("debug.log");
  Child second;
  start_player(second, home.path(), runtime.path());
  ASSERT_TRUE(second.wait_for(15000ms)) << "a second copy ends by itself";
  // The exit status on the next line has a meaning only if the process ended normally and not by a
  // signal.
  EXPECT_TRUE(WIFEXITED(second.status));
  EXPECT_EQ(WEXITSTATUS(second.status), 0);
  // An unchanged log shows that the second copy ended without writing a line to it.
  EXPECT_EQ(home.read("debug.log"), before);
  EXPECT_FALSE(first.wait_for(200ms));
}

// The copy's lock is the program folder's: one started from a boot script
// (no runtime folder named) and one from a session with its own runtime
// folder are still one too many, and a player on another folder runs.
TEST_F(PlayerProcess, OneCopyPerProgramFolderWhateverItsRuntimeFolder) {
  testing_support::TempFolder other_home, other_runtime;
  for (auto* dir : {&home, &other_home}) {
    dir->write("Records.rec", "");
    dir->write("songfacts.dat", "");
    dir->write("corvane.def", player::write_settings(player_testing::default_settings()));
  }
  auto window_of = [](const Child& c) {
    return !shell("xdotool search --onlyvisible --pid " + std::to_string(c.pid) + " --name '^Corvane Player$'")
                .empty();
  };
  Child first;
  // The empty path makes start_player drop XDG_RUNTIME_DIR and set no CORVANE_RUNTIME_DIR.
  start_player(first, home.path(), {});
  // Waiting for the last start-up line and the window lets the log settle before it is copied for
  // the comparison.
  ASSERT_TRUE(eventually([&] { return log_texts(home).size() >= 18 && window_of(first); })) << home.read("debug.log");

  const std::string before = home.read("debug.log");
  Child second;
  start_player(second, home.path(), other_runtime.path());
  ASSERT_TRUE(second.wait_for(15000ms)) << "a second copy on the folder ends by itself";
  EXPECT_TRUE(WIFEXITED(second.status));
  EXPECT_EQ(home.read("debug.log"), before);

  Child elsewhere;
  // The runtime folder differs from that of both earlier copies, and so does the program folder,
  // which is what lets this one run.
  start_player(elsewhere, other_home.path(), runtime.path());
  EXPECT_TRUE(eventually([&] { return window_of(elsewhere); })) << "a player on another folder runs";
  EXPECT_FALSE(first.wait_for(200ms));
}

TEST_F(PlayerProcess, WithoutDatabasesShowsTheMessageStartsTheBuilderAndEnds) {
  // The builder stands in as a script that leaves a mark.
  auto builder = home.write("Setlister", "#!/bin/sh\ntouch \"$CORVANE_HOME/builder-started\"\n");
  // The system starts a script by its #! line only if it has execute permission.
  std::filesystem::permissions(builder, std::filesystem::perms::owner_all);
  Child player;
  start_player(player, home.path(), runtime.path());
  ASSERT_TRUE(eventually([&] {
    auto log = log_texts(home);
    return !log.empty() && log.back() == "Skin Load Complete";
  }));
  // The message box waits for OK: answer it as a person would.
  std::string pid = std::to_string(player.pid);
  // Filled by the lambda below; sed prints nothing until a second window is listed, so the wait
  // goes on until then.
  std::string box;
  ASSERT_TRUE(eventually([&] {
    // The splash comes first; the box is the window opened after it.
    box = shell("xdotool search --onlyvisible --pid " + pid + " | sed -n 2p");
    return !box.empty();
  }));
  // A newline left at the end would cut the shell command below in two.
  box.erase(box.find_last_not_of("\n") + 1);
  // Focus it and press Return (XTEST), again until the process ends.
  bool ended = false;
  // At most ten tries of 1.5 seconds each, about 15 seconds. The loop stops at the first success,
  // so no Return is sent after the player has gone.
  for (int attempt = 0; attempt < 10 && !ended; ++attempt) {
    shell("xdotool windowfocus " + box + " 2>/dev/null; xdotool key Return 2>/dev/null");
    ended = player.wait_for(1500ms);
  }
  ASSERT_TRUE(ended);
  // The builder is a process of its own and may leave its mark after the player has ended, hence
  // the wait.
  EXPECT_TRUE(eventually([&] { return std::filesystem::exists(home.path() / "builder-started"); }, 5000ms));
  EXPECT_EQ(log_texts(home).back(), "Skin Load Complete");
}

}  // namespace
