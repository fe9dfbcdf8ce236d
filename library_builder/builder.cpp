#include "library_builder/builder.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <unordered_map>

#include "library_builder/tag_library.h"
#include "platform/files/ansi.h"
#include "platform/files/binary_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/runtime.h"
#include "records/tag_side_file.h"

namespace setlister {

namespace {

// No "*.m4p": protected files the player cannot play stay out of the library.
constexpr const char* kScanPattern = "*.mp3;*.mpg;*.mpeg;*.avi;*.wmv;*.wma;*.wav;*.aac;*.m4a";
constexpr int kDeepestLevel = 10;
constexpr int kYieldEveryMs = 40;
constexpr int64_t kRoomForTracks = 500000;

std::string minutes_seconds(int64_t s) {
  std::string sec = std::to_string(s % 60);
  if (sec.size() < 2) sec = "0" + sec;
  return std::to_string(s / 60) + ":" + sec;
}

// An existing entry of folder matched without regard to case, else the
// name as given.
fs::path entry_in(const fs::path& folder, const std::string& name) {
  auto r = platform::resolve(folder, name);
  return r ? *r : folder / name;
}

// The player's line files (its queue, its history) cannot hold a path
// with a line break: such a file is kept out of the library.
bool has_line_break(std::string_view path) { return path.find_first_of("\r\n") != std::string_view::npos; }

// A path as a report line shows it: its line breaks and other control
// characters written out, so that the line stays one line.
std::string shown_path(std::string_view path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (char ch : platform::display_text(path)) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '\n') out += "\\n";
    else if (ch == '\r') out += "\\r";
    else if (ch == '\t') out += "\\t";
    else if (c < 0x20 || c == 0x7F) out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
    else out += ch;
  }
  return out;
}

}  // namespace

void TagBoxes::set_all_texts(const std::string& s) {
  txtTrack = txtTitle = txtArtist = txtAlbum = txtYear = txtGenre = txtComments = txtComposer =
      txtOrigArtist = txtCopyright = txtURL = txtEncodedBy = s;
}

const std::string& TrackRow::column(int c) const {
  switch (c) {
    case 0: return artist;
    case 1: return album;
    case 2: return track;
    case 3: return path;
    case 4: return added_date;
    case 5: return rating;
    default: return genre;
  }
}

const std::string& AlbumRow::column(int c) const {
  switch (c) {
    case 0: return artist;
    case 1: return album;
    case 2: return path;
    case 3: return added_date;
    default: return genre;
  }
}

template <class Row>
const std::vector<Row>& SortedList<Row>::rows() const {
  if (!sorted_) {
    sorted_ = true;
    const int k = key_;
    // A scan adds its rows mostly in order already: then nothing moves.
    if (std::is_sorted(rows_.begin(), rows_.end(), [k](const Row& a, const Row& b) {
          return platform::icompare(a.column(k), b.column(k)) < 0;
        }))
      return rows_;
    // The upper-cased keys are made once a row, not twice a comparison, and
    // compare byte for byte as icompare does; the rows themselves move once.
    std::vector<std::string> keys;
    keys.reserve(rows_.size());
    for (const auto& r : rows_) keys.push_back(platform::ucase(r.column(k)));
    std::vector<size_t> order(rows_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    for (size_t i : order) sorted.push_back(std::move(rows_[i]));
    rows_ = std::move(sorted);
  }
  return rows_;
}

template class SortedList<TrackRow>;
template class SortedList<AlbumRow>;

std::string default_launch_program() { return (platform::program_folder() / "corvane").string(); }

Builder::Builder(BuilderView* view) : view_(view ? view : &silent_) {
  launcher = launch_minimised;
  options.launch_program = default_launch_program();
  std::error_code ec;
  options.root = fs::current_path(ec);
}

fs::path Builder::library_file(std::string_view extension) const {
  return entry_in(platform::program_folder(), type + std::string(extension));
}

void Builder::yield() {
  int64_t now = platform::clock().ticks_ms();
  if (now - last_yield_ms_ < kYieldEveryMs && last_yield_ms_ != 0) return;
  last_yield_ms_ = now;
  view_->do_events();
}

bool Builder::fail(const std::string& what) {
  view_->message("Could not write " + what);
  return false;
}

// ---------------------------------------------------------------- tag intake

bool Builder::Readtag(const std::string& path) {
  tags.clear();
  Mp3Texts mp3 = read_mp3(path);
  // The boxes both tags fill take the ID3v2 texts when there is that tag,
  // else the ID3v1 ones; the texts are moved, as the tag read is not kept.
  if (Id3Texts* t = mp3.has_v2 ? &mp3.v2 : mp3.has_v1 ? &mp3.v1 : nullptr) {
    tags.txtArtist = std::move(t->artist);
    tags.txtAlbum = std::move(t->album);
    tags.txtTitle = std::move(t->title);
    tags.txtTrack = std::move(t->track);
    tags.txtYear = std::move(t->year);
    tags.txtComments = std::move(t->comments);
  }
  if (mp3.has_v2) {
    Id3Texts& v2 = mp3.v2;
    tags.txtComposer = std::move(v2.composer);
    tags.txtOrigArtist = std::move(v2.original_artist);
    tags.txtCopyright = std::move(v2.copyright);
    tags.txtURL = std::move(v2.url);
    tags.txtEncodedBy = std::move(v2.encoded_by);
    tags.txtGenre = std::move(v2.genre);
  }
  tags.mp3time = minutes_seconds(mp3.seconds);
  return mp3.opened;
}

// The item list is found by walking the file's boxes, as the player reads
// it, so items at the end of the file (or near its start) are found too.
// The genre item is taken as well, so that M4A albums land in their genre
// index rather than all in "No-Genre".
void Builder::Readtag2(const std::string& path) {
  tags.clear();
  M4aTexts m;
  read_m4a(path, m);
  tags.txtTitle = m.title;
  tags.txtArtist = m.artist;
  tags.txtAlbum = m.album;
  tags.txtYear = m.year;
  tags.txtGenre = m.genre;
  tags.txtComments.clear();
}

void Builder::Readtag3(const std::string& path) {
  tags.clear();
  std::string p = platform::trim(path);
  std::string kind = platform::ucase(platform::right(p, 3));
  if (!p.empty() && kind == "WMA" && platform::file_exists(p)) {
    WmaTexts w;
    if (read_wma(p, w)) {
      tags.txtTitle = platform::trim(w.title);
      tags.txtArtist = platform::trim(w.artist);
      tags.txtAlbum = platform::trim(w.album);
      tags.txtYear = platform::trim(w.year);
      tags.txtComments = platform::trim(w.comments);
      // "WM/Genre", for the genre indexes as with the other formats.
      tags.txtGenre = platform::trim(w.genre);
      if (w.bitrate > 0) {
        int64_t s = static_cast<int64_t>(platform::val(w.file_size) * 8 / w.bitrate);
        tags.mp3time = std::to_string(s / 60) + "m " + std::to_string(s % 60) + "s";
      }
    }
    return;
  }
  if (!p.empty() && kind != "MP3" && platform::file_exists(p)) {
    read_tag_file(p);
    return;
  }
  tags.set_all_texts("No Tag");
}

void Builder::read_tag_file(const std::string& path) {
  const fs::path side = records::side_file_name(path);
  if (!platform::file_exists(side)) {
    tags.set_all_texts("No Tag");
    return;
  }
  if (path.size() <= 4) return;
  // An unreadable side file reads as one with no lines: the boxes go empty.
  const records::SideFileTag t = records::read_side_file(side).value_or(records::SideFileTag{});
  // The builder's artist also loses the blanks at its end.
  tags.txtArtist = platform::rtrim(t.artist);
  tags.txtTitle = t.title;
  tags.txtAlbum = t.album;
  tags.txtComposer = t.band;
  tags.txtTrack = t.track;
  tags.txtYear = t.year;
  tags.txtGenre = t.genre;
  tags.txtComments = t.comment_text;
}

// --------------------------------------------------------------- folder scan

void Builder::Populate_rec_Row(const std::string& path) {
  bool skip_known = update_mode || adding_;
  if (skip_known && known_paths_.count(platform::ucase(path))) return;
  const std::string kind = platform::ucase(platform::right(path, 3));
  // An MP3 is looked up by opening it, once: a file that does not open
  // reads as one that is not there.
  if (kind == "MP3") {
    if (!Readtag(path)) tags.clear();
  } else if (platform::file_exists(path)) {
    if (kind == "M4P" || kind == "M4A") Readtag2(path);
    else Readtag3(path);
  } else {
    tags.clear();
  }
  if (options.name_swap && platform::ucase(platform::left(tags.txtArtist, 4)) == "THE ")
    tags.txtArtist = platform::mid(tags.txtArtist, 5) + ", The";
  TrackRow row;
  row.artist = tags.txtArtist;
  row.album = platform::trim(tags.txtAlbum);
  row.track = platform::trim(tags.txtTitle);
  row.path = path;
  row.added_date = added_date_text();
  row.rating = "0";
  row.genre = tags.txtGenre;
  scanned_paths_.push_back(path);
  track_list.add(std::move(row));
  if (skip_known) known_paths_.insert(platform::ucase(path));
}

// Today's date as a track's added date; the text is made again only when
// the day has changed, not for every file of a scan.
const std::string& Builder::added_date_text() {
  const platform::DateTime d = platform::today();
  const long day = d.days_since_epoch();
  if (day != added_day_ || added_text_.empty()) {
    added_day_ = day;
    added_text_ = records::date_text(d);
  }
  return added_text_;
}

void Builder::new_search(const fs::path& root) {
  scan_folder = root;
  files_found_ = 0;
  scanned_paths_.clear();
  view_->do_events();
  auto take_files = [&](const fs::path& folder, const std::vector<std::string>& names) {
    const std::string& base = folder.native();
    std::string path;
    for (const auto& name : names) {
      ++files_found_;
      // folder / name, joined as a path would join them.
      path.assign(base);
      if (!path.empty() && path.back() != '/') path += '/';
      path += name;
      if (has_line_break(path)) {
        leave_out(path);
        continue;
      }
      Populate_rec_Row(path);
      yield();
    }
  };
  // Each folder is read once for both its media files and its sub-folders.
  std::function<void(const fs::path&, int)> visit = [&](const fs::path& folder, int level) {
    const auto listing = platform::list_folder_entries(folder, kScanPattern);
    if (level < kDeepestLevel)
      for (const auto& sub : listing.folders) visit(folder / sub, level + 1);
    take_files(folder, listing.files);
    if (level <= 6) yield();
  };
  const auto root_listing = platform::list_folder_entries(root, kScanPattern);
  const auto& top = root_listing.folders;
  for (size_t i = 0; i < top.size(); ++i) {
    view_->set_progress(static_cast<int64_t>(top.size()) + 1, static_cast<int64_t>(i));
    visit(root / top[i], 1);
  }
  take_files(root, root_listing.files);
  view_->set_progress(static_cast<int64_t>(top.size()) + 1, static_cast<int64_t>(top.size()) + 1);
  view_->track_list_changed();
  report_left_out();
  if (command_args[0].empty())
    view_->message("Finished Searching " + std::to_string(track_list.size()) +
                   " files found, Now building DATABASE");
}

void Builder::leave_out(const std::string& path) {
  if (left_out_seen_.insert(path).second) left_out_.push_back(path);
}

void Builder::report_left_out() {
  if (left_out_.empty()) return;
  std::string text;
  for (const auto& p : left_out_) {
    if (!text.empty()) text += "\r\n";
    text += "Left out of the library, its path holds a line break: " + shown_path(p);
  }
  left_out_.clear();
  left_out_seen_.clear();
  view_->message(text);
}

void Builder::load_rec() {
  track_list.clear();
  known_paths_.clear();
  fs::path p = library_file(".rec");
  if (platform::file_exists(p)) {
    auto all = records::read_tracks(p);
    int64_t n = static_cast<int64_t>(all.size());
    view_->set_progress(n + 2, 0);
    int64_t k = 0;
    for (auto& r : all) {
      ++k;
      // Stored by an earlier build: it leaves the library now.
      if (has_line_break(r.path)) {
        leave_out(r.path);
        continue;
      }
      known_paths_.insert(platform::ucase(r.path));
      track_list.add({std::move(r.artist), std::move(r.album), std::move(r.title), std::move(r.path),
                      std::move(r.date_added), std::to_string(r.rating), ""});
      yield();
    }
    view_->set_progress(n + 2, k);
  }
  view_->track_list_changed();
}

// Reloaded tracks carry no genre in the track database: read it again from
// their tags, so that the genre indexes of an update keep them.
void Builder::reread_genres() {
  const auto& rows = track_list.rows();
  std::vector<TrackRow> updated(rows.begin(), rows.end());
  for (auto& r : updated) {
    if (!platform::file_exists(r.path)) continue;
    std::string kind = platform::ucase(platform::right(r.path, 3));
    if (kind == "MP3") Readtag(r.path);
    else if (kind == "M4P" || kind == "M4A") Readtag2(r.path);
    else Readtag3(r.path);
    r.genre = tags.txtGenre;
    yield();
  }
  track_list.clear();
  for (auto& r : updated) track_list.add(std::move(r));
}

// ------------------------------------------------------------- track writer

bool Builder::load_list2(bool new_database) {
  const auto& rows = track_list.rows();
  if (rows.empty()) {
    view_->message("No Media Files Found");
    return false;
  }
  std::error_code ec;
  if (options.genre_shortcuts) fs::create_directories(entry_in(options.root, "Genres"), ec);
  if (options.genre_libraries) fs::create_directories(entry_in(platform::program_folder(), "Genres"), ec);
  if (options.artist_libraries) fs::create_directories(entry_in(platform::program_folder(), "Artists"), ec);

  fs::path rec = library_file(".rec");
  bool fresh = new_database || update_mode;
  if (fresh && !records::backup_file(rec, library_file(".bak"))) return fail(library_file(".bak").string());

  if (options.html) {
    fs::path html = library_file(".html");
    std::string text = platform::read_whole_file(html).value_or("");
    text += "<p><table><td width=400><tr><b>Corvane Catalogue (" + type + ")</b></tr></td>\r\n";
    if (!platform::write_file_atomic(html, text)) return fail(html.string());
  }

  view_->set_progress(1, 0);
  std::vector<records::TrackRecord> out;
  out.reserve(rows.size());
  for (const auto& r : rows) {
    yield();
    out.push_back({r.path, r.artist, r.track, r.album, platform::cint(platform::val(r.rating)), r.added_date});
  }
  bool ok = fresh ? records::write_tracks(rec, out) : records::append_tracks(rec, out);
  if (!ok) return fail(rec.string());
  return true;
}

// ------------------------------------------------------------ album builder

std::vector<AlbumRow> Builder::grouped(Grouping g) const {
  const auto& rows = track_list.rows();
  const size_t n = rows.size();
  std::vector<AlbumRow> out;
  // A folder's rows can come apart in the list (a subfolder whose name
  // sorts between its files, or a folder whose name differs only in case):
  // the folder keeps the album it has, rather than being listed twice.
  std::unordered_set<std::string> opened;
  auto open = [&](const TrackRow& first, const std::string& folder, const std::string& artist) {
    out.push_back({artist, first.album, folder, first.added_date, first.genre});
    opened.insert(folder);
  };
  // The scan also takes the files lying in its root folder; the root's
  // album holds those alone, or every folder that follows would join it.
  std::string root = options.root.string();
  while (!root.empty() && root.back() == '/') root.pop_back();
  root += '/';
  auto contains = [&root](const std::string& path, const std::string& folder) {
    if (folder == root) return records::album_folder_of(path) == folder;
    return path.find(folder) != std::string::npos;
  };
  if (g == Grouping::Add) {
    // By pairs: a folder's artist is decided on its first row and the next.
    std::string remembered;
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
      const TrackRow& r = rows[i];
      std::string folder = records::album_folder_of(r.path);
      if (any && folder == remembered) continue;
      any = true;
      remembered = folder;
      if (opened.count(folder)) continue;
      bool one_artist = i + 1 == n || !contains(rows[i + 1].path, folder) || rows[i + 1].artist == r.artist;
      open(r, folder, one_artist ? r.artist : "Various Artists");
    }
    return out;
  }
  // Into runs: the rows that follow an album's first row belong to it for
  // as long as their paths hold its folder.
  const bool use_album_name = g == Grouping::Generate && options.album_name_on_compilations;
  for (size_t i = 0; i < n;) {
    const TrackRow& first = rows[i];
    std::string folder = records::album_folder_of(first.path);
    bool one_artist = true;
    size_t end = i + 1;
    for (; end < n && contains(rows[end].path, folder); ++end)
      if (rows[end].artist != first.artist) one_artist = false;
    if (!opened.count(folder))
      open(first, folder, one_artist ? first.artist : use_album_name ? first.album : "Various Artists");
    i = end;
  }
  return out;
}

std::vector<AlbumRow> Builder::albums_of_tracks() const {
  struct Album {
    const TrackRow* first;
    bool one_artist = true;
  };
  std::vector<Album> albums;
  std::unordered_map<std::string, size_t> by_folder;
  for (const auto& r : track_list.rows()) {
    std::string folder = records::album_folder_of(r.path);
    auto [it, added] = by_folder.emplace(folder, albums.size());
    if (added) {
      albums.push_back({&r});
    } else if (albums[it->second].first->artist != r.artist) {
      albums[it->second].one_artist = false;
    }
  }
  std::vector<AlbumRow> out;
  out.reserve(albums.size());
  for (const auto& a : albums)
    out.push_back({a.one_artist ? a.first->artist : "Various Artists", a.first->album,
                   records::album_folder_of(a.first->path), a.first->added_date, a.first->genre});
  return out;
}

void Builder::group_albums(Grouping g) {
  album_list.set_sort_key(0);
  album_list.clear();
  for (auto& a : grouped(g)) album_list.add(std::move(a));
}

static records::AlbumRecord record_of(const AlbumRow& a) {
  return {a.path, a.artist, a.album, a.added_date};
}

bool Builder::write_album_index() {
  fs::path cvr = library_file(".cvr");
  fs::path bak = entry_in(platform::program_folder(), records::album_index_backup_name(type));
  if (!records::backup_file(cvr, bak)) return fail(bak.string());
  std::vector<records::AlbumRecord> out;
  for (const auto& a : album_list.rows()) out.push_back(record_of(a));
  if (!records::write_albums(cvr, out)) return fail(cvr.string());
  // The rows now stand for the records just written.
  int64_t n = 0;
  for (auto& a : album_list.edit_rows()) a.record = ++n;
  listed_index_ = cvr;
  view_->album_list_changed();
  return true;
}

bool Builder::write_new_albums() {
  fs::path folder = platform::program_folder();
  fs::path cvr = entry_in(folder, std::string(records::kNewAlbumsIndex));
  fs::path bak = entry_in(folder, std::string(records::kNewAlbumsBackup));
  if (!records::backup_file(cvr, bak)) return fail(bak.string());
  long today = platform::today().days_since_epoch();
  std::vector<records::AlbumRecord> out;
  for (const auto& a : album_list.rows()) {
    auto d = records::parse_date_text(a.added_date);
    if (d && today - d->days_since_epoch() < 7) out.push_back(record_of(a));
  }
  if (!records::write_albums(cvr, out)) return fail(cvr.string());
  return true;
}

// One genre or artist pass. rebuild: the records of this library's albums
// (old and new) are first taken out of every index of the folder, so that
// a second build does not list them twice. only_folders: write just these
// albums, each once per index (Add To Library).
bool Builder::index_pass(bool genre, records::NameRules rules, const std::vector<records::AlbumRecord>& old_albums,
                         bool rebuild, const std::unordered_set<std::string>* only_folders) {
  int column = genre ? 4 : 0;
  album_list.set_sort_key(column);
  view_->album_list_changed();
  view_->do_events();
  fs::path folder = entry_in(platform::program_folder(), genre ? "Genres" : "Artists");
  std::error_code ec;
  fs::create_directories(folder, ec);

  // Albums by index, in list order; names that differ only in case are one file.
  std::map<std::string, std::pair<std::string, std::vector<records::AlbumRecord>>> targets;
  const auto& rows = album_list.rows();
  for (size_t i = 0; i < rows.size();) {
    const std::string& current = rows[i].column(column);
    std::string name = genre ? records::genre_index_name(current, rules) : records::artist_index_name(current, rules);
    auto& slot = targets[platform::lcase(name)];
    if (slot.first.empty()) slot.first = name;
    do {
      if (!only_folders || only_folders->count(rows[i].path)) slot.second.push_back(record_of(rows[i]));
      ++i;
    } while (i < rows.size() && (rows[i].column(column).empty() || rows[i].column(column) == current));
  }

  std::unordered_set<std::string> purge;
  if (rebuild) {
    for (const auto& a : old_albums) purge.insert(a.folder_path);
    for (const auto& a : rows) purge.insert(a.path);
  }
  // The index files there now, by their names without regard to case.
  std::map<std::string, fs::path> existing;
  for (const auto& f : platform::list_folder(folder, "*.cvr", platform::ListKind::Files, true))
    existing[platform::lcase(f.substr(0, f.size() - 4))] = folder / f;

  if (rebuild) {
    for (const auto& [key, path] : existing) {
      if (targets.count(key)) continue;
      auto held = records::read_albums(path);
      std::vector<records::AlbumRecord> kept;
      for (auto& a : held)
        if (!purge.count(a.folder_path)) kept.push_back(std::move(a));
      if (kept.size() == held.size()) continue;
      if (kept.empty()) fs::remove(path, ec);
      else if (!records::write_albums(path, kept)) return fail(path.string());
    }
  }
  bool all_written = true;
  for (auto& [key, target] : targets) {
    auto& [name, albums] = target;
    if (albums.empty()) continue;
    auto found = existing.find(key);
    fs::path path = found != existing.end() ? found->second : folder / (name + ".cvr");
    auto held = records::read_albums(path);
    std::vector<records::AlbumRecord> out;
    std::unordered_set<std::string> present;
    for (auto& a : held) {
      if (rebuild && purge.count(a.folder_path)) continue;
      present.insert(a.folder_path);
      out.push_back(std::move(a));
    }
    for (auto& a : albums)
      if (rebuild || !present.count(a.folder_path)) out.push_back(a);
    // One index that cannot be written is reported; the others still are.
    if (!records::write_albums(path, out)) all_written = fail(path.string());
    yield();
  }
  return all_written;
}

BuildResult Builder::finish(bool show_completion) {
  if (show_completion) view_->message("Complete... No Errors Found");
  view_->enable_form();
  if (options.run_when_completed && platform::file_exists(options.launch_program) && launcher &&
      launcher(options.launch_program))
    return BuildResult::Launched;
  return BuildResult::Finished;
}

BuildResult Builder::Generate_DB() {
  view_->disable_form();
  album_list.clear();
  track_list.clear();
  known_paths_.clear();
  view_->album_list_changed();
  // A library built again mostly holds as many tracks as before: room for
  // them is made once rather than the rows being moved as the list grows.
  // A track database of any size (damaged, say) asks for no more than a
  // large jukebox's room.
  const int64_t tracks_before = std::min<int64_t>(records::track_count(library_file(".rec")), kRoomForTracks);
  if (tracks_before > 0) track_list.reserve(static_cast<size_t>(tracks_before));
  new_search(options.root);
  if (files_found_ == 0 || track_list.empty()) {
    view_->message("No Media Files Found");
    view_->enable_form();
    return BuildResult::NoMedia;
  }
  auto old_albums = records::read_albums(library_file(".cvr"));
  bool ok = load_list2(true);
  if (ok) {
    group_albums(Grouping::Generate);
    ok = write_album_index();
  }
  if (ok && options.genre_libraries) ok = index_pass(true, records::NameRules::Generate, old_albums, true, nullptr);
  if (ok && options.artist_libraries) ok = index_pass(false, records::NameRules::Generate, old_albums, true, nullptr);
  view_->album_list_changed();
  if (!ok) {
    view_->enable_form();
    return BuildResult::WriteFailed;
  }
  return finish(!command_line_mode);
}

BuildResult Builder::Update_DB() {
  view_->disable_form();
  load_rec();
  reread_genres();
  album_list.clear();
  view_->album_list_changed();
  update_mode = true;
  new_search(options.root);
  if (files_found_ == 0) {
    update_mode = false;
    view_->message("No Media Files Found");
    view_->enable_form();
    return BuildResult::NoMedia;
  }
  auto old_albums = records::read_albums(library_file(".cvr"));
  bool ok = load_list2(false);
  update_mode = false;
  if (ok) {
    group_albums(Grouping::Update);
    ok = write_album_index() && write_new_albums();
  }
  if (ok && options.genre_libraries) ok = index_pass(true, records::NameRules::Update, old_albums, true, nullptr);
  if (ok && options.artist_libraries) ok = index_pass(false, records::NameRules::Update, old_albums, true, nullptr);
  view_->album_list_changed();
  if (!ok) {
    view_->enable_form();
    return BuildResult::WriteFailed;
  }
  return finish(!command_line_mode);
}

BuildResult Builder::add_DB() {
  view_->disable_form();
  album_list.clear();
  view_->album_list_changed();
  load_rec();
  adding_ = true;
  new_search(options.root);
  adding_ = false;
  if (files_found_ == 0) {
    view_->message("No Media Files Found");
    view_->enable_form();
    return BuildResult::NoMedia;
  }
  // The folders of the tracks this scan added.
  std::unordered_set<std::string> added_folders;
  for (const auto& p : scanned_paths_) added_folders.insert(records::album_folder_of(p));
  bool ok = load_list2(true);
  if (ok) {
    group_albums(Grouping::Add);
    ok = write_album_index();
  }
  if (ok && options.genre_libraries && !added_folders.empty())
    ok = index_pass(true, records::NameRules::Generate, {}, false, &added_folders);
  if (ok && options.artist_libraries && !added_folders.empty())
    ok = index_pass(false, records::NameRules::Generate, {}, false, &added_folders);
  if (!ok) {
    view_->enable_form();
    return BuildResult::WriteFailed;
  }
  BuildResult r = finish(true);
  if (r != BuildResult::Launched) load_db2();
  return r;
}

}  // namespace setlister
