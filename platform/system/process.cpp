#include "platform/system/process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"

extern char** environ;

namespace platform {

namespace {

constexpr const char* kHintVariable = "CORVANE_START_HINT";

const char* hint_text(StartHint hint) {
  switch (hint) {
    case StartHint::Minimised: return "minimised";
    case StartHint::MinimisedNoFocus: return "minimised-nofocus";
    case StartHint::Normal: break;
  }
  return "normal";
}

bool is_executable_file(const fs::path& p) {
  return file_exists(p) && ::access(p.c_str(), X_OK) == 0;
}

// "\name" of the program folder or an absolute POSIX path.
std::optional<fs::path> locate(std::string_view name) {
  if (name.empty()) return std::nullopt;
  if (name[0] == '/') return fs::path(std::string(name));
  return resolve(name);
}

// Starts argv detached: the intermediate child exits at once, so the program
// is adopted by init and never becomes our zombie; a close-on-exec pipe
// carries an exec failure back. Only async-signal-safe calls after fork.
bool spawn_detached(const std::vector<std::string>& args, StartHint hint) {
  if (args.empty()) return false;
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  std::string hint_entry = std::string(kHintVariable) + "=" + hint_text(hint);
  std::vector<char*> envp;
  const size_t prefix = std::strlen(kHintVariable);
  for (char** e = environ; e && *e; ++e) {
    if (std::strncmp(*e, kHintVariable, prefix) == 0 && (*e)[prefix] == '=') continue;
    envp.push_back(*e);
  }
  envp.push_back(hint_entry.data());
  envp.push_back(nullptr);

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;

  pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (child == 0) {
    ::close(report[0]);
    pid_t grandchild = ::fork();
    if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
    ::setsid();
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &dfl, nullptr);
    ::execve(argv[0], argv.data(), envp.data());
    int err = errno;
    ssize_t ignored = ::write(report[1], &err, sizeof err);
    (void)ignored;
    ::_exit(127);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t n;
  do {
    n = ::read(report[0], &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  return n == 0;  // the pipe closed on a successful exec
}

}  // namespace

std::optional<fs::path> program_path(std::string_view name) {
  // Try the bare name first: "\\Coinwatch.EXE" is the program coinwatch.
  if (name.size() > 4 && iequals(name.substr(name.size() - 4), ".exe")) {
    auto bare = locate(name.substr(0, name.size() - 4));
    if (bare && is_executable_file(*bare)) return bare;
  }
  auto p = locate(name);
  if (p && is_executable_file(*p)) return p;
  return std::nullopt;
}

bool start_executable(const fs::path& exe, StartHint hint, const std::vector<std::string>& args) {
  std::vector<std::string> argv{exe.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  return spawn_detached(argv, hint);
}

bool start_program(std::string_view name, StartHint hint, const std::vector<std::string>& args) {
  auto exe = program_path(name);
  if (!exe) return false;
  return start_executable(*exe, hint, args);
}

bool start_command_line(std::string_view command_line, StartHint hint) {
  if (trim(command_line).empty()) return false;
  return spawn_detached({"/bin/sh", "-c", std::string(command_line)}, hint);
}

bool start_script(std::string_view name, StartHint hint) {
  auto p = locate(name);
  if (!p || !file_exists(*p)) return false;
  return spawn_detached({"/bin/sh", p->string()}, hint);
}

StartHint start_hint() {
  static StartHint hint = [] {
    StartHint h = StartHint::Normal;
    if (const char* v = std::getenv(kHintVariable)) {
      std::string_view text(v);
      if (text == "minimised") h = StartHint::Minimised;
      else if (text == "minimised-nofocus") h = StartHint::MinimisedNoFocus;
      ::unsetenv(kHintVariable);
    }
    return h;
  }();
  return hint;
}

}  // namespace platform
