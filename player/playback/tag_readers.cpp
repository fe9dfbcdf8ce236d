#include "player/playback/tag_readers.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "platform/files/binary_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "player/playback/infotag.h"
#include "player/side_windows.h"
#include "records/tag_side_file.h"
#include "tags/m4a_items.h"
#include "tags/mpeg_info.h"

namespace player {

namespace {

constexpr const char* kNoTag = "No Tag";
// Enough of an MP3's head for the usual ID3v2 tag and the first frame
// behind it; the tail is the ID3v1 block and an ID3v2 footer before it.
constexpr int64_t kHeadBytes = 16384;
constexpr int64_t kTailBytes = 128 + 10;

// The play time an ASF file's properties object gives (play duration less
// the preroll), for the many files whose header holds no "kbps" text.
std::optional<long> asf_play_seconds(const std::string& path) {
  platform::BinaryFile f(path);
  if (!f.is_open()) return std::nullopt;
  const std::string head = f.read(0, 64 * 1024);
  static const std::string kFileProperties("\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65", 16);
  const size_t at = head.find(kFileProperties);
  // GUID and size (24), file id (16), file size, creation date and packet
  // count (8 each), then play duration, send duration and preroll.
  const size_t duration_at = at + 24 + 16 + 24, preroll_at = duration_at + 16;
  if (at == std::string::npos || head.size() < preroll_at + 8) return std::nullopt;
  auto le64 = [&](size_t from) {
    uint64_t v = 0;
    for (int k = 7; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(head[from + size_t(k)]);
    return v;
  };
  const double seconds = double(le64(duration_at)) / 1e7 - double(le64(preroll_at)) / 1000.0;
  if (seconds <= 0 || seconds > 1e7) return std::nullopt;
  return long(std::floor(seconds));
}

bool ends_with_ci(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && platform::iequals(std::string_view(s).substr(s.size() - tail.size()), tail);
}

}  // namespace

std::string double_ampersands(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}

std::string as_tagged(const std::string& box_text, bool doubled) {
  return doubled ? platform::replace_all(box_text, "&&", "&") : box_text;
}

std::string minutes_seconds(long seconds) { return records::duration_text(seconds); }

TagReaders::TagReaders(Form2& boxes, std::function<bool()> use_filename)
    : f_(boxes), use_filename_(std::move(use_filename)) {}

void TagReaders::no_tag(const std::string& path) {
  f_.txtTrack.set_Text(kNoTag);
  f_.txtTitle.set_Text(use_filename_ && use_filename_() ? path : kNoTag);
  for (auto* box : {&f_.txtArtist, &f_.txtAlbum, &f_.txtYear, &f_.txtGenre, &f_.txtComments,
                    &f_.txtComposer, &f_.txtOrigArtist, &f_.txtCopyright, &f_.txtURL, &f_.txtEncodedBy})
    box->set_Text(kNoTag);
}

void TagReaders::double_title_artist() {
  f_.txtTitle.set_Text(double_ampersands(f_.txtTitle.Text()));
  f_.txtArtist.set_Text(double_ampersands(f_.txtArtist.Text()));
}

void TagReaders::Readtag(const std::string& path) {
  current_file_ = path;
  try {
    if (!platform::file_exists(path)) {
      no_tag(path);
    } else {
      Readtag_body(path);
    }
  } catch (const std::exception&) {
    no_tag(path);
  }
  double_title_artist();
}

void TagReaders::Readtag_body(const std::string& path) {
  // One open for the three reads, with the file's two ends held: a track
  // list page reads up to 13 files in one click.
  platform::BinaryFile file(path);
  file.hold(kHeadBytes, kTailBytes);
  tags::ClearTagInfo(info_);
  tags::ReadID3v1Tag(file, info_);
  f_.txtArtist.set_Text(info_.artist);
  f_.txtAlbum.set_Text(info_.album);
  f_.txtTitle.set_Text(info_.title);
  f_.txtTrack.set_Text(info_.track);
  f_.txtYear.set_Text(info_.year);
  f_.txtComments.set_Text(info_.comments);

  tags::ClearTagInfo(info_);
  const bool have_v2 = tags::ReadID3v2Tag(file, info_);
  // Without an ID3v2 tag the ID3v1 texts stand; the boxes only ID3v2 fills
  // are emptied so nothing of the previous track shows.
  if (have_v2) {
    f_.txtArtist.set_Text(info_.artist);
    f_.txtAlbum.set_Text(info_.album);
    f_.txtTitle.set_Text(info_.title);
    f_.txtYear.set_Text(info_.year);
    f_.txtComments.set_Text(info_.comments);
    f_.txtTrack.set_Text(info_.track);
  }
  f_.txtComposer.set_Text(info_.composer);
  f_.txtOrigArtist.set_Text(info_.original_artist);
  f_.txtCopyright.set_Text(info_.copyright);
  f_.txtURL.set_Text(info_.url);
  f_.txtEncodedBy.set_Text(info_.encoded_by);
  f_.txtGenre.set_Text(info_.genre);

  tags::mpeg_info header;
  tags::ReadMPEGHeader(file, header);
  f_.txtmp3time.set_Text(minutes_seconds(header.seconds));
}

bool TagReaders::read_by_type(const std::string& path, bool m4p_as_m4a) {
  std::string kind = platform::right(platform::ucase(platform::trim(path)), 3);
  if (kind == "MP3") {
    Readtag(path);
  } else if (kind == "M4A" || (m4p_as_m4a && kind == "M4P")) {
    Readtag2(path);
    return false;
  } else {
    Readtag3(path);
  }
  return true;
}

void TagReaders::Readtag2(const std::string& path) {
  tags::m4a_items items;
  try {
    if (!platform::file_exists(path)) {
      no_tag(path);
      f_.txtmp3time.set_Text("");
      return;
    }
    tags::ReadM4AItems(path, items);
  } catch (const std::exception&) {
    no_tag(path);
    f_.txtmp3time.set_Text("");
    return;
  }
  f_.txtTitle.set_Text(items.title);
  f_.txtArtist.set_Text(items.artist);
  f_.txtAlbum.set_Text(items.album);
  f_.txtYear.set_Text(items.year);
  // Everything this reader does not fill is emptied, so nothing of the
  // previous track is left showing.
  for (auto* box : {&f_.txtTrack, &f_.txtGenre, &f_.txtComments, &f_.txtComposer, &f_.txtOrigArtist,
                    &f_.txtCopyright, &f_.txtURL, &f_.txtEncodedBy, &f_.txtmp3time})
    box->set_Text("");
  // The play time from the movie header, in whole seconds as the MP3 reader gives it.
  if (auto seconds = tags::ReadM4ADuration(path)) f_.txtmp3time.set_Text(minutes_seconds(long(std::floor(*seconds))));
}

void TagReaders::Readtag3(const std::string& path) {
  try {
    Readtag3_body(path);
  } catch (const std::exception&) {
    no_tag(path);
  }
  double_title_artist();
}

void TagReaders::Readtag3_body(const std::string& path) {
  player_lib::Infotag tag;
  const std::string trimmed = platform::trim(path);
  const bool exists = !trimmed.empty() && platform::file_exists(path);
  if (exists && !ends_with_ci(trimmed, "WMA")) {
    read_tag_file(path);
    return;
  }
  // A WMA that is gone gives "No Tag", not the empty texts of an unread header.
  if (exists && tag.Find_Header_Tags(path)) {
    f_.txtTitle.set_Text(platform::trim(tag.Title()));
    f_.txtArtist.set_Text(platform::trim(tag.artist()));
    f_.txtAlbum.set_Text(platform::trim(tag.album()));
    f_.txtYear.set_Text(platform::trim(tag.Year()));
    f_.txtComments.set_Text(platform::trim(tag.Comments()));
    const int bitrate = tag.Bitrate();
    if (bitrate > 0) {
      const double s = std::floor(platform::val(tag.FileSize()) * 8.0 / bitrate / 1000.0);
      f_.txtmp3time.set_Text(minutes_seconds(static_cast<long>(s)));
    } else if (auto seconds = asf_play_seconds(trimmed)) {
      f_.txtmp3time.set_Text(minutes_seconds(*seconds));
    } else {
      f_.txtmp3time.set_Text("");
    }
    return;
  }
  no_tag(path);
}

void TagReaders::read_tag_file(const std::string& given) {
  std::string path = platform::trim(given);
  f_.txtmp3time.set_Text("");
  if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".tag") == 0) path.resize(path.size() - 4);
  const std::string side = records::side_file_name(path);
  if (!platform::file_exists(side)) {
    for (auto* box : {&f_.txtTrack, &f_.txtTitle, &f_.txtArtist, &f_.txtAlbum, &f_.txtYear, &f_.txtGenre,
                      &f_.txtComments, &f_.txtComposer, &f_.txtOrigArtist, &f_.txtCopyright, &f_.txtURL,
                      &f_.txtEncodedBy})
      box->set_Text(kNoTag);
    return;
  }
  if (path.size() <= 4) return;
  // An unreadable side file reads as one with no lines: the boxes go empty.
  const records::SideFileTag t = records::read_side_file(side).value_or(records::SideFileTag{});
  f_.txtArtist.set_Text(t.artist);
  f_.txtTitle.set_Text(t.title);
  f_.txtAlbum.set_Text(t.album);
  f_.txtComposer.set_Text(t.band);
  f_.txtTrack.set_Text(t.track);
  f_.txtYear.set_Text(t.year);
  f_.txtGenre.set_Text(t.genre);
  f_.txtComments.set_Text(t.comment_text);
  f_.txtmp3time.set_Text(t.duration);
}

}  // namespace player
