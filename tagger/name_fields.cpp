/*
 * Turns a media file's path into tag fields in two steps: the path is cut into folder names and a
 * bare file name, then the chosen pattern copies or dash-splits those pieces into the caller's
 * fields. The track rule runs last, because it takes its characters out of the artist as the
 * pattern left it.
 */
#include "tagger/name_fields.h"

#include "platform/runtime/runtime.h"

namespace tagger {

namespace {

// "A - B - C": the target gets the trimmed text after the last "-"; the
// artist, when asked for, the piece just before it.
void dash_rule(const std::string& text, std::string& target, std::string* artist) {
  // Works on a copy, since text and target can be the same string, as they are for the album. "07
  // - Some Band - First Song" sets the artist to "07 ", then to "Some Band ", trailing blank kept;
  // without a "-" nothing is written.
  std::string rest = text;
  for (size_t p = rest.find('-'); p != std::string::npos; p = rest.find('-')) {
    target = platform::trim(std::string_view(rest).substr(p + 1));
    if (artist) *artist = rest.substr(0, p);
    rest = platform::trim(std::string_view(rest).substr(p + 1));
  }
}

}  // namespace

SplitPath split_path(std::string_view path, bool trim_bracket) {
  SplitPath out;
  size_t start = 0;
  for (size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', start)) {
    out.folders.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  std::string_view name = path.substr(start);
  // A dot in a folder's name is not the extension's.
  if (size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
  // The extension is already off here, so "a [b] [c].wav" becomes "a [b] [c]" and then "a ".
  if (trim_bracket) {
    if (size_t bracket = name.find('['); bracket != std::string_view::npos) name = name.substr(0, bracket);
  }
  out.name = std::string(name);
  return out;
}

void apply_name_rules(std::string_view path, const NameRules& rules, NameFields& f) {
  const std::string working = platform::replace_all(path, "_", " ");
  const SplitPath split = split_path(working, rules.trim_bracket);
  const size_t count = split.folders.size();
  // Counts upward from the file, 1 being the nearest folder. The check keeps count - n from
  // wrapping round when the path has too few folders.
  auto folder_back = [&](size_t n) { return n <= count ? split.folders[count - n] : std::string(); };
  switch (rules.pattern) {
    case kAlbumArtistTitle:
      f.title = split.name;
      f.album = folder_back(1);
      if (f.album.find('-') != std::string::npos) dash_rule(f.album, f.album, &f.artist);
      // The null artist means that a band in the file name is dropped: under this pattern the
      // artist comes from the folder or stays as it was.
      dash_rule(f.title, f.title, nullptr);
      break;
    case kArtistTitle:
      dash_rule(split.name, f.title, &f.artist);
      break;
    case kArtistAlbumTitle:
      f.title = split.name;
      f.album = folder_back(1);
      f.artist = folder_back(2);
      break;
    default:
      break;
  }
  if (rules.track_number) {
    f.track = platform::trim(platform::left(f.artist, 2));
    f.artist = platform::ltrim(platform::mid(f.artist, 3));
  }
}

}  // namespace tagger
