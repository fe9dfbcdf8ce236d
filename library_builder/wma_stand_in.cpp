// A small ASF header reader used until the tag library's InfoTag is
// linked in: the content description, the album and year of the extended
// content description, and the audio stream's bit rate.
#include "library_builder/tag_library.h"
#include "platform/files/ansi.h"
#include "platform/files/binary_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"

namespace setlister {

namespace {

// GUIDs as their 16 stored bytes.
const unsigned char kHeader[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                   0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
const unsigned char kContent[16] = {0x33, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                    0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
const unsigned char kExtended[16] = {0x40, 0xA4, 0xD0, 0xD2, 0x07, 0xE3, 0xD2, 0x11,
                                     0x97, 0xF0, 0x00, 0xA0, 0xC9, 0x5E, 0xA8, 0x50};
const unsigned char kStream[16] = {0x91, 0x07, 0xDC, 0xB7, 0xB7, 0xA9, 0xCF, 0x11,
                                   0x8E, 0xE6, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
const unsigned char kAudio[16] = {0x40, 0x9E, 0x69, 0xF8, 0x4D, 0x5B, 0xCF, 0x11,
                                  0xA8, 0xFD, 0x00, 0x80, 0x5F, 0x5C, 0x44, 0x2B};

// False when fewer than 16 bytes are left at off, so a GUID cut short by the end of b matches
// nothing.
bool is(std::string_view b, size_t off, const unsigned char* g) {
  return off + 16 <= b.size() && std::equal(g, g + 16, reinterpret_cast<const unsigned char*>(b.data() + off));
}

// UTF-16LE to Windows-1252, up to the first NUL.
std::string utf16(std::string_view b, size_t off, size_t n) {
  std::string out;
  // n counts bytes and may reach past b: the loop stops at whichever ends first, and an odd last
  // byte is dropped (n = 5 gives at most two characters).
  for (size_t i = 0; i + 1 < n && off + i + 1 < b.size(); i += 2) {
    unsigned c = static_cast<unsigned char>(b[off + i]) | (static_cast<unsigned char>(b[off + i + 1]) << 8);
    if (c == 0) break;
    int a = platform::ansi_byte_of(static_cast<char32_t>(c));
    out += static_cast<char>(a < 0 ? '?' : a);
  }
  return out;
}

}  // namespace

bool read_wma(const std::filesystem::path& p, WmaTexts& out) {
  if (!platform::iequals(platform::extension_of(p.string()), "wma")) return false;
  platform::BinaryFile f(p);
  std::string h = f.read(0, 30);
  if (h.size() < 30 || !is(h, 0, kHeader)) return false;
  uint64_t size = platform::get_le64(h, 16);
  // The stored size counts the 30 bytes just read, hence the lower bound; the upper one limits how
  // much is held in memory.
  if (size < 30 || size > 16 * 1024 * 1024) return false;
  std::string b = f.read(0, static_cast<int64_t>(size));
  WmaTexts t;
  t.file_size = std::to_string(f.size());
  size_t pos = 30;
  while (pos + 24 <= b.size()) {
    uint64_t osize = platform::get_le64(b, pos + 16);
    // An object's size includes its own 24 bytes of GUID and size; a size of 0 would keep the walk
    // in place forever. Stopping here still keeps the texts found so far.
    if (osize < 24 || pos + osize > b.size()) break;
    size_t d = pos + 24;
    if (is(b, pos, kContent) && d + 10 <= b.size()) {
      // Five 16-bit byte lengths (10 bytes) come before the texts, which follow in the same order:
      // with lt = 12 the artist starts at d + 22.
      uint16_t lt = platform::get_le16(b, d), la = platform::get_le16(b, d + 2);
      t.title = platform::trim(utf16(b, d + 10, lt));
      t.artist = platform::trim(utf16(b, d + 10 + lt, la));
    } else if (is(b, pos, kExtended) && d + 2 <= b.size()) {
      uint16_t n = platform::get_le16(b, d);
      size_t q = d + 2;
      for (uint16_t i = 0; i < n && q + 2 <= pos + osize; ++i) {
        uint16_t nl = platform::get_le16(b, q);
        std::string name = utf16(b, q + 2, nl);
        size_t v = q + 2 + nl;
        uint16_t type = platform::get_le16(b, v), vl = platform::get_le16(b, v + 2);
        // Type 0 is a UTF-16 string; values of other types are stepped over.
        if (type == 0 && name == "WM/AlbumTitle") t.album = platform::trim(utf16(b, v + 4, vl));
        if (type == 0 && name == "WM/Year") t.year = platform::trim(utf16(b, v + 4, vl));
        // A 16-byte name and a 10-byte value put v at q + 18 and the next entry at q + 32.
        q = v + 4 + vl;
      }
    } else if (is(b, pos, kStream) && is(b, d, kAudio) && d + 54 + 12 <= b.size()) {
      // Type-specific data (WAVEFORMATEX) follows 54 bytes of fixed fields.
      uint32_t avg = platform::get_le32(b, d + 54 + 8);
      // Bytes per second to bits, rounded down to whole thousands: 16020 gives 128160, then
      // 128000.
      t.bitrate = static_cast<int32_t>(avg * 8 / 1000 * 1000);
    }
    pos += osize;
  }
  // out changes only on success, and then as a whole: fields not found replace whatever it held
  // before.
  out = t;
  return true;
}

}  // namespace setlister
