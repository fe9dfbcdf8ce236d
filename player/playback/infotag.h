#pragma once
// The player's media header classes: Infotag reads the technical header and
// the basic tag texts of an MP3 or WMA file into the one program-wide set
// header_values.
#include <cstdint>
#include <memory>
#include <string>

namespace player_lib {

struct HeaderValues {
  uint8_t layer = 0;  // decoded MPEG layer, 0 when not found
  bool IsProtected = false;
  int16_t Bitrate = 0;
  int32_t Frequency = 0;
  std::string Mode;
  bool IsCopyright = false;
  bool IsLicensed = false;
  int32_t Length = 0;
  std::string artist, album, Title, Year, Comments;
  std::string FileSize;
  std::string Header;
  int16_t Layer = 0;  // only the emptying step writes it
};

// Shared by every Infotag; each Find_Header_Tags empties and refills it.
HeaderValues& header_values();

class clsMP3HeadReader {
 public:
  void ReadMP3Header(const std::string& strFileName);
  void LoadID3Info(const std::string& strFile);

  // The frame-header decoder over four bytes, into header_values; the
  // play time uses the file length and the tag length.
  static void DecodeFrameHeader(const unsigned char b[4], int64_t file_length, int64_t tag_length);
};

// The player's copy of the WMA header text scan.
class clsWMAHeadReader {
 public:
  void Get_WMA_Header(const std::string& strFileName);
};

class Infotag {
 public:
  Infotag();
  ~Infotag();
  // True for the extensions MP3 and WMA (any case), whatever could be read.
  bool Find_Header_Tags(const std::string& strFileName);

  std::string Mode() const;
  std::string Header() const;
  int16_t Layer() const;
  std::string Frequency() const;
  std::string FileSize() const;
  std::string artist() const;
  std::string album() const;
  std::string Title() const;
  std::string Year() const;
  std::string Comments() const;
  bool IsProtected() const;
  int16_t Bitrate() const;
  bool IsCopyright() const;
  int32_t Length() const;
  bool IsLicensed() const;

 private:
  static std::string FileExtension(const std::string& name);
  static void ClearTagValues();
  std::unique_ptr<clsMP3HeadReader> mp3_;
  std::unique_ptr<clsWMAHeadReader> wma_;
};

}  // namespace player_lib
