#pragma once
// Media files for the builder's tests, laid out byte by byte here (MPEG
// frames, ID3 tags, M4A items, tag side files) or made by ffmpeg (WMA).
#include <filesystem>
#include <optional>
#include <string>

namespace setlister_test {

struct Id3 {
  std::string title, artist, album, year, comments, genre, track;
};

// An MP3 of about `seconds` of silent 128 kbit/s frames, with the tags given.
std::string mp3_bytes(const std::optional<Id3>& v1, const std::optional<Id3>& v2, int seconds = 1);
// The bytes of an M4A head with the items placed from byte `at` on.
std::string m4a_bytes(const std::string& title, const std::string& artist, const std::string& album,
                      const std::string& year, size_t at = 30000, size_t total = 40000);
// The side file the tag editor writes.
std::string tag_file(const std::string& artist, const std::string& title, const std::string& album,
                     const std::string& band, const std::string& track, const std::string& year,
                     const std::string& genre, const std::string& comment);
// A WMA made by ffmpeg with these texts; false when ffmpeg failed.
bool make_wma(const std::filesystem::path& p, const std::string& title, const std::string& artist,
              const std::string& album, const std::string& year);

void write_file(const std::filesystem::path& p, const std::string& bytes);

}  // namespace setlister_test
