/*
 * Reads an ID3v2.3 tag at the start of a file into the fields of clsID3V230Reader, and copies an
 * embedded picture out to its own file. ReadID3V230Tag walks header, optional extended header and
 * frames, and hands each frame that is neither compressed nor encrypted to HandleFrame, which
 * decodes it and fills the matching field. Damage that stops the walk clears the tag-present flag
 * but keeps the fields filled so far. ExtractGraphic opens the file anew and expects a start and
 * size as the walk noted them for an APIC frame. Messages go to one report function shared by the
 * whole program.
 */
#include "tags/id3v2_reader.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/files/binary_file.h"
#include "tags/id3_text.h"

namespace tags {
namespace {

// Created on first use, so it is ready even for a call made during static initialisation. The
// reference lets set_tag_report replace the function in place.
TagReport& report_slot() {
  static TagReport report = [](const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); };
  return report;
}

// The failure description a damaged SYLT frame reports.
constexpr const char* kSyltDamaged = "Subscript out of range";

// Thrown inside ReadID3V230Tag to leave the nested frame walk; it is caught there and does not
// reach the caller.
struct ReadFailed {};

// Four plain big-endian bytes, eight bits each: 00 00 01 02 is 258. A value with the top bit set
// becomes 0, which the frame walk then refuses as a size.
double ReadFrameSize(const unsigned char* b) {
  uint32_t v = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
  return v >= 0x80000000u ? 0.0 : static_cast<double>(v);
}

void append_entry(std::string& prop, const std::string& entry) {
  if (!prop.empty()) prop += '|';
  prop += entry;
}

bool starts_with_mark(std::string_view d, size_t i) {
  if (i + 1 >= d.size()) return false;
  unsigned char a = d[i], b = d[i + 1];
  return (a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF);
}

// The frame's text: its data bytes (at most the text limit) one character
// each, with the encoding byte dropped. UTF-16 data is decoded, its zero
// units kept as NUL characters so that the pieces split as one-byte ones do.
std::string frame_text(const std::string& id, std::string_view data) {
  // The limit counts the encoding byte too.
  std::string_view cut = data.substr(0, clsID3V230Reader::kTextLimit);
  if (cut.empty()) return {};
  int e = static_cast<unsigned char>(cut[0]);
  std::string_view rest = cut.substr(1);
  bool wide = (e == 1 || e == 2) && (id[0] == 'T' || id == "COMM" || id == "USLT" || id == "WXXX");
  if (!wide) return std::string(rest);
  bool be = e == 2;
  if (id == "COMM" || id == "USLT") {
    // The three language letters are single bytes even when the rest is UTF-16, so they are kept
    // as they are. They end up in front of the description, in the first piece after split_nul.
    std::string lang(rest.substr(0, 3));
    return lang + detail::utf16_to_1252(rest.substr(std::min<size_t>(3, rest.size())), be, false);
  }
  if (id == "WXXX") {
    size_t used = 0;
    // Only the description is UTF-16; the address after its zero unit is single-byte text, so
    // decoding has to stop there.
    std::string desc = detail::utf16_to_1252(rest, be, true, &used);
    // Tells a description closed by a zero unit from one that ran to the end of the data. In the
    // latter case no NUL is added, and HandleFrame fails the frame for having one piece.
    bool ended = used >= 2 && rest[used - 2] == 0 && rest[used - 1] == 0 && !(used == 2 && starts_with_mark(rest, 0));
    if (!ended) return desc;
    return desc + '\0' + std::string(rest.substr(used));
  }
  return detail::utf16_to_1252(rest, be, false);
}

// Gives one piece more than there are NULs, so the result is never empty: "a", NUL gives "a" and
// "", and an empty text gives one empty piece.
std::vector<std::string> split_nul(const std::string& text) {
  std::vector<std::string> pieces;
  size_t a = 0;
  for (;;) {
    size_t z = text.find('\0', a);
    if (z == std::string::npos) {
      pieces.push_back(text.substr(a));
      return pieces;
    }
    pieces.push_back(text.substr(a, z - a));
    a = z + 1;
  }
}

// A TRCK piece: a number rounded to a whole one, or nothing. Trailing NULs
// (which some writers add) do not stop a number.
bool track_number(std::string piece, uint8_t& out) {
  while (!piece.empty() && piece.back() == '\0') piece.pop_back();
  double v = 0;
  if (!detail::parse_number(piece, v)) return true;  // no number: unchanged
  // Halves go to the even neighbour: "2.5" gives 2 and "3.5" gives 4. A result outside 0 to 255
  // fails and leaves out as it was.
  double r = detail::round_even(v);
  if (r < 0 || r > 255) return false;
  out = static_cast<uint8_t>(r);
  return true;
}

struct Picture {
  std::string mime, desc;
  int type = 0;
  size_t picture_offset = 0;
  bool ok = false;
};

// Splits APIC data into encoding byte, MIME text with NUL, type byte, description with its
// terminator, and picture. For 00 "image/jpeg" 00 03 00 the NUL is at 11, the type at 12, the
// empty description ends at 13 and the picture starts at 14. On damage ok stays false, though type
// may already be set.
Picture read_picture_frame(std::string_view d) {
  Picture p;
  if (d.empty()) return p;
  int e = static_cast<unsigned char>(d[0]);
  size_t z = d.find('\0', 1);
  if (z == std::string_view::npos) return p;
  std::string mime(d.substr(1, z - 1));
  if (z + 1 >= d.size()) return p;
  p.type = static_cast<unsigned char>(d[z + 1]);
  // At most d.size(), as the type byte was just found to exist, so the substr below cannot throw.
  size_t ds = z + 2, pic = 0;
  std::string desc;
  if (e == 1 || e == 2) {
    size_t used = 0;
    desc = detail::utf16_to_1252(d.substr(ds), e == 2, true, &used);
    // The decoder also stops when the data runs out, so the zero unit itself is checked here.
    if (ds + used < ds + 2 || d.substr(ds + used - 2, 2) != std::string_view("\0\0", 2)) return p;
    pic = ds + used;
  } else {
    size_t z2 = d.find('\0', ds);
    if (z2 == std::string_view::npos) return p;
    desc = std::string(d.substr(ds, z2 - ds));
    pic = z2 + 1;
  }
  if (pic >= d.size()) return p;
  // Repeats until no "image/" is left, so "image/png" ends as "png".
  for (size_t k; (k = mime.find("image/")) != std::string::npos;) mime.erase(k, 6);
  p.mime = mime;
  p.desc = desc;
  p.picture_offset = pic;
  p.ok = true;
  return p;
}

// A MIME subtype from the file as part of a file name: nothing in it may
// lead the name out of its folder.
std::string safe_extension(const std::string& subtype) {
  std::string out;
  for (char c : subtype) {
    // isalnum needs an unsigned value; a negative char would be undefined behaviour.
    unsigned char u = c;
    out += (std::isalnum(u) || c == '+' || c == '-' || c == '_') ? c : '_';
  }
  return out;
}

}  // namespace

void set_tag_report(TagReport report) { report_slot() = std::move(report); }
void tag_report(const std::string& message) {
  // An empty function set as the report turns messages off.
  if (report_slot()) report_slot()(message);
}

std::string clsID3V230Reader::PictureTypeName(int type) {
  static const char* const kNames[] = {"Other", "32x32 Icon", "Other Icon", "Front Cover", "Back Cover",
                                       "Leaflet Page", "Media", "Lead Performer", "Artist", "Conductor",
                                       "Band", "Composer", "Lyricist", "Recording Location", "During Recording",
                                       "During Performance", "Movie Capture", "A Bright Colored Fish???",
                                       "Illustration", "Band Logo", "Publisher Logo"};
  return (type >= 1 && type <= 20) ? kNames[type] : "Other";
}

// Minutes and seconds, with the milliseconds cut off: 83456 gives 1 minute and 83 - 60 = 23
// seconds, "01:23". Minutes are not wrapped into hours, so 6000000 gives "100:00".
std::string clsID3V230Reader::TimeStampText(uint32_t ms) {
  if (ms >= 0x80000000u) ms = 0;
  uint32_t minutes = ms / 60000, seconds = ms / 1000 - 60 * minutes;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02u:%02u", minutes, seconds);
  return buf;
}

// Builds one text of "[mm:ss]" marks, each followed by its words. The six leading bytes and the
// description are stepped over, then words and times alternate to the end. Any failure returns an
// empty text, without the lines already built.
std::string clsID3V230Reader::ReadSyncLyrics(std::string_view d, bool* ok) {
  auto fail = [&]() {
    if (ok) *ok = false;
    return std::string();
  };
  if (ok) *ok = true;
  if (d.size() < 6) return fail();
  int e = static_cast<unsigned char>(d[0]);
  bool wide = e == 1 || e == 2;
  bool be = e == 2;
  size_t i;
  if (!wide) {
    size_t z = d.find('\0', 6);
    if (z == std::string_view::npos) return fail();
    i = z + 1;
  } else {
    size_t used = 0;
    detail::utf16_to_1252(d.substr(6), be, true, &used);
    if (used < 2 || d.substr(6 + used - 2, 2) != std::string_view("\0\0", 2)) return fail();
    i = 6 + used;
  }
  std::string result, line;
  // In the file the time follows its words, in the result it precedes them, so line collects the
  // words until the time is read. "Hi" 00 00 00 03 E8 becomes "[00:01]Hi".
  auto stamp = [&](size_t at) -> bool {
    if (at + 4 > d.size()) return false;
    uint32_t v = (uint32_t{static_cast<unsigned char>(d[at])} << 24) | (uint32_t{static_cast<unsigned char>(d[at + 1])} << 16) |
                 (uint32_t{static_cast<unsigned char>(d[at + 2])} << 8) | static_cast<unsigned char>(d[at + 3]);
    result += "[" + TimeStampText(v) + "]" + line;
    line.clear();
    return true;
  };
  bool line_start = true;
  while (i + 1 < d.size()) {
    if (!wide) {
      char c = d[i];
      if (c != 0) {
        if (c == '\n') result += "\r\n";
        else line += c;
        ++i;
      } else {
        if (!stamp(i + 1)) return fail();
        // One NUL and four time bytes; the UTF-16 branch skips six, since its terminator is two
        // bytes.
        i += 5;
      }
      continue;
    }
    unsigned a = static_cast<unsigned char>(d[i]), b = static_cast<unsigned char>(d[i + 1]);
    // Each line may bring its own byte-order mark. Without one, the order of the line before goes
    // on.
    if (line_start && ((a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF))) {
      be = a == 0xFE;
      i += 2;
      line_start = false;
      continue;
    }
    line_start = false;
    unsigned u = be ? (a << 8 | b) : (b << 8 | a);
    if (u == 0) {
      if (!stamp(i + 2)) return fail();
      i += 6;
      line_start = true;
      continue;
    }
    if (u == '\n') line += "\r\n";
    else line += (u >= 0xD800 && u <= 0xDFFF) ? '?' : detail::ansi_char(static_cast<char32_t>(u));
    i += 2;
  }
  return result;
}

// Assigning a fresh instance resets the fields to their defaults, including ones added later; the
// flag alone is carried over.
void clsID3V230Reader::ClearTag() {
  bool present = tag_present_;
  *this = clsID3V230Reader{};
  tag_present_ = present;
}

// False makes the caller give up the whole tag: a COMM or WXXX with no NUL, or a TRCK number out
// of range. A damaged SYLT is only reported and the walk goes on. A repeated text frame replaces
// the earlier value, while pictures, addresses and unknown frames add up.
bool clsID3V230Reader::HandleFrame(const std::string& id, std::string_view data) {
  if (id == "SYLT") {
    bool ok = true;
    sync_lyrics_ = ReadSyncLyrics(data, &ok);
    if (!ok) tag_report(kSyltDamaged);
    return true;
  }
  if (id == "APIC") {
    // p.ok is not asked: a damaged picture frame still adds a type name and an empty title, so
    // both lists grow together.
    Picture p = read_picture_frame(data);
    std::string name = PictureTypeName(p.type);
    // Tested on the type names, which are never empty; a first title may be, and would then lose
    // its separator.
    bool had = !graphic_extended_.empty();
    graphic_extended_ += (had ? "|" : "") + name;
    graphic_title_ += (had ? "|" : "") + p.desc;
    return true;
  }
  std::string text = frame_text(id, data);
  if (id == "TIT2") song_title_ = text;
  else if (id == "TPE1") artist_ = text;
  else if (id == "TALB") album_ = text;
  else if (id == "TYER") year_ = text;
  else if (id == "TCON") genre_ = text;
  else if (id == "TENC") encoded_by_ = text;
  else if (id == "TCOM") composer_ = text;
  else if (id == "TOPE") original_artist_ = text;
  else if (id == "TCOP") copyright_ = text;
  else if (id == "TIT3") sub_title_ = text;
  else if (id == "TLAN") language_ = text;
  else if (id == "COMM") {
    auto pieces = split_nul(text);
    if (pieces.size() < 2) return false;
    // Piece 0 is language and description, piece 1 the comment itself.
    comment_ = pieces[1];
  } else if (id == "TRCK") {
    // "3/12" sets track 3 and tracks 12; anything after a second slash is ignored. The track is
    // stored before the total is checked, so it stays even when the total fails.
    size_t slash = text.find('/');
    if (slash == std::string::npos) return track_number(text, track_);
    std::string rest = text.substr(slash + 1);
    size_t slash2 = rest.find('/');
    if (!track_number(text.substr(0, slash), track_)) return false;
    return track_number(slash2 == std::string::npos ? rest : rest.substr(0, slash2), tracks_);
  } else if (id == "WXXX") {
    auto pieces = split_nul(text);
    if (pieces.size() < 2) return false;
    // With a description the entry reads "description->address", without one just the address.
    append_entry(url_, pieces[0].empty() ? pieces[1] : pieces[0] + "->" + pieces[1]);
  } else if (id == "USLT") {
    auto pieces = split_nul(text);
    // Two pieces are the usual form; a third is joined on as a new line. Other counts leave the
    // lyrics unchanged.
    if (pieces.size() == 2) lyrics_ = pieces[1];
    else if (pieces.size() == 3) lyrics_ = pieces[1] + "\r\n" + pieces[2];
  } else {
    // Frames with no field of their own are listed as "TPE2"=text, with blanks for NULs so that
    // the list stays one readable text.
    for (char& c : text)
      if (c == '\0') c = ' ';
    append_entry(unknown_, "\"" + id + "\"=" + text);
  }
  return true;
}

void clsID3V230Reader::ReadID3V230Tag(const std::string& strFileName, bool /*bolAutoReadUnknown*/,
                                      bool bolDetermineTagPresent) {
  platform::BinaryFile file(strFileName);
  if (!file.is_open()) return;
  // Comes after the open check, so a file that cannot be opened leaves the instance as it was.
  ClearTag();
  try {
    std::string h;
    if (!file.read_exact(0, 10, h)) throw ReadFailed{};
    // Byte 3 is the major version: a 2.2 or 2.4 tag counts as not present.
    if (h.compare(0, 3, "ID3") != 0 || h[3] != 3) {
      tag_present_ = false;
      return;
    }
    if (bolDetermineTagPresent) {
      tag_present_ = true;
      return;
    }
    const auto* hb = reinterpret_cast<const unsigned char*>(h.data());
    bool unsync = hb[5] & 0x80;
    // Seven bits per byte, unlike the frame sizes: 00 00 02 01 is 2 * 128 + 1 = 257.
    double tag_size = hb[6] * 2097152.0 + hb[7] * 16384.0 + hb[8] * 128.0 + hb[9];
    // offset is the position compared with the tag size and noted for pictures, fp the one used
    // for reading. Both count from the start of the file and must advance by the same amounts.
    double offset = 10;
    int64_t fp = 10;
    if (unsync) {
      tag_report(kUnsyncNotice);
      tag_present_ = false;
      return;
    }
    experimental_tag_ = hb[5] & 0x20;
    extended_header_ = hb[5] & 0x40;
    if (extended_header_) {
      std::string x;
      if (!file.read_exact(fp, 10, x)) throw ReadFailed{};
      fp += 10;
      double xsize = ReadFrameSize(reinterpret_cast<const unsigned char*>(x.data()));
      // The size leaves out its own four bytes: 6 covers flags and padding size, 10 means a
      // four-byte CRC follows.
      if (xsize == 10) {
        std::string c;
        if (!file.read_exact(fp, 4, c)) throw ReadFailed{};
        fp += 4;
        const auto* cb = reinterpret_cast<const unsigned char*>(c.data());
        crc_ = true;
        crc_value_ = static_cast<double>((uint32_t{cb[0]} << 24) | (uint32_t{cb[1]} << 16) | (uint32_t{cb[2]} << 8) | cb[3]);
      }
      // Brings offset level with fp: 14 + 6 = 20 without the CRC, 14 + 10 = 24 with it.
      offset = 14 + xsize;
    }
    for (;;) {
      std::string fh;
      if (!file.read_exact(fp, 10, fh)) throw ReadFailed{};
      fp += 10;
      // Zero bytes in place of an id are padding, so the frames are over.
      if (fh.compare(0, 4, std::string(4, '\0')) == 0) break;
      offset += 10;
      const auto* fb = reinterpret_cast<const unsigned char*>(fh.data());
      unsigned char format = fb[9];
      double size = ReadFrameSize(fb + 4);
      std::string id = fh.substr(0, 4);
      if (id == "APIC") {
        // Takes back the 10 just added, so the position noted is that of the frame header: 10 for
        // a first frame right after the tag header. ExtractGraphic adds the 10 again.
        append_entry(graphic_start_pos_, std::to_string(static_cast<int64_t>(offset - 10)));
        append_entry(graphic_size_, std::to_string(static_cast<int64_t>(size)));
      }
      // Only bytes the file holds are read, so a damaged size cannot make
      // the reader allocate beyond the file.
      if (size <= 0 || size > static_cast<double>(file.size() - fp)) throw ReadFailed{};
      std::string data;
      if (!file.read_exact(fp, static_cast<int64_t>(size), data)) throw ReadFailed{};
      fp += static_cast<int64_t>(size);
      offset += size;
      // The two bits mark compressed and encrypted frames. Their bytes are already passed over, so
      // the walk continues with the next frame.
      if (!(format & 0xC0) && !HandleFrame(id, data)) throw ReadFailed{};
      // tag_size leaves out the ten header bytes that offset includes. The walk therefore stops
      // once ten or fewer bytes remain, too few for a frame header with data.
      if (!(offset < tag_size)) break;
    }
    tag_present_ = true;
  } catch (const ReadFailed&) {
    tag_present_ = false;
  } catch (const std::bad_alloc&) {
    tag_present_ = false;
  }
}

// Takes the frame header's position and the frame's data size, and returns the path of the new
// file, or an empty text on failure. The two output texts are set only on success.
std::string clsID3V230Reader::ExtractGraphic(const std::string& strFileName, int32_t lngStartPosition,
                                             int32_t lngSize, std::string& strGraphicInfo,
                                             std::string& strGraphicType) {
  namespace fs = std::filesystem;
  platform::BinaryFile in(strFileName);
  if (!in.is_open()) return {};
  if (lngSize <= 0 || lngStartPosition < 0) return {};
  // Widened to 64 bits before adding, so a start near the 32-bit limit cannot overflow.
  int64_t start = int64_t{lngStartPosition} + 10;
  if (start + lngSize > in.size()) return {};
  const std::string pic_path = strFileName + ".pic";
  Picture pic;
  {
    // The inner scope closes the stream before the rename below, so the data is flushed and the
    // file is no longer held open.
    std::ofstream out(pic_path, std::ios::binary | std::ios::trunc);
    if (!out) return {};
    constexpr int64_t kBlock = 0x200000 + 1;
    int64_t remaining = lngSize, at = start;
    bool first = true;
    while (remaining > 0) {
      int64_t n = std::min(remaining, kBlock);
      std::string blk;
      if (!in.read_exact(at, n, blk)) return {};
      at += n;
      remaining -= n;
      if (first) {
        // Only the first block is parsed, so MIME text and description must end within it. Later
        // blocks are pure picture data and are copied whole.
        pic = read_picture_frame(blk);
        size_t off = pic.ok ? pic.picture_offset : blk.size();
        out.write(blk.data() + off, static_cast<std::streamsize>(blk.size() - off));
        first = false;
      } else {
        out.write(blk.data(), static_cast<std::streamsize>(blk.size()));
      }
      if (!out) return {};
    }
  }
  // safe_extension guards the file name only; the caller gets the MIME subtype as read.
  std::string ext = pic.mime == "jpeg" ? "jpg" : safe_extension(pic.mime);
  std::string final_name;
  std::error_code ec;
  // The number goes straight after the full name: "song.mp3" gives "song.mp30.jpg", then
  // "song.mp31.jpg" if the first exists.
  for (int n = 0;; ++n) {
    final_name = strFileName + std::to_string(n) + "." + ext;
    if (!fs::exists(final_name, ec)) break;
    if (n > 100000) return {};
  }
  fs::rename(pic_path, final_name, ec);
  if (ec) return {};
  strGraphicType = pic.mime;
  strGraphicInfo = pic.desc;
  return final_name;
}

}  // namespace tags
