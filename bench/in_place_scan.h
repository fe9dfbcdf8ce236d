#pragma once
// The floor of the quick-jump strip's scan, as a bare program would do it:
// the album index read in runs with stdio, each record's artist compared
// where it lies, the matching folders kept (the shown one left out), at
// most the strip's 51.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/runtime.h"
#include "records/records.h"

namespace bench_scan {

// artist is upper-cased already; shown is the folder as the index holds it.
inline std::vector<std::string> in_place_scan(const std::string& path, const std::string& artist,
                                              const std::string& shown) {
  std::vector<std::string> found;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return found;
  constexpr size_t len = records::kAlbumRecordLength;
  std::vector<char> run(256 * len);
  size_t got;
  while ((got = std::fread(run.data(), len, 256, f)) > 0 && found.size() <= 50) {
    for (size_t i = 0; i < got && found.size() <= 50; ++i) {
      std::string_view rec(run.data() + i * len, len);
      std::string_view a = rec.substr(records::kPathWidth, records::kNameWidth);
      while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
      if (!platform::iequals(a, artist)) continue;
      std::string_view folder = rec.substr(0, records::kPathWidth);
      while (!folder.empty() && folder.back() == ' ') folder.remove_suffix(1);
      if (folder != shown) found.emplace_back(folder);
    }
  }
  std::fclose(f);
  return found;
}

}  // namespace bench_scan
