/*
 * Streams new content into a temporary file and renames it into place once it is flushed. The
 * calls run open, then write or copy_from, then commit or commit_as_new; abandon drops the file at
 * any point. A set error_ makes later writes and commits fail until the next open, and a non-empty
 * temp_ means a temporary file is still there for abandon to remove.
 */
#include "replacing_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "binary_file.h"

namespace platform {

ReplacingFile::~ReplacingFile() { abandon(); }

bool ReplacingFile::fail(int err) {
  // The first failure is kept, since later ones usually follow from it. An errno of 0 becomes EIO,
  // so a failure cannot look like success.
  if (error_ == 0) error_ = err ? err : EIO;
  return false;
}

std::string ReplacingFile::error_text() const { return error_ ? std::strerror(error_) : std::string(); }

bool ReplacingFile::open(const std::filesystem::path& target) {
  abandon();
  error_ = 0;
  written_ = 0;
  target_ = target;
  std::error_code ec;
  // Renaming over a link would replace the link itself, so the file it points to becomes the
  // target.
  if (std::filesystem::is_symlink(target, ec)) {
    auto real = std::filesystem::canonical(target, ec);
    if (!ec) target_ = real;
  }
  struct stat st {};
  mode_t mode = 0644;
  had_target_ = ::stat(target_.c_str(), &st) == 0;
  if (had_target_) {
    if (!S_ISREG(st.st_mode)) return fail(EISDIR);
    mode = st.st_mode & 07755;  // never open to others' writes
    dev_ = st.st_dev;
    ino_ = st.st_ino;
  }
  static std::mt19937 gen{std::random_device{}()};
  std::filesystem::path dir = target_.parent_path();
  if (dir.empty()) dir = ".";
  for (int attempt = 0; attempt < 8; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(gen()));
    temp_ = dir / ("." + target_.filename().string() + suffix);
    // O_EXCL makes sure the file is new, and only a name clash is tried again. It lies in the
    // target's own folder because rename cannot cross file systems, and it stays 0600 until the
    // mode is set below.
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd_ >= 0) break;
    if (errno != EEXIST) break;
  }
  if (fd_ < 0) {
    int err = errno;
    // No file was made under this name, so abandon must not unlink whatever may have it.
    temp_.clear();
    return fail(err);
  }
  if (::fchmod(fd_, mode) != 0) return fail(errno);
  return true;
}

bool ReplacingFile::write(std::string_view bytes) {
  if (fd_ < 0 || error_) return fail(EBADF);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return fail(w < 0 ? errno : ENOSPC);
    done += static_cast<size_t>(w);
  }
  written_ += static_cast<int64_t>(done);
  return true;
}

bool ReplacingFile::copy_from(const BinaryFile& src, int64_t offset, int64_t length, int64_t block) {
  if (length < 0 || offset < 0) return fail(EINVAL);
  // A block of zero or less would leave the loop without progress.
  if (block <= 0) block = 0x200000;
  while (length > 0) {
    int64_t n = length < block ? length : block;
    std::string chunk = src.read(offset, n);
    if (static_cast<int64_t>(chunk.size()) != n) return fail(EIO);
    if (!write(chunk)) return false;
    offset += n;
    length -= n;
  }
  return true;
}

int ReplacingFile::flush_and_close() {
  int err = ::fsync(fd_) == 0 ? 0 : errno;
  if (::close(fd_) != 0 && err == 0) err = errno;
  // Forgotten even when close failed, so that the number, which may by then belong to another
  // file, is not closed again.
  fd_ = -1;
  return err;
}

bool ReplacingFile::commit(bool must_exist) {
  if (fd_ < 0 || error_) {
    abandon();
    return fail(EBADF);
  }
  int err = flush_and_close();
  bool ok = err == 0;
  if (ok && must_exist) {
    struct stat st {};
    // Compared after the flush, just before the rename, to keep the time in which the target could
    // change short. Device and inode together show whether it is still the file open() saw.
    if (!had_target_ || ::stat(target_.c_str(), &st) != 0 || st.st_dev != dev_ || st.st_ino != ino_) {
      ok = false;
      err = ENOENT;
    }
  }
  if (ok && ::rename(temp_.c_str(), target_.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    abandon();
    note_write(target_, err);
    return fail(err);
  }
  // The temporary name is gone after the rename; cleared so that abandon has nothing to unlink.
  temp_.clear();
  // The rename reaches the disk before what follows depends on it.
  sync_folder(target_.parent_path());
  note_write(target_, 0);
  return true;
}

int ReplacingFile::commit_as_new(const std::filesystem::path& to) {
  if (error_) return error_;
  // After an EEXIST the file is already flushed and closed, so a second call with another name
  // skips this and goes straight to the move.
  if (fd_ >= 0) {
    if (const int err = flush_and_close(); err != 0) {
      abandon();
      fail(err);
      return error_;
    }
  }
  if (temp_.empty()) {
    fail(EBADF);
    return error_;
  }
  const int err = move_without_replacing(temp_, to);
  // Returned before the general failure branch and without setting error_, so the temporary file
  // stays and the caller can try again.
  if (err == EEXIST) return EEXIST;
  if (err != 0) {
    abandon();
    fail(err);
    return error_;
  }
  temp_.clear();
  sync_folder(to.parent_path());
  return 0;
}

void ReplacingFile::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

}  // namespace platform
