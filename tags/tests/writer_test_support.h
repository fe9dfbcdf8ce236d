#pragma once
// Helpers of the tag writers' tests: outside tools run through the shell
// with their output, and a file-size limit that cuts writes as a full disk
// would.
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace writer_test {

inline std::string capture(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int st = ::pclose(p);
  if (status) *status = st;
  return out;
}

inline bool run(const std::string& command) {
  int st = -1;
  capture(command + " >/dev/null 2>&1", &st);
  return st == 0;
}

// While it lives, no file of this process can grow beyond bytes.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : old_handler_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    struct rlimit cut = old_;
    cut.rlim_cur = bytes;
    ok_ = ::setrlimit(RLIMIT_FSIZE, &cut) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }
  bool ok() const { return ok_; }

 private:
  void (*old_handler_)(int);
  struct rlimit old_ {};
  bool ok_ = false;
};

}  // namespace writer_test
