/*
 * Turns the writer's properties into ID3v2.3 frames and puts them at the start of a file. plan
 * settles the frames and their total size first, holding text frames as bytes and pictures as
 * paths with sizes. emit then sends the tag header, the frames, the pictures and zero padding to a
 * Sink, which is either memory or the replacement file. WriteID3V230Tag picks the sink by the room
 * old_tag reports, and hands over to RemoveID3V230Tag when the plan holds no frames.
 */
#include "tags/id3v2_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/files/binary_file.h"
#include "platform/files/replacing_file.h"
#include "tags/id3_text.h"
#include "tags/id3v2_reader.h"

namespace tags {

namespace {

constexpr uint32_t kMaxTagSize = (1u << 28) - 1;  // what 4 syncsafe bytes hold

// The position fixes the number: GetGraphicType returns index + 1, so entries must keep their
// order and their lower case.
constexpr const char* kGraphicTypeNames[] = {
    "32x32 icon",    "other icon",        "front cover",      "back cover",       "leaflet page",
    "media",         "lead performer",    "artist",           "conductor",        "band",
    "composer",      "lyricist",          "recording location", "during recording", "during performance",
    "movie capture", "a bright colored fish", "illustration", "band logo",        "publisher logo"};

// Empty parts are kept, so "a||b" gives three parts and "" gives one. plan relies on this to match
// paths, types and titles by index.
std::vector<std::string> split_bars(const std::string& s) {
  std::vector<std::string> parts(1);
  for (char c : s) {
    if (c == '|')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

std::string be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// Seven bits go in each byte, high bits clear: 300 becomes 0, 0, 2, 44. Bits above the 28th are
// dropped, so callers keep v within kMaxTagSize.
std::string syncsafe(uint32_t v) {
  return {static_cast<char>((v >> 21) & 0x7F), static_cast<char>((v >> 14) & 0x7F), static_cast<char>((v >> 7) & 0x7F),
          static_cast<char>(v & 0x7F)};
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The MIME type of a picture by its extension.
std::string picture_mime(const std::string& path) {
  size_t dot = path.rfind('.');
  std::string ext = dot == std::string::npos ? std::string() : lower(path.substr(dot + 1));
  if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
  if (ext == "png") return "image/png";
  return "image/";
}

// "mm:ss" (seconds may hold a fraction) in milliseconds; 0 when unreadable.
uint32_t time_stamp(const std::string& text) {
  size_t colon = text.find(':');
  if (colon == std::string::npos) return 0;
  // Text from a second colon on is ignored: "01:30:50" reads as "01:30", which gives 60000 + 30000
  // = 90000.
  size_t next = text.find(':', colon + 1);
  std::string_view minutes(text.data(), colon);
  std::string_view seconds(text.data() + colon + 1, (next == std::string::npos ? text.size() : next) - colon - 1);
  double m = 0, s = 0;
  if (!detail::parse_number(minutes, m) || !detail::parse_number(seconds, s)) return 0;
  double ms = detail::round_even(m) * 60000.0 + detail::round_even(s) * 1000.0;
  // Written as a negated range test so that a NaN also gives 0; converting a double outside the
  // uint32_t range would be undefined.
  if (!(ms >= 0 && ms <= 4294967295.0)) return 0;
  return static_cast<uint32_t>(ms);
}

struct LyricLine {
  std::string text;
  uint32_t stamp = 0;
};

// The lines of synchronised lyrics that hold a "]"; false when a line
// cannot be read (its first character is the "]").
bool sync_lines(const std::string& lyrics, std::vector<LyricLine>& out) {
  size_t at = 0;
  for (;;) {
    size_t end = lyrics.find("\r\n", at);
    std::string line = lyrics.substr(at, end == std::string::npos ? std::string::npos : end - at);
    size_t close = line.find(']');
    if (close != std::string::npos) {
      if (close == 0) return false;
      // For "[00:12]Hello" the bracket is at 6, so the stamp text is "00:12" (12000 ms) and the
      // text is "Hello". The first character is dropped without a look at what it is.
      out.push_back({line.substr(close + 1), time_stamp(line.substr(1, close - 1))});
    }
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return true;
}

// Ten bytes: the id, the size of the data without this header, and two zero flag bytes. Version
// 2.3 frame sizes are plain big-endian; only the tag's own size is syncsafe.
std::string frame_header(const char* id, uint32_t size) { return std::string(id, 4) + be32(size) + std::string(2, '\0'); }

// Where emit sends a tag. Both ways of writing a file share emit through it, so they produce the
// same layout.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual bool write(std::string_view bytes) = 0;
  virtual bool copy(const platform::BinaryFile& src, int64_t offset, int64_t length) = 0;
};

class ReplacingSink : public Sink {
 public:
  explicit ReplacingSink(platform::ReplacingFile& f) : f_(f) {}
  bool write(std::string_view bytes) override { return f_.write(bytes); }
  bool copy(const platform::BinaryFile& src, int64_t offset, int64_t length) override {
    return f_.copy_from(src, offset, length, clsID3V230Writer::kBlockSize);
  }

 private:
  platform::ReplacingFile& f_;
};

// Collects the bytes of a tag that will replace the old one in place, so
// that everything that can fail has failed before the file is touched.
class StringSink : public Sink {
 public:
  bool write(std::string_view bytes) override {
    out.append(bytes);
    return true;
  }
  bool copy(const platform::BinaryFile& src, int64_t offset, int64_t length) override {
    std::string chunk = src.read(offset, length);
    out += chunk;
    // A short read counts as failure, since the frame header before it already promised length
    // bytes.
    return static_cast<int64_t>(chunk.size()) == length;
  }
  std::string out;
};

bool write_at_start(int fd, std::string_view bytes) {
  size_t done = 0;
  // pwrite may take only part of the bytes, so the loop goes on from done. Nothing is truncated:
  // what lies behind the written bytes stays as it is.
  while (done < bytes.size()) {
    ssize_t w = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      // A write of nothing sets no errno, and the caller reports errno as the reason.
      if (w == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(w);
  }
  return true;
}

// What stands at the start of a file: the bytes an ID3v2 tag there takes
// (removable: 0 when none, or when it claims more than the file holds), and
// whether a new tag may be written over it in place.
struct OldTag {
  int64_t removable = 0;
  int64_t room = 0;  // the tag's whole space when a new one may overwrite it
};

OldTag old_tag(const platform::BinaryFile& f) {
  OldTag t;
  std::string h;
  if (!f.read_exact(0, 10, h) || h.compare(0, 3, "ID3") != 0) return t;
  // Read as unsigned, since a plain char of 0x80 or more could turn negative in the size sum.
  const auto* b = reinterpret_cast<const unsigned char*>(h.data());
  // Taken whole, as the removal always has: a damaged size is not masked.
  int64_t n = int64_t{b[6]} * 2097152 + int64_t{b[7]} * 16384 + int64_t{b[8]} * 128 + b[9] + 10;
  if (n > f.size()) return t;
  t.removable = n;
  // room stays 0 for a size byte with its high bit set, a major version outside 2 to 4, or a
  // version 4 tag with the footer flag. WriteID3V230Tag then rewrites the whole file instead of
  // overwriting the start.
  bool syncsafe_ok = ((b[6] | b[7] | b[8] | b[9]) & 0x80) == 0;
  bool footer = b[3] == 4 && (b[5] & 0x10);
  if (syncsafe_ok && b[3] >= 2 && b[3] <= 4 && !footer) t.room = n;
  return t;
}

void report_failure(const std::string& what, const std::string& path, const std::string& why) {
  tag_report(what + " " + path + ": " + why);
}

}  // namespace

namespace detail {

// What plan decided and emit writes. Pictures stay on disk until emit copies them, so the sizes
// noted here must match what emit puts out.
struct Id3TagPlan {
  struct Picture {
    std::string path;
    std::string mime;
    uint8_t type = 0;
    std::string title;
    int64_t size = 0;
  };
  std::string head;  // every frame before the pictures
  std::vector<Picture> pictures;
  uint64_t frames_size = 0;  // every frame with its header

  // tag_size leaves out the 10-byte tag header and must be at least frames_size, or the unsigned
  // padding length would wrap. Whatever it has beyond the frames is filled with zeros.
  bool emit(uint32_t tag_size, Sink& out) const {
    if (!out.write(std::string("ID3\x03\x00\x00", 6) + syncsafe(tag_size)) || !out.write(head)) return false;
    for (const auto& p : pictures) {
      // The 4 stands for the encoding byte, the zero after the MIME type, the type byte and the
      // zero after the title. plan counts the same sum.
      uint64_t size = static_cast<uint64_t>(p.size) + p.mime.size() + p.title.size() + 4;
      std::string fixed = frame_header("APIC", static_cast<uint32_t>(size)) + '\0' + p.mime + '\0' +
                          static_cast<char>(p.type) + p.title + '\0';
      if (!out.write(fixed)) return false;
      platform::BinaryFile pic(p.path);
      // The picture may have changed since plan measured it. A shorter one fails; of a longer one
      // only the first p.size bytes are copied, so the frame size stays true.
      if (!pic.is_open() || pic.size() < p.size || !out.copy(pic, 0, p.size)) return false;
    }
    for (uint64_t left = tag_size - frames_size; left > 0;) {
      static const std::string zeros(65536, '\0');
      size_t n = left < zeros.size() ? static_cast<size_t>(left) : zeros.size();
      if (!out.write(std::string_view(zeros.data(), n))) return false;
      left -= n;
    }
    return true;
  }
};

}  // namespace detail

uint8_t clsID3V230Writer::GetGraphicType(const std::string& name) {
  std::string n = lower(name);
  for (size_t i = 0; i < std::size(kGraphicTypeNames); ++i)
    if (n == kGraphicTypeNames[i]) return static_cast<uint8_t>(i + 1);
  return 0;
}

bool clsID3V230Writer::plan(detail::Id3TagPlan& p, std::string& error) const {
  // Counts the frame before storing it, so an oversized tag is refused before head grows. After a
  // false the plan is not to be emitted.
  auto add = [&](const char* id, const std::string& data) {
    p.frames_size += 10 + data.size();
    if (data.size() > 0xFFFFFFFFu || p.frames_size > kMaxTagSize) return false;
    p.head += frame_header(id, static_cast<uint32_t>(data.size())) + data;
    return true;
  };
  // An empty value makes no frame and counts as success, so the chain below goes on. The leading
  // zero is the text encoding byte.
  auto text = [&](const char* id, const std::string& value) { return value.empty() || add(id, '\0' + value); };
  // Used for COMM only, where the field is exactly three bytes wide; TLAN takes language_ as it
  // stands.
  const std::string lang = language_.size() == 3 ? language_ : std::string("eng");
  bool fits = text("TIT2", song_title_) && text("TPE1", artist_) && text("TALB", album_) && text("TYER", year_) &&
              text("TRCK", track_) && text("TCON", genre_) &&
              (comment_.empty() || add("COMM", '\0' + lang + '\0' + comment_)) && text("TCOM", composer_) &&
              text("TOPE", original_artist_) && text("TLAN", language_) && text("TIT3", sub_title_) &&
              text("TCOP", copyright_) && text("TENC", encoded_by_);
  if (fits && !url_.empty())
    for (const auto& part : split_bars(url_))
      if (!(fits = add("WXXX", std::string(2, '\0') + part))) break;
  // The explicit length keeps the zeros, at which a plain literal would end: encoding, language,
  // and an empty description's end.
  if (fits && !lyrics_.empty()) fits = add("USLT", std::string("\0eng\0", 5) + lyrics_);
  std::vector<LyricLine> lines;
  // When sync_lines refuses the text, the SYLT frame is left out and the rest of the tag is still
  // written.
  if (fits && !sync_lyrics_.empty() && sync_lines(sync_lyrics_, lines)) {
    // Encoding, language, time format 2 (milliseconds), content type 1 (lyrics) and an empty
    // description.
    std::string data("\0eng\x02\x01\0", 7);
    // Each line's text begins with the line feed, as readers of the frame
    // expect, so the last entry ends with its time stamp.
    for (const auto& l : lines) data += '\n' + l.text + '\0' + be32(l.stamp);
    fits = add("SYLT", data);
  }
  if (fits && !graphic_.empty()) {
    auto paths = split_bars(graphic_), types = split_bars(graphic_type_), titles = split_bars(graphic_title_);
    // Surplus types or titles are ignored; missing ones would be read past the end of their lists
    // below.
    if (types.size() < paths.size() || titles.size() < paths.size()) {
      error = "fewer picture types or titles than pictures";
      return false;
    }
    for (size_t i = 0; i < paths.size(); ++i) {
      platform::BinaryFile pic(paths[i]);
      if (!pic.is_open()) continue;  // a picture that is not there is left out
      double type = 0;
      // The type must fit the single byte it gets in the APIC frame.
      if (!detail::parse_number(types[i], type) || detail::round_even(type) < 0 || detail::round_even(type) > 255) {
        error = "picture type \"" + types[i] + "\" is not a number from 0 to 255";
        return false;
      }
      detail::Id3TagPlan::Picture pc{paths[i], picture_mime(paths[i]), static_cast<uint8_t>(detail::round_even(type)),
                                     titles[i], pic.size()};
      uint64_t data = static_cast<uint64_t>(pc.size) + pc.mime.size() + pc.title.size() + 4;
      p.frames_size += 10 + data;
      if (data > 0xFFFFFFFFu || p.frames_size > kMaxTagSize) {
        fits = false;
        break;
      }
      p.pictures.push_back(std::move(pc));
    }
  }
  if (!fits) {
    error = "the tag would be larger than an ID3v2 tag can be (256 MB)";
    return false;
  }
  return true;
}

bool clsID3V230Writer::RemoveID3V230Tag(const std::string& path) {
  platform::BinaryFile src(path);
  if (!src.is_open()) {
    report_failure("Cannot remove the tag of", path, std::strerror(errno ? errno : ENOENT));
    return false;
  }
  OldTag old = old_tag(src);
  // No removable tag means the file is already as asked and is not rewritten.
  if (old.removable == 0) return true;
  platform::ReplacingFile out;
  bool ok = out.open(path) && out.copy_from(src, old.removable, src.size() - old.removable, kBlockSize);
  src.close();
  if (ok) ok = out.commit(true);
  if (!ok) report_failure("Cannot remove the tag of", path, out.error_text());
  return ok;
}

bool clsID3V230Writer::WriteID3V230Tag(const std::string& path) {
  platform::BinaryFile src(path);
  if (!src.is_open()) {
    report_failure("Cannot write the tag of", path, std::strerror(errno ? errno : ENOENT));
    return false;
  }
  detail::Id3TagPlan p;
  std::string error;
  if (!plan(p, error)) {
    report_failure("Cannot write the tag of", path, error);
    return false;
  }
  // Also reached when the only property set names pictures that cannot be opened; the old tag is
  // then removed.
  if (p.frames_size == 0) {
    src.close();
    return RemoveID3V230Tag(path);
  }
  OldTag old = old_tag(src);
  // The 10 is the tag header: a room of 4096 takes up to 4086 bytes of frames.
  if (old.room > 0 && static_cast<int64_t>(p.frames_size) + 10 <= old.room) {
    // The new tag fits the old one's space: only those bytes change, and
    // they are all in hand before the one write.
    StringSink tag;
    // The new tag claims the old one's whole space, so the audio keeps its offset. With room 4096
    // and 1000 bytes of frames, tag_size is 4086 and 3086 zeros follow.
    if (!p.emit(static_cast<uint32_t>(old.room - 10), tag)) {
      report_failure("Cannot write the tag of", path, "a picture could not be read");
      return false;
    }
    src.close();
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    bool ok = fd >= 0 && write_at_start(fd, tag.out) && ::fsync(fd) == 0;
    // Saved before close, which may overwrite errno. A failed close counts only when all before it
    // succeeded, so the first error is the one reported.
    int err = errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) {
      ok = false;
      err = errno;
    }
    if (!ok) report_failure("Cannot write the tag of", path, std::strerror(err ? err : EIO));
    return ok;
  }
  platform::ReplacingFile out;
  ReplacingSink sink(out);
  // Here tag_size equals frames_size, so no padding is written; the audio follows from the old
  // tag's end.
  bool ok = out.open(path) && p.emit(static_cast<uint32_t>(p.frames_size), sink) &&
            out.copy_from(src, old.removable, src.size() - old.removable, kBlockSize);
  src.close();
  if (ok) ok = out.commit(true);
  if (!ok) report_failure("Cannot write the tag of", path, out.error_text().empty() ? "a picture could not be read" : out.error_text());
  return ok;
}

}  // namespace tags
