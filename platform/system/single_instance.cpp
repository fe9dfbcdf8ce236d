#include "platform/system/single_instance.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/paths.h"

namespace platform {

SingleInstance::SingleInstance(std::string_view program_name, const std::filesystem::path& folder) {
  // Windows program names ignore case: "Setlister" and "setlister" are one.
  std::string name;
  for (char c : program_name) {
    unsigned char u = static_cast<unsigned char>(c);
    name.push_back(std::isalnum(u) || c == '-' || c == '_' ? static_cast<char>(std::tolower(u)) : '_');
  }
  if (name.empty()) name.push_back('_');
  auto lock_path = (folder.empty() ? program_folder() : folder) / ("." + name + ".lock");
  // Read-only is enough for the lock, so a copy run by another user on the
  // same folder can take it too; close-on-exec: a program started from here
  // must not keep it.
  fd_ = ::open(lock_path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0) {
    std::fprintf(stderr, "%s: cannot open %s: %s; not checking for another copy\n", name.c_str(), lock_path.c_str(),
                 std::strerror(errno));
    return;
  }
  // It holds nothing; whoever made it under a tight umask leaves it openable.
  struct stat st {};
  if (::fstat(fd_, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 0777) != 0644) ::fchmod(fd_, 0644);
  int rc;
  do {
    rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    if (errno == EWOULDBLOCK) first_ = false;
    else std::fprintf(stderr, "%s: cannot lock %s: %s\n", name.c_str(), lock_path.c_str(), std::strerror(errno));
    ::close(fd_);
    fd_ = -1;
  }
}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
