/*
 * Writes one decoded frame as a complete single-image GIF held in memory. EncodeFrame puts out the
 * header, a full colour table and the image block, then compresses the strip's indices by finding
 * known strings in a hash table and handing their codes to LzwWriter, which packs them into
 * sub-blocks. The table and the code width must change in step with what a decoder rebuilds from
 * the same codes.
 */
#include "controls/gif/gif_encoder.h"

#include <algorithm>

namespace controls::gif {
namespace {

// Larger than the 4096 possible codes, so a probe can find a free slot, and prime, so any step
// reaches all slots.
constexpr int kHashSize = 5003;

class LzwWriter {
 public:
  explicit LzwWriter(std::vector<uint8_t>& out) : out_(out) {}
  int width = 9;
  // Appends a code low bits first; a negative code flushes the leftover bits and the unfinished
  // block. block_[0] is kept for the length, so count_ starts at 1 and a full block carries 254
  // data bytes.
  void OutputCode(int code) {
    if (code >= 0) {
      acc_ |= uint32_t(code) << bits_;
      bits_ += width;
      while (bits_ >= 8) {
        block_[count_] = static_cast<uint8_t>(acc_ & 255);
        acc_ >>= 8;
        bits_ -= 8;
        if (count_ == 254) {
          block_[0] = 254;
          out_.insert(out_.end(), block_, block_ + 255);
          count_ = 0;
        }
        ++count_;
      }
      return;
    }
    if (bits_ > 0) {
      block_[count_] = static_cast<uint8_t>(acc_ & 255);
      ++count_;
    }
    if (count_ > 1) {
      block_[0] = static_cast<uint8_t>(count_ - 1);
      out_.insert(out_.end(), block_, block_ + count_);
    }
    count_ = 1;
    acc_ = 0;
    bits_ = 0;
  }

 private:
  std::vector<uint8_t>& out_;
  uint8_t block_[255] = {};
  int count_ = 1;
  uint32_t acc_ = 0;
  int bits_ = 0;
};

void put16(std::vector<uint8_t>& b, int v) {
  b.push_back(static_cast<uint8_t>(v & 255));
  b.push_back(static_cast<uint8_t>((v >> 8) & 255));
}

}  // namespace

// Returns empty for a frame that is not decoded, has no area or lacks a colour table. The frame
// becomes the whole picture at 0, 0, and its place, delay and disposal are dropped.
std::vector<uint8_t> EncodeFrame(const GifData& gif, int n) {
  if (n < 1 || n > gif.decoded || n > gif.frame_count()) return {};
  const FrameInfo& f = gif.frames[n - 1];
  if (f.frameWidth < 1 || f.frameHeight < 1 || f.colorTableIndex < 0 ||
      f.colorTableIndex >= static_cast<int>(gif.colorTables.size()))
    return {};
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(f.frameWidth) * f.frameHeight + 801);
  const char sig[] = "GIF89a";
  out.insert(out.end(), sig, sig + 6);
  put16(out, f.frameWidth);
  put16(out, f.frameHeight);
  out.push_back(0x87);
  out.push_back(0);
  out.push_back(0);
  const ColorTable& t = gif.colorTables[f.colorTableIndex];
  for (int i = 0; i < 256; ++i) {
    int32_t c = i < t.count ? t.entries[i] : 0;
    out.push_back(static_cast<uint8_t>((c >> 16) & 255));
    out.push_back(static_cast<uint8_t>((c >> 8) & 255));
    out.push_back(static_cast<uint8_t>(c & 255));
  }
  if (f.hasTransparency) {
    const uint8_t ext[] = {0x21, 0xF9, 0x04, 0x01, 0, 0, f.transparentIndex, 0};
    out.insert(out.end(), ext, ext + 8);
  }
  out.push_back(0x2C);
  put16(out, 0);
  put16(out, 0);
  put16(out, f.frameWidth);
  put16(out, f.frameHeight);
  out.push_back(0);
  out.push_back(8);

  std::vector<int32_t> hash(kHashSize, -1), codes(kHashSize, 0);
  LzwWriter w(out);
  int largest = 511, next = 258;
  w.OutputCode(256);
  int current = gif.strip.at(f.framePosition, 0);
  bool first = true;
  for (int y = 0; y < f.frameHeight; ++y) {
    for (int x = 0; x < f.frameWidth; ++x) {
      // The first pixel is already in current as the start of the first string.
      if (first) {
        first = false;
        continue;
      }
      int c = gif.strip.at(f.framePosition + x, y);
      // current stays below 4096, so each pair has its own key: index 3 after code 258 gives
      // 12546, with the first probe at slot 306.
      int32_t key = c * 4096 + current;
      int i = (c << 4) ^ current;
      bool found = false;
      if (hash[i] == key) {
        found = true;
      } else if (hash[i] >= 0) {
        int step = i == 0 ? 1 : kHashSize - i;
        for (;;) {
          i -= step;
          if (i < 0) i += kHashSize;
          if (hash[i] == key) {
            found = true;
            break;
          }
          if (hash[i] <= 0) break;
        }
      }
      if (found) {
        current = codes[i];
        continue;
      }
      w.OutputCode(current);
      current = c;
      codes[i] = next;
      hash[i] = key;
      // A decoder adds each entry one code later than this loop, so the width grows after 512 is
      // assigned, not before.
      if (next > largest) {
        if (next == 4096) {
          // The clear code must go out at the old 12-bit width, before the width returns to 9.
          // Entry 4096 was just stored but is wiped here unused.
          w.OutputCode(256);
          std::fill(hash.begin(), hash.end(), -1);
          w.width = 9;
          largest = 511;
          next = 258;
        } else {
          ++w.width;
          largest = (1 << w.width) - 1;
          ++next;
        }
      } else {
        ++next;
      }
    }
  }
  // The string still held in current has to be written before the end code, and the flush must
  // come before the closing zero block.
  w.OutputCode(current);
  w.OutputCode(257);
  w.OutputCode(-1);
  out.push_back(0);
  out.push_back(0x3B);
  return out;
}

}  // namespace controls::gif
