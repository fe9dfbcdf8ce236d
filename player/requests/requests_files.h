#pragma once
// The request side's small files and rules, kept free of the windows so
// they can be tested by table: the price file cost.dat, the saved queue
// queue.dat, the outside queue list queue.upl, a terminal's request file
// "Queue n.QUE", the media kind a request is charged by, the cover of a
// queued track and the name of a downloaded copy.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace player::requests {

// ---- prices ----

// The nine cells in file order: for audio, video, karaoke in turn the
// Add To Queue, Play Next and Play Now cells. Each is a list index, -1 none.
using CostCells = std::array<int, 9>;
inline int cost_line(int media, int kind) { return media * 3 + kind; }

std::string write_costs(const CostCells& cells);
// The cells read in order until the first line that is missing or not a
// number; a number outside -1..8 is skipped (that cell stays unread).
std::array<std::optional<int>, 9> parse_costs(std::string_view content);

// A cell's price: its list index + 1; no selection costs nothing.
inline int price_of_index(int list_index) { return list_index < 0 ? 0 : list_index + 1; }

// The kind of a request from the two flags; both set names no kind.
enum RequestKind { kAddToQueue = 0, kPlayNext = 1, kPlayNow = 2, kNoKind = -1 };
inline int request_kind(int play_now_flag, int play_next_flag) {
  if (play_now_flag != 0 && play_next_flag != 0) return kNoKind;
  if (play_now_flag != 0) return kPlayNow;
  if (play_next_flag != 0) return kPlayNext;
  return kAddToQueue;
}

enum MediaKind { kAudio = 0, kVideo = 1, kKaraoke = 2 };
struct LibraryTabs {
  bool audio = true, video = false, karaoke = false;
};
// The media kind a request is charged by. The library shown on an audio,
// video or karaoke tab is the database the track came from; otherwise (new
// albums, a genre) the file decides: a ".cdg" twin beside it makes it
// karaoke, a video extension video, anything else audio. So every request
// has a price.
int media_kind_of(std::string_view path, const LibraryTabs& tabs);
bool is_video_extension(std::string_view extension);
// "Insert Coins To Play AUDIO" and its video and karaoke forms.
std::string insert_coins_text(int media);

// ---- the queue ----

// Up to and including the last "\" or "/"; "" when there is none.
std::string folder_with_separator(std::string_view path);

struct QueueEntry {
  std::string path, cover;
  long data = 0;  // the list's item data, which goes with the entry; not in the file
};
std::string write_queue_file(const std::vector<QueueEntry>& entries);
// The entries with a path that is not blank; stops at the first line that
// is missing. nullopt: no count (missing or not a number) or a count of 0
// or less, which empties the queue.
std::optional<std::vector<QueueEntry>> parse_queue_file(std::string_view content);

struct UplEntry {
  std::string path, cover, artist, title, album;
};
std::string write_queue_upl(const std::vector<UplEntry>& entries);

// 11 moves, each taking entry floor(r * count) to the end; fewer than two
// entries are left alone.
void shuffle_entries(std::vector<QueueEntry>& entries, const std::function<double()>& random);

// ---- a terminal's request to its master ----

struct RequestFile {
  int play_now_flag = 0, play_next_flag = 0;
  std::string path;
};
std::string write_terminal_request(const RequestFile& r);
// "Queue 0.QUE", "Queue 1.QUE", ...
std::string terminal_request_name(int n);
// Writes the request under a temporary name in folder and then gives it the
// first free "Queue n.QUE" name, never replacing a file there, so a master
// sees only complete requests. The name used, or nullopt when the folder
// cannot be written.
std::optional<std::string> post_terminal_request(const std::filesystem::path& folder, const RequestFile& r);
// The master folder as typed on the options screen, as a folder path.
std::filesystem::path master_folder_path(std::string_view typed);

// ---- covers and copies ----

// The cover of a track in folder F (ending in a separator): with
// first_image the first "*.jpg" of F in name order (placeholder when none),
// otherwise F + cover_name whether or not it exists.
std::string queued_cover(std::string_view path, bool first_image, std::string_view cover_name,
                         std::string_view placeholder);
// The cover shown for a track: as above, but a named cover that does not
// exist gives the placeholder too.
std::string shown_cover(std::string_view path, bool first_image, std::string_view cover_name,
                        std::string_view placeholder);

// "artist - title" + the file's extension (from its last dot), with "\",
// "/" and ":" in artist and title made "-", the reader's "No Tag" left out
// and, for texts a reader doubled, doubled "&" made single.
std::string download_name(std::string artist, std::string title, std::string_view file_name,
                          bool doubled = true);
// Copies source into folder under name, or, when that name is taken, under
// "name (2)", "name (3)", ...; never replaces a file. The path written, or
// nullopt when the copy failed.
std::optional<std::filesystem::path> copy_without_replacing(const std::filesystem::path& source,
                                                            const std::filesystem::path& folder,
                                                            const std::string& name);

}  // namespace player::requests
