#include "platform/system/single_instance.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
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
  const auto home = folder.empty() ? program_folder() : folder;
  auto lock_path = home / ("." + name + ".lock");
  // The lock file alone is freed when an owner deletes it; the folder's own
  // identity is not. A name in the abstract socket space, made of the
  // folder's device and inode, is held as long as this copy lives, by no
  // file anyone could remove, and goes with the process however it ends.
  struct stat home_st {};
  if (::stat(home.c_str(), &home_st) == 0) {
    sock_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sock_ >= 0) {
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      const int n = std::snprintf(addr.sun_path + 1, sizeof addr.sun_path - 1, "corvane-folder-%llx-%llx-%s",
                                  (unsigned long long)home_st.st_dev, (unsigned long long)home_st.st_ino,
                                  name.c_str());
      const socklen_t len = socklen_t(offsetof(sockaddr_un, sun_path) + 1 +
                                      std::min<size_t>(size_t(n), sizeof addr.sun_path - 2));
      if (::bind(sock_, reinterpret_cast<sockaddr*>(&addr), len) != 0) {
        const int err = errno;
        ::close(sock_);
        sock_ = -1;
        if (err == EADDRINUSE) {
          first_ = false;
          return;
        }
        std::fprintf(stderr, "%s: cannot hold the folder's name: %s\n", name.c_str(), std::strerror(err));
      }
    }
  }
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
  if (sock_ >= 0) ::close(sock_);
}

}  // namespace platform
