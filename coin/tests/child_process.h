#pragma once
// The coin program's process tests: a program started as a child of the
// test, ended with it, and a wait for a condition with a time limit.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace coin_testing {

inline bool wait_until(const std::function<bool()>& done, int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

struct Child {
  pid_t pid = -1;
  // exe is looked up in PATH unless it names a path; env entries are
  // "NAME=value" added to the test's own; quiet sends its output away.
  Child(const char* exe, std::vector<std::string> args, const std::vector<std::string>& env = {},
        bool quiet = false) {
    pid = fork();
    if (pid == 0) {
      for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
      if (quiet) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
      }
      std::vector<char*> argv{const_cast<char*>(exe)};
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execvp(exe, argv.data());
      _exit(127);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  // The exit status, or -1 when it is still running after `ms`.
  int wait_exit(int ms) {
    int status = 0;
    bool gone = wait_until([&] { return waitpid(pid, &status, WNOHANG) == pid; }, ms);
    if (!gone) return -1;
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  }
  // A child found ended is reaped, and its number is forgotten: the
  // system may give it to another process at once.
  bool running() {
    if (pid <= 0) return false;
    if (waitpid(pid, nullptr, WNOHANG) == 0) return true;
    pid = -1;
    return false;
  }
  void end(int signal) {
    if (pid <= 0) return;
    kill(pid, signal);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  void kill_now() { end(SIGKILL); }
  ~Child() { end(SIGTERM); }
};

}  // namespace coin_testing
