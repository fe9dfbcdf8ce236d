#pragma once
// The rules behind the album page, the track list and the quick-jump strip
// that need no window: which page a start record opens, the texts the
// slots and rows show, the cover a folder offers, and reading an album
// index without ever creating or changing it.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/record_file.h"
#include "platform/runtime/clock.h"
#include "records/records.h"

namespace player::browsing {

// An album index opened for reading only: a missing or unreadable file is
// an empty index, and nothing is ever read past its last whole record.
class AlbumIndex {
 public:
  explicit AlbumIndex(const std::string& path);
  int64_t count() const { return count_; }
  // Record n from 1; nullopt outside 1..count.
  std::optional<records::AlbumRecord> read(int64_t n) const;
  // Records first, first + 1, ... to the end, read in runs, each given to
  // visit with its number until visit returns false.
  void scan(int64_t first, const std::function<bool(int64_t n, const records::AlbumRecord&)>& visit) const;
  // The same walk over the records' bytes as stored, padding included, for
  // a reader that looks at one field and decodes nothing else.
  void scan_bytes(int64_t first, const std::function<bool(int64_t n, std::string_view record)>& visit) const;
  // Record n's bytes as stored, padding included.
  std::optional<std::string> read_bytes(int64_t n) const;
  // The open file's stamp; nullopt for an index that is not there.
  std::optional<platform::RecordFile::Stamp> stamp() const;

 private:
  std::optional<platform::RecordFile> file_;
  int64_t count_ = 0;
};

// The page that a start record opens: start / covers rounded down, or
// nullopt when that page lies outside an index of record_number records.
std::optional<long> page_of(long start, long record_number, int covers);
// The index of the last page, from 0 (0 for an empty index).
long last_page(long count, int covers);
// "Current Page :" with the page and the last page in signed form.
std::string page_label(long page, long last);
// The artist text with the album's record number: "ABBA (0007)".
std::string with_album_digits(const std::string& artist, long record);
// "07. " for file 7, the last two digits from 10 on ("05. " for 105).
std::string track_number_prefix(long n);
// Fewer than 7 whole days between the date text and today; a text that is
// not a date is not recent.
bool is_recent(const std::string& date_text, const platform::DateTime& today);
// "&&" back to "&": the readers double it for labels, comparisons and
// file names want the text itself.
std::string undoubled(const std::string& text);

struct CoverOptions {
  bool use_folder_name = false;  // "<folder name>.jpg" inside the folder
  bool first_image = false;      // the folder's first ".jpg"
  std::string cover_name;        // otherwise this name inside the folder
};
// The cover picture file of an album folder; empty when it has none.
std::string find_cover(const std::string& folder, const CoverOptions& options);

// A folder as given (blanks around it, "//" inside, a final "/") in the
// form a file list holds it: trimmed, one separator, no final "/".
std::string normal_folder_text(const std::string& folder);

// The quick-jump scan over an index: the folders of the artist's albums
// from one record before the first other artist met walking back from the
// page before the shown one, to the end; at most 51, the shown album left out.
// With keys (the index's artist keys, one a record) only the records whose
// key is the artist's are read; the folders found are the same.
std::vector<std::string> quick_jump_folders(const AlbumIndex& index, long page_start, int covers,
                                            const std::string& artist, const std::string& shown_folder,
                                            const std::vector<uint64_t>* keys = nullptr);

// An artist text as one number: blank-trimmed, upper-cased and hashed, so
// that texts the strip counts as the same artist have the same key.
uint64_t artist_key(std::string_view artist);

// The artist keys of album indexes, one a record in order, kept from one
// quick-jump fill to the next while the file stays as it was: a click on a
// large index then reads only the records of the artist, where reading
// the whole index each time made the click grow with the library.
class ArtistKeys {
 public:
  // settled_ns: how long an index must have been left unchanged before
  // its keys are kept (a few seconds; tests may ask for none).
  explicit ArtistKeys(int64_t settled_ns = 3'000'000'000) : settled_ns_(settled_ns) {}
  // The keys of the index at path: the ones kept when the file is the one
  // they were made from (the same file, length and times), otherwise made
  // again in one pass over it. Null for an index that is not there, or
  // that was written too short a while ago to be told from a later write.
  const std::vector<uint64_t>* of(const AlbumIndex& index, const std::string& path);

 private:
  struct Kept {
    platform::RecordFile::Stamp stamp;
    std::vector<uint64_t> keys;
  };
  int64_t settled_ns_;
  std::map<std::string, Kept> kept_;
};

}  // namespace player::browsing
