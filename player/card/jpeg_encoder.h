#pragma once
// The player's baseline JPEG encoder: an image taken from a device context
// is converted to Y, Cb, Cr (or grey), transformed by the scaled float DCT
// (eight lanes at a time) and quantised in SampleHDC; SaveFile codes it with
// Huffman tables made from the image's own statistics and writes a JFIF file.
#include <QImage>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace player {

// A device context: the surface that is drawn into or read from. An image
// of the player (cImage) hands out its own; none is a null pointer.
using DeviceContext = QImage*;

// An error raised by the encoder's members: number 1 with the messages of
// the encoder, 9 for a subscript out of range, others from the file system.
class JpegError : public std::runtime_error {
 public:
  JpegError(int number, const std::string& message) : std::runtime_error(message), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

class cJpeg {
 public:
  cJpeg();

  int Quality() const { return quality_; }
  // 1..100; anything else is ignored without an error.
  void set_Quality(int q);

  // One component (grey) when H2, V2, H3, V3 are all 0, otherwise Y, Cb, Cr
  // with these factors; each 1..4, else "Invalid Sampling Value" and no change.
  void SetSamplingFrequencies(int H1, int V1, int H2, int V2, int H3, int V3);

  // 0 done; 1 when no surface could be had to draw the planes into.
  int SampleHDC(DeviceContext lHDC, int lWidth, int lHeight, int lSrcLeft, int lSrcTop);

  const std::string& Comment() const { return comment_; }
  // Single-byte text; more than 65533 characters raises "Illegal Comment Length".
  void set_Comment(const std::string& text);

  // 0 written, 1 empty name, 2 a file of that name exists (nothing written).
  int SaveFile(const std::string& FileName);

  // The credit written in the encoder's own comment segment.
  static constexpr const char* kCredit = "Now-playing card, baseline JPEG";

  // The file's bytes as SaveFile would write them.
  std::vector<uint8_t> encode();

 private:
  struct HuffmanTable {
    std::array<uint8_t, 17> bits{};  // bits[n]: codes of length n
    std::vector<uint8_t> huffval;
    std::array<uint16_t, 256> code{};
    std::array<uint8_t, 256> size{};
  };
  struct Component {
    int Ci = 0, H = 1, V = 1, Tq = 0;
    int cw = 0, ch = 0, W8 = 0, H8 = 0;
    std::vector<int16_t> coef;  // 64 a block, blocks row by row, zig-zag order
    std::vector<uint64_t> nz;   // a block's non-zero coefficients, bit k for zig-zag index k
    int blocks_wide() const { return W8 / 8; }
    int blocks_high() const { return H8 / 8; }
  };
  struct BitWriter;
  struct Source;
  struct Boxes;

  void build_tables();
  void BuildDivisors(int table);
  void SampleComponent(const Source& src, const Boxes* boxes, Component& c) const;
  void TransformBlock(const float* rows, size_t stride, int table, int16_t* out, uint64_t& nz) const;

  std::vector<std::vector<int>> scan_groups() const;
  void OptimizeHuffmanTables(size_t& estimate);
  void CountDCSymbols(const Component& c, std::array<long, 257>& freq) const;
  void CountDCSymbolsInterleaved(const std::vector<int>& group, int comp, std::array<long, 257>& freq) const;
  void CountACSymbols(const Component& c, long dummy_blocks, std::array<long, 257>& freq) const;
  static void GenerateHuffmanTable(std::array<long, 257> freq, HuffmanTable& t);
  static void DeriveHuffmanCodes(HuffmanTable& t, int max_symbol);
  long dummy_blocks(const std::vector<int>& group, int comp) const;

  void WriteJFIFHeader(std::vector<uint8_t>& o) const;
  void WriteCommentSegment(std::vector<uint8_t>& o, const std::string& text) const;
  void WriteQuantizationTable(std::vector<uint8_t>& o, int table) const;
  void WriteFrameHeader(std::vector<uint8_t>& o) const;
  void WriteHuffmanTable(std::vector<uint8_t>& o, int cls, int slot) const;
  void WriteScan(std::vector<uint8_t>& o, int comp);
  void WriteInterleavedScan(std::vector<uint8_t>& o, const std::vector<int>& group);
  void WriteScans(std::vector<uint8_t>& o);
  void EncodeBlock(BitWriter& w, const int16_t* block, uint64_t nz, int& pred, const HuffmanTable& dc,
                   const HuffmanTable& ac) const;

  int quality_ = 75;
  std::string comment_;
  std::array<uint8_t, 64> zigzag_{};  // row-order position -> zig-zag index
  std::array<std::array<uint16_t, 64>, 2> qt_{};
  std::array<std::array<float, 64>, 2> divisors_{};  // by zig-zag index
  // The transform leaves its coefficients transposed: entry v * 8 + u holds
  // row u, column v. Their divisors and zig-zag indexes in that order.
  alignas(32) std::array<std::array<float, 64>, 2> tdivisors_{};
  std::array<uint8_t, 64> tzigzag_{};
  int P_ = 8, X_ = 0, Y_ = 0, Hmax_ = 1, Vmax_ = 1;
  std::vector<Component> comps_;
  HuffmanTable dc_[4], ac_[4];
};

}  // namespace player
