#pragma once
// Helpers shared by the ASF object parsers (not part of the public API).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tags/asf_records.h"

namespace tags::asf_detail {

inline constexpr const char* kUnknownGUIDName = "Error!  We received another GUID";

// "<size> (<HEX>)" padded to 10 characters, then " | ": a piece of Info.
std::string size_piece(int64_t size);
// A value as a track number: a number as it is, a text by its leading
// digits; nullopt when the value holds no number that fits 32 bits.
std::optional<int32_t> track_number_of(const TaggedValue& v);
// The play time as the tag shows it: " 3:05", "12:05", "01:02:05".
std::string play_time_text(int32_t seconds);
// Numeric values of descriptor bytes, never reading past `width` bytes.
TaggedValue decode_number(uint16_t data_type, std::string_view bytes);

// Sizes read from a file may be anything: their sums wrap as 64-bit two's
// complement numbers instead of overflowing.
inline int64_t wrap_add(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
inline int64_t wrap_sub(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
inline void add_size(int64_t& acc, int64_t v) { acc = wrap_add(acc, v); }

// Little-endian fields as the writer appends them.
inline std::string le16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
inline std::string le32(uint32_t v) { return le16(static_cast<uint16_t>(v)) + le16(static_cast<uint16_t>(v >> 16)); }
inline std::string le64(uint64_t v) { return le32(static_cast<uint32_t>(v)) + le32(static_cast<uint32_t>(v >> 32)); }
// A length for a 16-bit field; a longer one cannot be written.
inline uint16_t length16(size_t n) {
  if (n > 0xFFFF) throw RunTimeError(6, "Overflow");
  return static_cast<uint16_t>(n);
}

}  // namespace tags::asf_detail
