/*
 * Reads tag texts and the play time out of MP4 files by walking their tree of size-prefixed boxes.
 * read_box decodes one box header, find_child steps over siblings with it, and the two file
 * readers go down level by level, each search bounded by the box found before. An item's payload
 * comes from its "data" box, and texts are converted to Windows-1252 according to the type code
 * there. getItemData stands apart: it cuts a text out of a buffer the caller holds and parses no
 * boxes.
 */
#include "tags/m4a_items.h"

#include <cmath>

#include "platform/files/binary_file.h"
#include "tags/id3_module.h"
#include "tags/id3_text.h"

namespace tags {
namespace {

// Offsets are absolute file positions, so one search's result can bound the next directly. content
// - start is 8, or 16 when the size is a 64-bit one.
struct Box {
  std::string type;
  int64_t start = 0;     // offset of the box header
  int64_t content = 0;   // offset of its content
  int64_t end = 0;       // one past its last byte
};

// The next box header at `at` inside [.., limit); false when none fits.
bool read_box(const platform::BinaryFile& f, int64_t at, int64_t limit, Box& box) {
  // A walk over siblings normally ends here, when at has reached the parent's end.
  if (at + 8 > limit) return false;
  // Sixteen bytes cover the long header form too. A short box at the end of the file may yield
  // fewer, which is fine as long as eight arrive.
  std::string h = f.read(at, 16);
  if (h.size() < 8) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(h.data());
  uint64_t size = (uint64_t{b[0]} << 24) | (uint64_t{b[1]} << 16) | (uint64_t{b[2]} << 8) | b[3];
  int64_t header = 8;
  // Size 1 means that the real size follows the type as a 64-bit big-endian number.
  if (size == 1) {
    if (h.size() < 16) return false;
    size = 0;
    for (int k = 8; k < 16; ++k) size = (size << 8) | b[k];
    header = 16;
  } else if (size == 0) {
    size = static_cast<uint64_t>(limit - at);  // runs to the end of its parent
  }
  // A size below the header's own length would let a walk stand still or go backwards; one beyond
  // the parent would leave it. Comparing with limit - at, not adding to at first, keeps a huge
  // 64-bit size from overflowing.
  if (size < static_cast<uint64_t>(header) || size > static_cast<uint64_t>(limit - at)) return false;
  box.type = h.substr(4, 4);
  box.start = at;
  box.content = at + header;
  box.end = at + static_cast<int64_t>(size);
  return true;
}

// The first match wins, and out is written only then. A malformed box ends the walk, so siblings
// behind it are not found.
bool find_child(const platform::BinaryFile& f, int64_t from, int64_t limit, std::string_view type, Box& out) {
  Box b;
  for (int64_t at = from; read_box(f, at, limit, b); at = b.end) {
    if (b.type == type) {
      out = b;
      return true;
    }
  }
  return false;
}

// Big-endian: 00 07 gives 7. A value that does not fit in d gives 0.
uint32_t be16(std::string_view d, size_t off) {
  if (off + 2 > d.size()) return 0;
  return (uint32_t{static_cast<unsigned char>(d[off])} << 8) | static_cast<unsigned char>(d[off + 1]);
}

// The payload of an item's first "data" box and its type code.
bool item_data(const platform::BinaryFile& f, const Box& item, std::string& payload, uint32_t& type) {
  Box d;
  if (!find_child(f, item.content, item.end, "data", d)) return false;
  // Eight bytes stand before the payload: one byte not looked at, the three-byte type code, and
  // four more that are skipped.
  if (d.end - d.content < 8) return false;
  constexpr int64_t kMaxText = 64 * 1024;  // item texts are short; pictures are not read
  std::string head = f.read(d.content, 8);
  if (head.size() < 8) return false;
  type = (uint32_t{static_cast<unsigned char>(head[1])} << 16) | (uint32_t{static_cast<unsigned char>(head[2])} << 8) |
         static_cast<unsigned char>(head[3]);
  payload = f.read(d.content + 8, std::min<int64_t>(d.end - d.content - 8, kMaxText));
  return true;
}

// Type 2 goes through the UTF-16 conversion, all other types through UTF-8. Without a zero byte z
// is npos and substr keeps the whole payload.
std::string item_text(std::string_view payload, uint32_t type) {
  if (type == 2) return detail::utf16_to_1252(payload, true, true);
  size_t z = payload.find('\0');
  return detail::utf8_to_1252(payload.substr(0, z));
}

}  // namespace

std::optional<double> ReadM4ADuration(const std::filesystem::path& path) {
  platform::BinaryFile f(path);
  if (!f.is_open()) return std::nullopt;
  Box moov, mvhd;
  if (!find_child(f, 0, f.size(), "moov", moov) || !find_child(f, moov.content, moov.end, "mvhd", mvhd))
    return std::nullopt;
  // Version 0 holds 32-bit times, version 1 64-bit ones; the time scale
  // (units per second) stands between the dates and the length.
  std::string h = f.read(mvhd.content, 32);
  if (h.empty()) return std::nullopt;
  const bool wide = h[0] == 1;
  // Version 0: 4 bytes of version and flags and two 4-byte dates put the scale at 12 and the
  // length at 16. Version 1: two 8-byte dates put them at 20 and 24, and the length ends at 32,
  // just what was read.
  const size_t scale_at = wide ? 20 : 12, length_at = scale_at + 4, length_size = wide ? 8 : 4;
  if (h.size() < length_at + length_size) return std::nullopt;
  // Big-endian, with no bounds check of its own; the size test above must come first.
  auto number = [&](size_t at, size_t n) {
    uint64_t v = 0;
    for (size_t k = 0; k < n; ++k) v = (v << 8) | static_cast<unsigned char>(h[at + k]);
    return v;
  };
  const uint64_t scale = number(scale_at, 4), length = number(length_at, length_size);
  // All ones is "not known".
  if (scale == 0 || length == (wide ? ~uint64_t{0} : uint64_t{0xffffffff})) return std::nullopt;
  // A length of 441000 at a scale of 44100 is 10 seconds.
  return double(length) / double(scale);
}

// items is assigned only at the end, so a false return leaves the caller's values as they were.
bool ReadM4AItems(const std::filesystem::path& path, m4a_items& items) {
  platform::BinaryFile f(path);
  if (!f.is_open()) return false;
  Box moov, udta, meta, ilst;
  if (!find_child(f, 0, f.size(), "moov", moov)) return false;
  bool have_meta = false;
  // The "meta" box under "udta" is preferred; one directly under "moov" is the fallback.
  if (find_child(f, moov.content, moov.end, "udta", udta)) have_meta = find_child(f, udta.content, udta.end, "meta", meta);
  if (!have_meta && !find_child(f, moov.content, moov.end, "meta", meta)) return false;
  // An ISO "meta" is a full box (4 bytes of version and flags); the
  // QuickTime form starts with its children at once.
  int64_t children = meta.content;
  // When the children start at once, the first child's type stands four bytes in, behind its size.
  // Only "hdlr" there selects that form.
  std::string peek = f.read(meta.content + 4, 4);
  if (peek != "hdlr") children += 4;
  if (!find_child(f, children, meta.end, "ilst", ilst)) return false;

  // Collected apart, so that on success an item missing from the file replaces an older text with
  // an empty one.
  m4a_items found;
  Box item;
  for (int64_t at = ilst.content; read_box(f, at, ilst.end, item); at = item.end) {
    const std::string& t = item.type;
    std::string* text_target = nullptr;
    // Some of these literals are split because a hex escape takes in every hex digit that follows:
    // the A of "ART" would become part of \xA9.
    if (t == "\xA9nam") text_target = &found.title;
    else if (t == "\xA9" "ART") text_target = &found.artist;
    else if (t == "\xA9wrt") text_target = &found.composer;
    else if (t == "\xA9" "alb") text_target = &found.album;
    else if (t == "\xA9" "day") text_target = &found.year;
    else if (t == "\xA9gen") text_target = &found.genre;
    else if (t != "gnre" && t != "trkn" && t != "disk" && t != "cpil" && t != "tmpo") continue;
    std::string payload;
    uint32_t type = 0;
    if (!item_data(f, item, payload, type)) continue;
    // A repeated item overwrites the earlier one. The same holds between "gnre" and the genre
    // text, so the later in the file wins.
    if (text_target) *text_target = item_text(payload, type);
    else if (t == "gnre") {
      // The stored number is one higher than the index passed on: 18 asks for 17. Zero, also
      // be16's answer for a short payload, leaves the genre alone.
      uint32_t g = be16(payload, 0);
      if (g >= 1) found.genre = ID3GenreName(static_cast<int>(g) - 1);
    } else if (t == "trkn") {
      // The number is the second 16-bit field: 00 00 00 03 00 0C gives "3", and the total of 12 is
      // not read.
      if (payload.size() >= 4) found.track = std::to_string(be16(payload, 2));
    } else if (t == "disk") {
      if (payload.size() >= 4) found.disk = std::to_string(be16(payload, 2));
    } else if (t == "cpil") {
      if (!payload.empty()) found.compilation.assign(1, payload[0] ? '1' : '0');
    } else if (t == "tmpo") {
      if (payload.size() >= 2) found.tempo = std::to_string(be16(payload, 0));
    }
  }
  items = found;
  return true;
}

std::string Class1::getItemData(std::string_view buffer, double ItemIndex) const {
  // Written as a negation so that NaN fails as well; isfinite then turns away infinity.
  if (!(ItemIndex >= 1) || !std::isfinite(ItemIndex)) return {};
  double whole = detail::round_even(ItemIndex);
  // Compared as doubles, before the cast, so a huge index cannot overflow size_t.
  if (whole + 19 > static_cast<double>(buffer.size())) return {};
  // 3 bytes of name, 8 of "data" box header and 8 before the payload make 19; the 1 turns a
  // 1-based position into an offset. Position 1 starts the text at offset 19.
  size_t start = static_cast<size_t>(whole) + 19 - 1;
  size_t z = buffer.find('\0', start);
  if (z == std::string_view::npos) return {};  // runs off the buffer: not an item text
  return std::string(buffer.substr(start, z - start));
}

}  // namespace tags
