/*
 * Appends the pieces of a GIF to one byte vector in the order they are called. The constructor
 * writes the header and any global table, the block methods add to it, and done() closes the file.
 * Order and sizes are not checked, which lets tests build broken files. A gce applies to the image
 * added after it.
 */
#pragma once
// Builds small GIFs byte by byte for the damaged and odd cases. The image
// data is LZW of literal codes only, with a clear code before the table
// would widen, which any decoder reads.
#include <cstdint>
#include <string>
#include <vector>

namespace gif_test {

struct Builder {
  std::vector<uint8_t> b;
  // The size field holds bits - 1: 2 gives 0x81 and four entries, 0 no table.
  explicit Builder(const std::string& sig = "GIF89a", int w = 4, int h = 4, int global_bits = 1) {
    b.insert(b.end(), sig.begin(), sig.end());
    word(w);
    word(h);
    b.push_back(global_bits > 0 ? static_cast<uint8_t>(0x80 | (global_bits - 1)) : 0);
    b.push_back(0);
    b.push_back(0);
    if (global_bits > 0) table(global_bits, 0);
  }
  // Low byte first, as GIF stores numbers.
  void word(int v) {
    b.push_back(static_cast<uint8_t>(v & 255));
    b.push_back(static_cast<uint8_t>(v >> 8));
  }
  // 2^bits entries; entry i = (i * 40 + seed, i * 7, 255 - i).
  void table(int bits, int seed) {
    for (int i = 0; i < (1 << bits); ++i) {
      b.push_back(static_cast<uint8_t>(i * 40 + seed));
      b.push_back(static_cast<uint8_t>(i * 7));
      b.push_back(static_cast<uint8_t>(255 - i));
    }
  }
  // The delay is in hundredths of a second, so 12 means 120 ms. A negative transparent index
  // leaves the flag clear.
  void gce(int disposal, int delay, int transparent = -1) {
    uint8_t p = static_cast<uint8_t>((disposal << 2) | (transparent >= 0 ? 1 : 0));
    b.insert(b.end(), {0x21, 0xF9, 4, p});
    word(delay);
    b.push_back(static_cast<uint8_t>(transparent >= 0 ? transparent : 0));
    b.push_back(0);
  }
  // The id must be 11 characters to match the fixed length byte.
  void netscape(const std::string& id, int loops, int sub = 3) {
    b.insert(b.end(), {0x21, 0xFF, 11});
    b.insert(b.end(), id.begin(), id.end());
    b.push_back(static_cast<uint8_t>(sub));
    b.push_back(1);
    word(loops);
    for (int i = 3; i < sub; ++i) b.push_back(0);
    b.push_back(0);
  }
  void comment(const std::string& text) {
    b.insert(b.end(), {0x21, 0xFE, static_cast<uint8_t>(text.size())});
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0);
  }
  void image(int left, int top, int w, int h, const std::vector<uint8_t>& pixels,
             int local_bits = 0, bool interlaced = false) {
    b.push_back(0x2C);
    word(left);
    word(top);
    word(w);
    word(h);
    uint8_t packed =
        static_cast<uint8_t>((local_bits ? 0x80 | (local_bits - 1) : 0) | (interlaced ? 0x40 : 0));
    b.push_back(packed);
    if (local_bits) table(local_bits, 100);
    // Literals are 0 to 255, 256 clears, 257 ends, so codes start at 9 bits.
    const int min_size = 8;
    b.push_back(min_size);
    std::vector<uint8_t> data;
    uint32_t acc = 0;
    int bits = 0;
    // Codes are packed from the lowest bit up: 256 gives a zero byte and leaves one set bit
    // waiting.
    auto out = [&](int code) {
      acc |= uint32_t(code) << bits;
      bits += 9;
      while (bits >= 8) {
        data.push_back(static_cast<uint8_t>(acc & 255));
        acc >>= 8;
        bits -= 8;
      }
    };
    out(256);
    int since_clear = 0;
    for (uint8_t p : pixels) {
      // After 250 literals a decoder has added 249 entries, up to 506, short of the 512 that needs
      // 10 bits.
      if (since_clear == 250) {
        out(256);
        since_clear = 0;
      }
      out(p);
      ++since_clear;
    }
    out(257);
    if (bits > 0) data.push_back(static_cast<uint8_t>(acc & 255));
    for (size_t i = 0; i < data.size(); i += 255) {
      size_t n = std::min<size_t>(255, data.size() - i);
      b.push_back(static_cast<uint8_t>(n));
      b.insert(b.end(), data.begin() + i, data.begin() + i + n);
    }
    b.push_back(0);
  }
  std::vector<uint8_t> done() {
    b.push_back(0x3B);
    return b;
  }
};

}  // namespace gif_test
