#pragma once
// The ".tag" side file: the tag of a media file that carries none the
// system can read, kept beside it as "<media path>.tag". The tag editor
// writes it; the builder, the player and the editor read it.
//
// Thirteen CR LF lines of ANSI text, XML-like but not XML (no escaping):
//
//   <NonMP3Tag>
//      <Artist>...</Artist>          value trimmed on writing
//      <Title>...</Title>            value trimmed on writing
//      <Album>...</Album>            value trimmed on writing
//      <Band>...</Band>              value trimmed on writing
//      <Track>...</Track>            the rest written as they stand
//      <Year>...</Year>
//      <Genre>...</Genre>
//      <CommentTitle>...</CommentTitle>
//      <CommentText>...</CommentText>
//      <Seconds></Seconds>           always empty, never read
//      <Duration>...</Duration>      m:ss
//   </NonMP3Tag>
//
// Readers find a value by its line number alone and cut it by the lengths
// of its two tags, so a value comes back exactly as written, blanks and
// "<" included. A missing line, or one shorter than its two tags, reads
// as an empty value; lines after the thirteenth are ignored.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace records {

inline constexpr int kSideFileLines = 13;

// The values of one side file, bytes as stored.
struct SideFileTag {
  std::string artist, title, album, band, track, year, genre, comment_title, comment_text, duration;
  bool operator==(const SideFileTag&) const = default;
};

// The value lines in file order: element name, the line it stands on
// (1-based), whether its value is trimmed when written, and its member.
struct SideFileElement {
  const char* name;
  int line;
  bool trimmed;
  std::string SideFileTag::*value;
};
extern const std::array<SideFileElement, 10> kSideFileElements;

// The side file's name for a media file: its whole path with ".tag" added.
std::string side_file_name(std::string_view media_path);

// The file's bytes; an all-empty tag gives 281 bytes.
std::string side_file_text(const SideFileTag& tag);
// The values of a side file's bytes (never fails: what is missing is empty).
SideFileTag parse_side_file(std::string_view bytes);
// A value line cut by the lengths of its element's tags (blanks around the
// line dropped first); empty when the line is shorter than its two tags.
std::string cut_side_value(std::string_view line, std::string_view element_name);

// The side file at side_path: nullopt when no ordinary file is there or it
// cannot be read. Never changes the file.
std::optional<SideFileTag> read_side_file(const std::filesystem::path& side_path);
// Replaces the side file whole (a temporary file renamed over it); false,
// with the old file kept, when it cannot be written.
bool write_side_file(const std::filesystem::path& side_path, const SideFileTag& tag);

// Whole seconds as minutes, ":" and two-digit seconds (3725 gives "62:05").
std::string duration_text(long seconds);

}  // namespace records
