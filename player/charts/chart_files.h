#pragma once
// The shipped historic charts (history\<year>\<MM>.txt, and the .pre form
// that carries the tracks' paths) and their matching against a track
// database, without a window. Readers never create or change a file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace player::charts {

namespace fs = std::filesystem;

inline constexpr int kChartRows = 10;

struct ChartEntry {
  std::string artist, title, picture;
  std::string path;  // only the precomputed form holds one
  bool operator==(const ChartEntry&) const = default;
};
using ChartEntries = std::array<ChartEntry, kChartRows>;

// The same path with its ".txt" (any case) replaced by ".pre"; only the
// extension changes. Empty when the path does not end in ".txt".
std::string precomputed_name(std::string_view chart_path);

// Ten entries of three items (artist, title, picture), or four with the
// track path when `with_paths`. nullopt when the file is missing or does
// not hold ten whole entries; items after them are never read.
std::optional<ChartEntries> read_chart(const fs::path& file, bool with_paths);

// Upper case of the Windows-1252 letters, as the chart keys compare.
std::string upper_text(std::string_view s);
// The match keys: trimmed, cut to 8 (title) or 7 (artist) characters,
// upper-cased.
std::string title_key(std::string_view title);
std::string artist_key(std::string_view artist);

struct MatchResult {
  std::vector<std::string> paths;  // one per entry, trimmed; "" not found
  int64_t record_count = 0;        // whole records of the database
};
// Reads the database from record 1 once and gives each entry the path of
// the first record whose trimmed title holds the title key and whose
// trimmed artist holds the artist key, neither by letter case. An entry
// with an empty key matches nothing. Stops once every entry has a path.
MatchResult match_chart(const fs::path& database, const std::vector<ChartEntry>& entries);

// The folder of a stored path: up to and including its last "\" or "/";
// empty when it holds neither.
std::string folder_of(std::string_view path);

}  // namespace player::charts
