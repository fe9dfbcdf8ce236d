/*
 * Reads a GIF in separate stages that share one GifData. ParseGif walks the blocks and notes each
 * image's place, timing, colour table and byte range without decoding it; create_strip then lays
 * the frames out side by side, and DecodeFrames uses the byte ranges to run decode_image into each
 * frame's columns. The stages must run in that order, because framePosition changes from a byte
 * offset to a strip column in create_strip. Damaged or short data costs pixels or later frames,
 * not the whole result, except where no colours can be found.
 */
#include "controls/gif/gif_decoder.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace controls::gif {
namespace {

// Thrown by Reader when a read would pass the end and caught in ParseGif, which then returns the
// frames already stored.
struct EndOfFile {};

// Bounded reads over the file's bytes.
class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& b) : bytes_(b) {}
  // May lie past the end after a skip or a direct assignment; the next byte or word read then
  // throws.
  size_t pos = 0;
  size_t size() const { return bytes_.size(); }
  uint8_t byte() {
    if (pos >= bytes_.size()) throw EndOfFile{};
    return bytes_[pos++];
  }
  int word() {
    if (pos + 2 > bytes_.size()) throw EndOfFile{};
    // Low byte first: 0x2C 0x01 reads as 44 + 256 = 300.
    int v = bytes_[pos] | (bytes_[pos + 1] << 8);
    pos += 2;
    return v;
  }
  // n bytes as text; empty (and no move) when fewer are left.
  std::string text(size_t n) {
    // Gives n zero characters instead of throwing, so a comparison with a signature or an
    // application name simply fails.
    if (pos + n > bytes_.size()) return std::string(n, '\0');
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos), n);
    pos += n;
    return s;
  }
  void color_table(ColorTable& t, int k) {
    // k is the three-bit size field: 1 means 4 colours in 12 bytes, 7 means 256 colours in 768
    // bytes.
    int n = 1 << (k + 1);
    if (pos + 3 * static_cast<size_t>(n) > bytes_.size()) throw EndOfFile{};
    t = ColorTable{};
    for (int i = 0; i < n; ++i) {
      const uint8_t* p = bytes_.data() + pos + 3 * i;
      t.entries[i] = p[0] * 65536 + p[1] * 256 + p[2];
    }
    t.count = n;
    pos += 3 * n;
  }
  // Follows the length bytes to the zero that ends the chain, then steps over it: 02 aa bb 00
  // moves pos by 4. It does not throw at the end of the bytes, so an image cut inside its data is
  // still recorded by ParseGif.
  void skip_sub_blocks() {
    while (pos < bytes_.size() && bytes_[pos] != 0) pos += bytes_[pos] + 1;
    pos += 1;
  }

 private:
  const std::vector<uint8_t>& bytes_;
};

std::string lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

int ParseGif(const std::vector<uint8_t>& bytes, GifData& gif) {
  gif.frames.clear();
  gif.ranges.clear();
  gif.colorTables.assign(1, ColorTable{});
  gif.hasGlobalTable = false;
  gif.info = GifInfo{};
  gif.strip = FrameStrip{};
  gif.decoded = 0;
  Reader r(bytes);
  try {
    std::string sig = lower(r.text(6));
    if (sig != "gif89a" && sig != "gif87a") return 0;
    // The logical screen size in bytes 6 to 9 is passed over; the canvas size is built from the
    // frames instead.
    r.pos = 10;
    uint8_t packed = r.byte();
    r.pos = 13;
    if (packed & 0x80) {
      r.color_table(gif.colorTables[0], packed & 7);
      gif.hasGlobalTable = true;
    }
    // Collects the settings of a graphic control extension until the image they belong to arrives,
    // then is reset so they do not carry over to the next image.
    FrameInfo pending;
    for (;;) {
      size_t at = r.pos;
      uint8_t b = r.byte();
      if (b == 0x00) continue;
      if (b == 0x21) {
        uint8_t label = r.byte();
        if (label == 0xFF) {
          uint8_t n = r.byte();
          std::string id = r.text(n);
          for (auto& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
          if (id == "NETSCAPE2.0") {
            uint8_t s = r.byte();
            if (s == 3) {
              r.byte();
              gif.info.loops = r.word();
            } else {
              // Steps back onto the length byte so that skip_sub_blocks starts at a block
              // boundary.
              r.pos -= 1;
            }
          }
          r.skip_sub_blocks();
        } else if (label == 0xF9) {
          pending = FrameInfo{};
          pending.framePosition = static_cast<int32_t>(at);
          r.byte();
          uint8_t p = r.byte();
          int disposal = (p >> 2) & 7;
          if (disposal > 3) disposal = 0;
          // The first frame has no earlier picture to restore, so disposal 3 is treated as 0.
          if (disposal == 3 && gif.frames.empty()) disposal = 0;
          pending.disposal = static_cast<uint8_t>(disposal);
          // The file counts in hundredths of a second: 10 becomes 100 ms.
          pending.frameDelay = r.word() * 10;
          pending.hasTransparency = p & 1;
          // Both branches leave pos at at + 7, just behind the transparent index, where
          // skip_sub_blocks expects a length byte.
          if (pending.hasTransparency)
            pending.transparentIndex = r.byte();
          else
            r.pos = at + 7;
          r.skip_sub_blocks();
        } else {
          r.skip_sub_blocks();
        }
        continue;
      }
      // The trailer and any unknown byte end the walk alike, and the frames found so far stand.
      if (b != 0x2C) break;
      if (gif.frames.size() >= 32767) break;  // the frame count is 16-bit
      FrameRange range;
      range.rangeStart = static_cast<int32_t>(at);
      if (pending.framePosition == 0) pending.framePosition = static_cast<int32_t>(at);
      pending.frameLeft = r.word();
      pending.frameTop = r.word();
      pending.frameWidth = r.word();
      pending.frameHeight = r.word();
      uint8_t q = r.byte();
      if (q & 0x80) {
        ColorTable t;
        r.color_table(t, q & 7);
        gif.colorTables.push_back(t);
        pending.colorTableIndex = static_cast<int32_t>(gif.colorTables.size() - 1);
      } else if (!gif.hasGlobalTable) {
        // An image with neither a local nor a global table has no colours, so the whole file is
        // refused, earlier frames included.
        gif.frames.clear();
        gif.ranges.clear();
        return 0;
      }
      r.byte();  // LZW minimum code size, read again by the decoder
      r.skip_sub_blocks();
      size_t end = std::min(r.pos, bytes.size());
      range.rangeLength = static_cast<int32_t>(end - range.rangeStart);
      gif.frames.push_back(pending);
      gif.ranges.push_back(range);
      // The canvas grows to enclose every frame: one 50 wide at left 10 needs a width of 60.
      gif.info.canvasWidth = std::max(gif.info.canvasWidth, pending.frameLeft + pending.frameWidth);
      gif.info.canvasHeight =
          std::max(gif.info.canvasHeight, pending.frameTop + pending.frameHeight);
      pending = FrameInfo{};
    }
  } catch (const EndOfFile&) {
    // The frames complete before the cut stand.
  }
  return gif.frame_count();
}

// Widths of 100, 50 and 80 give strip columns 0, 100 and 150 and a strip 230 wide. Resetting
// decoded means the frames must be decoded again afterwards. On failure the old strip stays, but
// the frame positions have already been overwritten.
bool create_strip(GifData& gif, int count) {
  count = std::min(count, gif.frame_count());
  int64_t width = 0;
  int height = 0;
  for (int i = 0; i < count; ++i) {
    gif.frames[i].framePosition = static_cast<int32_t>(width);
    width += gif.frames[i].frameWidth;
    height = std::max(height, gif.frames[i].frameHeight);
  }
  if (width * height > kMaxStripPixels || width > INT32_MAX) return false;
  gif.strip.width = static_cast<int>(width);
  gif.strip.height = height;
  gif.strip.pixels.assign(static_cast<size_t>(width) * height, 0);
  gif.decoded = 0;
  return true;
}

int64_t decode_image(const uint8_t* data, size_t size, int width, int height, bool interlaced,
                     uint8_t* out, size_t out_stride) {
  // `data` starts at the LZW minimum code size byte.
  if (size < 1 || width <= 0 || height <= 0) return 0;
  int min_size = data[0];
  if (min_size < 1 || min_size > 11) return 0;
  // For a minimum size of 8, clear is 256, the end code 257, the first free code 258, and codes
  // start 9 bits wide.
  const int clear = 1 << min_size;
  const int end_code = clear + 1;

  std::vector<uint16_t> prefix(4096);
  std::vector<uint8_t> suffix(4096);
  std::vector<uint8_t> stack(4097);
  for (int i = 0; i < clear; ++i) suffix[i] = static_cast<uint8_t>(i);

  const int64_t total = int64_t(width) * height;
  int64_t written = 0;
  int row = 0, col = 0, pass = 0;
  // Interlaced rows come in four passes; for a height of 10 these are 0 and 8, then 4, then 2 and
  // 6, then the odd rows.
  static const int kStart[] = {0, 4, 2, 1};
  static const int kStep[] = {8, 8, 4, 2};
  auto put = [&](uint8_t v) {
    if (written >= total) return;
    out[static_cast<size_t>(row) * out_stride + col] = v;
    ++written;
    if (++col == width) {
      col = 0;
      if (!interlaced) {
        ++row;
      } else {
        row += kStep[pass];
        // Short images can skip a whole pass: with a height of 3, row 0 is followed by 8, then 4,
        // both too large, and then 2.
        while (row >= height && pass < 3) {
          ++pass;
          row = kStart[pass];
        }
      }
    }
  };

  int code_size = min_size + 1;
  int next = clear + 2;
  int old = -1;
  uint8_t first = 0;
  uint32_t acc = 0;
  int bits = 0;
  size_t pos = 1;
  size_t block_left = 0;
  while (written < total) {
    // Codes are packed low bits first and may straddle sub-blocks, so acc and bits carry over when
    // a new length byte is read.
    while (bits < code_size) {
      if (block_left == 0) {
        if (pos >= size) return written;
        block_left = data[pos++];
        if (block_left == 0) return written;
      }
      if (pos >= size) return written;
      acc |= uint32_t(data[pos++]) << bits;
      bits += 8;
      --block_left;
    }
    int code = static_cast<int>(acc & ((1u << code_size) - 1));
    acc >>= code_size;
    bits -= code_size;
    if (code == clear) {
      code_size = min_size + 1;
      next = clear + 2;
      old = -1;
      continue;
    }
    if (code == end_code) break;
    // After a clear there is no previous string to extend, so the first code must be a plain index
    // and adds no table entry.
    if (old < 0) {
      if (code >= clear) return written;  // a damaged first code
      put(static_cast<uint8_t>(code));
      old = code;
      first = static_cast<uint8_t>(code);
      continue;
    }
    int in = code;
    int sp = 0;
    if (code > next || (code == next && next >= 4096)) return written;
    // A code may name the entry about to be made, which is the previous string plus its own first
    // index. Pixels 7 7 7 can arrive as 7, 258: when 258 is read, next is still 258, and the
    // result is 7 7.
    if (code == next) {
      stack[sp++] = first;
      code = old;
    }
    // The prefix chain yields the string from its last index to its first, so the stack is needed
    // to turn it round.
    while (code >= clear) {
      stack[sp++] = suffix[code];
      code = prefix[code];
      if (sp >= 4096) return written;
    }
    first = suffix[code];
    stack[sp++] = first;
    while (sp > 0) put(stack[--sp]);
    if (next < 4096) {
      prefix[next] = static_cast<uint16_t>(old);
      suffix[next] = first;
      ++next;
      // Nine bits reach 511, so once next is 512 the following code is read with 10 bits. At 12
      // bits the width stays put until a clear.
      if (next == (1 << code_size) && code_size < 12) ++code_size;
    }
    old = in;
  }
  return written;
}

// Needs the layout from create_strip. decoded records the highest frame handled, so frames should
// be decoded from 1 upwards without gaps.
void DecodeFrames(const std::vector<uint8_t>& bytes, GifData& gif, int first, int last) {
  last = std::min(last, gif.frame_count());
  for (int n = std::max(first, 1); n <= last; ++n) {
    const FrameInfo& f = gif.frames[n - 1];
    const FrameRange& range = gif.ranges[n - 1];
    size_t start = static_cast<size_t>(range.rangeStart);
    size_t end = std::min(bytes.size(), start + static_cast<size_t>(range.rangeLength));
    // The separator, place, size and flags take 10 bytes. A frame that fails these checks still
    // counts as decoded, and this call leaves its strip area untouched.
    if (start + 10 > end || f.framePosition + f.frameWidth > gif.strip.width ||
        f.frameHeight > gif.strip.height) {
      gif.decoded = std::max(gif.decoded, n);
      continue;
    }
    uint8_t packed = bytes[start + 9];
    size_t data = start + 10;
    // Steps over a local colour table, which ParseGif has already stored: a size field of 1 skips
    // 12 bytes.
    if (packed & 0x80) data += 3 * (size_t(1) << ((packed & 7) + 1));
    if (data < end && f.frameWidth > 0 && f.frameHeight > 0) {
      decode_image(bytes.data() + data, end - data, f.frameWidth, f.frameHeight,
                   (packed & 0x40) != 0, gif.strip.pixels.data() + f.framePosition,
                   static_cast<size_t>(gif.strip.width));
    }
    gif.decoded = std::max(gif.decoded, n);
  }
}

}  // namespace controls::gif
