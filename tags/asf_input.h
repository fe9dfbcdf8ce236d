#pragma once
// Sequential little-endian reads from a file opened read-only. A read that
// would run past the end of the file raises run-time error 62 instead of
// yielding short data, so every length read from the file is checked
// against the bytes present before anything is allocated for it.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/files/binary_file.h"

namespace tags {

class AsfInput {
 public:
  // Opens path read-only; a missing file raises run-time error 53.
  void open(const std::filesystem::path& path);
  void close() {
    file_.close();
    window_.clear();
  }
  bool is_open() const { return file_.is_open(); }

  int64_t length() const { return file_.size(); }
  int64_t position() const { return pos_; }  // 0-based
  int64_t remaining() const { return file_.size() - pos_; }
  void seek(int64_t pos) { pos_ = pos; }
  void skip(int64_t n);  // raises 62 when fewer than n bytes are left

  std::string bytes(int64_t n);
  uint8_t u8();
  uint16_t u16();
  uint32_t u32();
  uint64_t u64();
  int16_t i16() { return static_cast<int16_t>(u16()); }
  int32_t i32() { return static_cast<int32_t>(u32()); }

  int64_t bytes_read() const { return file_.bytes_read(); }

  // Reads up to n bytes from the current position in one piece and serves
  // later reads inside them from memory (the header once its size is known).
  void prefetch(int64_t n);

 private:
  platform::BinaryFile file_;
  int64_t pos_ = 0;
  std::string window_;
  int64_t window_start_ = 0;
};

}  // namespace tags
