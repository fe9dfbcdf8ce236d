/*
 * Reads and writes text files made of lines, whose values may also be parted by commas. LineReader
 * holds the whole content and moves one position forward through it; read_line and read_item share
 * that position, so calls to them can be mixed, and the number and flag reads are built on the
 * two. LineWriter gathers lines in a string, and nothing reaches the disk until save. For a file
 * that may be huge, read_line_file_start takes a bounded part from the front instead.
 */
#include "line_file.h"

#include "platform/files/binary_file.h"
#include "platform/runtime/runtime.h"

namespace platform {

LineReader::LineReader(std::string content) : data_(std::move(content)) {}

std::optional<LineReader> LineReader::open(const std::filesystem::path& p) {
  auto bytes = read_whole_file(p);
  if (!bytes) return std::nullopt;
  return LineReader(std::move(*bytes));
}

// CR LF is taken as one end, so "a\r\nb" counts two lines and not three. The count goes up even
// when the data has run out, so a last line without an end is counted too.
void LineReader::consume_line_end() {
  if (pos_ < data_.size() && data_[pos_] == '\r') {
    ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  } else if (pos_ < data_.size() && data_[pos_] == '\n') {
    ++pos_;
  }
  ++line_;
}

bool LineReader::read_line(std::string& out) {
  // A line end at the very end of the data starts no further line: "a\r\n" reads as one line,
  // "a\r\n\r\n" as two.
  if (eof()) return false;
  size_t e = data_.find_first_of("\r\n", pos_);
  if (e == std::string::npos) e = data_.size();
  out.assign(data_, pos_, e - pos_);
  pos_ = e;
  consume_line_end();
  return true;
}

// Each call leaves the position past the delimiter, ready for the next item: 7, "a,b" ,9 reads as
// 7, then a,b and then 9. A comma just before a line end leaves an empty item to be read next.
bool LineReader::read_item(std::string& out) {
  if (eof()) return false;
  while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
  out.clear();
  if (pos_ < data_.size() && data_[pos_] == '"') {
    size_t close = data_.find('"', pos_ + 1);
    size_t line_end = data_.find_first_of("\r\n", pos_ + 1);
    // A quote found beyond the line end belongs to a later line; taking it as the closing one
    // would swallow the lines between.
    if (close == std::string::npos || (line_end != std::string::npos && close > line_end)) {
      // An unclosed quote runs to the line end.
      size_t e = line_end == std::string::npos ? data_.size() : line_end;
      out.assign(data_, pos_ + 1, e - pos_ - 1);
      pos_ = e;
      consume_line_end();
      return true;
    }
    out.assign(data_, pos_ + 1, close - pos_ - 1);
    pos_ = close + 1;
    while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
    if (pos_ < data_.size() && data_[pos_] == ',') ++pos_;
    else if (pos_ >= data_.size() || data_[pos_] == '\r' || data_[pos_] == '\n') consume_line_end();
    else {
      // Text after the closing quote is skipped up to the next delimiter.
      size_t e = data_.find_first_of(",\r\n", pos_);
      pos_ = e == std::string::npos ? data_.size() : e;
      if (pos_ < data_.size() && data_[pos_] == ',') ++pos_;
      else consume_line_end();
    }
    return true;
  }
  size_t e = data_.find_first_of(",\r\n", pos_);
  if (e == std::string::npos) e = data_.size();
  // Trailing blanks are cut only here; within quotes they are kept.
  out = rtrim(std::string_view(data_).substr(pos_, e - pos_));
  pos_ = e;
  if (pos_ < data_.size() && data_[pos_] == ',') ++pos_;
  else consume_line_end();
  return true;
}

// Returns true in every branch, so a false from read_flag or read_line_flag means end of file and
// not a bad value.
bool parse_flag(std::string_view text, bool& out) {
  std::string t = trim(text);
  if (iequals(t, "True") || iequals(t, "#TRUE#")) { out = true; return true; }
  if (iequals(t, "False") || iequals(t, "#FALSE#") || t.empty()) { out = false; return true; }
  out = val(t) != 0;
  return true;
}

bool LineReader::read_number(double& out) {
  std::string s;
  if (!read_item(s)) return false;
  out = val(s);
  return true;
}

bool LineReader::read_flag(bool& out) {
  std::string s;
  if (!read_item(s)) return false;
  return parse_flag(s, out);
}

bool LineReader::read_line_number(double& out) {
  std::string s;
  if (!read_line(s)) return false;
  out = val(s);
  return true;
}

bool LineReader::read_line_flag(bool& out) {
  std::string s;
  if (!read_line(s)) return false;
  return parse_flag(s, out);
}

std::optional<std::string> read_line_file_start(const std::filesystem::path& p, size_t max_lines,
                                                size_t max_line_bytes, bool* cut) {
  // Cleared here as well, since a file that does not open returns before the other overload is
  // reached.
  if (cut) *cut = false;
  BinaryFile f(p);
  if (!f.is_open()) return std::nullopt;
  return read_line_file_start(f, max_lines, max_line_bytes, cut);
}

// Every line end becomes CR LF, whichever form the file uses. The line state is kept outside the
// block loop, so a line or a CR LF pair may straddle two blocks.
std::optional<std::string> read_line_file_start(const BinaryFile& f, size_t max_lines, size_t max_line_bytes,
                                                bool* cut) {
  if (cut) *cut = false;
  if (!f.is_open()) return std::nullopt;
  std::string out;
  size_t lines = 0, line_bytes = 0;
  bool after_cr = false, in_line = false, left = false, full = false;
  constexpr int64_t kBlock = 64 * 1024;
  for (int64_t at = 0; at < f.size() && !full; at += kBlock) {
    std::string block = f.read(at, kBlock);
    // No bytes before the end of the file count as a failed read; the part gathered so far is
    // dropped, not passed off as the whole.
    if (block.empty()) return std::nullopt;
    for (char c : block) {
      // Tested before the line limit, so the LF ending the last allowed line is not taken for more
      // text: with max_lines 2, "a\r\nb\r\n" is not cut, but one more byte after it sets cut.
      if (c == '\n' && after_cr) {  // the LF of a CR LF
        after_cr = false;
        continue;
      }
      after_cr = false;
      if (lines >= max_lines) {
        left = full = true;
        break;
      }
      if (c == '\r' || c == '\n') {
        out += "\r\n";
        ++lines;
        line_bytes = 0;
        in_line = false;
        after_cr = c == '\r';
        continue;
      }
      in_line = true;
      // With max_line_bytes 4, "abcd" is kept whole, while "abcdef" gives "abcd" and sets cut.
      // Reading goes on, so the lines after it are still found.
      if (line_bytes < max_line_bytes) out += c;
      else left = true;
      ++line_bytes;
    }
  }
  if (in_line) out += "\r\n";
  if (cut) *cut = left;
  return out;
}

std::vector<std::string> split_lines(std::string_view content, size_t max_lines) {
  std::vector<std::string> lines;
  LineReader r{std::string(content)};
  std::string line;
  while (lines.size() < max_lines && r.read_line(line)) lines.push_back(line);
  return lines;
}

// Without quotes "a,b" would be read back as two items, and a leading blank would be skipped.
std::string quoted_if_needed(std::string_view s) {
  bool needs = s.find(',') != std::string_view::npos || (!s.empty() && (s[0] == ' ' || s[0] == '"' || s[0] == '\t'));
  if (!needs) return std::string(s);
  return "\"" + std::string(s) + "\"";
}

LineWriter& LineWriter::text(std::string_view s) {
  out_ += quoted_if_needed(s);
  out_ += "\r\n";
  return *this;
}

LineWriter& LineWriter::raw(std::string_view s) {
  out_ += s;
  out_ += "\r\n";
  return *this;
}

LineWriter& LineWriter::number(long long n) {
  out_ += str(n);
  out_ += " \r\n";
  return *this;
}

LineWriter& LineWriter::number(double v) {
  out_ += str(v);
  out_ += " \r\n";
  return *this;
}

LineWriter& LineWriter::flag(bool b) {
  out_ += b ? "True\r\n" : "False\r\n";
  return *this;
}

// The gathered lines stay in out_, so a failed save can be tried again.
bool LineWriter::save(const std::filesystem::path& p) const { return write_file_atomic(p, out_); }

}  // namespace platform
