/*
 * Decides whether a file is a usable play request and, if so, yields its two flags and media path.
 * read_terminal_request checks the kind and size of the file first, hands the text to
 * parse_terminal_request, then checks the path's extension and existence. A result carries either
 * a request or a fault, never both. The name check, the set-aside name and the log filter are
 * separate helpers that the reading does not call.
 */
#include "player/keys/keys_request.h"

#include <system_error>

#include "platform/files/binary_file.h"
#include "platform/files/line_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"

namespace player {

namespace fs = std::filesystem;

bool is_request_file_name(std::string_view name) {
  constexpr std::string_view head = "queue ", tail = ".que";
  // Head and tail take 10 characters, so "Queue .QUE" is refused here and "Queue 0.QUE" with 11
  // goes on. This also keeps the lengths computed below from wrapping around.
  if (name.size() <= head.size() + tail.size()) return false;
  if (!platform::iequals(name.substr(0, head.size()), head)) return false;
  if (!platform::iequals(name.substr(name.size() - tail.size()), tail)) return false;
  std::string_view digits = name.substr(head.size(), name.size() - head.size() - tail.size());
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  return true;
}

namespace {

std::optional<int> flag_of(const std::string& line) {
  std::string t = platform::trim(line);
  if (t == "0") return 0;
  if (t == "1") return 1;
  return std::nullopt;
}

}  // namespace

RequestParse parse_terminal_request(std::string_view content) {
  RequestParse r;
  auto lines = platform::split_lines(content);
  if (lines.size() != 3) {
    r.fault = "it has " + platform::number_text((long long)lines.size()) + " lines, not 3";
    return r;
  }
  auto now = flag_of(lines[0]), next = flag_of(lines[1]);
  if (!now || !next) {
    r.fault = "a flag line is not 0 or 1";
    return r;
  }
  if (lines[2].empty()) {
    r.fault = "it names no file";
    return r;
  }
  // System calls take paths as C strings and would stop at a NUL, so the file opened could differ
  // from the name that was checked.
  if (lines[2].find('\0') != std::string::npos) {
    r.fault = "its path holds a NUL";
    return r;
  }
  r.request = TerminalRequest{*now, *next, lines[2]};
  return r;
}

RequestParse read_terminal_request(const fs::path& file) {
  RequestParse r;
  std::error_code ec;
  // The entry itself, not what a link points at.
  auto status = fs::symlink_status(file, ec);
  if (ec || !fs::is_regular_file(status)) {
    r.fault = "it is not an ordinary file";
    return r;
  }
  // Asked before the read, so that an oversized file is never loaded into memory.
  auto size = fs::file_size(file, ec);
  if (ec || size > uint64_t(kMaxRequestFileBytes)) {
    r.fault = "it is too large";
    return r;
  }
  auto content = platform::read_whole_file(file);
  if (!content) {
    r.fault = "it cannot be read";
    return r;
  }
  r = parse_terminal_request(*content);
  if (!r.request) return r;
  const std::string& path = r.request->path;
  bool known = false;
  {
    std::string_view all = kRequestMediaPatterns;
    std::string name = platform::name_part(path);
    // Takes the patterns between semicolons one by one: "*.mp3" ends at 5, so the next starts at
    // 6. After the last one start becomes size + 1, which ends the loop.
    for (size_t start = 0; start <= all.size() && !known;) {
      size_t end = all.find(';', start);
      if (end == std::string_view::npos) end = all.size();
      known = platform::wildcard_match(all.substr(start, end - start), name);
      start = end + 1;
    }
  }
  if (!known) {
    r.request.reset();
    r.fault = "its path is not a media file";
    return r;
  }
  if (!platform::file_exists(fs::path(path))) {
    r.request.reset();
    r.fault = "its media file does not exist";
    return r;
  }
  return r;
}

fs::path set_aside_name(const fs::path& file) {
  fs::path out = file;
  // Appends to the name itself, where /= would add a path component. "Queue 0.QUE.bad" no longer
  // ends in ".que", so is_request_file_name refuses it from then on.
  out += ".bad";
  return out;
}

std::string loggable(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

}  // namespace player
