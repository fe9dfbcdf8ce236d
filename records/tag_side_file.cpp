/*
 * Turns a media file's tag values into a fixed thirteen-line text and back, and loads or replaces
 * that text on disk. One table of elements drives both directions: the writer walks it in order
 * and the parser takes its line numbers, so changing an entry also changes how existing files are
 * read. Reading splits the bytes into lines and cuts each value out by its tag lengths; writing
 * builds the whole text before the atomic replace.
 */
#include "records/tag_side_file.h"

#include <cstdio>

#include "platform/files/binary_file.h"
#include "platform/files/line_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"

namespace records {

const std::array<SideFileElement, 10> kSideFileElements = {{
    {"Artist", 2, true, &SideFileTag::artist},
    {"Title", 3, true, &SideFileTag::title},
    {"Album", 4, true, &SideFileTag::album},
    {"Band", 5, true, &SideFileTag::band},
    {"Track", 6, false, &SideFileTag::track},
    {"Year", 7, false, &SideFileTag::year},
    {"Genre", 8, false, &SideFileTag::genre},
    {"CommentTitle", 9, false, &SideFileTag::comment_title},
    {"CommentText", 10, false, &SideFileTag::comment_text},
    {"Duration", 12, false, &SideFileTag::duration},
}};

namespace {
constexpr std::string_view kFirstLine = "<NonMP3Tag>";
constexpr std::string_view kSecondsLine = "   <Seconds></Seconds>";
constexpr std::string_view kLastLine = "</NonMP3Tag>";
constexpr std::string_view kEnd = "\r\n";
}  // namespace

std::string side_file_name(std::string_view media_path) { return std::string(media_path) + ".tag"; }

std::string side_file_text(const SideFileTag& tag) {
  std::string out;
  out.reserve(400);
  out.append(kFirstLine).append(kEnd);
  for (const auto& e : kSideFileElements) {
    if (e.line == 12) out.append(kSecondsLine).append(kEnd);
    const std::string& v = tag.*(e.value);
    out.append("   <").append(e.name).append(">");
    out.append(e.trimmed ? platform::trim(v) : v);
    out.append("</").append(e.name).append(">").append(kEnd);
  }
  out.append(kLastLine).append(kEnd);
  return out;
}

std::string cut_side_value(std::string_view line, std::string_view element_name) {
  const std::string whole = platform::trim(line);
  // The brackets add 2 to the name's length and the closing slash one more. For "Artist" that
  // makes 8 and 9, so "<Artist>X</Artist>", 18 bytes, leaves the one byte at offset 8.
  const size_t open = element_name.size() + 2, close = element_name.size() + 3;
  if (whole.size() < open + close) return {};
  return whole.substr(open, whole.size() - open - close);
}

SideFileTag parse_side_file(std::string_view bytes) {
  const auto lines = platform::split_lines(bytes, kSideFileLines);
  SideFileTag tag;
  for (const auto& e : kSideFileElements) {
    const size_t i = static_cast<size_t>(e.line - 1);
    if (i < lines.size()) tag.*(e.value) = cut_side_value(lines[i], e.name);
  }
  return tag;
}

std::optional<SideFileTag> read_side_file(const std::filesystem::path& side_path) {
  if (!platform::file_exists(side_path)) return std::nullopt;
  const auto bytes = platform::read_whole_file(side_path);
  if (!bytes) return std::nullopt;
  return parse_side_file(*bytes);
}

bool write_side_file(const std::filesystem::path& side_path, const SideFileTag& tag) {
  return platform::write_file_atomic(side_path, side_file_text(tag));
}

std::string duration_text(long seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld:%02ld", seconds / 60, seconds % 60);
  return buf;
}

}  // namespace records
