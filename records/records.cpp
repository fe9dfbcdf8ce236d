/*
 * Converts track and album entries to and from fixed-length binary records, and reads, replaces,
 * extends and backs up the files that hold them. Each kind has one encoder and one decoder, which
 * share a table of byte offsets, and both the bulk functions and the open-file handles go through
 * that pair. Bulk writers replace a file as a whole, while an album handle can rewrite one record
 * in place. A backup has to be taken before the write it protects against, since it captures the
 * file as it stands. The rest turns genres, artists, paths and dates into the text used for file
 * names and fields.
 */
#include "records/records.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "platform/files/binary_file.h"
#include "platform/files/paths.h"
#include "platform/files/record_file.h"
#include "platform/runtime/runtime.h"

namespace records {

namespace {

// Byte offsets within a record; the path starts at 0. The gaps fix the room for each field: 60
// bytes between one name and the next, and two for the rating at 435, so the date starts at 437.
// Moving an offset makes existing files unreadable.
constexpr size_t kTrackArtist = 255, kTrackTitle = 315, kTrackAlbum = 375, kTrackRating = 435,
                 kTrackDate = 437;
constexpr size_t kAlbumArtist = 255, kAlbumAlbum = 315, kAlbumDate = 375;

std::string field(std::string_view rec, size_t off, size_t width) {
  return platform::trim(platform::get_text(rec, off, width));
}

// The encoder must return exactly len bytes for each entry, because readers find records purely by
// multiplying that length.
template <class R, class Encode>
std::string encode_all(const std::vector<R>& rs, size_t len, Encode enc) {
  std::string bytes;
  bytes.reserve(rs.size() * len);
  for (const auto& r : rs) bytes += enc(r);
  return bytes;
}

// The existing file's whole records, or "" when it is missing.
std::string whole_records(const fs::path& p, size_t len) {
  auto bytes = platform::read_whole_file(p);
  if (!bytes) return {};
  // Integer division drops a torn record at the end: with a length of 100, 250 bytes become 200.
  // Readers can then step by len without a short last slice, and appended records start on a
  // boundary.
  bytes->resize(bytes->size() / len * len);
  return std::move(*bytes);
}

}  // namespace

std::string encode_track(const TrackRecord& r) {
  // Starting from spaces means any byte no field covers is still a defined blank.
  std::string rec(kTrackRecordLength, ' ');
  platform::put_text(rec, 0, kPathWidth, r.path);
  platform::put_text(rec, kTrackArtist, kNameWidth, r.artist);
  platform::put_text(rec, kTrackTitle, kNameWidth, r.title);
  platform::put_text(rec, kTrackAlbum, kNameWidth, r.album);
  // The rating is stored as 16 raw bits, low byte first. A rating of -1 becomes 0xFFFF, and the
  // cast to int16_t in decode_track turns it back into -1.
  platform::put_le16(rec, kTrackRating, static_cast<uint16_t>(r.rating));
  platform::put_text(rec, kTrackDate, kDateWidth, r.date_added);
  return rec;
}

TrackRecord decode_track(std::string_view b) {
  TrackRecord r;
  r.path = field(b, 0, kPathWidth);
  r.artist = field(b, kTrackArtist, kNameWidth);
  r.title = field(b, kTrackTitle, kNameWidth);
  r.album = field(b, kTrackAlbum, kNameWidth);
  r.rating = static_cast<int16_t>(platform::get_le16(b, kTrackRating));
  r.date_added = field(b, kTrackDate, kDateWidth);
  return r;
}

std::string encode_album(const AlbumRecord& r) {
  std::string rec(kAlbumRecordLength, ' ');
  platform::put_text(rec, 0, kPathWidth, r.folder_path);
  platform::put_text(rec, kAlbumArtist, kNameWidth, r.artist);
  platform::put_text(rec, kAlbumAlbum, kNameWidth, r.album);
  platform::put_text(rec, kAlbumDate, kDateWidth, r.date_added);
  return rec;
}

AlbumRecord decode_album(std::string_view b) {
  AlbumRecord r;
  r.folder_path = field(b, 0, kPathWidth);
  r.artist = field(b, kAlbumArtist, kNameWidth);
  r.album = field(b, kAlbumAlbum, kNameWidth);
  r.date_added = field(b, kAlbumDate, kDateWidth);
  return r;
}

// Works from the file length alone, without reading records. A negative length counts as no
// records, and a partial record at the end is not counted, which agrees with read_tracks.
int64_t track_count(const fs::path& p) {
  int64_t n = platform::file_length(p);
  return n < 0 ? 0 : n / kTrackRecordLength;
}

int64_t album_count(const fs::path& p) {
  int64_t n = platform::file_length(p);
  return n < 0 ? 0 : n / kAlbumRecordLength;
}

std::vector<TrackRecord> read_tracks(const fs::path& p) {
  std::vector<TrackRecord> out;
  std::string bytes = whole_records(p, kTrackRecordLength);
  out.reserve(bytes.size() / kTrackRecordLength);
  for (size_t off = 0; off < bytes.size(); off += kTrackRecordLength)
    out.push_back(decode_track(std::string_view(bytes).substr(off, kTrackRecordLength)));
  return out;
}

std::vector<AlbumRecord> read_albums(const fs::path& p) {
  std::vector<AlbumRecord> out;
  std::string bytes = whole_records(p, kAlbumRecordLength);
  out.reserve(bytes.size() / kAlbumRecordLength);
  for (size_t off = 0; off < bytes.size(); off += kAlbumRecordLength)
    out.push_back(decode_album(std::string_view(bytes).substr(off, kAlbumRecordLength)));
  return out;
}

struct TrackFile::Impl {
  platform::RecordFile file;
};

TrackFile::TrackFile() = default;
TrackFile::~TrackFile() { delete impl_; }
// The source gives up its pointer, so only one of the two destructors frees the Impl. open relies
// on this when it moves the handle into its optional.
TrackFile::TrackFile(TrackFile&& o) noexcept : impl_(o.impl_) { o.impl_ = nullptr; }
TrackFile& TrackFile::operator=(TrackFile&& o) noexcept {
  // Swapping hands this object's former Impl to the source, whose destructor frees it later;
  // self-assignment changes nothing.
  std::swap(impl_, o.impl_);
  return *this;
}

std::optional<TrackFile> TrackFile::open(const fs::path& p) {
  auto f = platform::RecordFile::open_read(p, kTrackRecordLength);
  if (!f) return std::nullopt;
  TrackFile t;
  t.impl_ = new Impl{std::move(*f)};
  return t;
}

int64_t TrackFile::count() const { return impl_ ? impl_->file.count() : 0; }

std::optional<TrackRecord> TrackFile::read(int64_t n) const {
  std::string rec;
  // A handle left empty by a move reads as nullopt, just as a failed record read does.
  if (!impl_ || !impl_->file.read(n, rec)) return std::nullopt;
  return decode_track(rec);
}

struct AlbumFile::Impl {
  platform::RecordFile file;
};

AlbumFile::AlbumFile() = default;
AlbumFile::~AlbumFile() { delete impl_; }
AlbumFile::AlbumFile(AlbumFile&& o) noexcept : impl_(o.impl_) { o.impl_ = nullptr; }
AlbumFile& AlbumFile::operator=(AlbumFile&& o) noexcept {
  std::swap(impl_, o.impl_);
  return *this;
}

std::optional<AlbumFile> AlbumFile::open(const fs::path& p) {
  // Opened for update so the edit tool can rewrite a record, but only when
  // the file is there: a reader never creates it.
  if (!platform::file_exists(p)) return std::nullopt;
  auto f = platform::RecordFile::open_update(p, kAlbumRecordLength);
  // A file that can't be opened for update, for instance for lack of write permission, can still
  // be opened for reading.
  if (!f) f = platform::RecordFile::open_read(p, kAlbumRecordLength);
  if (!f) return std::nullopt;
  AlbumFile a;
  a.impl_ = new Impl{std::move(*f)};
  return a;
}

int64_t AlbumFile::count() const { return impl_ ? impl_->file.count() : 0; }

std::optional<AlbumRecord> AlbumFile::read(int64_t n) const {
  std::string rec;
  if (!impl_ || !impl_->file.read(n, rec)) return std::nullopt;
  return decode_album(rec);
}

bool AlbumFile::write(int64_t n, const AlbumRecord& r) {
  // Records are numbered from 1 to count(), so this replaces an existing record and can't extend
  // the file.
  if (!impl_ || n < 1 || n > count()) return false;
  return impl_->file.write(n, encode_album(r));
}

bool write_tracks(const fs::path& p, const std::vector<TrackRecord>& tracks) {
  // A few hundred records at a time: a large library's database is never
  // encoded whole in memory.
  constexpr size_t kRecordsAPiece = 256;
  // Kept outside the callback and captured by reference, so each call resumes where the last one
  // stopped. With 600 tracks the pieces hold 256, 256 and 88 records, and the fourth call returns
  // false to end the file.
  size_t next = 0;
  return platform::write_file_atomic_in_pieces(p, [&](std::string& piece) {
    if (next == tracks.size()) return false;
    const size_t end = std::min(tracks.size(), next + kRecordsAPiece);
    piece.reserve((end - next) * kTrackRecordLength);
    for (; next < end; ++next) piece += encode_track(tracks[next]);
    return true;
  });
}

bool write_albums(const fs::path& p, const std::vector<AlbumRecord>& albums) {
  return platform::write_file_atomic(p, encode_all(albums, kAlbumRecordLength, encode_album));
}

// Rebuilds the file from its old whole records plus the new ones and replaces it in one go. A
// missing file simply yields one holding the new records.
bool append_tracks(const fs::path& p, const std::vector<TrackRecord>& tracks) {
  std::string bytes = whole_records(p, kTrackRecordLength);
  bytes += encode_all(tracks, kTrackRecordLength, encode_track);
  return platform::write_file_atomic(p, bytes);
}

bool append_albums(const fs::path& p, const std::vector<AlbumRecord>& albums) {
  std::string bytes = whole_records(p, kAlbumRecordLength);
  bytes += encode_all(albums, kAlbumRecordLength, encode_album);
  return platform::write_file_atomic(p, bytes);
}

bool backup_file(const fs::path& file, const fs::path& backup) {
  // With no file yet there is nothing to preserve, so this counts as success and a first write can
  // go ahead.
  if (!platform::file_exists(file)) return true;
  // A hard link under a temporary name, renamed over the backup: the old
  // backup is replaced in one step and the file keeps its place until its
  // writer renames the new contents over it.
  fs::path tmp = backup;
  tmp += ".link";
  std::error_code ec;
  // link() refuses a name that already exists, so a leftover from an interrupted run has to go
  // first. The error code is ignored because the name is normally absent.
  fs::remove(tmp, ec);
  if (::link(file.c_str(), tmp.c_str()) != 0) {
    // Not every file system supports hard links; a full copy, also written atomically, serves
    // instead.
    auto bytes = platform::read_whole_file(file);
    return bytes && platform::write_file_atomic(backup, *bytes);
  }
  if (::rename(tmp.c_str(), backup.c_str()) != 0) {
    fs::remove(tmp, ec);
    return false;
  }
  // As the whole-file writer does: the new name on the disk before the
  // writer that follows replaces the file itself.
  platform::sync_folder(backup.parent_path());
  return true;
}

std::string track_backup_name(std::string_view type) { return std::string(type) + ".bak"; }
std::string album_index_backup_name(std::string_view type) { return std::string(type) + ".cvr.bak"; }

namespace {

// Maps each character of from to the one at the same position in to, so to must be at least as
// long as from.
std::string replace_chars(std::string_view text, std::string_view from, std::string_view to) {
  std::string out(text);
  for (char& c : out) {
    size_t k = from.find(c);
    if (k != std::string_view::npos) c = to[k];
  }
  return out;
}

}  // namespace

std::string genre_index_name(std::string_view genre_text, NameRules rules) {
  // Control characters (a NUL from a damaged tag) can be no part of a file name.
  std::string kept;
  // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 text, would
  // otherwise compare as negative and be dropped.
  for (char c : genre_text)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) kept += c;
  std::string_view genre = kept;
  if (genre.empty()) return "No-Genre";
  // Both length checks count bytes after the filtering above, so a genre made up only of control
  // characters has already become "No-Genre".
  if (genre.size() > 100) return "Bad-Genre";
  // "AC/DC: Live" gives "AC-DC. Live" under Generate, and "AC-DC  Live" with two spaces under the
  // other rules, where the colon becomes a space.
  if (rules == NameRules::Generate) return replace_chars(genre, "/\\:", "--.");
  return replace_chars(genre, "/\\:*?\"", "--   '");
}

// Here Generate is the rule set that replaces more characters, the reverse of what its short list
// for genres suggests; the other rules change only the slashes. Names must be built with the same
// rules to match.
std::string artist_index_name(std::string_view artist, NameRules rules) {
  if (artist.empty()) return "No-tag";
  if (artist.size() > 200) return "Bad-Tag";
  if (rules == NameRules::Generate) return replace_chars(artist, "/\\:*?\"", "--   '");
  return replace_chars(artist, "/\\", "--");
}

std::string album_folder_of(std::string_view track_path) {
  size_t k = track_path.rfind('/');
  if (k == std::string_view::npos) return {};
  // Keeps the trailing slash: "/music/a/b.mp3" gives "/music/a/". A path without any slash gives
  // an empty string.
  return std::string(track_path.substr(0, k + 1));
}

std::string date_text(const platform::DateTime& d) { return platform::iso_date(d); }

std::optional<platform::DateTime> parse_date_text(std::string_view text) {
  platform::DateTime d;
  if (!platform::parse_date(platform::trim(text), d)) return std::nullopt;
  return d;
}

}  // namespace records
