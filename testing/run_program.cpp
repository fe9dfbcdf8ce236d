#include "testing/run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace testing_support {

int run_program(const std::string& exe, const std::filesystem::path& home, const std::vector<std::string>& args) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("CORVANE_HOME", home.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
