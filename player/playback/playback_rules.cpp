/*
 * Works out what playing a path or showing a rating needs from the arguments alone, with no state
 * kept between calls; only media_to_play looks at the disk.
 */
#include "player/playback/playback_rules.h"

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"

namespace player {

std::string media_to_play(const std::string& path) {
  std::string result = path;
  // Only the last three characters are compared and cut, so the dot stays: "a/Song.mp3" looks for
  // "Song.CDG" in "a".
  if (platform::iequals(platform::right(path, 3), "MP3")) {
    // The twin may be spelt ".cdg": it is looked for without regard to case.
    std::string twin = platform::name_part(path.substr(0, path.size() - 3) + "CDG");
    const std::string folder = platform::folder_part(path);
    // The path ended in MP3 to get here, so path[0] exists. A leading separator with an empty
    // folder means the root, which must not fall through to the working directory.
    const bool at_root = folder.empty() && (path[0] == '/' || path[0] == '\\');
    const std::filesystem::path base = !folder.empty() ? std::filesystem::path(folder)
                                       : at_root       ? std::filesystem::path("/")
                                                       : std::filesystem::path(".");
    if (auto found = platform::resolve_existing(base, "\\" + twin);
        found && platform::file_exists(*found))
      result = found->string();
  }
  // "Song.mp3.tag" gives "Song.mp3". A bare "tag" is shorter than the four characters cut, so the
  // size test gives "" instead of letting the unsigned subtraction wrap.
  if (platform::iequals(platform::right(result, 3), "TAG")) result = result.substr(0, result.size() >= 4 ? result.size() - 4 : 0);
  return result;
}

bool is_audio_type(const std::string& path) {
  std::string type = platform::ucase(platform::right(path, 3));
  return type == "MP3" || type == "WMA" || type == "WAV";
}

std::string folder_with_separator(const std::string& path) {
  auto at = path.find_last_of("/\\");
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

std::pair<std::string, std::string> sign_texts(int sign_type, const std::string& artist,
                                               const std::string& title) {
  if (sign_type == 0) return {artist + " - " + title, ""};
  return {artist, title};
}

std::string rating_picture(int rating) {
  static const char* names[] = {"\\images\\3thumbsdown.gif", "\\images\\2thumbsdown.gif",
                                "\\images\\1thumbdown.gif",  "\\images\\notrated.gif",
                                "\\images\\1thumbup.gif",    "\\images\\2thumbsup.gif",
                                "\\images\\3thumbsup.gif"};
  // Keeps the index inside the array: -3 gives 0, 0 gives 3 and 3 gives 6.
  if (rating < -3 || rating > 3) return "";
  return names[rating + 3];
}

}  // namespace player
