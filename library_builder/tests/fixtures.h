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
// An M4A's boxes: "ftyp", a media "mdat" of `before` bytes, "moov" with
// its item list, then an "mdat" of `after` bytes.
std::string m4a_bytes(const std::string& title, const std::string& artist, const std::string& album,
                      const std::string& year, size_t before = 0, size_t after = 0);
// An AAC M4A made by ffmpeg with these texts, its "moov" (and so the
// items) at the end of the file, or at its start with faststart; false
// when ffmpeg failed.
bool make_m4a(const std::filesystem::path& p, const std::string& title, const std::string& artist,
              const std::string& album, const std::string& year, bool faststart,
              const std::string& genre = "");
// The side file the tag editor writes.
std::string tag_file(const std::string& artist, const std::string& title, const std::string& album,
                     const std::string& band, const std::string& track, const std::string& year,
                     const std::string& genre, const std::string& comment);
// A WMA made by ffmpeg with these texts; false when ffmpeg failed.
bool make_wma(const std::filesystem::path& p, const std::string& title, const std::string& artist,
              const std::string& album, const std::string& year, const std::string& genre = "");

void write_file(const std::filesystem::path& p, const std::string& bytes);

}  // namespace setlister_test
