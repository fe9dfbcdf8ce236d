/*
 * Each call forks a child that becomes the program through execv, while the parent keeps its pid
 * and collects it with waitpid. The plain and timed runs block until the child ends. The two
 * killing runs sleep or poll first and then share one last step that kills and reaps. Every child
 * must be reaped exactly once, since its pid may be reused afterwards.
 */
#include "testing/run_program.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace testing_support {

namespace {

pid_t start_program(const std::string& exe, const std::filesystem::path& home, const std::vector<std::string>& args) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("CORVANE_HOME", home.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The pointers borrow from exe and args, which the child holds as its own copies after the
    // fork; execv needs the closing null.
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    // Reached only when execv fails: run_program then returns 127, and _exit keeps the child from
    // running the parent's exit handlers.
    _exit(127);
  }
  return pid;
}

// SIGKILL unless it has ended; one that ended is reaped by the look, and
// its number may be another process's by now.
bool kill_if_running(pid_t pid) {
  // With WNOHANG, 0 means still running.
  if (waitpid(pid, nullptr, WNOHANG) != 0) return false;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return true;
}

}  // namespace

int run_program(const std::string& exe, const std::filesystem::path& home, const std::vector<std::string>& args) {
  pid_t pid = start_program(exe, home, args);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int run_program_timed(const std::string& exe, const std::filesystem::path& home, const std::vector<std::string>& args) {
  const auto start = std::chrono::steady_clock::now();
  if (run_program(exe, home, args) != 0) return -1;
  return int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

bool run_program_killed_after(const std::string& exe, const std::filesystem::path& home,
                              const std::vector<std::string>& args, int delay_ms) {
  pid_t pid = start_program(exe, home, args);
  usleep(useconds_t(delay_ms) * 1000);
  return kill_if_running(pid);
}

bool run_program_killed_when(const std::string& exe, const std::filesystem::path& home,
                             const std::vector<std::string>& args, const std::function<bool()>& ready,
                             int delay_ms) {
  pid_t pid = start_program(exe, home, args);
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  bool ended = false;
  // Once ended is true the child is already reaped, so its pid must not be signalled again.
  while (!ready() && !(ended = waitpid(pid, nullptr, WNOHANG) == pid) && std::chrono::steady_clock::now() < limit)
    usleep(500);
  if (ended) return false;
  usleep(useconds_t(delay_ms) * 1000);
  return kill_if_running(pid);
}

}  // namespace testing_support
