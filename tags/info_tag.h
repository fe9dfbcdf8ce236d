#pragma once
// The tag facade over the ASF header reader: Find_Header_Tags reads a WMA
// file's header and the properties give the values of the current tag.
// There is one current tag per program, shared by every InfoTag instance.
#include <cstdint>
#include <memory>
#include <string>

#include "tags/asf_header_reader.h"

namespace tags {

// The current tag's values, in the order of the properties.
struct TagValues {
  std::string Mode;
  std::string Header;
  int16_t Layer = 0;
  int32_t Frequency = 0;
  std::string FileSize;
  std::string artist;
  std::string album;
  std::string Title;
  std::string Year;
  std::string Comments;
  bool IsProtected = false;
  int32_t Bitrate = 0;  // bits per second from the header reader
  bool IsCopyright = false;
  int32_t Length = 0;   // seconds
  bool IsLicensed = false;
  std::string Composer;
  std::string Publisher;
  std::string Genre;
  int32_t TrackNumber = 0;
  std::string FullHeader;
  std::string Duration;
  std::string Info;
  std::string Description;
  std::string RATING;
  std::string ProviderRating;
  std::string Copyright;
  std::string AlbumArtist;
};

// The program's current tag, which the header reader and its parsers fill.
TagValues& current_tag();

class InfoTag {
 public:
  InfoTag();
  ~InfoTag();
  InfoTag(const InfoTag&) = delete;
  InfoTag& operator=(const InfoTag&) = delete;

  // Clears the current tag and reads the file's ASF header into it. True
  // when the name ends in "WMA" (any case) and an ASF header object was
  // parsed; a missing or unreadable file gives False. Failures go to the
  // report handler as the procedure error box "Find_Header_Tags".
  bool Find_Header_Tags(const std::string& strFileName);

  // Writes the file read last, with the current tag, to strFileName
  // through this instance's header reader (SaveWMAHeader); its
  // RunTimeError reaches the caller and the file is left as it was.
  void Save_Header_Tags(const std::string& strFileName);

  // This instance's header reader (created on first use), whose image the
  // header writer works from.
  clsWMAHeadReader& reader();
  bool has_reader() const { return reader_ != nullptr; }

  std::string Mode() const { return current_tag().Mode; }
  void set_Mode(const std::string& v) { current_tag().Mode = v; }
  std::string Header() const { return current_tag().Header; }
  void set_Header(const std::string& v) { current_tag().Header = v; }
  int16_t Layer() const { return current_tag().Layer; }
  void set_Layer(int16_t v) { current_tag().Layer = v; }
  // Decimal text without a leading blank; the setter keeps the number of
  // a decimal text (leading digits; 0 when there are none).
  std::string Frequency() const;
  void set_Frequency(const std::string& v);
  std::string FileSize() const { return current_tag().FileSize; }
  void set_FileSize(const std::string& v) { current_tag().FileSize = v; }
  std::string artist() const { return current_tag().artist; }
  void set_artist(const std::string& v) { current_tag().artist = v; }
  std::string album() const { return current_tag().album; }
  void set_album(const std::string& v) { current_tag().album = v; }
  std::string Title() const { return current_tag().Title; }
  void set_Title(const std::string& v) { current_tag().Title = v; }
  std::string Year() const { return current_tag().Year; }
  void set_Year(const std::string& v) { current_tag().Year = v; }
  std::string Comments() const { return current_tag().Comments; }
  void set_Comments(const std::string& v) { current_tag().Comments = v; }
  bool IsProtected() const { return current_tag().IsProtected; }
  void set_IsProtected(bool v) { current_tag().IsProtected = v; }
  int32_t Bitrate() const { return current_tag().Bitrate; }
  void set_Bitrate(int32_t v) { current_tag().Bitrate = v; }
  bool IsCopyright() const { return current_tag().IsCopyright; }
  void set_IsCopyright(bool v) { current_tag().IsCopyright = v; }
  int32_t Length() const { return current_tag().Length; }
  void set_Length(int32_t v) { current_tag().Length = v; }
  bool IsLicensed() const { return current_tag().IsLicensed; }
  void set_IsLicensed(bool v) { current_tag().IsLicensed = v; }
  std::string Composer() const { return current_tag().Composer; }
  void set_Composer(const std::string& v) { current_tag().Composer = v; }
  std::string Publisher() const { return current_tag().Publisher; }
  void set_Publisher(const std::string& v) { current_tag().Publisher = v; }
  std::string Genre() const { return current_tag().Genre; }
  void set_Genre(const std::string& v) { current_tag().Genre = v; }
  int32_t TrackNumber() const { return current_tag().TrackNumber; }
  void set_TrackNumber(int32_t v) { current_tag().TrackNumber = v; }
  std::string FullHeader() const { return current_tag().FullHeader; }
  void set_FullHeader(const std::string& v) { current_tag().FullHeader = v; }
  std::string Duration() const { return current_tag().Duration; }
  void set_Duration(const std::string& v) { current_tag().Duration = v; }
  std::string Info() const { return current_tag().Info; }
  void set_Info(const std::string& v) { current_tag().Info = v; }
  std::string Description() const { return current_tag().Description; }
  void set_Description(const std::string& v) { current_tag().Description = v; }
  std::string RATING() const { return current_tag().RATING; }
  void set_RATING(const std::string& v) { current_tag().RATING = v; }
  std::string ProviderRating() const { return current_tag().ProviderRating; }
  void set_ProviderRating(const std::string& v) { current_tag().ProviderRating = v; }
  std::string Copyright() const { return current_tag().Copyright; }
  void set_Copyright(const std::string& v) { current_tag().Copyright = v; }
  std::string AlbumArtist() const { return current_tag().AlbumArtist; }
  void set_AlbumArtist(const std::string& v) { current_tag().AlbumArtist = v; }

  // The text after the last "." upper-cased, or the whole text upper-cased.
  static std::string FileExtension(const std::string& name);
  // Whole minutes and the remaining seconds.
  static void SecondsToMinSec(int32_t seconds, int32_t& minutes, int16_t& rest);

 private:
  static void ClearTagValues();
  std::unique_ptr<clsWMAHeadReader> reader_;
};

// The program-wide InfoTag that the last Find_Header_Tags made current.
InfoTag& current_info_tag();

}  // namespace tags
