#pragma once
// The player's tag readers. Each one reads a media file and leaves its whole
// result in the tag boxes of the hidden window Form2; a caller reads the
// boxes right after the call (and copies them before reading another file).
//   Readtag       MP3: ID3v1, then ID3v2, and the play time of the stream
//   Readtag2      M4A: the title, artist, album and year items
//   Readtag3      everything else: a ".tag" side file, a WMA header, or "No Tag"
//   read_tag_file the ".tag" side file the tag editor writes
// No reader lets a failure escape: a file that cannot be read gives "No Tag".
#include <functional>
#include <string>

#include "tags/id3_module.h"

namespace player {

class Form2;

// "&" doubled so a label shows the character instead of an accelerator mark.
std::string double_ampersands(const std::string& text);
// A title or artist as its tag holds it, from the box a reader filled:
// `doubled` when that reader doubled "&" (what read_by_type returns). For a
// label that shows "&" as it stands.
std::string as_tagged(const std::string& box_text, bool doubled);
// Whole seconds as minutes, ":" and two-digit seconds (185 gives "3:05").
std::string minutes_seconds(long seconds);

class TagReaders {
 public:
  // use_filename: the "Use Filename If No Tag Found" option (Check24(0)),
  // asked at each "No Tag" case; none means off.
  explicit TagReaders(Form2& boxes, std::function<bool()> use_filename = {});

  void Readtag(const std::string& path);
  void Readtag2(const std::string& path);
  void Readtag3(const std::string& path);
  void read_tag_file(const std::string& path);
  // The reader for the file's type: MP3, M4A (and M4P when asked), then
  // the rest. False when the M4A reader ran, which leaves "&" undoubled.
  bool read_by_type(const std::string& path, bool m4p_as_m4a = false);

  // The MP3 reader's record and the file it last read.
  const tags::id3_info& tag_record() const { return info_; }
  const std::string& current_file() const { return current_file_; }

 private:
  void no_tag(const std::string& path);
  void double_title_artist();
  void Readtag_body(const std::string& path);
  void Readtag3_body(const std::string& path);

  Form2& f_;
  std::function<bool()> use_filename_;
  tags::id3_info info_;
  std::string current_file_;
};

}  // namespace player
