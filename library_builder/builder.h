#pragma once
// The library builder's logic: the folder scan with its tag intake into the
// track list, the track database writer and the album index builder with
// the genre, artist and new-album indexes. It runs without a window: what
// it shows goes through a BuilderView, which the window implements and a
// command-line run replaces by one that prints to stderr.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "records/records.h"

namespace setlister {

namespace fs = std::filesystem;

// The tag boxes of the window: the texts of the file read last.
struct TagBoxes {
  std::string txtTrack, txtTitle, txtArtist, txtAlbum, txtYear, txtGenre, txtComments, txtComposer,
      txtOrigArtist, txtCopyright, txtURL, txtEncodedBy, mp3time;
  void clear() { *this = TagBoxes{}; }
  void set_all_texts(const std::string& s);  // the twelve text boxes, not mp3time
  bool operator==(const TagBoxes&) const = default;
};

// A row of the track list: Artist, Album, Track, Path, Added Date, Song
// Rating, Genre.
struct TrackRow {
  std::string artist, album, track, path, added_date, rating, genre;
  const std::string& column(int c) const;
  bool operator==(const TrackRow&) const = default;
};

// A row of the album list: Artist, Album, Path, Added Date, Genre, and the
// number of the album index record it stands for (0 when none), so that the
// editing tools address the row's own album whatever the list's order.
struct AlbumRow {
  std::string artist, album, path, added_date, genre;
  int64_t record = 0;
  const std::string& column(int c) const;
  bool operator==(const AlbumRow&) const = default;
};

// A list that keeps its rows in ascending order of its sort-key column
// (without regard to case, equal keys in the order they came). Rows are
// added unsorted and sorted once before they are read, so that a scan of a
// large library does not insert into the middle of the list each time.
template <class Row>
class SortedList {
 public:
  explicit SortedList(int sort_key) : key_(sort_key) {}
  void clear() { rows_.clear(); sorted_ = true; }
  void add(Row r) { rows_.push_back(std::move(r)); sorted_ = false; }
  void reserve(size_t n) { rows_.reserve(n); }
  void set_sort_key(int key) { if (key != key_) { key_ = key; sorted_ = false; } }
  int sort_key() const { return key_; }
  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  const std::vector<Row>& rows() const;
  // The rows in order, to change in place; the sort-key column must stay.
  std::vector<Row>& edit_rows() { rows(); return rows_; }
 private:
  mutable std::vector<Row> rows_;
  mutable bool sorted_ = true;
  int key_;
};

// What the builder shows. Every method has a silent default.
class BuilderView {
 public:
  virtual ~BuilderView() = default;
  // A message box with an OK button (or a line on stderr).
  virtual void message(const std::string& text) { (void)text; }
  // Lets pending window messages run; the view may show the tag boxes.
  virtual void do_events() {}
  virtual void set_progress(int64_t max, int64_t value) { (void)max; (void)value; }
  virtual void disable_form() {}
  virtual void enable_form() {}
  virtual void show_busy(bool on) { (void)on; }
  // The lists changed as a whole (after a scan, a load or a build step).
  virtual void track_list_changed() {}
  virtual void album_list_changed() {}
  // The album list was loaded from an album index of n records.
  virtual void albums_loaded(int64_t n) { (void)n; }
  // A Yes/No question with the warning icon; true for Yes.
  virtual bool confirm(const std::string& text, const std::string& title) {
    (void)text;
    (void)title;
    return true;
  }
};

// The library chosen in the window (library_flags): the album-list tools
// pick their files by it, whatever the type box says.
enum class Library { Records, Videos, Karaoke };
// The album index of a library: "Records.cvr", "videos.cvr", "karaoke.cvr".
std::string library_index_name(Library l);
// The file whose presence lets the album list load: the audio library's
// index itself, the other libraries' track databases.
std::string library_test_name(Library l);
// The exports, the comparison and the import run only when one of
// "Records.cvr", "videos.rec" and "karaoke.rec" is in the program folder.
bool any_library_present();
// A file of the program folder, matched without regard to case.
fs::path program_file(const std::string& name);

// The option controls the builders read.
struct BuilderOptions {
  fs::path root;                            // Dir11
  bool name_swap = false;                   // Check18
  bool album_name_on_compilations = false;  // Check9
  bool genre_libraries = true;              // Check4
  bool artist_libraries = false;            // Check10
  bool html = false;                        // Check2
  bool genre_shortcuts = false;             // Check1
  bool run_when_completed = false;          // Check3
  std::string launch_program;               // Text7
};

enum class BuildResult {
  Finished,   // completed, nothing launched
  Launched,   // completed and the "Run when completed:" program started
  NoMedia,    // the scan found no media file; nothing was changed
  WriteFailed // a file could not be written; the message said which
};

class Builder {
 public:
  explicit Builder(BuilderView* view = nullptr);

  // Shared state of the window.
  std::string type = "records";  // Text4
  Library library = Library::Records;
  BuilderOptions options;
  bool command_line_mode = false;
  std::array<std::string, 11> command_args{};
  bool update_mode = false;
  TagBoxes tags;
  SortedList<TrackRow> track_list{3};  // ListView2, sorted on Path
  SortedList<AlbumRow> album_list{0};  // ListView1, sorted on Artist
  // Starts a program minimised; replaceable for tests.
  std::function<bool(const std::string& program)> launcher;

  void set_view(BuilderView* v) { view_ = v ? v : &silent_; }

  // The three builds.
  BuildResult Generate_DB();
  BuildResult add_DB();
  BuildResult Update_DB();

  // Folder scan.
  void new_search(const fs::path& root);
  void Populate_rec_Row(const std::string& path);
  const std::string& added_date_text();
  void load_rec();
  // The root of the last scan (the hidden folder list Dir1); empty before any.
  fs::path scan_folder;
  // Media files the last scan walked, whether or not they became rows.
  int64_t files_found() const { return files_found_; }
  // The paths that became rows in the last scan, in the order walked.
  const std::vector<std::string>& scanned_paths() const { return scanned_paths_; }

  // Tag intake.
  // False when the file could not be opened.
  bool Readtag(const std::string& path);
  void Readtag2(const std::string& path);
  void Readtag3(const std::string& path);
  void read_tag_file(const std::string& path);

  // Track database writer: false when the list is empty or the write failed.
  bool load_list2(bool new_database);

  // The album list from the album index of the chosen library; the index
  // becomes the listed index. An index whose library is not there (its
  // test file missing) leaves the list empty.
  void load_db2();
  const fs::path& listed_index() const { return listed_index_; }

  // Sorting by a clicked column header (0 the first), ascending.
  void sort_album_list(int column);
  void sort_track_list(int column);
  // The listed index's record for "Edit Album"; nullopt when the index or
  // the record is not there.
  std::optional<records::AlbumRecord> read_album(int64_t record) const;
  // "Save": the held record with its artist and album replaced, written
  // back to its own number. False when nothing was written.
  bool save_album(int64_t record, records::AlbumRecord held, const std::string& artist, const std::string& album);
  // "Remove Album": the record leaves the listed index (written whole to
  // its work file and renamed over it, so a failure leaves the index as it
  // was) and its row the album list; later rows name their record one
  // lower. False when nothing was removed.
  bool remove_album(int64_t record);
  // "Change Letter": every stored path of the type box's track database and
  // album index that lies in the folder `from` moves to the folder `to`,
  // case kept; each of the two files that is missing is reported, then
  // "Done". Returns the number of paths changed.
  int64_t change_prefix(const std::string& from, const std::string& to);

  // The album rows of a track list, one for each folder that holds tracks
  // ("Various Artists" when their artists differ): the import's table of
  // the albums it may copy, folder by folder.
  std::vector<AlbumRow> albums_of_tracks() const;

  BuilderView& view() const { return *view_; }
  // Lets pending window messages run, at most every few hundredths of a second.
  void yield();

  fs::path library_file(std::string_view extension) const;  // type + ext in the program folder

 private:
  enum class Grouping { Generate, Add, Update };
  void group_albums(Grouping g);
  // Generate and Update group the track list into runs (a folder's rows
  // and the rows of its subfolders that follow them directly), Add by
  // pairs (each folder its own album, its artist decided on its first two
  // rows).
  std::vector<AlbumRow> grouped(Grouping g) const;
  bool write_album_index();
  bool write_new_albums();
  bool index_pass(bool genre, records::NameRules rules, const std::vector<records::AlbumRecord>& old_albums,
                  bool rebuild, const std::unordered_set<std::string>* only_folders);
  BuildResult finish(bool show_completion);
  // Media whose path holds a line break are left out of the build, each
  // named once in one report after the scan.
  void leave_out(const std::string& path);
  void report_left_out();
  void reread_genres();
  bool fail(const std::string& what);

  BuilderView* view_;
  BuilderView silent_;
  std::unordered_set<std::string> known_paths_;  // upper-cased, for update_mode
  bool adding_ = false;                          // Add To Library skips known paths too
  std::vector<std::string> scanned_paths_;       // rows the last scan added
  std::vector<std::string> left_out_;            // paths with a line break, to report
  std::unordered_set<std::string> left_out_seen_;
  int64_t files_found_ = 0;
  int64_t last_yield_ms_ = 0;
  long added_day_ = 0;
  std::string added_text_;
  fs::path listed_index_;
};

// The default program to run after a build: the player in the program folder.
std::string default_launch_program();
// Starts the program minimised without a shell.
bool launch_minimised(const std::string& program);

}  // namespace setlister
