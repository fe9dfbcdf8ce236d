/*
 * Finds the first MPEG audio frame of a file and derives its format, bit rate and play time from
 * the four header bytes. ReadMPEGHeader skips a leading ID3v2 tag with ID3v2TagSize, scans for the
 * frame sync, then looks inside that frame for Xing, Info or VBRI counts. With both a frame and a
 * byte count the bit rate is an average; otherwise it comes from the table and the time from the
 * bytes left in the file. Tag versions and file size are filled in even when no frame could be
 * decoded.
 */
#include "tags/mpeg_info.h"

#include "platform/files/binary_file.h"
#include "tags/id3_module.h"
#include "tags/id3_text.h"

namespace tags {
namespace {

// kbit/s by [row][index 1..14]: MPEG-1 layers I, II, III; MPEG-2/2.5 layer
// I; MPEG-2/2.5 layers II and III.
constexpr int kBitrates[5][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};

// A field beyond the end of a short read gives 0, which the caller treats as a missing count.
int64_t be32_or_zero(const std::string& b, size_t off) {
  if (off + 4 > b.size()) return 0;
  int64_t v = ReadSizeBytes(reinterpret_cast<const unsigned char*>(b.data()) + off, false);
  return v < 0 ? 0 : v;  // a count that does not fit is taken as no count
}

}  // namespace

int64_t ID3v2TagSize(const platform::BinaryFile& file, int64_t offset) {
  std::string h = file.read(offset, 10);
  if (h.size() < 10 || h.compare(0, 3, "ID3") != 0) return 0;
  const auto* b = reinterpret_cast<const unsigned char*>(h.data());
  // Syncsafe bytes carry seven bits each: 00 00 02 01 is 2 * 128 + 1 = 257.
  int64_t s = ReadSizeBytes(b + 6, true);
  if (s < 0) return 0;  // no syncsafe size: taken as no tag
  // The stored size leaves out the 10-byte header and, from version 4 on, the 10-byte footer that
  // flag 0x10 announces: 257 becomes 267 or 277.
  return s + ((b[3] > 3 && (b[5] & 0x10)) ? 20 : 10);
}

bool ReadMPEGHeader(const std::filesystem::path& path, mpeg_info& header) {
  platform::BinaryFile file(path);
  return ReadMPEGHeader(file, header);
}

bool ReadMPEGHeader(const platform::BinaryFile& file, mpeg_info& header) {
  if (!file.is_open()) return false;
  const int64_t n = file.size();
  // Returns before any field of header is touched.
  if (n < 4) return false;
  int64_t i = ID3v2TagSize(file, 0);
  bool ok = false;

  // The first frame sync at or after i, read a block at a time.
  unsigned char b[4] = {0, 0, 0, 0};
  bool found = false;
  // The frame usually stands right behind the tag: a small first read, then
  // larger ones through junk.
  int64_t block = 1024;
  while (!found && i <= n - 4) {
    // The three extra bytes let a sync at the block's last position be seen with its whole header.
    // A first read of 1027 bytes tests 1024 positions, and the next block starts right behind
    // them.
    std::string blk = file.read(i, block + 3);
    block = std::min<int64_t>(block * 4, 65536);
    if (blk.size() < 4) break;
    const auto* p = reinterpret_cast<const unsigned char*>(blk.data());
    int64_t last = static_cast<int64_t>(blk.size()) - 4;
    int64_t k = 0;
    for (; k <= last; ++k) {
      // The sync is eleven set bits: all of one byte and the top three of the next.
      if (p[k] == 0xFF && (p[k + 1] & 0xE0) == 0xE0) {
        found = true;
        break;
      }
    }
    if (found) {
      for (int m = 0; m < 4; ++m) b[m] = p[k + m];
      i += k;
    } else {
      i += last + 1;
    }
  }

  if (found) {
    int ver_bits = (b[1] >> 3) & 3, layer_bits = (b[1] >> 1) & 3;
    // Version bits 1 and layer bits 0 are reserved values; with either, ok stays false.
    if (ver_bits != 1) {
      // 25 stands for version 2.5.
      int version = ver_bits == 3 ? 1 : ver_bits == 2 ? 2 : 25;
      header.version_layer = version == 1 ? "version 1" : version == 2 ? "version 2" : "version 2.5";
      if (layer_bits != 0) {
        // The bits count downwards: 3 is layer 1, 1 is layer 3.
        int layer = 4 - layer_bits;
        // Samples per frame; 576 is left for layer 3 of versions 2 and 2.5.
        int spf = layer == 1 ? 384 : (layer == 2 || version == 1) ? 1152 : 576;
        header.version_layer += " layer " + std::to_string(layer);
        header.crc_protected = (b[1] & 1) == 0;
        int mode = b[3] >> 6;
        static const char* const kModes[] = {"Stereo", "Joint stereo", "Dual channel", "Mono"};
        header.channel_mode = kModes[mode];
        // Length of the side information, which lies between the 4-byte frame header and a Xing or
        // Info header. The VBRI header has a fixed place instead, 36 bytes from the frame's start.
        int side = version == 1 ? (mode == 3 ? 17 : 32) : (mode == 3 ? 9 : 17);
        int64_t xing_pos = i + 4 + side, vbri_pos = i + 36;
        int sr_index = (b[2] >> 2) & 3;
        static const int kRates[] = {44100, 48000, 32000, 0};
        // Versions 2 and 2.5 halve and quarter the version 1 rates: 44100 becomes 22050 or 11025.
        int div = version == 1 ? 1 : version == 2 ? 2 : 4;
        header.sample_rate = static_cast<int32_t>(detail::round_even(kRates[sr_index] / static_cast<double>(div)));

        int64_t frames = 0, bytes = 0;
        std::string x = file.read(xing_pos, 16);
        // x[7] is the low byte of the big-endian flags: bit 0 announces the frame count, bit 1 the
        // byte count. The byte count is at 12 only because the frame count stands before it.
        if (x.size() >= 8 && (x.compare(0, 4, "Info") == 0 || x.compare(0, 4, "Xing") == 0) && (x[7] & 0x01)) {
          frames = be32_or_zero(x, 8);
          if (x[7] & 0x02) bytes = be32_or_zero(x, 12);
        }
        std::string v = file.read(vbri_pos, 18);
        if (v.size() >= 4 && v.compare(0, 4, "VBRI") == 0) {
          // A VBRI header replaces counts taken from a Xing or Info header.
          bytes = be32_or_zero(v, 10);
          frames = be32_or_zero(v, 14);
        }
        int bindex = b[2] >> 4;
        if (frames != 0 && bytes != 0) {
          // A sample rate of 0 (reserved index) gives no play time.
          if (header.sample_rate > 0) {
            header.vbr = true;
            // Bytes per sample times samples per second, over 125 bytes per second for each
            // kbit/s. With 1000 frames, 576000 bytes, 1152 samples and 44100 Hz this is 176.4,
            // stored as 176; the play time is 26.12, stored as 26.
            double rate = static_cast<double>(bytes) / frames / spf / 125.0 * header.sample_rate;
            header.bitrate = static_cast<int32_t>(detail::round_even(rate));
            double secs = static_cast<double>(frames) / header.sample_rate * spf;
            header.seconds = static_cast<int32_t>(detail::round_even(secs));
          }
        } else {
          header.vbr = false;
          // Indexes 0 and 15 name no rate in the table, so bitrate keeps the caller's value.
          if (bindex != 0 && bindex != 15) {
            int row = version == 1 ? layer - 1 : (layer == 1 ? 3 : 4);
            header.bitrate = kBitrates[row][bindex];
          }
          // Everything from the frame to the end of the file counts as audio: 4000000 bytes at 128
          // kbit/s are 250 seconds.
          if (header.bitrate > 0)
            header.seconds = static_cast<int32_t>(
                detail::round_even(static_cast<double>(n - i) / (static_cast<double>(header.bitrate) * 125.0)));
        }
        header.is_copyright = b[3] & 0x08;
        header.is_original = b[3] & 0x04;
        header.has_emphasis = (b[3] & 0x03) != 0;
        ok = true;
      }
    }
  }

  header.id3v1_version = -1;
  if (n >= 128) {
    // An ID3v1 tag is the last 128 bytes. Version 1.1 is told by a zero at 125 followed by a
    // nonzero track number at 126.
    std::string t = file.read(n - 128, 128);
    if (t.size() == 128 && t.compare(0, 3, "TAG") == 0)
      header.id3v1_version = (t[125] == 0 && t[126] != 0) ? 1 : 0;
  }
  header.id3v2_version = -1;
  // Tested apart from ID3v2TagSize, so a tag whose size is invalid still reports its version.
  std::string h = file.read(0, 10);
  if (h.size() == 10 && h.compare(0, 3, "ID3") == 0) header.id3v2_version = static_cast<unsigned char>(h[3]);
  header.file_size = n;
  return ok;
}

}  // namespace tags
