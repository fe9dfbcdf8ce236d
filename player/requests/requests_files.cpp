/*
 * Reads and writes the request side's line-based files, picks the media kind that decides a price,
 * and places request files and track copies in folders. The text functions touch no disk: they
 * build or take whole contents, and each parser relies on the line order of its writer. The
 * functions that create files finish the content under a temporary name and then claim a free
 * final name, moving to the next number when another process takes it first.
 */
#include "player/requests/requests_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <random>
#include <system_error>

#include "platform/files/binary_file.h"
#include "platform/files/line_file.h"
#include "platform/files/paths.h"
#include "platform/files/replacing_file.h"
#include "platform/runtime/runtime.h"

namespace player::requests {

namespace fs = std::filesystem;
using platform::LineWriter;

// ---- prices ----

std::string write_costs(const CostCells& cells) {
  LineWriter w;
  for (int v : cells) w.number((long long)v);
  return w.contents();
}

std::array<std::optional<int>, 9> parse_costs(std::string_view content) {
  std::array<std::optional<int>, 9> out;
  auto lines = platform::split_lines(content, 9);
  for (size_t i = 0; i < 9 && i < lines.size(); ++i) {
    // A line that does not read leaves its cell alone; the others are the owner's.
    auto n = platform::whole_number(lines[i]);
    // A value such as 9 leaves the cell nullopt, which the caller can tell from a stored -1, no
    // selection.
    if (n && *n >= -1 && *n <= 8) out[i] = int(*n);
  }
  return out;
}

bool is_video_extension(std::string_view extension) {
  static const char* kVideo[] = {"mpg", "mpeg", "avi", "wmv", "mp4", "m4v", "mkv", "mov",
                                 "vob", "flv", "webm", "divx", "asf", "ogv", "ts"};
  for (const char* e : kVideo)
    if (platform::iequals(extension, e)) return true;
  return false;
}

int media_kind_of(std::string_view path, const LibraryTabs& tabs) {
  // Audio is tested first and is set by default in LibraryTabs, so the file is looked at only when
  // all three flags are false.
  if (tabs.audio) return kAudio;
  if (tabs.video) return kVideo;
  if (tabs.karaoke) return kKaraoke;
  std::string p = platform::trim(path);
  std::string ext = platform::extension_of(p);
  if (platform::iequals(ext, "cdg")) return kKaraoke;
  if (!ext.empty()) {
    // The extension comes without its dot, so "a/song.mp3" loses three characters and becomes
    // "a/song.cdg".
    std::string twin = p.substr(0, p.size() - ext.size()) + "cdg";
    std::error_code ec;
    if (fs::is_regular_file(twin, ec)) return kKaraoke;
    // The twin may differ in letter case only.
    fs::path folder = fs::path(twin).parent_path();
    if (!folder.empty()) {
      std::string name = fs::path(twin).filename().string();
      // The name is passed where a pattern goes, so each result is compared again: wildcard
      // characters in a title could match other files.
      for (const auto& n : platform::list_folder(folder, name))
        if (platform::iequals(n, name)) return kKaraoke;
    }
  }
  // Tested after the twin, so an "mp4" with a ".cdg" beside it is charged as karaoke.
  if (is_video_extension(ext)) return kVideo;
  return kAudio;
}

std::string insert_coins_text(int media) {
  if (media == kVideo) return "Insert Coins To Play VIDEO";
  if (media == kKaraoke) return "Insert Coins To KARAOKE";
  return "Insert Coins To Play AUDIO";
}

// ---- the queue ----

std::string folder_with_separator(std::string_view path) {
  size_t k = path.find_last_of("\\/");
  return k == std::string_view::npos ? std::string() : std::string(path.substr(0, k + 1));
}

std::string write_queue_file(const std::vector<QueueEntry>& entries) {
  LineWriter w;
  w.number((long long)entries.size());
  for (const auto& e : entries) w.raw(e.path).raw(e.cover);
  // The closing empty pair is not in the count; parse_queue_file reads one pair more than the
  // count and drops it for its blank path.
  w.raw("").raw("");
  return w.contents();
}

std::optional<std::vector<QueueEntry>> parse_queue_file(std::string_view content) {
  auto lines = platform::split_lines(content);
  if (lines.empty()) return std::nullopt;
  auto n = platform::whole_number(lines[0]);
  if (!n || *n <= 0) return std::nullopt;
  std::vector<QueueEntry> out;
  // N entries and the closing empty pair; a shorter file keeps what it has.
  for (size_t i = 0; i <= size_t(*n); ++i) {
    size_t at = 1 + 2 * i;
    if (at >= lines.size()) break;
    // A file cut off after a path still yields that entry, with an empty cover.
    QueueEntry e{lines[at], at + 1 < lines.size() ? lines[at + 1] : std::string()};
    if (!platform::trim(e.path).empty()) out.push_back(std::move(e));
  }
  return out;
}

std::string write_queue_upl(const std::vector<UplEntry>& entries) {
  LineWriter w;
  w.number((long long)entries.size());
  for (const auto& e : entries) {
    w.raw(e.path).raw(e.cover);
    // An entry takes five lines with a path but two without, so a reader must look at the path to
    // know where the next entry starts.
    if (!e.path.empty()) w.raw(e.artist).raw(e.title).raw(e.album);
  }
  w.raw("").raw("");
  return w.contents();
}

void shuffle_entries(std::vector<QueueEntry>& entries, const std::function<double()>& random) {
  if (entries.size() < 2) return;
  for (int k = 0; k < 11; ++k) {
    // With 4 entries, 0.6 gives floor(2.4), entry 2. The random source must not return a negative
    // number; a result of 1.0 would give 4, which the next line brings back to the last entry.
    size_t j = size_t(std::floor(random() * double(entries.size())));
    if (j >= entries.size()) j = entries.size() - 1;
    QueueEntry e = std::move(entries[j]);
    entries.erase(entries.begin() + long(j));
    entries.push_back(std::move(e));
  }
}

// ---- terminal requests ----

std::string write_terminal_request(const RequestFile& r) {
  LineWriter w;
  w.number((long long)r.play_now_flag).number((long long)r.play_next_flag).raw(r.path);
  return w.contents();
}

std::string terminal_request_name(int n) { return "Queue" + platform::str((long long)n) + ".QUE"; }

fs::path master_folder_path(std::string_view typed) {
  std::string t = platform::trim(typed);
  // Typed with either separator; the request name goes inside the folder.
  for (char& c : t)
    if (c == '\\') c = '/';
  // Typed "\\host\in" becomes "//host/in", since only "/" separates folders on this platform.
  return fs::path(t);
}

std::optional<std::string> post_terminal_request(const fs::path& folder, const RequestFile& r) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return std::nullopt;
  // The one writer, made readable by the master (which may run as another
  // user) and written by no one else, whatever the umask.
  platform::ReplacingFile file;
  if (!file.open(folder / ".request") || !file.write(write_terminal_request(r))) return std::nullopt;
  // Never over another file, so two terminals never take one name; the
  // folder is flushed with the name: a paid request is on the disk before
  // the charge that follows is.
  for (int n = 0; n < 100000; ++n) {
    std::string name = terminal_request_name(n);
    // Only skips names already seen to be taken. Another terminal can still claim the name before
    // the commit, so the commit's EEXIST is what decides, and it moves on to the next number.
    if (platform::resolve_existing(folder, name)) continue;
    int err = file.commit_as_new(folder / name);
    if (err == 0) return name;
    // Another error would not go away with a different number, so the search ends.
    if (err != EEXIST) break;
  }
  return std::nullopt;
}

// ---- covers and copies ----

namespace {
std::string first_jpg(const std::string& folder) {
  if (folder.empty()) return {};
  auto names = platform::list_folder(fs::path(folder), "*.jpg");
  return names.empty() ? std::string() : folder + names.front();
}
}  // namespace

std::string queued_cover(std::string_view path, bool first_image, std::string_view cover_name,
                         std::string_view placeholder) {
  std::string folder = folder_with_separator(path);
  if (first_image) {
    std::string c = first_jpg(folder);
    return c.empty() ? std::string(placeholder) : c;
  }
  return folder + std::string(cover_name);
}

std::string shown_cover(std::string_view path, bool first_image, std::string_view cover_name,
                        std::string_view placeholder) {
  std::string c = queued_cover(path, first_image, cover_name, placeholder);
  // Needed for the named cover, which queued_cover returns without looking at the disk.
  return platform::file_exists(c) ? c : std::string(placeholder);
}

std::string download_name(std::string artist, std::string title, std::string_view file_name,
                          bool doubled) {
  auto clean = [doubled](std::string s) {
    // Only the exact text is left out, and the separator stays: "No Tag" and "Song" with "x.mp3"
    // give " - Song.mp3".
    if (s == "No Tag") return std::string();
    for (char& c : s)
      if (c == '\\' || c == '/' || c == ':') c = '-';
    return doubled ? platform::replace_all(s, "&&", "&") : s;
  };
  std::string name(file_name);
  size_t dot = name.rfind('.');
  // Keeps the dot, and is empty for a file name without one.
  std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
  return clean(std::move(artist)) + " - " + clean(std::move(title)) + ext;
}

std::optional<fs::path> copy_without_replacing(const fs::path& source, const fs::path& folder,
                                               const std::string& name) {
  std::string stem = name, ext;
  // A dot in first place starts no extension, so ".hidden" is numbered as ".hidden (2)" and not "
  // (2).hidden".
  if (size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) {
    stem = name.substr(0, dot);
    ext = name.substr(dot);
  }
  for (int n = 1; n < 10000; ++n) {
    fs::path target = folder / (n == 1 ? name : stem + " (" + std::to_string(n) + ")" + ext);
    std::error_code ec;
    // Looks at the link itself, so a link whose target is gone still counts as a taken name.
    if (fs::exists(fs::symlink_status(target, ec))) continue;
    // Copied under a temporary name first, so a failed copy leaves nothing
    // that looks like a finished one.
    fs::path temp = folder / (".copy-" + std::to_string(::getpid()) + "-" + std::to_string(n));
    // The process id keeps two running copies apart; a leftover of the same name is overwritten
    // instead of stopping the copy.
    if (!fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec)) {
      fs::remove(temp, ec);
      return std::nullopt;
    }
    // The name may have been taken during the copy. EEXIST then removes the temporary file and
    // copies again under the next number; any other error gives up.
    int err = platform::move_without_replacing(temp, target);
    if (err == 0) return target;
    fs::remove(temp, ec);
    if (err != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace player::requests
