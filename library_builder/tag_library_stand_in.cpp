// Small readers used until the tag library's ID3 module is linked in: the
// ID3v1 block, the text frames of ID3v2.2 to 2.4 and the MPEG play time.
#include <array>

#include "library_builder/tag_library.h"
#include "platform/files/ansi.h"
#include "platform/files/binary_file.h"
#include "platform/runtime/runtime.h"

namespace setlister {

namespace {

// A text with no NUL is returned whole: find then gives npos, which substr takes as "to the end".
std::string until_nul(std::string_view s) {
  size_t k = s.find('\0');
  return std::string(s.substr(0, k));
}

// Turns a text frame's data into single-byte text. The first byte picks the encoding: 1 and 2 are
// UTF-16, 3 is UTF-8, and other values are kept byte for byte up to the first NUL.
std::string decode(std::string_view data) {
  if (data.empty()) return {};
  int enc = static_cast<unsigned char>(data[0]);
  data.remove_prefix(1);
  std::string out;
  if (enc == 1 || enc == 2) {
    size_t i = 0;
    bool big = enc == 2;
    // With encoding 1 the first two bytes are the byte order mark: FE first means big-endian,
    // otherwise little-endian. Encoding 2 carries no mark and is read as big-endian from the
    // start.
    if (enc == 1 && data.size() >= 2) {
      big = static_cast<unsigned char>(data[0]) == 0xFE;
      i = 2;
    }
    for (; i + 1 < data.size(); i += 2) {
      unsigned char lo = data[i + (big ? 1 : 0)], hi = data[i + (big ? 0 : 1)];
      if (lo == 0 && hi == 0) break;
      // Only code units below 256 fit one byte; the rest become '?', so a surrogate pair gives
      // two.
      out += static_cast<char>(hi == 0 ? lo : '?');
    }
    return out;
  }
  out = until_nul(data);
  if (enc == 3) out = platform::utf8_to_ansi(out);
  return out;
}

// Each byte carries seven bits, so 00 00 02 01 is 2 * 128 + 1 = 257. The caller must make sure
// that four bytes exist from off.
int64_t syncsafe(std::string_view b, size_t off) {
  int64_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 7) | (static_cast<unsigned char>(b[off + i]) & 0x7F);
  return v;
}

}  // namespace

bool read_id3v1(const std::filesystem::path& p, Id3Texts& out) {
  platform::BinaryFile f(p);
  if (!f.is_open() || f.size() < 128) return false;
  std::string b = f.read(f.size() - 128, 128);
  if (b.size() != 128 || b.compare(0, 3, "TAG") != 0) return false;
  // Cleared only once the block is recognised, so a false return leaves out untouched.
  out = {};
  auto text = [&](size_t off, size_t n) { return platform::trim(until_nul(std::string_view(b).substr(off, n))); };
  out.title = text(3, 30);
  out.artist = text(33, 30);
  out.album = text(63, 30);
  out.year = text(93, 4);
  // ID3v1.1 shortens the comment to 28 bytes; a zero at 125 then marks byte 126 as the track
  // number.
  if (b[125] == 0 && b[126] != 0) {
    out.comments = text(97, 28);
    out.track = std::to_string(static_cast<unsigned char>(b[126]));
  } else {
    out.comments = text(97, 30);
  }
  return true;
}

bool read_id3v2(const std::filesystem::path& p, Id3Texts& out) {
  platform::BinaryFile f(p);
  std::string h = f.read(0, 10);
  if (h.size() < 10 || h.compare(0, 3, "ID3") != 0) return false;
  int version = static_cast<unsigned char>(h[3]);
  int64_t size = syncsafe(h, 6);
  std::string body = f.read(10, size);
  Id3Texts t;
  size_t pos = 0;
  size_t id_len = version == 2 ? 3 : 4, head_len = version == 2 ? 6 : 10;
  while (pos + head_len <= body.size()) {
    std::string id = body.substr(pos, id_len);
    // A zero where an id should start is the padding behind the last frame.
    if (id[0] == 0) break;
    int64_t fsize = 0;
    if (version == 2) {
      for (int i = 0; i < 3; ++i) fsize = (fsize << 8) | static_cast<unsigned char>(body[pos + 3 + i]);
    } else if (version == 4) {
      fsize = syncsafe(body, pos + 4);
    } else {
      fsize = platform::get_be32(body, pos + 4);
    }
    // A frame running past the tag ends the walk, but the texts gathered before it are kept.
    if (fsize < 0 || pos + head_len + static_cast<size_t>(fsize) > body.size()) break;
    std::string_view data = std::string_view(body).substr(pos + head_len, static_cast<size_t>(fsize));
    // Moved on before the frame is looked at, so the continues below cannot loop on the same
    // frame.
    pos += head_len + static_cast<size_t>(fsize);
    if (id == "COMM" || id == "COM") {
      // encoding, language, short description, text
      if (data.size() < 4) continue;
      std::string rest(data.substr(4));
      size_t k = rest.find('\0');
      int enc = static_cast<unsigned char>(data[0]);
      if (enc == 1 || enc == 2) k = rest.find(std::string("\0\0", 2));
      if (k == std::string::npos) continue;
      k += (enc == 1 || enc == 2) ? 2 : 1;
      // The encoding byte is put back in front because decode expects it there. With encoding 0,
      // "d", NUL, "Hi" after the language yields "Hi".
      t.comments = decode(std::string(1, data[0]) + rest.substr(k));
      continue;
    }
    std::string text = decode(data);
    // Three-letter ids are those of ID3v2.2. A repeated frame replaces the earlier text, and a
    // TDRC timestamp such as 2004-05-01 keeps only its year.
    if (id == "TPE1" || id == "TP1") t.artist = text;
    else if (id == "TALB" || id == "TAL") t.album = text;
    else if (id == "TIT2" || id == "TT2") t.title = text;
    else if (id == "TYER" || id == "TYE") t.year = text;
    else if (id == "TDRC") t.year = text.substr(0, 4);
    else if (id == "TCON" || id == "TCO") t.genre = text;
    else if (id == "TRCK" || id == "TRK") t.track = text;
    else if (id == "TENC" || id == "TEN") t.encoded_by = text;
    else if (id == "TCOP" || id == "TCR") t.copyright = text;
    else if (id == "TCOM" || id == "TCM") t.composer = text;
    else if (id == "TOPE" || id == "TOA") t.original_artist = text;
  }
  out = t;
  return true;
}

// Finds the first frame header behind any ID3v2 tag, within 64 KB, and takes the time from its
// frame count or else from its bit rate. Anything but Layer III gives 0.
int32_t mpeg_play_seconds(const std::filesystem::path& p) {
  platform::BinaryFile f(p);
  if (!f.is_open()) return 0;
  int64_t start = 0;
  std::string h = f.read(0, 10);
  // The stored tag size leaves out the ten-byte header, hence the added 10.
  if (h.size() == 10 && h.compare(0, 3, "ID3") == 0) start = 10 + syncsafe(h, 6);
  std::string b = f.read(start, 65536);
  static const int kRatesV1L3[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static const int kRatesV2L3[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
  static const int kSample[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
  for (size_t i = 0; i + 4 <= b.size(); ++i) {
    unsigned char b0 = b[i], b1 = b[i + 1], b2 = b[i + 2], b3 = b[i + 3];
    if (b0 != 0xFF || b1 < 0xE0) continue;
    // Version bits 3 mean MPEG-1, 2 MPEG-2 and 0 MPEG-2.5, while 1 is reserved; layer bits 1 mean
    // Layer III.
    int ver = (b1 >> 3) & 3, layer = (b1 >> 1) & 3;
    if (ver == 1 || layer == 0) return 0;
    int rate_i = b2 >> 4, sr_i = (b2 >> 2) & 3;
    if (sr_i == 3 || layer != 1) return 0;
    int kbps = ver == 3 ? kRatesV1L3[rate_i] : kRatesV2L3[rate_i];
    int sr = kSample[ver][sr_i];
    if (kbps == 0 || sr == 0) return 0;
    int samples = ver == 3 ? 1152 : 576;
    bool mono = (b3 >> 6) == 3;
    // The Xing or Info mark lies behind the four header bytes and the side information, whose
    // length depends on version and channel mode.
    size_t side = ver == 3 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    size_t x = i + 4 + side;
    if (x + 12 <= b.size() && (b.compare(x, 4, "Xing") == 0 || b.compare(x, 4, "Info") == 0)) {
      uint32_t flags = platform::get_be32(b, x + 4);
      // Bit 0 says that a frame count follows the flags. At 44100 Hz, 10000 MPEG-1 frames last
      // 10000 * 1152 / 44100, about 261 seconds.
      if (flags & 1) {
        uint32_t frames = platform::get_be32(b, x + 8);
        return static_cast<int32_t>(platform::clng(static_cast<double>(frames) * samples / sr));
      }
    }
    double bytes = static_cast<double>(f.size() - start - static_cast<int64_t>(i));
    // One kbps is 125 bytes a second, so 4,800,000 bytes at 128 kbps play for 300 seconds.
    return platform::clng(bytes / (125.0 * kbps));
  }
  return 0;
}

// A pos of 1 starts the text at index 19; zero or less means no item. Text without a closing NUL
// inside head comes back empty, not cut short.
std::string m4a_item_text(std::string_view head, int64_t pos) {
  if (pos <= 0) return {};
  size_t from = static_cast<size_t>(pos + 19 - 1);
  if (from >= head.size()) return {};
  size_t end = head.find('\0', from);
  if (end == std::string_view::npos) return {};
  return std::string(head.substr(from, end - from));
}

}  // namespace setlister
