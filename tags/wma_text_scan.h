#pragma once
// The WMA header text scan: reads the start of an ASF file as single-byte
// text without its zero bytes and picks the tag values out of it by markers
// and words. A quick alternative to walking the ASF objects.
#include <cstdint>
#include <filesystem>
#include <string>

namespace tags {

// The values the scan sets. It never clears them: a value it does not find
// keeps what the caller put there.
struct wma_text_values {
  std::string FullHeader;  // builder's form only
  std::string Header;
  std::string FileSize;
  std::string Title;
  std::string artist;
  bool IsCopyright = false;
  int32_t Bitrate = 0;     // kbit/s
  int32_t Length = 0;      // seconds
  std::string Duration;    // builder's form only
  int32_t Frequency = 0;   // Hz
  std::string Mode;
  bool IsLicensed = false;
  std::string Year;
  std::string album;
  std::string Composer;    // builder's form only
  std::string Publisher;   // builder's form only
  std::string Genre;       // builder's form only
  int32_t TrackNumber = 0; // builder's form only
};

enum class WmaScanForm { builder, player };

// Get_WMA_Header. Returns false when the file cannot be read (values then
// unchanged). The player's form reads no full header, sets no Duration and
// none of the composer, publisher, genre and track items.
bool Get_WMA_Header(const std::filesystem::path& file_name, wma_text_values& values,
                    WmaScanForm form = WmaScanForm::builder);

// Seconds as a play-time text: " 3:05", "12:05", "01:02:05".
std::string fTime(int32_t seconds);
// 7 -> "07", 12 -> "12", -5 -> "-5".
std::string Double_digits(int16_t intInput);

}  // namespace tags
