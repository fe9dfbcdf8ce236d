#pragma once
// Byte builders for the tag readers' tests: ID3v1 blocks, ID3v2 tags and
// frames, MPEG frame headers with VBR headers.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tags/id3v2_reader.h"

namespace id3_fixtures {

// Collects the tag report callback's notices while it lives.
struct Reports {
  std::vector<std::string> seen;
  Reports() {
    tags::set_tag_report([this](const std::string& m) { seen.push_back(m); });
  }
  ~Reports() { tags::set_tag_report(nullptr); }
};

std::string bytes(std::initializer_list<int> b);
std::string syncsafe(uint32_t v);
std::string be32(uint32_t v);
std::string be24(uint32_t v);

// 128-byte ID3v1 block; comment is written into bytes 97..126 as given
// (30 bytes), then track (when >= 0) into byte 126 with byte 125 zero.
std::string id3v1(std::string_view title, std::string_view artist, std::string_view album,
                  std::string_view year, std::string_view comment, int track, int genre);

// Frames: v2.2 (6-byte header), v2.3 (plain size), v2.4 (syncsafe size).
std::string frame22(std::string_view id, std::string_view data);
std::string frame23(std::string_view id, std::string_view data, int format_flags = 0);
std::string frame24(std::string_view id, std::string_view data, int format_flags = 0);
// Encoding byte 0 then the text.
std::string text0(std::string_view s);

// Header + body: "ID3", version, revision 0, flags, syncsafe size of the
// body (padding included), body, padding zeros.
std::string tag(int version, int flags, std::string_view body, size_t padding = 0);
// A v2.4 footer for a body of the given size.
std::string footer24(int flags, uint32_t body_size);

// An MPEG frame: the 4 header bytes then zeros to `length` bytes; with a
// Xing/Info header at `vbr_offset` (after the frame start) when tag given.
std::string mpeg_frame(std::initializer_list<int> header, size_t length);
std::string xing(std::string_view tag, int flags, uint32_t frames, uint32_t bytes);

}  // namespace id3_fixtures
