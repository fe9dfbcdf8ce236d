#pragma once
// A file written whole beside its target and put in the target's place
// only when every byte is there: a failure at any point (a full disk, a
// write cut short, a folder that refuses the new file) leaves the target
// as it was. Unlike write_file_atomic, the content is streamed, so large
// files are never held in memory.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class BinaryFile;

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile();  // abandons an uncommitted file
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the temporary file beside target (a symbolic link is followed,
  // so the link stays). An existing target lends its permissions.
  bool open(const std::filesystem::path& target);
  bool write(std::string_view bytes);
  // Appends length bytes of src from offset, in blocks of block bytes;
  // fails when the source holds fewer.
  bool copy_from(const BinaryFile& src, int64_t offset, int64_t length, int64_t block = 0x200000);
  int64_t written() const { return written_; }
  // Flushes the file to disk, renames it over the target and flushes the
  // folder. With must_exist the target must still be the file that open()
  // found (it was not deleted or replaced meanwhile), so a vanished file is
  // not created anew.
  bool commit(bool must_exist = false);
  // For a file that must never replace another (a request left in a shared
  // folder): flushes the file (once) and gives it the name `to`, beside
  // it, only when no file has that name, then flushes the folder. 0 when
  // done; EEXIST when the name is taken (the file is kept for another
  // name); another errno when it failed (the file is abandoned).
  int commit_as_new(const std::filesystem::path& to);
  // Removes the temporary file; the target is untouched.
  void abandon();

  // The errno of the first failure, 0 when none.
  int error() const { return error_; }
  std::string error_text() const;
  const std::filesystem::path& temp_path() const { return temp_; }

 private:
  bool fail(int err);
  // Flushes and closes the temporary file; errno's value when either failed.
  int flush_and_close();

  int fd_ = -1;
  std::filesystem::path target_, temp_;
  bool had_target_ = false;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  int64_t written_ = 0;
  int error_ = 0;
};

}  // namespace platform
