// Starting the "Run when completed:" program minimised, without a shell.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "library_builder/builder.h"
#include "platform/files/paths.h"

#ifdef SETLISTER_HAVE_PROCESS
#include "platform/system/process.h"
#endif

extern char** environ;

namespace setlister {

bool launch_minimised(const std::string& program) {
#ifdef SETLISTER_HAVE_PROCESS
  return platform::start_executable(program, platform::StartHint::Minimised);
#else
  // Until the platform's program starts are linked in: a detached child
  // (double fork, so it is never left as a zombie) with the start hint in
  // the environment.
  pid_t first = fork();
  if (first < 0) return false;
  if (first == 0) {
    setenv("CORVANE_START_HINT", "minimised", 1);
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    int rc = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    _exit(rc == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(first, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

}  // namespace setlister
