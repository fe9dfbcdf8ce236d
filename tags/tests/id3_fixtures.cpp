/*
 * Builds the byte strings that the tests write into files or hand to the decoders. The size
 * encoders go through bytes(), and the frame builders put an encoded length in front of their
 * data, so a case is made by joining frames and passing the result to tag(). Sizes are measured
 * from the data given, so a deliberately wrong size has to be spliced in by hand.
 */
#include "tags/tests/id3_fixtures.h"

namespace id3_fixtures {

std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(v);
  return s;
}

// Seven bits go into each byte with the top bit clear, so 256 gives 00 00 02 00. Bits from 28
// upward are dropped.
std::string syncsafe(uint32_t v) {
  return bytes({int((v >> 21) & 0x7F), int((v >> 14) & 0x7F), int((v >> 7) & 0x7F), int(v & 0x7F)});
}
std::string be32(uint32_t v) { return bytes({int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)}); }
std::string be24(uint32_t v) { return bytes({int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)}); }

// Cuts or zero-pads to exactly n bytes, which keeps the later offsets in the block fixed.
static std::string field(std::string_view s, size_t n) {
  std::string f(s.substr(0, n));
  f.resize(n, '\0');
  return f;
}

std::string id3v1(std::string_view title, std::string_view artist, std::string_view album, std::string_view year,
                  std::string_view comment, int track, int genre) {
  std::string b = "TAG" + field(title, 30) + field(artist, 30) + field(album, 30) + field(year, 4) + field(comment, 30);
  // A negative track leaves the comment's last two bytes as given.
  if (track >= 0) {
    b[125] = 0;
    b[126] = static_cast<char>(track);
  }
  b += static_cast<char>(genre);
  return b;
}

std::string frame22(std::string_view id, std::string_view data) {
  return std::string(id) + be24(static_cast<uint32_t>(data.size())) + std::string(data);
}
std::string frame23(std::string_view id, std::string_view data, int flags) {
  return std::string(id) + be32(static_cast<uint32_t>(data.size())) + bytes({0, flags}) + std::string(data);
}
std::string frame24(std::string_view id, std::string_view data, int flags) {
  return std::string(id) + syncsafe(static_cast<uint32_t>(data.size())) + bytes({0, flags}) + std::string(data);
}
// The counted constructor is needed because a "\0" literal would convert to an empty string.
std::string text0(std::string_view s) { return std::string(1, '\0') + std::string(s); }

std::string tag(int version, int flags, std::string_view body, size_t padding) {
  return "ID3" + bytes({version, 0, flags}) + syncsafe(static_cast<uint32_t>(body.size() + padding)) +
         std::string(body) + std::string(padding, '\0');
}

std::string footer24(int flags, uint32_t body_size) { return "3DI" + bytes({4, 0, flags}) + syncsafe(body_size); }

std::string mpeg_frame(std::initializer_list<int> header, size_t length) {
  std::string f = bytes(header);
  f.resize(length, '\0');
  return f;
}

std::string xing(std::string_view t, int flags, uint32_t frames, uint32_t nbytes) {
  return std::string(t) + be32(static_cast<uint32_t>(flags)) + be32(frames) + be32(nbytes);
}

}  // namespace id3_fixtures
