/*
 * Reads and writes files of equal-length records through a file descriptor, record n starting at
 * byte (n - 1) times the record length. The number of records is worked out from the file's
 * present length whenever it is needed, so growth shows at once and a partial record at the end is
 * not counted. MappedRecords borrows the descriptor of an open RecordFile to map its records
 * instead of copying them. The helpers for whole files and text fields keep the same layout, with
 * blanks as padding.
 */
#include "record_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/binary_file.h"

namespace platform {

std::optional<RecordFile> RecordFile::open_read(const std::filesystem::path& p, int record_length) {
  // A length of zero or less is refused here because count() divides by it.
  if (record_length <= 0) return std::nullopt;
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // Opening a folder read-only succeeds, so the type has to be checked before the descriptor is
  // taken for a record file.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  return RecordFile(fd, record_length, false);
}

std::optional<RecordFile> RecordFile::open_update(const std::filesystem::path& p, int record_length) {
  if (record_length <= 0) return std::nullopt;
  int fd = ::open(p.c_str(), O_RDWR | O_CLOEXEC);
  // The first open goes without O_CREAT so that a file made here can be told from one already
  // there; an error other than a missing file is not answered by creating.
  const bool created = fd < 0 && errno == ENOENT;
  if (created) fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return std::nullopt;
  RecordFile f(fd, record_length, true);
  // A bare file name has an empty parent path, and "." stands for its folder. An empty created_in_
  // means there is no folder to sync.
  if (created) f.created_in_ = p.parent_path().empty() ? std::filesystem::path(".") : p.parent_path();
  return f;
}

bool RecordFile::sync() {
  if (fd_ < 0 || !writable_) return false;
  bool ok = ::fdatasync(fd_) == 0;
  if (!created_in_.empty()) {
    // The folder is synced even when the file's own flush failed; the result is true only when
    // both succeeded.
    ok = sync_folder(created_in_) && ok;
    created_in_.clear();
  }
  return ok;
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

RecordFile::RecordFile(RecordFile&& o) noexcept
    : fd_(o.fd_), reclen_(o.reclen_), writable_(o.writable_), created_in_(std::move(o.created_in_)) {
  // The source gives up the descriptor, or its destructor would close the one now held here.
  o.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& o) noexcept {
  // Without this test, assigning an object to itself would close the descriptor it goes on using.
  if (this != &o) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = o.fd_;
    reclen_ = o.reclen_;
    writable_ = o.writable_;
    created_in_ = std::move(o.created_in_);
    o.fd_ = -1;
  }
  return *this;
}

int64_t RecordFile::count() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
  // Whole division drops a partial record: 250 bytes at a length of 100 count as 2.
  return st.st_size / reclen_;
}

std::optional<RecordFile::Stamp> RecordFile::stamp() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return std::nullopt;
  // Seconds and nanoseconds become one number, so two writes within the same second can still be
  // told apart.
  auto ns = [](const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
  return Stamp{uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

bool RecordFile::read(int64_t n, std::string& out) const {
  out.clear();
  if (fd_ < 0 || n < 1 || n > count()) return false;
  out.resize(static_cast<size_t>(reclen_));
  int64_t off = (n - 1) * reclen_;
  int64_t got = 0;
  // pread may return fewer bytes than asked, so it is repeated from where it stopped. A zero means
  // the file was shortened after count() was asked; the record is then refused and out left empty.
  while (got < reclen_) {
    ssize_t r = ::pread(fd_, out.data() + got, static_cast<size_t>(reclen_ - got), off + got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += r;
  }
  if (got != reclen_) {
    out.clear();
    return false;
  }
  return true;
}

int64_t RecordFile::read_run(int64_t first, int64_t count, std::string& out) const {
  // Cut before the buffer is sized, so a large count costs no memory: with 10 records, first 8 and
  // count 5 give 3, and first 11 gives 0.
  if (fd_ >= 0 && first >= 1) count = std::min(count, this->count() - first + 1);
  if (fd_ < 0 || first < 1 || count < 1) {
    out.clear();
    return 0;
  }
  // A buffer kept from the last run is read over, not zeroed again first.
  out.resize(static_cast<size_t>(count * reclen_));
  int64_t off = (first - 1) * reclen_;
  int64_t got = 0;
  while (got < int64_t(out.size())) {
    ssize_t r = ::pread(fd_, out.data() + got, out.size() - size_t(got), off + got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += r;
  }
  // A read that ended early keeps whole records only: 250 bytes at a length of 100 leave 200 bytes
  // and return 2.
  out.resize(static_cast<size_t>(got / reclen_ * reclen_));
  return got / reclen_;
}

// Each early return leaves data_ null, which is what ok() reports. The mapping outlives the
// descriptor, so the RecordFile may be closed first, but the file must not be shortened meanwhile:
// touching a page beyond its new end raises SIGBUS.
MappedRecords::MappedRecords(const RecordFile& f) : reclen_(f.reclen_) {
  const int64_t n = f.count();
  if (f.fd_ < 0 || n < 1) return;
  size_ = static_cast<size_t>(n * reclen_);
  // Its one reader takes every page: they are mapped in one call, not a
  // fault at a time.
  void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, f.fd_, 0);
  if (p == MAP_FAILED) return;
  ::madvise(p, size_, MADV_SEQUENTIAL);
  data_ = static_cast<const char*>(p);
}

MappedRecords::~MappedRecords() {
  if (data_) ::munmap(const_cast<char*>(data_), size_);
}

bool RecordFile::write(int64_t n, std::string_view record) {
  if (fd_ < 0 || !writable_ || n < 1) return false;
  std::string rec(record.substr(0, static_cast<size_t>(reclen_)));
  // With a length of 5, "ab" is stored as "ab" and three blanks, so the records after it stay in
  // place. Writing beyond the end is allowed, and the records skipped over then read as zero
  // bytes.
  rec.resize(static_cast<size_t>(reclen_), ' ');
  int64_t off = (n - 1) * reclen_;
  size_t done = 0;
  while (done < rec.size()) {
    ssize_t w = ::pwrite(fd_, rec.data() + done, rec.size() - done, off + static_cast<int64_t>(done));
    if (w < 0 && errno == EINTR) continue;
    // A write of zero bytes sets no errno, so one is given for a caller that reads it.
    if (w == 0) errno = ENOSPC;
    if (w <= 0) return false;
    done += static_cast<size_t>(w);
  }
  return true;
}

std::vector<std::string> read_all_records(const std::filesystem::path& p, int record_length) {
  std::vector<std::string> out;
  if (record_length <= 0) return out;
  auto bytes = read_whole_file(p);
  if (!bytes) return out;
  // Bytes after the last whole record are left out, as count() leaves them out.
  size_t n = bytes->size() / static_cast<size_t>(record_length);
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) out.emplace_back(bytes->substr(i * record_length, record_length));
  return out;
}

bool write_all_records(const std::filesystem::path& p, const std::vector<std::string>& records, int record_length) {
  std::string bytes;
  bytes.reserve(records.size() * static_cast<size_t>(record_length));
  for (const auto& r : records) {
    std::string rec = r.substr(0, static_cast<size_t>(record_length));
    rec.resize(static_cast<size_t>(record_length), ' ');
    bytes += rec;
  }
  return write_file_atomic(p, bytes);
}

void put_text(std::string& rec, size_t off, size_t width, std::string_view text) {
  // A record too short for the field is first lengthened with blanks, so the replace and fill
  // below stay inside it and later fields do not move.
  if (rec.size() < off + width) rec.resize(off + width, ' ');
  const size_t n = std::min(width, text.size());
  rec.replace(off, n, text.data(), n);
  std::fill_n(rec.begin() + static_cast<std::ptrdiff_t>(off + n), width - n, ' ');
}

std::string get_text(std::string_view rec, size_t off, size_t width) {
  // substr throws for an offset beyond the end; a short record gives an empty field instead, or a
  // shortened one when it ends inside the field.
  if (off >= rec.size()) return {};
  return std::string(rec.substr(off, width));
}

}  // namespace platform
