#include "platform/files/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/files/paths.h"
#include "platform/runtime/clock.h"

namespace platform {

std::string log_line(std::string_view text) {
  DateTime t = now();
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d %02d:%02d:%02d ", t.month, t.day, t.year, t.hour, t.minute,
                t.second);
  std::string line = stamp;
  line.append(text);
  return line;
}

bool append_to_log(std::string_view text) {
  auto p = resolve("\\debug.log");
  if (!p) return false;
  int fd = ::open(p->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // One left open to others by an earlier run or umask is closed to them.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 022) != 0)
    ::fchmod(fd, st.st_mode & 07755);
  const std::string line = log_line(text) + "\r\n";
  // One write, so lines of two programs appending at once never mix.
  bool ok = ::write(fd, line.data(), line.size()) == ssize_t(line.size());
  return ::close(fd) == 0 && ok;
}

}  // namespace platform
