/*
 * Walks a folder tree depth first, either collecting the full paths of entries whose names match a
 * pattern or counting folders and files. The two starting methods set the mode and the searching
 * flag, then hand one recursive walk a path ending in "/". Every level shares that flag: once a
 * cancel or a full counter clears it, the levels still open return without going deeper.
 */
#include "library_builder/folder_search.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"

namespace setlister {

namespace fs = std::filesystem;

// The counts are 16-bit: the walk stops where one would pass its limit.
bool FolderSearch::count(int16_t& c) {
  if (c == std::numeric_limits<int16_t>::max()) {
    searching = false;
    return false;
  }
  ++c;
  return true;
}

void FolderSearch::search_folder(const std::string& path) {
  if (!searching) return;
  struct Entry {
    std::string name;
    bool folder;
  };
  std::vector<Entry> entries;
  std::error_code ec;
  // The error-code forms keep an unreadable folder from throwing: whatever was read before the
  // error is used and the walk goes on with the next folder.
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code st;
    // A link is an entry of its own, never a folder to enter.
    bool folder = it->is_directory(st) && !it->is_symlink(st);
    entries.push_back({it->path().filename().string(), folder});
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return platform::icompare(a.name, b.name) < 0; });
  std::vector<std::string> subfolders;
  for (const auto& e : entries) {
    if (e.folder) {
      if (e.name[0] == '.') continue;
      if (!count(folder_count)) return;
      subfolders.push_back(e.name);
    } else if (!list_matches) {
      if (!count(file_count)) return;
    }
  }
  if (list_matches) {
    for (const auto& e : entries) {
      if (!platform::wildcard_match(search_pattern, e.name)) continue;
      // The view may run events here, and a cancel arriving with them clears the flag, so it is
      // tested again before the match is stored.
      view_->do_events();
      if (!searching) return;
      results.push_back(path + e.name);
    }
  }
  for (const auto& name : subfolders) {
    if (!searching) return;
    search_folder(path + name + "/");
  }
}

bool FolderSearch::cancel_if_searching() {
  if (!searching) return false;
  searching = false;
  return true;
}

void FolderSearch::search(const std::string& folder) {
  search_pattern = "*.mp3";
  searching = true;
  list_matches = true;
  results.clear();
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  search_folder(path);
  searching = false;
  list_matches = false;
}

FolderSearch::InfoResult FolderSearch::folder_info(std::string& answer) {
  if (answer.empty() || answer[0] != '/') return InfoResult::NotAPath;
  if (answer.back() != '/') answer += '/';
  std::error_code ec;
  fs::directory_iterator it(answer, ec);
  // An iterator already at its end means an empty folder, which is answered like one that cannot
  // be opened; the closing "/" stays on the answer either way.
  if (ec || it == fs::directory_iterator()) return InfoResult::Invalid;
  searching = true;
  folder_count = 0;
  file_count = 0;
  list_matches = false;
  search_folder(answer);
  searching = false;
  return InfoResult::Counted;
}

std::string FolderSearch::info_text() const {
  return "Total folders: \t" + std::to_string(folder_count) + "\r\nTotal files: \t" + std::to_string(file_count);
}

}  // namespace setlister
