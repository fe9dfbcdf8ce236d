// The intake's WMA reader over the tag library's InfoTag facade.
#include "library_builder/tag_library.h"
#include "tags/info_tag.h"

namespace setlister {

bool read_wma(const std::filesystem::path& p, WmaTexts& out) {
  tags::InfoTag tag;
  if (!tag.Find_Header_Tags(p.string())) return false;
  out.title = tag.Title();
  out.artist = tag.artist();
  out.album = tag.album();
  out.year = tag.Year();
  out.comments = tag.Comments();
  out.genre = tag.Genre();
  out.file_size = tag.FileSize();
  out.bitrate = tag.Bitrate();
  return true;
}

}  // namespace setlister
