#pragma once
// Random-access files of fixed-length records numbered from 1.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class RecordFile {
 public:
  // What tells one state of a file from another: which file it is, its
  // length, and when it was last written or changed.
  struct Stamp {
    uint64_t device = 0, inode = 0;
    int64_t size = 0, written_ns = 0, changed_ns = 0;
    bool operator==(const Stamp&) const = default;
  };

  // Read-only; nullopt when the file is missing. Never creates a file.
  static std::optional<RecordFile> open_read(const std::filesystem::path& p, int record_length);
  // Read and write; creates the file when missing.
  static std::optional<RecordFile> open_update(const std::filesystem::path& p, int record_length);
  ~RecordFile();
  RecordFile(RecordFile&& o) noexcept;
  RecordFile& operator=(RecordFile&& o) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  int record_length() const { return reclen_; }
  // Whole records only: length / record length.
  int64_t count() const;
  // Record n (from 1) into out; false when it is not wholly present.
  bool read(int64_t n, std::string& out) const;
  // Up to count whole records from record first on, in one read, into out
  // (record length each); the number read, 0 past the end.
  int64_t read_run(int64_t first, int64_t count, std::string& out) const;
  // The open file's stamp; nullopt when it cannot be asked.
  std::optional<Stamp> stamp() const;
  // Writes record n (padded or cut to the record length).
  bool write(int64_t n, std::string_view record);
  // Flushes what was written to disk, and the folder too when this file was
  // created by open_update, so that a power cut cannot take a record back.
  bool sync();

 private:
  friend class MappedRecords;
  RecordFile(int fd, int reclen, bool writable) : fd_(fd), reclen_(reclen), writable_(writable) {}
  int fd_ = -1;
  int reclen_ = 0;
  bool writable_ = false;
  std::filesystem::path created_in_;  // the folder of a file made by open_update, until synced
};

// The whole records of an open file, mapped rather than copied in, for a
// long file read once from start to end. Empty when the file cannot be
// mapped; the caller then reads it in runs.
class MappedRecords {
 public:
  explicit MappedRecords(const RecordFile& f);
  ~MappedRecords();
  MappedRecords(const MappedRecords&) = delete;
  MappedRecords& operator=(const MappedRecords&) = delete;
  bool ok() const { return data_ != nullptr; }
  // Record n (from 1), as long as the file's records; n within the count.
  std::string_view record(int64_t n) const {
    return {data_ + (n - 1) * reclen_, static_cast<size_t>(reclen_)};
  }

 private:
  const char* data_ = nullptr;
  size_t size_ = 0;
  int64_t reclen_ = 0;
};

// Every whole record of a file; empty when it is missing.
std::vector<std::string> read_all_records(const std::filesystem::path& p, int record_length);
// Writes the records as the whole file, atomically.
bool write_all_records(const std::filesystem::path& p, const std::vector<std::string>& records, int record_length);

// Fixed-width text fields: blank-padded on write, cut at the width.
void put_text(std::string& rec, size_t off, size_t width, std::string_view text);
// The field's bytes as stored (padding included).
std::string get_text(std::string_view rec, size_t off, size_t width);

}  // namespace platform
