#pragma once
// Byte access to files that never reads past the bytes present, and
// whole-file writes that cannot leave half a file behind.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/unsaved_files.h"

namespace platform {

// A file opened read-only; opening never creates it.
class BinaryFile {
 public:
  BinaryFile() = default;
  explicit BinaryFile(const std::filesystem::path& p);
  explicit BinaryFile(const char* path);  // without making a path of it
  ~BinaryFile();
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;
  BinaryFile(BinaryFile&& o) noexcept;
  BinaryFile& operator=(BinaryFile&& o) noexcept;

  bool is_open() const { return fd_ >= 0; }
  int64_t size() const { return size_; }
  // Who owns the open file and its permission bits, as it was opened.
  uint32_t owner() const { return owner_; }
  uint32_t group() const { return group_; }
  uint32_t mode() const { return mode_; }
  // Up to n bytes at offset; fewer (or none) where the file ends.
  std::string read(int64_t offset, int64_t n) const;
  // Exactly n bytes at offset into out; false when fewer are present.
  bool read_exact(int64_t offset, int64_t n, std::string& out) const;
  int64_t bytes_read() const { return bytes_read_; }  // for measuring readers
  // Reads the first head and the last tail bytes (the whole file when they
  // meet) in one read each; later reads that lie wholly inside either are
  // answered from them. For readers that look at both ends of a file.
  void hold(int64_t head, int64_t tail);
  // Changes the open file's permission bits (its owner only may).
  bool set_mode(uint32_t mode);
  void close();

 private:
  std::string read_from_file(int64_t offset, int64_t n) const;
  // Up to n bytes at offset into to; the count read.
  int64_t read_into(char* to, int64_t offset, int64_t n) const;

  // Held bytes, read straight into storage that is not filled first:
  // [0, head_size_) and [size_ - tail_size_, size_).
  struct Held {
    std::unique_ptr<char[]> bytes;
    int64_t size = 0;
    void clear() {
      bytes.reset();
      size = 0;
    }
  };

  int fd_ = -1;
  int64_t size_ = 0;
  uint32_t owner_ = 0, group_ = 0, mode_ = 0;
  mutable int64_t bytes_read_ = 0;
  Held head_, tail_;
};

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> read_whole_file(const std::filesystem::path& p);

// Who may open a file once written. No file a program writes is ever open
// to others' writes, whatever the umask; a shared file that existed keeps
// the rest of its mode, an owner-only one is 0600 whatever it was before.
enum class NewFileAccess {
  shared,      // 0644 less the umask: others may read it
  owner_only,  // 0600 whatever the umask or the old mode: money, PIN digests, commands run;
               // what it holds is remembered (written_record.h)
};

// Writes bytes to a temporary file beside p, flushes it, renames it over p
// (under p's existing spelling) and flushes the folder, so that neither a
// crash nor a power cut leaves half a file or brings back the old one. On
// any failure p is left as it was and errno says why (ENOSPC for a full
// disk). Every outcome is noted in the UnsavedFiles books of this thread.
bool write_file_atomic(const std::filesystem::path& p, std::string_view bytes,
                       NewFileAccess access = NewFileAccess::shared);
// The same with a producer that may fail midway (returns false or throws):
// then nothing is replaced.
bool write_file_atomic(const std::filesystem::path& p, const std::function<bool(std::string& out)>& produce);
// The same written piece by piece, so that a large file is never held
// whole: next_piece appends the next piece to its (emptied) buffer and
// returns true, or returns false when there is no more; one that throws
// replaces nothing.
bool write_file_atomic_in_pieces(const std::filesystem::path& p,
                                 const std::function<bool(std::string& piece)>& next_piece);

// While one is alive on a thread, the whole-file writes of that thread
// skip their own syncs to disk (each is still written whole and renamed
// into place); finish (or the end of the batch) then syncs the file
// systems written to once. For loops that write many small files.
class SyncBatch {
 public:
  SyncBatch();
  ~SyncBatch();
  SyncBatch(const SyncBatch&) = delete;
  SyncBatch& operator=(const SyncBatch&) = delete;
  // False when a sync failed. Later writes sync on their own again.
  bool finish();

 private:
  bool open_ = true;
};

// Removes from folder the temporary files that write_file_atomic left when
// its writer was killed: only names of its own pattern (".", the target's
// name, ".", eight hex digits, ".tmp") whose target matches one of the
// patterns ("Records.rec", "*.cvr"; no regard to case). A program calls it
// at start for the files it writes itself, so that no other program's
// write in progress is touched. The number of files removed.
int remove_stale_temp_files(const std::filesystem::path& folder, const std::vector<std::string>& targets);

// Gives the finished file from the name to (on the same file system) only
// when no file of that name is there: 0 when done, EEXIST when taken,
// another errno otherwise. Shares without hard links are served too.
int move_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Flushes a folder's entries to disk (a rename, a new or removed name in
// it), so that a power cut cannot undo them; false when it was refused.
bool sync_folder(const std::filesystem::path& folder);

// Little-endian fields of fixed layouts.
uint16_t get_le16(std::string_view b, size_t off);
uint32_t get_le32(std::string_view b, size_t off);
uint64_t get_le64(std::string_view b, size_t off);
uint32_t get_be32(std::string_view b, size_t off);
void put_le16(std::string& b, size_t off, uint16_t v);
void put_le32(std::string& b, size_t off, uint32_t v);
void put_le64(std::string& b, size_t off, uint64_t v);

}  // namespace platform
