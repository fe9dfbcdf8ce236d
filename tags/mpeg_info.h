#pragma once
// MPEG audio stream information of an MP3 file: the first frame header
// behind an ID3v2 tag, its Xing/Info/VBRI header and the play time.
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform { class BinaryFile; }

namespace tags {

struct mpeg_info {
  std::string version_layer;   // "version 1 layer 3"
  bool crc_protected = false;  // a CRC follows the header (protection bit 0)
  int32_t bitrate = 0;         // kbit/s, the average for VBR
  int32_t sample_rate = 0;     // Hz
  bool vbr = false;
  std::string channel_mode;    // "Stereo", "Joint stereo", "Dual channel", "Mono"
  bool is_copyright = false;
  bool is_original = false;
  bool has_emphasis = false;
  int32_t seconds = 0;
  int32_t id3v1_version = 0;   // -1 none, 0 ID3v1, 1 ID3v1.1
  int32_t id3v2_version = 0;   // -1 none, else the major version byte
  int64_t file_size = 0;
};

// True when a frame header was found and decoded. Fields it does not reach
// keep the caller's values.
bool ReadMPEGHeader(const std::filesystem::path& path, mpeg_info& header);
bool ReadMPEGHeader(const platform::BinaryFile& file, mpeg_info& header);
// Bytes an ID3v2 tag at offset occupies (header, body and footer), 0 when
// there is none there.
int64_t ID3v2TagSize(const platform::BinaryFile& file, int64_t offset);

}  // namespace tags
