/*
 * Turns decoded ASF record values into text, track numbers and play times, and builds such values
 * from raw descriptor bytes. decode_number picks the variant alternative from the data type;
 * as_text and track_number_of then branch on that alternative alone, so the type code is not
 * needed again. No function here keeps state between calls.
 */
#include "tags/asf_records.h"

#include <cmath>
#include <cstring>

#include "platform/runtime/runtime.h"
#include "tags/asf_parse_util.h"

namespace tags {

std::string TaggedValue::as_text() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int32_t n) const { return std::to_string(n); }
    std::string operator()(int16_t n) const { return std::to_string(n); }
    std::string operator()(double d) const { return platform::number_text(d); }
    std::string operator()(const ByteArray& b) const { return utf16le_to_text(b.bytes); }
  };
  return std::visit(Visitor{}, v);
}

namespace asf_detail {

// Short pieces are padded on the left: 50 gives "50 (32)", seven characters, so three blanks go in
// front. Longer ones are not cut.
std::string size_piece(int64_t size) {
  return SpacePad(decimal_text(size) + " (" + hex_text(size, 64) + ")", 10) + " | ";
}

std::optional<int32_t> track_number_of(const TaggedValue& value) {
  const auto& v = value.v;
  if (std::holds_alternative<std::monostate>(v)) return 0;
  if (auto* n = std::get_if<int32_t>(&v)) return *n;
  if (auto* n = std::get_if<int16_t>(&v)) return *n;
  // True counts as -1, not as the 1 a C++ conversion would give.
  if (auto* b = std::get_if<bool>(&v)) return *b ? -1 : 0;
  if (auto* d = std::get_if<double>(&v)) {
    // The double holds a QWORD field's bytes: its number is those bits.
    int64_t bits;
    // memcpy keeps the bit pattern. A cast would convert the value: a field holding 7 is a tiny
    // fraction as a double and would become 0.
    std::memcpy(&bits, d, 8);
    if (bits < INT32_MIN || bits > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(bits);
  }
  // The number the text starts with ("3/12" is track 3).
  const std::string text = value.as_text();
  // For " 3/12" start is 1 and i stops at 2, so only "3" is parsed. Text of blanks alone has no
  // number.
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  const size_t start = i;
  if (text[i] == '+' || text[i] == '-') ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  const auto n =
      platform::whole_number(std::string_view(text).substr(start, i - start),
                             {.lo = INT32_MIN, .hi = INT32_MAX, .blanks = platform::Blanks::none});
  if (!n) return std::nullopt;
  return static_cast<int32_t>(*n);
}

static std::string two_digits(int32_t n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

// 185 seconds give " 3:05", and 3725 give "01:02:05".
std::string play_time_text(int32_t seconds) {
  int32_t hours = seconds / 3600;
  int32_t minutes = (seconds % 3600) / 60;
  int32_t rest = seconds % 60;
  if (hours > 0) return two_digits(hours) + ":" + two_digits(minutes) + ":" + two_digits(rest);
  if (minutes < 10) return " " + std::to_string(minutes) + ":" + two_digits(rest);
  return two_digits(minutes) + ":" + two_digits(rest);
}

// Goes from the last byte down, so the first ends lowest. Missing high bytes count as zero.
static uint64_t le_bytes(std::string_view b, size_t width) {
  uint64_t v = 0;
  size_t n = b.size() < width ? b.size() : width;
  for (size_t i = n; i-- > 0;) v = v << 8 | static_cast<unsigned char>(b[i]);
  return v;
}

TaggedValue decode_number(uint16_t data_type, std::string_view bytes) {
  TaggedValue t;
  switch (data_type) {
    case 2: t.v = le_bytes(bytes, 4) != 0; break;
    case 3: t.v = static_cast<int32_t>(static_cast<uint32_t>(le_bytes(bytes, 4))); break;
    case 4: {
      uint64_t bits = le_bytes(bytes, 8);
      double d;
      std::memcpy(&d, &bits, 8);
      t.v = d;
      break;
    }
    case 5: t.v = static_cast<int16_t>(static_cast<uint16_t>(le_bytes(bytes, 2))); break;
    // Other types leave the value empty.
    default: break;
  }
  return t;
}

}  // namespace asf_detail
}  // namespace tags
