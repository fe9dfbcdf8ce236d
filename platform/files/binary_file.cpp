#include "binary_file.h"

#include "platform/files/paths.h"
#include "platform/files/written_record.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdio.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

BinaryFile::BinaryFile(const std::filesystem::path& p) : BinaryFile(p.c_str()) {}

BinaryFile::BinaryFile(const char* path) {
  // Not blocking: a pipe under a media file's name must not hang the
  // reader, which refuses anything but a plain file just below.
  fd_ = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) return;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    close();
    return;
  }
  size_ = st.st_size;
  owner_ = st.st_uid;
  group_ = st.st_gid;
  mode_ = st.st_mode & 07777;
}

BinaryFile::~BinaryFile() { close(); }

BinaryFile::BinaryFile(BinaryFile&& o) noexcept
    : fd_(o.fd_), size_(o.size_), owner_(o.owner_), group_(o.group_), mode_(o.mode_), bytes_read_(o.bytes_read_),
      head_(std::move(o.head_)), tail_(std::move(o.tail_)) {
  o.fd_ = -1;
  o.size_ = 0;
  o.head_.clear();
  o.tail_.clear();
}

BinaryFile& BinaryFile::operator=(BinaryFile&& o) noexcept {
  if (this != &o) {
    close();
    fd_ = o.fd_;
    size_ = o.size_;
    owner_ = o.owner_;
    group_ = o.group_;
    mode_ = o.mode_;
    bytes_read_ = o.bytes_read_;
    head_ = std::move(o.head_);
    tail_ = std::move(o.tail_);
    o.fd_ = -1;
    o.size_ = 0;
    o.head_.clear();
    o.tail_.clear();
  }
  return *this;
}

bool BinaryFile::set_mode(uint32_t mode) {
  if (fd_ < 0 || ::fchmod(fd_, mode) != 0) return false;
  mode_ = mode & 07777;
  return true;
}

void BinaryFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
  head_.clear();
  tail_.clear();
}

void BinaryFile::hold(int64_t head, int64_t tail) {
  head_.clear();
  tail_.clear();
  if (fd_ < 0 || size_ <= 0) return;
  head = std::clamp<int64_t>(head, 0, size_);
  tail = std::clamp<int64_t>(tail, 0, size_);
  if (head + tail >= size_) {
    head = size_;
    tail = 0;
  }
  Held h, t;
  if (head > 0) {
    h.bytes.reset(new char[static_cast<size_t>(head)]);
    h.size = read_into(h.bytes.get(), 0, head);
  }
  if (tail > 0) {
    t.bytes.reset(new char[static_cast<size_t>(tail)]);
    t.size = read_into(t.bytes.get(), size_ - tail, tail);
  }
  // A short read holds nothing rather than a wrong end.
  if (h.size != head || t.size != tail) return;
  head_ = std::move(h);
  tail_ = std::move(t);
}

std::string BinaryFile::read(int64_t offset, int64_t n) const {
  if (fd_ < 0 || offset < 0 || n <= 0 || offset >= size_) return {};
  if (n > size_ - offset) n = size_ - offset;
  if (offset + n <= head_.size) return std::string(head_.bytes.get() + offset, static_cast<size_t>(n));
  const int64_t tail_at = size_ - tail_.size;
  if (tail_.size > 0 && offset >= tail_at)
    return std::string(tail_.bytes.get() + (offset - tail_at), static_cast<size_t>(n));
  return read_from_file(offset, n);
}

int64_t BinaryFile::read_into(char* to, int64_t offset, int64_t n) const {
  int64_t got = 0;
  while (got < n) {
    ssize_t r = ::pread(fd_, to + got, static_cast<size_t>(n - got), offset + got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += r;
  }
  bytes_read_ += got;
  return got;
}

std::string BinaryFile::read_from_file(int64_t offset, int64_t n) const {
  std::string out;
  out.resize(static_cast<size_t>(n));
  out.resize(static_cast<size_t>(read_into(out.data(), offset, n)));
  return out;
}

bool BinaryFile::read_exact(int64_t offset, int64_t n, std::string& out) const {
  out = read(offset, n);
  return static_cast<int64_t>(out.size()) == n;
}

std::optional<std::string> read_whole_file(const std::filesystem::path& p) {
  BinaryFile f(p);
  if (!f.is_open()) return std::nullopt;
  std::string s = f.read(0, f.size());
  if (static_cast<int64_t>(s.size()) != f.size()) return std::nullopt;
  return s;
}

namespace {

bool write_all(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = ENOSPC;  // nothing taken: the device has no room
      return false;
    }
    done += static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

bool write_file_atomic(const std::filesystem::path& p, const std::function<bool(std::string& out)>& produce) {
  std::string bytes;
  try {
    if (!produce(bytes)) return false;
  } catch (...) {
    return false;
  }
  return write_file_atomic(p, bytes);
}

namespace {

constexpr size_t kTempTagLength = 13;  // ".%08x.tmp"

// The target of a temporary name of ours, or "" when the name is not one.
std::string temp_target(const std::string& name) {
  if (name.size() < 1 + 1 + kTempTagLength || name[0] != '.') return {};
  size_t tag = name.size() - kTempTagLength;
  if (name[tag] != '.' || name.compare(name.size() - 4, 4, ".tmp") != 0) return {};
  for (size_t i = tag + 1; i < tag + 9; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return {};
  return name.substr(1, tag - 1);
}

}  // namespace

int remove_stale_temp_files(const std::filesystem::path& folder, const std::vector<std::string>& targets) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string target = temp_target(it->path().filename().string());
    if (target.empty() || !it->is_regular_file(ec)) continue;
    for (const auto& pattern : targets) {
      if (!wildcard_match(pattern, target)) continue;
      if (::unlink(it->path().c_str()) == 0) ++removed;
      break;
    }
  }
  return removed;
}

namespace {

struct Batch {
  int depth = 0;
  std::vector<std::filesystem::path> folders;  // each once
};
thread_local Batch batch;

}  // namespace

SyncBatch::SyncBatch() { ++batch.depth; }

SyncBatch::~SyncBatch() { finish(); }

bool SyncBatch::finish() {
  if (!open_) return true;
  open_ = false;
  if (--batch.depth > 0) return true;  // the outer batch syncs
  bool ok = true;
  for (const auto& folder : batch.folders) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) ok = false;
    if (fd >= 0) ::close(fd);
  }
  batch.folders.clear();
  return ok;
}

namespace {

// Tells the books of this thread, and leaves errno saying why.
bool failed_write(const std::filesystem::path& p, int err) {
  note_write(p, err);
  errno = err;
  return false;
}

}  // namespace

bool sync_folder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

namespace {

// A temporary file beside p, filled by fill, synced and renamed over p.
bool replace_file(const std::filesystem::path& p, NewFileAccess access, const std::function<bool(int fd)>& fill) {
  static std::mt19937 gen{std::random_device{}()};
  std::filesystem::path dir = p.parent_path();
  if (dir.empty()) dir = ".";
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(gen()));
  std::filesystem::path tmp = dir / ("." + p.filename().string() + suffix);
  // A shared file is made readable by others (0644 less the umask) and a
  // replaced one keeps the mode it had, so others who read it still can,
  // but never their writes; a file of money, PINs or commands is the
  // owner's alone whatever it was before. The temporary file is never open
  // to others meanwhile.
  const bool owner_only = access == NewFileAccess::owner_only;
  // No record of what p held outlives the bytes it names, whatever lands.
  forget_written(p);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, owner_only ? 0600 : 0644);
  if (fd < 0) return failed_write(p, errno);
  // The first failure's reason is the one told, not what the clean-up met.
  int err = 0;
  auto step = [&err](bool done) {
    if (!done && err == 0) err = errno ? errno : EIO;
    return done;
  };
  errno = 0;
  struct stat old {};
  bool ok = true;
  if (owner_only) ok = step(::fchmod(fd, 0600) == 0);
  else if (::stat(p.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ok = step(::fchmod(fd, old.st_mode & 07755) == 0);
  const bool deferred = batch.depth > 0;
  ok = ok && step(fill(fd)) && (deferred || step(::fsync(fd) == 0));
  ok = step(::close(fd) == 0) && ok;
  if (ok) ok = step(::rename(tmp.c_str(), p.c_str()) == 0);
  if (!ok) {
    ::unlink(tmp.c_str());
    return failed_write(p, err);
  }
  if (deferred) {
    if (std::find(batch.folders.begin(), batch.folders.end(), dir) == batch.folders.end())
      batch.folders.push_back(dir);
  } else {
    // The rename reaches the disk before anything that depends on it. A
    // folder that cannot be flushed (some network shares) still holds the
    // whole new file.
    sync_folder(dir);
  }
  note_write(p, 0);
  return true;
}

}  // namespace

bool write_file_atomic(const std::filesystem::path& p, std::string_view bytes, NewFileAccess access) {
  if (!replace_file(p, access, [bytes](int fd) { return write_all(fd, bytes); })) return false;
  // A file kept for its owner alone: what it now holds is remembered
  // outside the folder.
  if (access == NewFileAccess::owner_only) remember_written(p, bytes);
  return true;
}

bool write_file_atomic_in_pieces(const std::filesystem::path& p,
                                 const std::function<bool(std::string& piece)>& next_piece) {
  std::string piece;
  return replace_file(p, NewFileAccess::shared, [&](int fd) {
    try {
      for (;;) {
        piece.clear();
        if (!next_piece(piece)) return true;
        if (!write_all(fd, piece)) return false;
      }
    } catch (...) {
      return false;
    }
  });
}

uint16_t get_le16(std::string_view b, size_t off) {
  if (off + 2 > b.size()) return 0;
  return static_cast<uint16_t>(static_cast<unsigned char>(b[off]) | (static_cast<unsigned char>(b[off + 1]) << 8));
}

uint32_t get_le32(std::string_view b, size_t off) {
  if (off + 4 > b.size()) return 0;
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[off + i]);
  return v;
}

uint64_t get_le64(std::string_view b, size_t off) {
  if (off + 8 > b.size()) return 0;
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[off + i]);
  return v;
}

uint32_t get_be32(std::string_view b, size_t off) {
  if (off + 4 > b.size()) return 0;
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[off + i]);
  return v;
}

void put_le16(std::string& b, size_t off, uint16_t v) {
  if (b.size() < off + 2) b.resize(off + 2, '\0');
  b[off] = static_cast<char>(v & 0xFF);
  b[off + 1] = static_cast<char>(v >> 8);
}

void put_le32(std::string& b, size_t off, uint32_t v) {
  if (b.size() < off + 4) b.resize(off + 4, '\0');
  for (int i = 0; i < 4; ++i) b[off + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void put_le64(std::string& b, size_t off, uint64_t v) {
  if (b.size() < off + 8) b.resize(off + 8, '\0');
  for (int i = 0; i < 8; ++i) b[off + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

int move_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  int err = errno;
  if (err != EINVAL && err != ENOSYS && err != ENOTSUP) return err;
  // The file system cannot refuse a rename over a file: a hard link can.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  err = errno;
  if (err != EPERM && err != ENOTSUP && err != EOPNOTSUPP) return err;
  // Neither (some network shares): look, then rename; the window between
  // the two is the best such a share allows.
  struct stat st;
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace platform
