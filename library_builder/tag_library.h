#pragma once
// What the tag intake needs of the tag library, in the intake's own terms.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace setlister {

// The twelve texts of an ID3 tag, Windows-1252 bytes.
struct Id3Texts {
  std::string artist, album, title, year, genre, comments, track, encoded_by, url, copyright,
      composer, original_artist;
};

// The values of a WMA header that the intake shows.
struct WmaTexts {
  std::string title, artist, album, year, comments, genre;
  std::string file_size;  // decimal digits
  int32_t bitrate = 0;    // bits per second, 0 when the header gives none
};

// What the intake reads of an MP3: the ID3v1 block, the ID3v2 tag and the
// play time of its MPEG stream in whole seconds (0 when no frame), all
// through one open of the file with one read at each end.
struct Mp3Texts {
  bool opened = false;  // false when the file could not be opened as a file
  bool has_v1 = false, has_v2 = false;
  Id3Texts v1, v2;
  int32_t seconds = 0;
};
Mp3Texts read_mp3(const std::string& path);
// The texts of an M4A or M4P item list, wherever in the file its boxes
// lie; an item the file does not hold is empty. False when the file
// cannot be read or holds no item list.
struct M4aTexts {
  std::string title, artist, album, year, genre;
};
bool read_m4a(const std::filesystem::path& p, M4aTexts& out);
// False when the file is no WMA or its header cannot be read.
bool read_wma(const std::filesystem::path& p, WmaTexts& out);

}  // namespace setlister
