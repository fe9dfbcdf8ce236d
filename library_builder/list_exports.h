#pragma once
// The album index of the chosen library as text files, and the comparison
// of the library with a compare list: the CSV dump (album_csv), the compare
// list dump (compare_list) and the difference file (difference_list) of
// the library's albums that a compare list lacks. All files lie in the
// program folder.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "library_builder/builder.h"

namespace setlister {

// One CSV field: embedded double quotes doubled; quoted always, or (when
// !always) only when it holds a comma, a double quote or a line break.
std::string csv_field(std::string_view text, bool always);
// A text trimmed, its commas removed and trimmed again: how the comparison
// and the import's logs take artist, album and path.
std::string without_commas(std::string_view text);
// The key of an album in the comparisons: trimmed, upper-cased artist and
// album without commas.
std::string album_key(std::string_view artist, std::string_view album);

class ListExports {
 public:
  explicit ListExports(Builder& b) : b_(b) {}

  // "Dump My List to CSV File" and "Dump My List to CMP File": the file is
  // named by the base name (Text9) and the library's text (Combo8). False
  // when nothing was written.
  bool dump_csv(const std::string& base, const std::string& library_text);
  bool dump_cmp(const std::string& base, const std::string& library_text);
  // "Compare selected LIST to library": compare_list is the file name of
  // the list in the program folder. The albums reported are appended to
  // the difference file, which is never emptied.
  // Returns the number of albums reported, -1 when nothing was compared.
  int64_t compare(const std::string& base, const std::string& library_text, const std::string& compare_list);

  // The output file of a base name, library text and ending; empty (after a
  // message) when the name would not be a file of the program folder.
  fs::path output_file(const std::string& base, const std::string& library_text, const std::string& ending);

 private:
  bool dump(const std::string& base, const std::string& library_text, bool csv);
  Builder& b_;
};

// The entries of a compare list (three lines each: artist, album, path;
// a line ends at a carriage return, with or without a line feed; an
// incomplete last entry is ignored) as album keys.
std::unordered_set<std::string> compare_list_keys(std::string_view text);

}  // namespace setlister
