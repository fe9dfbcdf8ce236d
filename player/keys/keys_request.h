#pragma once
// A terminal's request file ("Queue n.QUE") as a master takes it: three
// CR LF lines, the play-now flag, the play-next flag and the media path.
// Only a well-formed file naming an existing media file is queued; the
// rest is moved aside, so nothing a terminal left half-written or anyone
// else dropped in the folder is ever played.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace player {

// The media the library holds, by extension.
constexpr const char* kRequestMediaPatterns = "*.mp3;*.mpg;*.mpeg;*.avi;*.wmv;*.wma;*.wav;*.aac;*.m4a;*.m4p";

// Larger files are no request of ours and are not read.
constexpr int64_t kMaxRequestFileBytes = 64 * 1024;

struct TerminalRequest {
  int play_now_flag = 0;
  int play_next_flag = 0;
  std::string path;
};

// "Queue" + blank + digits + ".QUE", in any letter case.
bool is_request_file_name(std::string_view name);

// The three lines of a request, or why they are none: each flag a whole
// number 0 or 1 with blanks around it, the path the whole third line (it
// may hold blanks and commas), nothing after it.
struct RequestParse {
  std::optional<TerminalRequest> request;
  std::string fault;
};
RequestParse parse_terminal_request(std::string_view content);

// The request in the file at `file` (its name must be a request name), or
// the fault: not an ordinary file, too large, unreadable, malformed, or a
// path that names no existing media file of the library's types.
RequestParse read_terminal_request(const std::filesystem::path& file);

// Where a refused request file is moved: its name with ".bad" added.
std::filesystem::path set_aside_name(const std::filesystem::path& file);

// Control characters shown as "?", so that a name from outside cannot
// break a log line.
std::string loggable(std::string_view text);

}  // namespace player
