// The intake's MP3 and M4A readers over the tag library's ID3 module.
#include <exception>

#include "library_builder/tag_library.h"
#include "tags/id3_module.h"
#include "tags/m4a_items.h"
#include "tags/mpeg_info.h"

namespace setlister {

namespace {

void copy(const tags::id3_info& in, Id3Texts& out) {
  out.artist = in.artist;
  out.album = in.album;
  out.title = in.title;
  out.year = in.year;
  out.genre = in.genre;
  out.comments = in.comments;
  out.track = in.track;
  out.encoded_by = in.encoded_by;
  out.url = in.url;
  out.copyright = in.copyright;
  out.composer = in.composer;
  out.original_artist = in.original_artist;
}

}  // namespace

bool read_id3v1(const std::filesystem::path& p, Id3Texts& out) {
  tags::id3_info info;
  tags::ClearTagInfo(info);
  if (!tags::ReadID3v1Tag(p, info)) return false;
  copy(info, out);
  return true;
}

bool read_id3v2(const std::filesystem::path& p, Id3Texts& out) {
  tags::id3_info info;
  tags::ClearTagInfo(info);
  if (!tags::ReadID3v2Tag(p, info)) return false;
  copy(info, out);
  return true;
}

int32_t mpeg_play_seconds(const std::filesystem::path& p) {
  tags::mpeg_info header;
  if (!tags::ReadMPEGHeader(p, header)) return 0;
  return header.seconds;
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
  return true;
}

}  // namespace setlister
