/*
 * Keeps a file position and reads little-endian values at it: the number readers all go through
 * bytes(), which copies from the prefetched window or reads the file, then advances the position.
 */
#include "tags/asf_input.h"

#include "tags/conversions.h"

namespace tags {

void AsfInput::open(const std::filesystem::path& path) {
  file_ = platform::BinaryFile(path);
  pos_ = 0;
  window_.clear();
  if (!file_.is_open()) throw RunTimeError(53, "File not found");
}

void AsfInput::skip(int64_t n) {
  if (n < 0 || n > remaining()) raise_past_end();
  pos_ += n;
}

// A range only partly inside the window is read wholly from the file. The position moves after
// success only, and n of zero or less yields an empty string.
std::string AsfInput::bytes(int64_t n) {
  std::string out;
  if (n <= 0) return out;
  if (n > remaining()) raise_past_end();
  const int64_t window_end = window_start_ + static_cast<int64_t>(window_.size());
  if (pos_ >= window_start_ && pos_ + n <= window_end) {
    out = window_.substr(static_cast<size_t>(pos_ - window_start_), static_cast<size_t>(n));
  } else if (!file_.read_exact(pos_, n, out)) {
    raise_past_end();
  }
  pos_ += n;
  return out;
}

void AsfInput::prefetch(int64_t n) {
  window_ = file_.read(pos_, n);
  window_start_ = pos_;
}

uint8_t AsfInput::u8() { return static_cast<uint8_t>(bytes(1)[0]); }
uint16_t AsfInput::u16() { return platform::get_le16(bytes(2), 0); }
uint32_t AsfInput::u32() { return platform::get_le32(bytes(4), 0); }
uint64_t AsfInput::u64() { return platform::get_le64(bytes(8), 0); }

}  // namespace tags
