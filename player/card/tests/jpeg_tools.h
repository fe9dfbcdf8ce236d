#pragma once
// Test helpers around libjpeg-turbo's command-line tools: decoding with
// djpeg, encoding with cjpeg, the segments of a JPEG file, PSNR.
#include <QImage>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace card_testing {

bool have_tool(const char* name);

struct Decoded {
  QImage image;         // RGB32, or null when djpeg refused the file
  std::string errors;   // djpeg's complaints, warnings included
};
// djpeg to PNM, read back. A file djpeg warns about counts as refused.
Decoded djpeg(const std::filesystem::path& jpeg);
// cjpeg at quality with standard tables, 2x2 colour sampling (or grey).
bool cjpeg(const QImage& picture, int quality, bool grey, const std::filesystem::path& out);

// Writes a binary PPM (colour) or PGM (grey) of picture.
bool write_pnm(const QImage& picture, bool grey, const std::filesystem::path& out);

struct Segment {
  uint8_t marker = 0;
  std::vector<uint8_t> bytes;  // marker, length and payload; a scan's header only
};
// Every marker segment in file order (SOI and EOI with their two bytes).
std::vector<Segment> segments(const std::vector<uint8_t>& file);
std::vector<uint8_t> read_bytes(const std::filesystem::path& p);

// PSNR over the R, G, B (or just one) channels of two pictures of one size.
double psnr(const QImage& a, const QImage& b, bool grey = false);

// Generated pictures: a photo-like one (smooth shapes, gradients, grain)
// and a drawing (flat colours, hard edges, thin lines, text).
QImage photo(int w, int h, unsigned seed = 1);
QImage drawing(int w, int h);

}  // namespace card_testing
