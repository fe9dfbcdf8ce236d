#pragma once
// Reading a GIF (GIF87a / GIF89a): the block walk that records every image
// as a frame, and our own LZW decoder that writes each frame's colour
// indices into the frame strip. Colours are applied only when drawing.
//
// Usage:
//   controls::gif::GifData gif;
//   int frames = controls::gif::ParseGif(bytes, gif);   // 0: not showable
//   controls::gif::create_strip(gif, frames);           // all frames
//   controls::gif::DecodeFrames(bytes, gif, 1, frames);
//   uint8_t index = gif.strip.at(gif.frames[0].framePosition + x, y);
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace controls::gif {

// Colour = R x 65536 + G x 256 + B; entries past `count` are 0.
struct ColorTable {
  std::array<int32_t, 256> entries{};
  int count = 0;
};

struct FrameInfo {
  int32_t frameLeft = 0;
  int32_t frameTop = 0;
  int32_t frameWidth = 0;
  int32_t frameHeight = 0;
  int32_t frameDelay = 0;       // milliseconds
  int32_t colorTableIndex = 0;  // 0 global, n the n-th local table
  int32_t framePosition = 0;    // while parsing: first byte; after decoding: strip x
  uint8_t transparentIndex = 0;
  uint8_t hasTransparency = 0;
  uint8_t disposal = 0;
};

struct FrameRange {
  int32_t rangeLength = 0;
  int32_t rangeStart = 0;
};

struct GifInfo {
  int32_t canvasWidth = 0;
  int32_t canvasHeight = 0;
  int32_t loops = 0;  // from NETSCAPE2.0, read unsigned
  float ratioX = 0;
  float ratioY = 0;
};

// One 8-bit index per pixel, rows from the top.
struct FrameStrip {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  bool empty() const { return pixels.empty(); }
};

struct GifData {
  std::vector<FrameInfo> frames;  // frame n is frames[n - 1]
  std::vector<FrameRange> ranges;
  std::vector<ColorTable> colorTables;  // [0] global (count 0 when absent)
  bool hasGlobalTable = false;
  GifInfo info;
  FrameStrip strip;
  int decoded = 0;  // frames 1..decoded are in the strip
  int frame_count() const { return static_cast<int>(frames.size()); }
};

// The largest frame strip we agree to hold; a file asking for more fails.
constexpr int64_t kMaxStripPixels = int64_t(1) << 28;

// Walks the blocks; the number of frames, 0 when the bytes cannot be shown.
// Every read is bounded by the bytes present; a cut file keeps the frames
// read before the cut.
int ParseGif(const std::vector<uint8_t>& bytes, GifData& gif);

// Makes the strip for frames 1..count (side by side, as tall as the
// tallest) and sets each frame's strip x. false when too large.
bool create_strip(GifData& gif, int count);

// Decodes frames first..last into their strip areas. A frame whose data is
// damaged keeps the pixels that decoded before the damage.
void DecodeFrames(const std::vector<uint8_t>& bytes, GifData& gif, int first, int last);

// LZW-decodes one image (the bytes from its image separator) into
// width x height indices in display row order (interlace undone). Returns
// the number of pixels decoded; the rest of `out` is left as given.
int64_t decode_image(const uint8_t* data, size_t size, int width, int height, bool interlaced,
                     uint8_t* out, size_t out_stride);

}  // namespace controls::gif
