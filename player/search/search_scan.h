#pragma once
// The scans behind the search keyboard and the results screen, without a
// window: live album matches over an album index and the song search over
// a track database. Both read the files as stored (fixed-width fields with
// their blank padding) and never create or change them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace player::search {

// The field's first text.size() characters, upper-cased and padding
// included, equal the (upper-case) text; a text longer than the field
// never matches.
bool begins_with_field(std::string_view field, std::string_view upper_text);

// Which field of an album record the live matches test.
enum class AlbumKey { artist = 1, album = 2 };

struct LiveMatches {
  bool found = false;
  long start_record = 0;                // the first match, from 1
  std::array<std::string, 4> lines{};   // "artist - album", or empty
};
// Records from 1 in file order until the first whose key begins with the
// text; then that record and the three after it, each tested again.
LiveMatches live_matches(const std::string& index_path, AlbumKey key, std::string_view upper_text);

// The folder path of album record n (from 1), trimmed; empty outside the index.
std::string album_folder_at(const std::string& index_path, long n);
long album_record_count(const std::string& index_path);

struct SongHit {
  std::string path;  // the path field as stored, with its padding
  std::string artist, title, album;
};
// Tracks whose field (0 title, 1 artist, 2 album), trimmed and
// upper-cased, holds the upper-cased text anywhere; at most `limit`.
std::vector<SongHit> song_search(const std::string& database_path, int mode, std::string_view text,
                                 size_t limit = 99);

// The album folder of a result's file: cut before its last separator when
// the text holds a "." anywhere, then without a final separator.
std::string result_folder(const std::string& path_field);

}  // namespace player::search
