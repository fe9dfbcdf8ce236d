#pragma once
// The ID3v2.3 reader class: the common frames of an ID3v2.3 tag at the start
// of a file, picture positions, lyrics and a record of every other frame.
// It shows no message box: what it has to tell goes to the report callback,
// which the player logs and the library builder prints.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tags {

// Receives the reader's notices (an unsynchronised tag, a damaged SYLT frame).
using TagReport = std::function<void(const std::string& message)>;
// Installs the program's callback; an empty one discards the notices.
void set_tag_report(TagReport report);
void tag_report(const std::string& message);

inline constexpr const char* kUnsyncNotice =
    "This ID3 Tag is Unsyncronized.  This application is not equipped to read this kind of ID3 Tag.";

class clsID3V230Reader {
 public:
  clsID3V230Reader() = default;

#define TAGS_TEXT_PROPERTY(Name, member) \
  const std::string& Name() const { return member; } \
  void Name(const std::string& v) { member = v; }
  TAGS_TEXT_PROPERTY(Unknown, unknown_)
  TAGS_TEXT_PROPERTY(SubTitle, sub_title_)
  TAGS_TEXT_PROPERTY(Language, language_)
  TAGS_TEXT_PROPERTY(GraphicTitle, graphic_title_)
  TAGS_TEXT_PROPERTY(GraphicSize, graphic_size_)
  TAGS_TEXT_PROPERTY(GraphicStartPos, graphic_start_pos_)
  TAGS_TEXT_PROPERTY(GraphicExtended, graphic_extended_)
  TAGS_TEXT_PROPERTY(SyncLyrics, sync_lyrics_)
  TAGS_TEXT_PROPERTY(Lyrics, lyrics_)
  TAGS_TEXT_PROPERTY(Composer, composer_)
  TAGS_TEXT_PROPERTY(OriginalArtist, original_artist_)
  TAGS_TEXT_PROPERTY(Copyright, copyright_)
  TAGS_TEXT_PROPERTY(URL, url_)
  TAGS_TEXT_PROPERTY(EncodedBy, encoded_by_)
  TAGS_TEXT_PROPERTY(SongTitle, song_title_)
  TAGS_TEXT_PROPERTY(artist, artist_)
  TAGS_TEXT_PROPERTY(album, album_)
  TAGS_TEXT_PROPERTY(Year, year_)
  TAGS_TEXT_PROPERTY(Comment, comment_)
  TAGS_TEXT_PROPERTY(Genre, genre_)
#undef TAGS_TEXT_PROPERTY
  double CRCValue() const { return crc_value_; }
  void CRCValue(double v) { crc_value_ = v; }
  bool CRC() const { return crc_; }
  void CRC(bool v) { crc_ = v; }
  bool ExtendedHeader() const { return extended_header_; }
  void ExtendedHeader(bool v) { extended_header_ = v; }
  bool ExperimentalTag() const { return experimental_tag_; }
  void ExperimentalTag(bool v) { experimental_tag_ = v; }
  bool TagPresent() const { return tag_present_; }
  void TagPresent(bool v) { tag_present_ = v; }
  uint8_t Track() const { return track_; }
  void Track(uint8_t v) { track_ = v; }
  uint8_t Tracks() const { return tracks_; }
  void Tracks(uint8_t v) { tracks_ = v; }

  // Reads an ID3v2.3 tag at byte 0. bolAutoReadUnknown is not consulted.
  void ReadID3V230Tag(const std::string& strFileName, bool bolAutoReadUnknown, bool bolDetermineTagPresent);
  // Copies the picture of the APIC frame whose header is at lngStartPosition
  // into strFileName + n + "." + subtype; returns that path or "".
  std::string ExtractGraphic(const std::string& strFileName, int32_t lngStartPosition, int32_t lngSize,
                             std::string& strGraphicInfo, std::string& strGraphicType);

  static std::string PictureTypeName(int type);
  static std::string TimeStampText(uint32_t milliseconds);
  // SYLT data to "[mm:ss]line" text; ok false when the frame is damaged.
  static std::string ReadSyncLyrics(std::string_view data, bool* ok = nullptr);

  // Frame texts are cut at this many data bytes.
  static constexpr size_t kTextLimit = 512;

 private:
  void ClearTag();
  bool HandleFrame(const std::string& id, std::string_view data);

  std::string unknown_, sub_title_, language_, graphic_title_, graphic_size_, graphic_start_pos_,
      graphic_extended_, sync_lyrics_, lyrics_, composer_, original_artist_, copyright_, url_,
      encoded_by_, song_title_, artist_, album_, year_, comment_, genre_;
  double crc_value_ = 0;
  bool crc_ = false, extended_header_ = false, experimental_tag_ = false, tag_present_ = false;
  uint8_t track_ = 0, tracks_ = 0;
};

}  // namespace tags
