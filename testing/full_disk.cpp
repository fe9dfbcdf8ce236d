#include "testing/full_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace testing_support {

namespace {
constexpr const char* kFiller = ".filler";
}

FullDisk::FullDisk(const std::filesystem::path& folder, int64_t bytes) : folder_(folder) {
  if (::geteuid() != 0) {
    why_ = "a full disk needs a file system of its own, and mounting one needs root";
    return;
  }
  std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    why_ = std::string("a tmpfs cannot be mounted here: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
}

FullDisk::~FullDisk() {
  // A mount left behind outlives the test run: say so, so it can be found.
  if (mounted_ && ::umount2(folder_.c_str(), MNT_DETACH) != 0)
    std::fprintf(stderr, "%s stays mounted: %s\n", folder_.c_str(), std::strerror(errno));
}

bool FullDisk::fill() {
  if (!mounted_) return false;
  int fd = ::open((folder_ / kFiller).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // Large blocks, then single bytes for what is left of the last page.
  static char block[1 << 16];
  for (size_t size : {sizeof block, size_t(4096), size_t(1)}) {
    while (::write(fd, block, size) == ssize_t(size)) {
    }
  }
  const bool full = errno == ENOSPC;
  ::close(fd);
  return full;
}

void FullDisk::free_space() {
  if (mounted_) ::unlink((folder_ / kFiller).c_str());
}

}  // namespace testing_support
