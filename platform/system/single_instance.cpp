#include "platform/system/single_instance.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/system/window_messages.h"

namespace platform {

SingleInstance::SingleInstance(std::string_view program_name) {
  // Windows program names ignore case: "Setlister" and "setlister" are one.
  std::string name;
  for (char c : program_name) {
    unsigned char u = static_cast<unsigned char>(c);
    name.push_back(std::isalnum(u) || c == '-' || c == '_' ? static_cast<char>(std::tolower(u)) : '_');
  }
  if (name.empty()) name.push_back('_');
  auto folder = runtime_folder();
  if (!folder) {
    std::fprintf(stderr, "%s: no private runtime folder; not checking for another copy\n", name.c_str());
    return;
  }
  auto lock_path = *folder / (name + ".lock");
  // Close-on-exec: a program started from here must not keep our lock.
  fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) {
    std::fprintf(stderr, "%s: cannot open %s: %s\n", name.c_str(), lock_path.c_str(), std::strerror(errno));
    return;
  }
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
