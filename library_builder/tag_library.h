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
  std::string title, artist, album, year, comments;
  std::string file_size;  // decimal digits
  int32_t bitrate = 0;    // bits per second, 0 when the header gives none
};

// False leaves out untouched.
bool read_id3v1(const std::filesystem::path& p, Id3Texts& out);
bool read_id3v2(const std::filesystem::path& p, Id3Texts& out);
// Play time of an MP3's MPEG stream in whole seconds; 0 when no frame.
int32_t mpeg_play_seconds(const std::filesystem::path& p);
// The texts of an M4A or M4P item list, wherever in the file its boxes
// lie; an item the file does not hold is empty. False when the file
// cannot be read or holds no item list.
struct M4aTexts {
  std::string title, artist, album, year;
};
bool read_m4a(const std::filesystem::path& p, M4aTexts& out);
// False when the file is no WMA or its header cannot be read.
bool read_wma(const std::filesystem::path& p, WmaTexts& out);

}  // namespace setlister
