#pragma once
// The shipped artist facts, "\songfacts.dat": fixed records of 1395 bytes,
// artist 60, title 60 and five facts of 255, blank-padded ANSI texts.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace player {

inline constexpr int kFactRecordLength = 1395;

struct FactRecord {
  std::string artist, title;
  std::array<std::string, 5> facts;
};

// The record's texts with their outer blanks removed.
FactRecord decode_fact(std::string_view bytes);
// The record's bytes, each text padded or cut to its width (for tests and
// tools; nothing in the player writes the file).
std::string encode_fact(const FactRecord& r);

}  // namespace player
