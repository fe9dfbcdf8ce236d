#pragma once
// The one-value-a-line text files of the system: CR LF lines of ANSI text,
// written by LineWriter and read back by position with LineReader.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class BinaryFile;

class LineReader {
 public:
  explicit LineReader(std::string content);
  // nullopt when the file is missing or cannot be read; never creates it.
  static std::optional<LineReader> open(const std::filesystem::path& p);

  bool eof() const { return pos_ >= data_.size(); }
  // A whole line without its end (CR LF, LF or CR). False at end of file.
  bool read_line(std::string& out);
  // One item: leading blanks skipped; a leading quote reads to the next
  // quote, otherwise up to a comma or the line end (trailing blanks cut).
  // The comma or line end after it is consumed. False at end of file.
  bool read_item(std::string& out);
  // An item read as a number (val); false at end of file.
  bool read_number(double& out);
  // An item read as a flag: True/False, #TRUE#/#FALSE#, or a number not 0.
  bool read_flag(bool& out);
  // A whole line read as a number or a flag, blanks around it ignored.
  bool read_line_number(double& out);
  bool read_line_flag(bool& out);
  int line_number() const { return line_; }  // lines consumed so far

 private:
  void consume_line_end();
  std::string data_;
  size_t pos_ = 0;
  int line_ = 0;
};

// True, False and numbers as the files hold them; "" reads as false.
bool parse_flag(std::string_view text, bool& out);

class LineWriter {
 public:
  // A text value on its own line; quoted when it would not read back whole
  // as an item (a comma, a leading blank or a leading quote).
  LineWriter& text(std::string_view s);
  // A line written exactly as given.
  LineWriter& raw(std::string_view s);
  // A number in signed form with one trailing blank (" 7 ", "-7 ").
  LineWriter& number(long long n);
  LineWriter& number(double v);
  LineWriter& flag(bool b);  // "True" / "False"
  const std::string& contents() const { return out_; }
  // Replaces the file atomically; false (and the old file kept) on failure.
  bool save(const std::filesystem::path& p) const;

 private:
  std::string out_;
};

// The start of a line file as a reader of a fixed layout can use it: at most
// max_lines lines, each cut to max_line_bytes, read a block at a time so a
// huge file never sits in memory whole. The lines come back ended by CR LF;
// `cut` tells whether anything was left unread. nullopt when unreadable.
std::optional<std::string> read_line_file_start(const std::filesystem::path& p, size_t max_lines,
                                                size_t max_line_bytes, bool* cut = nullptr);
// The same from a file already open.
std::optional<std::string> read_line_file_start(const BinaryFile& f, size_t max_lines, size_t max_line_bytes,
                                                bool* cut = nullptr);

// Every line of content (ends CR LF, LF or CR), at most max_lines of them.
std::vector<std::string> split_lines(std::string_view content, size_t max_lines = static_cast<size_t>(-1));

// The line form of a text value (without the line end).
std::string quoted_if_needed(std::string_view s);

}  // namespace platform
