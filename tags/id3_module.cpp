/*
 * Reads ID3v1 and ID3v2.2 to 2.4 tags into an id3_info and can gather the raw ID3v2 frames in a
 * list shared by the whole process. A tag's body is loaded into a buffer and walked frame by
 * frame; each text is decoded to Windows-1252 and handed to the field its frame id names. A SEEK
 * frame leads the reader on to a further tag, and a footer at the end of the file is tried when
 * none stands at the start. Damaged sizes end a parse by an exception that becomes the result -2.
 * Frames collected from version 2.2 are rewritten in their 2.3 form.
 */
#include "tags/id3_module.h"

#include <array>
#include <cstring>
#include <utility>

#include "platform/files/binary_file.h"
#include "tags/id3_text.h"

namespace tags {
namespace {

// Base names: the ID3v1 list and its usual extension.
constexpr std::array<const char*, 148> kGenres = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz", "Metal",
    "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno", "Industrial",
    "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno", "Ambient", "Trip-Hop",
    "Vocal", "Jazz+Funk", "Fusion", "Trance", "Classical", "Instrumental", "Acid", "House", "Game",
    "Sound Clip", "Gospel", "Noise", "Alt. Rock", "Bass", "Soul", "Punk", "Space", "Meditative",
    "Instrumental Pop", "Instrumental Rock", "Ethnic", "Gothic", "Darkwave", "Techno-Industrial",
    "Electronic", "Pop-Folk", "Eurodance", "Dream", "Southern Rock", "Comedy", "Cult", "Gangsta",
    "Top 40", "Christian Rap", "Pop/Funk", "Jungle", "Native American", "Cabaret", "New Wave",
    "Psychadelic", "Rave", "Showtunes", "Trailer", "Lo-Fi", "Tribal", "Acid Punk", "Acid Jazz", "Polka",
    "Retro", "Musical", "Rock & Roll", "Hard Rock", "Folk", "Folk-Rock", "National Folk", "Swing",
    "Fast Fusion", "Bebob", "Latin", "Revival", "Celtic", "Bluegrass", "Avantgarde", "Gothic Rock",
    "Progressive Rock", "Psychedelic Rock", "Symphonic Rock", "Slow Rock", "Big Band", "Chorus",
    "Easy Listening", "Acoustic", "Humour", "Speech", "Chanson", "Opera", "Chamber Music", "Sonata",
    "Symphony", "Booty Bass", "Primus", "Porn Groove", "Satire", "Slow Jam", "Club", "Tango", "Samba",
    "Folklore", "Ballad", "Power Ballad", "Rhythmic Soul", "Freestyle", "Duet", "Punk Rock",
    "Drum Solo", "A capella", "Euro-House", "Dance Hall", "Goa", "Drum & Bass", "Club-House",
    "Hardcore", "Terror", "Indie", "BritPop", "Negerpunk", "Polsk Punk", "Beat", "Christian Gangsta",
    "Heavy Metal", "Black Metal", "Crossover", "Contemporary C", "Christian Rock", "Merengue", "Salsa",
    "Thrash Metal", "Anime", "JPop", "SynthPop"};

// parse_tag appends here when collecting and ConvertV22Frame rewrites entries in place. An append
// may move the entries, so references to single frames do not outlast the next collecting read,
// and collecting reads must not overlap in different threads.
std::vector<collected_frame>& frames_store() {
  static std::vector<collected_frame> frames;
  return frames;
}

// A damaged tag: a size that cannot be taken. Ends the read.
struct TagDamaged {};

// Turns the -1 of ReadSizeBytes into the exception, so the frame walk needs no check after each
// size.
int64_t size_or_fail(const unsigned char* b, bool syncsafe) {
  int64_t v = ReadSizeBytes(b, syncsafe);
  if (v < 0) throw TagDamaged{};
  return v;
}

// The tag body: the bytes present in the file; positions past them read 0.
struct TagBuffer {
  std::vector<unsigned char> bytes;
  unsigned char at(int64_t i) const { return i >= 0 && i < static_cast<int64_t>(bytes.size()) ? bytes[i] : 0; }
  // Gives four readable bytes at any position: a pointer into the buffer where they fit, otherwise
  // tmp filled through at(). The pointer holds only until the buffer changes or tmp is filled
  // again.
  const unsigned char* ptr4(int64_t i, unsigned char* tmp) const {
    if (i >= 0 && i + 4 <= static_cast<int64_t>(bytes.size())) return bytes.data() + i;
    for (int k = 0; k < 4; ++k) tmp[k] = at(i + k);
    return tmp;
  }
  // The data of a frame, as far as it lies in the buffer (zeros behind it
  // end every text as a terminator would).
  std::string_view slice(int64_t pos, int64_t n) const {
    int64_t have = static_cast<int64_t>(bytes.size());
    if (pos < 0 || pos >= have || n <= 0) return {};
    if (pos + n > have) n = have - pos;
    return {reinterpret_cast<const char*>(bytes.data() + pos), static_cast<size_t>(n)};
  }
};

std::string trim_blanks(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return s.substr(a, e - a + 1);
}

// The text is cut at the first zero before blanks are trimmed, so fields padded either way, with
// zeros or with blanks, give the same value.
std::string field_text(const std::string& block, size_t off, size_t len) {
  return trim_blanks(DecodeText(std::string_view(block).substr(off, len), 0, true));
}

// Where the text after a description starts, or npos without terminator.
size_t after_terminator(std::string_view d, size_t from, int encoding) {
  if (encoding == 0 || encoding == 3) {
    size_t z = d.find('\0', from);
    return z == std::string_view::npos ? z : z + 1;
  }
  if (encoding == 1 || encoding == 2) {
    size_t i = from;
    if (i + 1 < d.size()) {
      unsigned char a = d[i], b = d[i + 1];
      if ((a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF)) i += 2;
    }
    // Steps by whole UTF-16 units. In 61 00 00 01 the two middle zeros belong to different
    // characters and must not pass for a terminator.
    for (; i + 1 < d.size(); i += 2)
      if (d[i] == 0 && d[i + 1] == 0) return i + 2;
  }
  return std::string_view::npos;
}

// The frame's id is the name given: the lengths are compared first, so
// that each test of the chain below costs a few instructions.
template <size_t N>
bool id_is(const std::string& id, const char (&name)[N]) {
  return id.size() == N - 1 && std::memcmp(id.data(), name, N - 1) == 0;
}

// The frame's text is taken by the info field it fills; it is not used after.
void apply_frame(const std::string& id, std::string& text, id3_info& info, int64_t& result,
                 int64_t start, int64_t size, int64_t tag_end) {
  // A later frame replaces an earlier one of the same kind, because each match assigns the field
  // outright.
  auto is = [&](const auto& name) { return id_is(id, name); };
  if (is("TP1") || is("TPE1")) info.artist = std::move(text);
  else if (is("TAL") || is("TALB")) info.album = std::move(text);
  else if (is("TT2") || is("TIT2")) info.title = std::move(text);
  else if (is("TRK") || is("TRCK")) info.track = std::move(text);
  else if (is("TDRC")) info.year = text.substr(0, 4);
  else if (is("TYE") || is("TYER")) info.year = std::move(text);
  else if (is("TCO") || is("TCON")) {
    // ok turns false only for a ")" ahead of the "(", and the genre found earlier then stays.
    bool ok = true;
    std::string g = ResolveGenre(text, &ok);
    if (ok) info.genre = std::move(g);
  } else if (is("COM") || is("COM ") || is("COMM")) info.comments = std::move(text);
  else if (is("TEN") || is("TENC")) info.encoded_by = std::move(text);
  else if (is("WXX") || is("WXXX")) info.url = std::move(text);
  else if (is("TCR") || is("TCOP")) info.copyright = std::move(text);
  else if (is("TOA") || is("TOPE")) info.original_artist = std::move(text);
  else if (is("TCM") || is("TCOM")) info.composer = std::move(text);
  else if (is("SEEK")) {
    // The text is the decimal number FrameText made of the frame's four bytes, counted from the
    // end of this tag. With start 0, size 100 and a value of 50 the next tag is sought at 160; a
    // value of 0 gives 110, the tag's end.
    double v = 0;
    if (detail::parse_number(text, v)) {
      // A SEEK must lead past the tag just read, or the walk could loop.
      int64_t next = start + 10 + size + static_cast<int64_t>(v);
      if (next >= tag_end) result = next;
    }
  }
}

}  // namespace

void ClearTagInfo(id3_info& info) { info = id3_info{}; }

// The encoding is the number ID3v2 stores before a text: 0 single-byte, 1 UTF-16, 2 UTF-16
// big-endian, 3 UTF-8. Any other number gives an empty text. Single-byte text is copied unchanged,
// the rest converted to Windows-1252.
std::string DecodeText(std::string_view bytes, int encoding, bool stop_at_zero) {
  std::string raw;
  switch (encoding) {
    case 0: {
      size_t n = bytes.size();
      if (stop_at_zero) {
        size_t z = bytes.find('\0');
        if (z != std::string_view::npos) n = z;
      }
      raw.assign(bytes.substr(0, n));
      break;
    }
    case 3: {
      size_t n = bytes.size();
      if (stop_at_zero) {
        size_t z = bytes.find('\0');
        if (z != std::string_view::npos) n = z;
      }
      raw = detail::utf8_to_1252(bytes.substr(0, n));
      break;
    }
    case 1: raw = detail::utf16_to_1252(bytes, false, stop_at_zero); break;
    case 2: raw = detail::utf16_to_1252(bytes, true, stop_at_zero); break;
    default: return {};
  }
  // Line ends become CR LF; a text without any is taken as it is.
  if (raw.find('\r') == std::string::npos && raw.find('\n') == std::string::npos) return raw;
  // Dropping each CR and writing each LF as CR LF keeps an existing CR LF from being doubled.
  std::string out;
  out.reserve(raw.size());
  for (char c : raw) {
    if (c == '\r') continue;
    if (c == '\n') out += "\r\n";
    else out += c;
  }
  return out;
}

// Syncsafe bytes carry 7 bits each: 00 00 02 01 is 257, but 513 as a plain number. If any byte has
// its top bit set the size cannot be syncsafe and is read as plain even when syncsafe was asked
// for. A first byte of 0x80 or more gives -1, so results stay within 31 bits.
int64_t ReadSizeBytes(const unsigned char* b, bool syncsafe) {
  if (syncsafe && b[0] < 0x80 && b[1] < 0x80 && b[2] < 0x80 && b[3] < 0x80)
    return (int64_t{b[0]} << 21) | (int64_t{b[1]} << 14) | (int64_t{b[2]} << 7) | b[3];
  if (b[0] >= 0x80) return -1;
  return (int64_t{b[0]} << 24) | (int64_t{b[1]} << 16) | (int64_t{b[2]} << 8) | b[3];
}

// Drops the zero stored after each 0xFF and returns how many bytes went, not the new length.
// Working in place is possible because the write position trails the read position: once a byte
// has been dropped, bytes[r - 1] has not yet been overwritten. FF 00 00 becomes FF 00, as the
// second zero follows a zero.
size_t RemoveUnsync(unsigned char* bytes, size_t n) {
  size_t w = 0;
  for (size_t r = 0; r < n; ++r) {
    if (bytes[r] == 0 && r > 0 && bytes[r - 1] == 0xFF) continue;
    bytes[w++] = bytes[r];
  }
  return n - w;
}

bool IsFrameID(const unsigned char* b) {
  for (int i = 0; i < 4; ++i) {
    unsigned char c = b[i];
    // Zero is accepted so that padding behind a frame also counts as a proper frame boundary.
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == 0)) return false;
  }
  return true;
}

std::string ID3GenreName(int number) {
  if (number < 0 || number > 147) return {};
  return kGenres[number];
}

// "(17)" gives "Rock", "(4)Eurodisco" gives "Disco" with the rest dropped, and a text without both
// brackets comes back unchanged.
std::string ResolveGenre(const std::string& text, bool* ok) {
  if (ok) *ok = true;
  size_t open = text.find('('), close = text.find(')');
  if (open == std::string::npos || close == std::string::npos) return text;
  if (close < open) {
    if (ok) *ok = false;
    return text;
  }
  std::string inner = text.substr(open + 1, close - open - 1);
  double v = 0;
  if (detail::parse_number(inner, v)) {
    // The range is tested before the cast to int, so a huge number gives an empty name, as "(200)"
    // does.
    double r = detail::round_even(v);
    return (r < 0 || r > 147) ? std::string() : ID3GenreName(static_cast<int>(r));
  }
  if (inner == "RX") return "Remix";
  if (inner == "CR") return "Cover";
  return text;
}

std::string FrameText(std::string_view data, std::string_view id) {
  if (data.empty()) return {};
  int e = static_cast<unsigned char>(data[0]);
  if (!id.empty() && id[0] == 'T') return DecodeText(data.substr(1), e, true);
  if (id == "COMM" || id == "COM" || id == "COM ") {
    // One encoding byte and three language letters come before the description. In 00 "eng" "d" 00
    // "Hi" the search starts at 4, finds the zero at 5, and the comment starts at 6.
    if (data.size() < 4) return {};
    size_t t = after_terminator(data, 4, e);
    if (t == std::string_view::npos) return {};
    return DecodeText(data.substr(t), e, true);
  }
  if (id == "WXXX" || id == "WXX") {
    size_t t = after_terminator(data, 1, e);
    if (t == std::string_view::npos) return {};
    // The encoding byte applies to the description only; the URL itself is single-byte text.
    return DecodeText(data.substr(t), 0, true);
  }
  if (id == "SEEK" && data.size() >= 4) {
    int64_t v = ReadSizeBytes(reinterpret_cast<const unsigned char*>(data.data()), false);
    return v < 0 ? std::string() : std::to_string(v);
  }
  return {};
}

// Returns the file position a SEEK frame names, or -1 if there is none to follow. It does not test
// for "ID3" itself; an unsupported version returns before info is touched, and an unusable size
// throws TagDamaged.
static int64_t parse_tag(const platform::BinaryFile& file, int64_t start, id3_info& info, bool collect_all) {
  int64_t result = -1;
  std::string h = file.read(start, 10);
  // A header cut short by the end of the file is filled with zeros, so the fixed positions below
  // can be read.
  h.resize(10, '\0');
  const unsigned char* hb = reinterpret_cast<const unsigned char*>(h.data());
  int version = hb[3];
  if (version < 2 || version > 4) return -1;
  int64_t size = size_or_fail(hb + 6, true);
  bool unsync = hb[5] & 0x80;
  bool extended = (version == 3 || version == 4) && (hb[5] & 0x40);
  int64_t footer = 0;
  if (version == 4 && (hb[5] & 0x10)) {
    // The header's size leaves out the footer. Adding it here puts tag_end behind the footer, and
    // the frame loop takes it off again: a stated size of 100 ends the frames at 100 and the tag
    // at start + 120.
    footer = 10;
    size += 10;
  }
  const int64_t tag_end = start + 10 + size;
  // Only the bytes present are held, so a huge size costs nothing.
  TagBuffer B;
  {
    int64_t avail = file.size() - (start + 10);
    int64_t n = std::max<int64_t>(0, std::min(size, avail));
    std::string body = file.read(start + 10, n);
    B.bytes.assign(body.begin(), body.end());
    if (static_cast<int64_t>(B.bytes.size()) < size) B.bytes.push_back(0);
  }
  // Versions 2.2 and 2.3 apply this to the whole body, so it must happen before any position in it
  // is used. size shrinks along with the buffer, while tag_end keeps its value because it is a
  // position in the file.
  if ((version == 2 || version == 3) && unsync) {
    size_t removed = RemoveUnsync(B.bytes.data(), B.bytes.size());
    B.bytes.resize(B.bytes.size() - removed);
    size -= static_cast<int64_t>(removed);
  }
  int64_t pos = 0;
  bool update = false;
  unsigned char tmp[4];
  if (extended) {
    // Version 2.3 leaves the four size bytes out of the extended header's size, version 2.4 counts
    // them: a stated 6 puts the first frame at 10 in the one and at 6 in the other.
    if (version == 3) pos = size_or_fail(B.ptr4(0, tmp), false) + 4;
    else {
      pos = size_or_fail(B.ptr4(0, tmp), true);
      update = B.at(5) & 0x40;
    }
  }
  // An update tag adds to the values of the tag before it, so only other tags start from empty
  // fields.
  if (!update) ClearTagInfo(info);
  auto& store = frames_store();

  if (version == 2) {
    for (;;) {
      if (pos > size - 6 || pos < 0) break;
      std::string id{static_cast<char>(B.at(pos)), static_cast<char>(B.at(pos + 1)), static_cast<char>(B.at(pos + 2))};
      int64_t fsize = (int64_t{B.at(pos + 3)} << 16) | (int64_t{B.at(pos + 4)} << 8) | B.at(pos + 5);
      pos += 6;
      if (id == std::string(3, '\0')) break;
      if (pos + fsize > size) break;
      std::string text;
      if (collect_all) {
        // CRM frames hold encrypted data and are left out of the list.
        if (id != "CRM" && fsize != 0) {
          store.push_back({id, static_cast<int32_t>(fsize), std::string(B.slice(pos, fsize))});
          // Converted at once, while the new entry is known to be the last one. id keeps its three
          // letters for apply_frame below.
          ConvertV22Frame(store.size() - 1);
        }
      } else {
        text = FrameText(B.slice(pos, fsize), id);
      }
      pos += fsize;
      apply_frame(id, text, info, result, start, size, tag_end);
    }
    return result;
  }

  for (;;) {
    if (pos > size - footer - 10 || pos < 0) break;
    std::string id(4, '\0');
    for (int k = 0; k < 4; ++k) id[k] = static_cast<char>(B.at(pos + k));
    unsigned char sb[4];
    for (int k = 0; k < 4; ++k) sb[k] = B.at(pos + 4 + k);
    unsigned char f = B.at(pos + 9);
    pos += 10;
    if (id == std::string(4, '\0')) break;
    int64_t fsize = size_or_fail(sb, version == 4);
    if (pos + fsize > size - footer) break;
    // Some writers store plain sizes in version 2.4. If no frame id follows where the syncsafe
    // size ends, the size is read again as plain: 00 00 02 00 is first 256, then 512. The last
    // frame, with fewer than four bytes behind it, goes unchecked.
    if (pos + fsize + 4 <= size - footer && !IsFrameID(B.ptr4(pos + fsize, tmp))) {
      fsize = size_or_fail(sb, false);
      if (pos + fsize > size - footer) break;
    }
    int64_t skip = 0, removed = 0;
    bool omitted = false;
    if (version == 3) {
      // 0x80 marks a compressed and 0x40 an encrypted frame, whose data is not decoded; 0x20 puts
      // a group byte ahead of the data.
      if (f & 0xC0) omitted = true;
      if (f & 0x20) skip = 1;
    } else {
      if (f & 0x40) skip = 1;
      if (f & 0x0C) omitted = true;
      // Version 2.4 frame sizes count the bytes as stored, so the zeros are removed inside the one
      // frame and the frames behind it stay where they are. removed shortens only this frame's
      // data; pos still advances by the full fsize.
      if (((f & 0x02) || unsync) && !omitted && pos < static_cast<int64_t>(B.bytes.size())) {
        int64_t n = std::min<int64_t>(fsize, static_cast<int64_t>(B.bytes.size()) - pos);
        removed = static_cast<int64_t>(RemoveUnsync(B.bytes.data() + pos, static_cast<size_t>(n)));
      }
      // A four-byte data length stands before the data, after the group byte if there is one.
      if (f & 0x01) skip += 4;
    }
    std::string text;
    if (!omitted) {
      int64_t n = fsize - skip - removed;
      // SEEK is decoded even while collecting, since apply_frame needs its number to find the next
      // tag.
      if (collect_all && id != "SEEK") {
        if (n > 0) store.push_back({id, static_cast<int32_t>(n), std::string(B.slice(pos + skip, n))});
      } else if (n > 0) {
        text = FrameText(B.slice(pos + skip, n), id);
      }
    }
    pos += fsize;
    apply_frame(id, text, info, result, start, size, tag_end);
  }
  return result;
}

// On -2 info may already hold values from the frames read before the damage, so a caller that must
// keep its old values passes a copy.
int64_t ParseID3v2Tag(const platform::BinaryFile& file, int64_t start, id3_info& info, bool collect_all) {
  try {
    return parse_tag(file, start, info, collect_all);
  } catch (const TagDamaged&) {
    return -2;
  }
}

bool ReadID3v1Tag(const std::filesystem::path& path, id3_info& info) {
  platform::BinaryFile file(path);
  return ReadID3v1Tag(file, info);
}

bool ReadID3v1Tag(const platform::BinaryFile& file, id3_info& info) {
  if (!file.is_open() || file.size() < 128) return false;
  std::string block = file.read(file.size() - 128, 128);
  if (block.size() != 128) return false;
  if (block.compare(0, 3, "TAG") != 0) return false;
  // Cleared only once "TAG" is found, so a file without the block leaves info as it was.
  ClearTagInfo(info);
  info.artist = field_text(block, 33, 30);
  info.album = field_text(block, 63, 30);
  info.title = field_text(block, 3, 30);
  unsigned char b125 = block[125], b126 = block[126];
  // In ID3v1.1 a zero at 125 followed by a nonzero byte makes that byte the track number, and the
  // comment shrinks from 30 to 28 bytes. Bytes 0 and 5 give track "5".
  if (b125 != 0 || b126 == 0) {
    info.comments = field_text(block, 97, 30);
  } else {
    info.comments = field_text(block, 97, 28);
    info.track = std::to_string(b126);
  }
  info.genre = ID3GenreName(static_cast<unsigned char>(block[127]));
  info.year = field_text(block, 93, 4);
  return true;
}

bool ReadID3v2Tag(const std::filesystem::path& path, id3_info& info) {
  platform::BinaryFile file(path);
  return ReadID3v2Tag(file, info);
}

bool ReadID3v2Tag(const platform::BinaryFile& file, id3_info& info) {
  if (!file.is_open()) return false;
  // The work is done on a copy that replaces info only on success. It starts with the caller's
  // values, which an update tag then builds on.
  id3_info work = info;
  bool found = false;
  int64_t offset = 0;
  while (offset != -1) {
    if (file.read(offset, 3) == "ID3") {
      int64_t next = ParseID3v2Tag(file, offset, work, false);
      if (next == -2) return false;  // damaged: reported absent, info untouched
      found = true;
      // Only a position further on is followed, so the loop must end.
      offset = next > offset ? next : -1;
    } else {
      offset = -1;
    }
  }
  if (!found) {
    int64_t n = file.size();
    // A footer takes the last 10 bytes, or those just before a 128-byte ID3v1 block, hence 138.
    int64_t p = (n >= 128 && file.read(n - 128, 3) == "TAG") ? n - 138 : n - 10;
    if (p < 0) p = 0;
    std::string f = file.read(p, 10);
    if (f.size() == 10 && f.compare(0, 3, "3DI") == 0) {
      int64_t s = ReadSizeBytes(reinterpret_cast<const unsigned char*>(f.data()) + 6, true);
      if (s < 0) return false;
      // The size counts neither header nor footer. With the footer at 990 and a size of 200 the
      // header is at 780, and 10 + 200 + 10 bytes reach the file's end at 1000.
      int64_t start = p - s - 10;
      if (start >= 0) {
        if (ParseID3v2Tag(file, start, work, false) == -2) return false;
        found = true;
      }
    }
  }
  if (found) info = std::move(work);
  return found;
}

const std::vector<collected_frame>& collected_frames() { return frames_store(); }

std::string V23FrameID(const std::string& id) {
  static const char* const kPairs[][2] = {
      {"UFI", "UFID"}, {"TT1", "TIT1"}, {"TT2", "TIT2"}, {"TT3", "TIT3"}, {"TP1", "TPE1"}, {"TP2", "TPE2"},
      {"TP3", "TPE3"}, {"TP4", "TPE4"}, {"TCM", "TCOM"}, {"TXT", "TEXT"}, {"TLA", "TLAN"}, {"TCO", "TCON"},
      {"TAL", "TALB"}, {"TPA", "TPOS"}, {"TRK", "TRCK"}, {"TRC", "TSRC"}, {"TYE", "TYER"}, {"TDA", "TDAT"},
      {"TIM", "TIME"}, {"TRD", "TRDA"}, {"TMT", "TMED"}, {"TFT", "TFLT"}, {"TBP", "TBPM"}, {"TCR", "TCOP"},
      {"TPB", "TPUB"}, {"TEN", "TENC"}, {"TSS", "TSSE"}, {"TOF", "TOFN"}, {"TLE", "TLEN"}, {"TSI", "TSIZ"},
      {"TDY", "TDLY"}, {"TKE", "TKEY"}, {"TOT", "TOAL"}, {"TOA", "TOPE"}, {"TOL", "TOLY"}, {"TOR", "TORY"},
      {"TDOR", "TORY"}, {"TXX", "TXXX"}, {"WAF", "WOAF"}, {"WAR", "WOAR"}, {"WAS", "WOAS"}, {"WCM", "WCOM"},
      {"WCP", "WCOP"}, {"WPB", "WPUB"}, {"WXX", "WXXX"}, {"IPL", "IPLS"}, {"TIPL", "IPLS"}, {"MCI", "MCDI"},
      {"ETC", "ETCO"}, {"MLL", "MLLT"}, {"STC", "SYTC"}, {"ULT", "USLT"}, {"SLT", "SYLT"}, {"COM", "COMM"},
      {"RVA", "RVAD"}, {"EQU", "EQUA"}, {"REV", "RVRB"}, {"PIC", "APIC"}, {"GEO", "GEOB"}, {"CNT", "PCNT"},
      {"POP", "POPM"}, {"BUF", "RBUF"}, {"CRA", "AENC"}, {"LNK", "LINK"}};
  for (const auto& p : kPairs)
    if (id == p[0]) return p[1];
  // Ids without a row, among them those already in 2.3 form, pass through unchanged.
  return id;
}

void ConvertV22Frame(size_t index) {
  auto& store = frames_store();
  if (index >= store.size()) return;
  collected_frame& fr = store[index];
  // A 2.2 picture names its format in three letters after the encoding byte, where 2.3 has a
  // zero-terminated MIME type. Three bytes go and the type plus its zero come in, so size changes
  // by the type's length less 2: +7 for "image/png".
  if (fr.id == "PIC" && fr.data.size() >= 4) {
    std::string fmt = fr.data.substr(1, 3), up = fmt, low = fmt;
    for (auto& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (auto& c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string mime = up == "PNG" ? "image/png" : up == "JPG" ? "image/jpeg" : up == "-->" ? "-->" : "image/" + low;
    std::string d;
    d += fr.data[0];
    TextToBytes(mime, 0, d, true);
    d += fr.data.substr(4);
    fr.size += static_cast<int32_t>(mime.size()) - 2;
    fr.data = d;
  } else if (fr.id == "LNK" && fr.data.size() >= 3) {
    // The link's data begins with the id of the frame it points to, which needs renaming as well.
    fr.data = V23FrameID(fr.data.substr(0, 3)) + fr.data.substr(3);
    fr.size += 1;
  } else if (fr.id == "TDOR") {
    // Encoding byte and four-digit year are all that TORY holds, so the rest of the timestamp is
    // cut off.
    fr.size = 5;
    fr.data.resize(5, '\0');
  }
  // Renamed last, because the branches above test the old id.
  fr.id = V23FrameID(fr.id);
}

// Appends to destination and returns the number of bytes added. A max of 0 means no limit, and the
// closing zero is not counted against max: "abcdef" with max 4 and a zero adds 5 bytes.
size_t TextToBytes(const std::string& text, size_t max, std::string& destination, bool add_zero) {
  std::string_view t = text;
  if (max > 0 && t.size() > max) t = t.substr(0, max);
  destination.append(t);
  if (add_zero) destination += '\0';
  return t.size() + (add_zero ? 1 : 0);
}

}  // namespace tags
