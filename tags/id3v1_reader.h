#pragma once
// The ID3v1.1 reader class: the 128-byte tag at the end of a file, always
// in its v1.1 layout (28-byte comment, track byte).
#include <cstdint>
#include <string>

namespace tags {

class clsID3V111Reader {
 public:
  clsID3V111Reader() = default;

  bool TagPresent() const { return tag_present_; }
  void TagPresent(bool v) { tag_present_ = v; }
  const std::string& SongTitle() const { return song_title_; }
  void SongTitle(const std::string& v) { song_title_ = v; }
  const std::string& artist() const { return artist_; }
  void artist(const std::string& v) { artist_ = v; }
  const std::string& album() const { return album_; }
  void album(const std::string& v) { album_ = v; }
  const std::string& Year() const { return year_; }
  void Year(const std::string& v) { year_ = v; }
  const std::string& Comment() const { return comment_; }
  void Comment(const std::string& v) { comment_ = v; }
  uint8_t Track() const { return track_; }
  void Track(uint8_t v) { track_ = v; }
  const std::string& Genre() const { return genre_; }
  void Genre(const std::string& v) { genre_ = v; }

  // Reads the tag of the file. A file that cannot be opened changes nothing.
  void ReadID3V111Tag(const std::string& strFileName, bool bolDetermineTagPresent);

  // This class's own genre spellings (0..147; empty for the rest).
  static std::string GenreName(int number);

 private:
  void ClearTag();

  bool tag_present_ = false;
  std::string song_title_, artist_, album_, year_, comment_, genre_;
  uint8_t track_ = 0;
};

}  // namespace tags
