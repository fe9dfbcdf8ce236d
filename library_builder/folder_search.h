#pragma once
// The builder's file searches: the "Search" for MP3 files under a folder,
// the same over a typed folder, and the count of the folders and files
// under a typed path. One walk serves all three; it enters no link, so it
// never leaves the tree it was given.
#include <cstdint>
#include <string>
#include <vector>

#include "library_builder/builder.h"

namespace setlister {

class FolderSearch {
 public:
  explicit FolderSearch(BuilderView* view = nullptr) : view_(view ? view : &silent_) {}

  std::string search_pattern = "*.mp3";
  bool searching = false;
  bool list_matches = false;
  int16_t folder_count = 0;
  int16_t file_count = 0;
  // The full paths of the matches of the last listing walk, in walk order.
  std::vector<std::string> results;

  // The walk of one folder (path ends in "/"): its own matches or files
  // first, then its subfolders in name order. Folders whose name begins
  // with "." are neither counted nor entered.
  void search_folder(const std::string& path);

  // A second start while a walk runs only stops it: true when this call
  // was such a cancel.
  bool cancel_if_searching();
  // "Search" and search_drives: lists the "*.mp3" entries under folder.
  void search(const std::string& folder);

  enum class InfoResult { NotAPath, Invalid, Counted };
  // folder_info on the typed answer (which gets its closing "/"): nothing
  // for a text that is no absolute path, Invalid for a path that holds no
  // entry, else the counts in folder_count and file_count.
  InfoResult folder_info(std::string& answer);
  // The text of the counts' message box.
  std::string info_text() const;

 private:
  bool count(int16_t& c);
  BuilderView* view_;
  BuilderView silent_;
};

}  // namespace setlister
