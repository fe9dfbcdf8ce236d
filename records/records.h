#pragma once
// The library's fixed-record files shared by the builder and the player:
// track databases (*.rec) of track records and album indexes (*.cvr) of
// album records, their backups, and the names of genre and artist indexes.
// Texts are the stored bytes (Windows-1252 for tag texts, the file
// system's bytes for paths); readers trim blanks, writers pad or cut.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/clock.h"

namespace records {

namespace fs = std::filesystem;

inline constexpr int kTrackRecordLength = 447;
inline constexpr int kAlbumRecordLength = 385;
inline constexpr size_t kPathWidth = 255;
inline constexpr size_t kNameWidth = 60;
inline constexpr size_t kDateWidth = 10;

struct TrackRecord {
  std::string path;
  std::string artist;
  std::string title;
  std::string album;
  int16_t rating = 0;
  std::string date_added;
  bool operator==(const TrackRecord&) const = default;
};

struct AlbumRecord {
  std::string folder_path;  // ends in "/"
  std::string artist;
  std::string album;
  std::string date_added;
  bool operator==(const AlbumRecord&) const = default;
};

// One record's bytes (exactly the record length) and back. Decoding trims
// every text field; a short input reads as if padded with blanks.
std::string encode_track(const TrackRecord& r);
TrackRecord decode_track(std::string_view bytes);
std::string encode_album(const AlbumRecord& r);
AlbumRecord decode_album(std::string_view bytes);

// Whole records in a file: length / record length; 0 when missing.
int64_t track_count(const fs::path& p);
int64_t album_count(const fs::path& p);

// Every whole record of a file, in record order; empty when missing.
std::vector<TrackRecord> read_tracks(const fs::path& p);
std::vector<AlbumRecord> read_albums(const fs::path& p);

// Random access for large files: record n from 1.
class TrackFile {
 public:
  static std::optional<TrackFile> open(const fs::path& p);
  int64_t count() const;
  std::optional<TrackRecord> read(int64_t n) const;
  TrackFile(TrackFile&&) noexcept;
  TrackFile& operator=(TrackFile&&) noexcept;
  ~TrackFile();

 private:
  TrackFile();
  struct Impl;
  Impl* impl_ = nullptr;
};

class AlbumFile {
 public:
  static std::optional<AlbumFile> open(const fs::path& p);
  int64_t count() const;
  std::optional<AlbumRecord> read(int64_t n) const;
  // Rewrites record n in place (the album list's edit tool).
  bool write(int64_t n, const AlbumRecord& r);
  AlbumFile(AlbumFile&&) noexcept;
  AlbumFile& operator=(AlbumFile&&) noexcept;
  ~AlbumFile();

 private:
  AlbumFile();
  struct Impl;
  Impl* impl_ = nullptr;
};

// Whole-file writers: a temporary file beside p renamed over it, so a
// reader never sees half a file. The append forms keep the records
// already there (a missing file counts as empty; a partial trailing
// record is dropped).
bool write_tracks(const fs::path& p, const std::vector<TrackRecord>& tracks);
bool write_albums(const fs::path& p, const std::vector<AlbumRecord>& albums);
bool append_tracks(const fs::path& p, const std::vector<TrackRecord>& tracks);
bool append_albums(const fs::path& p, const std::vector<AlbumRecord>& albums);

// Keeps the current file as its backup: the backup is replaced by the
// file's present contents when the file exists, and left alone when it
// does not. The file itself stays in place until its writer replaces it.
bool backup_file(const fs::path& file, const fs::path& backup);

// Backup names, separate so that a build keeps both previous files: the
// track database type + ".rec" keeps type + ".bak"; the album index
// type + ".cvr" keeps type + ".cvr.bak"; "new.cvr" keeps "new.bak".
std::string track_backup_name(std::string_view type);
std::string album_index_backup_name(std::string_view type);
inline constexpr std::string_view kNewAlbumsIndex = "new.cvr";
inline constexpr std::string_view kNewAlbumsBackup = "new.bak";

// The rule sets of the index names: a full rebuild or an update.
enum class NameRules { Generate, Update };
// The name without folder or ".cvr".
std::string genre_index_name(std::string_view genre, NameRules rules);
std::string artist_index_name(std::string_view artist, NameRules rules);

// The album folder of a track path: up to and including the last "/".
std::string album_folder_of(std::string_view track_path);

// Date texts of records: written ISO (YYYY-MM-DD); read ISO or M/D/YYYY.
std::string date_text(const platform::DateTime& d);
std::optional<platform::DateTime> parse_date_text(std::string_view text);

}  // namespace records
