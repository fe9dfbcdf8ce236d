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
// The text of an M4A item whose name stands at 1-based position pos of
// the file-head buffer: from pos + 19 to the next NUL; "" when pos is 0.
std::string m4a_item_text(std::string_view head, int64_t pos);
// False when the file is no WMA or its header cannot be read.
bool read_wma(const std::filesystem::path& p, WmaTexts& out);

}  // namespace setlister
