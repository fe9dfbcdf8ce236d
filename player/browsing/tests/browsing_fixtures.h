#pragma once
// Generated album indexes, album folders and cover pictures for the
// browsing tests.
#include <QColor>
#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "records/records.h"
#include "testing/temp_folder.h"

namespace browsing_testing {

namespace fs = std::filesystem;

inline std::string padded(const std::string& s, size_t width) {
  std::string out = s.substr(0, width);
  out.resize(width, ' ');
  return out;
}

// An MP3 of `seconds` at 32 kbit/s: one frame header, silence, an ID3v1.1
// tag. The play time the reader finds is the bytes after the header / 4000.
inline std::string mp3_bytes(const std::string& title, const std::string& artist, const std::string& album,
                             const std::string& year = "", int seconds = 5, int track = 0, int genre = 12) {
  std::string b;
  b += '\xFF';
  b += '\xFB';
  b += '\x10';  // 32 kbit/s, 44.1 kHz
  b += '\x00';
  b.resize(size_t(seconds) * 4000 - 128, '\0');
  std::string tag = "TAG";
  auto field = [&](const std::string& s, size_t w) {
    std::string f = s.substr(0, w);
    f.resize(w, '\0');
    tag += f;
  };
  field(title, 30);
  field(artist, 30);
  field(album, 30);
  field(year, 4);
  field("", 28);
  tag += '\0';
  tag += char(track);
  tag += char(genre);
  return b + tag;
}

inline records::AlbumRecord album(const std::string& folder, const std::string& artist, const std::string& title,
                                  const std::string& date = "2020-01-01") {
  return {folder, artist, title, date};
}

inline void write_index(const testing_support::TempFolder& dir, const std::string& name,
                        const std::vector<records::AlbumRecord>& albums) {
  std::string bytes;
  for (const auto& a : albums) bytes += records::encode_album(a);
  dir.write(name, bytes);
}

// A small JPEG of one colour.
inline void write_jpeg(const fs::path& p, QColor colour, int size = 32) {
  fs::create_directories(p.parent_path());
  QImage img(size, size, QImage::Format_RGB32);
  img.fill(colour);
  img.save(QString::fromStdString(p.string()), "JPG");
}

}  // namespace browsing_testing
