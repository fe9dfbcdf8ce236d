#pragma once
// Tag fields read from a media file's path: its name as "Artist - Title",
// and the names of the folders above it, by one of three patterns.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tagger {

// The file-name patterns, in the order of the window's options.
enum NamePattern {
  kNoPattern = -1,
  kArtistTitle = 0,        // "\Artist - Title.*"
  kAlbumArtistTitle = 1,   // "\Album\Artist - Title.*"
  kArtistAlbumTitle = 2,   // "\Artist\Album\Title.*"
};

struct NameRules {
  int pattern = kArtistTitle;
  bool trim_bracket = false;  // cut the name at its first "["
  bool track_number = false;  // the artist's first two characters are the track
};

// The four fields a path can fill; what the rules do not set keeps its value.
struct NameFields {
  std::string artist, title, album, track;
};

// A path split into the names of its folders (the first is what stands
// before the first "/", empty for an absolute path) and the file's name
// without its extension.
struct SplitPath {
  std::vector<std::string> folders;
  std::string name;
};
SplitPath split_path(std::string_view path, bool trim_bracket);

// Fills fields from path by the rules. Underscores read as blanks.
void apply_name_rules(std::string_view path, const NameRules& rules, NameFields& fields);

}  // namespace tagger
