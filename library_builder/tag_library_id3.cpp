// The intake's MP3 and M4A readers over the tag library's ID3 module.
#include <exception>

#include "library_builder/tag_library.h"
#include "platform/files/binary_file.h"
#include "tags/id3_module.h"
#include "tags/m4a_items.h"
#include "tags/mpeg_info.h"

namespace setlister {

namespace {

// The texts are taken, not copied: the info is cleared after each tag.
void take(tags::id3_info& in, Id3Texts& out) {
  out.artist = std::move(in.artist);
  out.album = std::move(in.album);
  out.title = std::move(in.title);
  out.year = std::move(in.year);
  out.genre = std::move(in.genre);
  out.comments = std::move(in.comments);
  out.track = std::move(in.track);
  out.encoded_by = std::move(in.encoded_by);
  out.url = std::move(in.url);
  out.copyright = std::move(in.copyright);
  out.composer = std::move(in.composer);
  out.original_artist = std::move(in.original_artist);
}

}  // namespace

namespace {
// Enough of the head for the usual ID3v2 tag and the first frame behind
// it; the tail is the ID3v1 block and an ID3v2 footer before it.
constexpr int64_t kHeadBytes = 16384;
constexpr int64_t kTailBytes = 128 + 10;
}  // namespace

Mp3Texts read_mp3(const std::string& path) {
  Mp3Texts out;
  platform::BinaryFile file(path.c_str());
  if (!file.is_open()) return out;
  out.opened = true;
  file.hold(kHeadBytes, kTailBytes);
  tags::id3_info info;
  tags::ClearTagInfo(info);
  if ((out.has_v1 = tags::ReadID3v1Tag(file, info))) take(info, out.v1);
  tags::ClearTagInfo(info);
  if ((out.has_v2 = tags::ReadID3v2Tag(file, info))) take(info, out.v2);
  tags::mpeg_info header;
  if (tags::ReadMPEGHeader(file, header)) out.seconds = header.seconds;
  return out;
}

bool read_m4a(const std::filesystem::path& p, M4aTexts& out) {
  tags::m4a_items items;
  try {
    if (!tags::ReadM4AItems(p, items)) return false;
  } catch (const std::exception&) {
    return false;
  }
  out.title = items.title;
  out.artist = items.artist;
  out.album = items.album;
  out.year = items.year;
  out.genre = items.genre;
  return true;
}

}  // namespace setlister
