/*
 * Fills one shared set of values from an MP3 or WMA file and hands them out through plain getters.
 * Find_Header_Tags empties the set, picks a reader by file extension and lets it write straight
 * into the set, so the getters mean something only after that call. For an MP3, the frame header
 * gives the technical values and the ID3 tags give the texts. For a WMA, a single text scan gives
 * both. A reader that gives up early reports nothing: its fields just keep their emptied values.
 */
#include "player/playback/infotag.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/files/binary_file.h"
#include "tags/id3v1_reader.h"
#include "tags/id3v2_reader.h"
#include "tags/wma_text_scan.h"

namespace player_lib {

HeaderValues& header_values() {
  static HeaderValues values;
  return values;
}

// Needs four readable bytes at b. The first is not looked at, since the caller has already
// searched for 0xFF. With b[1] = 0xFB and b[2] = 0x90 this gives MPEG-1, layer 3, 44100 Hz and 128
// kbit/s.
void clsMP3HeadReader::DecodeFrameHeader(const unsigned char b[4], int64_t file_length, int64_t tag_length) {
  HeaderValues& hv = header_values();
  bool mpeg1 = b[1] & 0x08;
  int layer_bits = (b[1] >> 1) & 3;
  // The bits count down while layers count up: 3 is layer 1, 2 is layer 2, 1 is layer 3. The
  // reserved value 0 stays 0.
  int layer = layer_bits == 0 ? 0 : 4 - layer_bits;
  hv.layer = static_cast<uint8_t>(layer);
  // The protection bit as it stands in the header (1: no CRC follows, which
  // the tag library's crc_protected tells).
  hv.IsProtected = (b[1] & 0x01) != 0;
  int bindex = b[2] >> 4, sindex = (b[2] >> 2) & 3;
  static const int kRates1[] = {44100, 48000, 32000, 0};
  static const int kRates2[] = {22050, 24000, 16000, 0};
  hv.Frequency = mpeg1 ? kRates1[sindex] : kRates2[sindex];
  static const int kMpeg1[3][15] = {
      {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}};
  // Layers 2 and 3 share the second row here, unlike the MPEG-1 table with its row for each layer.
  static const int kMpeg2[2][15] = {
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};
  int rate = 0;
  // Index 15 would read past the 15 entries of a row, and index 0 names no rate. Both leave the
  // rate at 0.
  if (bindex != 0 && bindex != 15) {
    // Layer 0 must be taken out first, because layer - 1 would index before the table.
    if (layer == 0) rate = (mpeg1 && bindex == 1) ? 32 : 0;
    else if (mpeg1) rate = kMpeg1[layer - 1][bindex];
    else rate = kMpeg2[layer == 1 ? 0 : 1][bindex];
  }
  hv.Bitrate = static_cast<int16_t>(rate);
  static const char* const kModes[] = {"Stereo", "Joint Stereo", "Dual Channel", "Mono"};
  hv.Mode = kModes[b[3] >> 6];
  hv.IsCopyright = b[3] & 0x08;
  hv.Length = 0;
  // A rate of 0 would divide by zero, so Length then stays 0. Otherwise it is whole seconds:
  // 4,000,000 bytes without a tag at 128 kbit/s give 250.
  if (rate != 0)
    hv.Length = static_cast<int32_t>(
        std::nearbyint(static_cast<double>(file_length - tag_length) * 8.0 / (static_cast<double>(rate) * 1000.0)));
}

void clsMP3HeadReader::ReadMP3Header(const std::string& strFileName) {
  platform::BinaryFile file(strFileName);
  if (!file.is_open()) return;
  HeaderValues& hv = header_values();
  const int64_t len = file.size();
  hv.FileSize = std::to_string(len);
  std::string head = file.read(0, 10);
  int64_t n = 0;
  if (head.size() >= 3 && head.compare(0, 3, "ID3") == 0) {
    if (head.size() < 10) return;
    const auto* b = reinterpret_cast<const unsigned char*>(head.data());
    // The tag size is four bytes of seven bits each, plus the 10-byte tag header. Bytes 0, 0, 2, 1
    // give 257 + 10 = 267, the offset just behind the tag.
    n = int64_t{b[6]} * 2097152 + int64_t{b[7]} * 16384 + int64_t{b[8]} * 128 + b[9] + 10;
  }
  if (n > len) return;  // the tag runs past the end: nothing behind it to decode
  int64_t at;
  // Without a tag n is 0, and testing that first keeps the read from asking for offset -1.
  if (n > 0 && static_cast<unsigned char>(file.read(n - 1, 1)[0]) == 0xFF) {
    at = n - 1;  // a tag ending in 0xFF is taken as the frame's start
  } else {
    at = -1;
    // Searches block by block, so a long run of padding is never held in memory whole. The offset
    // found is relative to its block, hence pos is added.
    for (int64_t pos = n; pos < len && at < 0; pos += 16384) {
      std::string blk = file.read(pos, 16384);
      size_t k = blk.find('\xFF');
      if (k != std::string::npos) at = pos + static_cast<int64_t>(k);
      if (blk.empty()) break;
    }
    if (at < 0) return;
  }
  std::string fh;
  if (!file.read_exact(at, 4, fh)) return;
  file.close();
  DecodeFrameHeader(reinterpret_cast<const unsigned char*>(fh.data()), len, n);
}

void clsMP3HeadReader::LoadID3Info(const std::string& strFile) {
  tags::clsID3V111Reader v1;
  tags::clsID3V230Reader v2;
  v1.ReadID3V111Tag(strFile, false);
  v2.ReadID3V230Tag(strFile, false, false);
  HeaderValues& hv = header_values();
  // One tag supplies all five texts: when both are present the ID3v2 tag wins, and its empty
  // fields are not filled from ID3v1.
  if (v1.TagPresent() && !v2.TagPresent()) {
    hv.artist = v1.artist();
    hv.album = v1.album();
    hv.Year = v1.Year();
    hv.Comments = v1.Comment();
    hv.Title = v1.SongTitle();
  } else if (v2.TagPresent()) {
    hv.artist = v2.artist();
    hv.album = v2.album();
    hv.Year = v2.Year();
    hv.Comments = v2.Comment();
    hv.Title = v2.SongTitle();
  }
}

void clsWMAHeadReader::Get_WMA_Header(const std::string& strFileName) {
  HeaderValues& hv = header_values();
  tags::wma_text_values v;
  // The current values go in first, so a field the scan does not set comes back as it was.
  // Comments takes no part in the exchange.
  v.Header = hv.Header;
  v.FileSize = hv.FileSize;
  v.Title = hv.Title;
  v.artist = hv.artist;
  v.IsCopyright = hv.IsCopyright;
  v.Bitrate = hv.Bitrate;
  v.Length = hv.Length;
  v.Frequency = hv.Frequency;
  v.Mode = hv.Mode;
  v.IsLicensed = hv.IsLicensed;
  v.Year = hv.Year;
  v.album = hv.album;
  if (!tags::Get_WMA_Header(strFileName, v, tags::WmaScanForm::player)) return;
  hv.Header = v.Header;
  hv.FileSize = v.FileSize;
  hv.Title = v.Title;
  hv.artist = v.artist;
  hv.IsCopyright = v.IsCopyright;
  // Narrowed to 16 bits by clamping: 40000 becomes 32767, where a bare cast would turn it
  // negative.
  hv.Bitrate = static_cast<int16_t>(std::clamp<int32_t>(v.Bitrate, INT16_MIN, INT16_MAX));
  hv.Length = v.Length;
  hv.Frequency = v.Frequency;
  hv.Mode = v.Mode;
  hv.IsLicensed = v.IsLicensed;
  hv.Year = v.Year;
  hv.album = v.album;
}

Infotag::Infotag() = default;
Infotag::~Infotag() = default;

std::string Infotag::FileExtension(const std::string& name) {
  size_t dot = name.rfind('.');
  // A name without a dot counts as its own extension, so a file called just "mp3" is taken as an
  // MP3.
  std::string ext = dot == std::string::npos ? name : name.substr(dot + 1);
  // toupper is undefined for negative values, which a plain char above 127 can be.
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext;
}

void Infotag::ClearTagValues() { header_values() = HeaderValues{}; }

bool Infotag::Find_Header_Tags(const std::string& strFileName) {
  ClearTagValues();
  std::string ext = FileExtension(strFileName);
  if (ext == "MP3") {
    if (!mp3_) mp3_ = std::make_unique<clsMP3HeadReader>();
    mp3_->ReadMP3Header(strFileName);
    mp3_->LoadID3Info(strFileName);
    return true;
  }
  if (ext == "WMA") {
    if (!wma_) wma_ = std::make_unique<clsWMAHeadReader>();
    wma_->Get_WMA_Header(strFileName);
    return true;
  }
  return false;
}

// The getters read the shared set, not this object: after another Infotag reads a file, they
// return that file's values.
std::string Infotag::Mode() const { return header_values().Mode; }
std::string Infotag::Header() const { return header_values().Header; }
int16_t Infotag::Layer() const { return header_values().Layer; }
std::string Infotag::Frequency() const { return std::to_string(header_values().Frequency); }
std::string Infotag::FileSize() const { return header_values().FileSize; }
std::string Infotag::artist() const { return header_values().artist; }
std::string Infotag::album() const { return header_values().album; }
std::string Infotag::Title() const { return header_values().Title; }
std::string Infotag::Year() const { return header_values().Year; }
std::string Infotag::Comments() const { return header_values().Comments; }
bool Infotag::IsProtected() const { return header_values().IsProtected; }
int16_t Infotag::Bitrate() const { return header_values().Bitrate; }
bool Infotag::IsCopyright() const { return header_values().IsCopyright; }
int32_t Infotag::Length() const { return header_values().Length; }
bool Infotag::IsLicensed() const { return header_values().IsLicensed; }

}  // namespace player_lib
