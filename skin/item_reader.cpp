/*
 * Takes values off a skin file one at a time and turns the first failure into a lasting stop. The
 * integer and single reads go through number and number goes through text, so text makes the
 * end-of-file, NUL and length checks for them. font_size and number_line take whole lines instead
 * and call the line reader themselves. Each of these entry points notes item_line_ before it
 * reads, which lets fail name the line.
 */
#include "skin/item_reader.h"

#include <cmath>

#include "platform/runtime/runtime.h"

namespace skin {

ItemReader::ItemReader(std::string content) : lines_(std::move(content)) {}

std::optional<ItemReader> ItemReader::open(const std::filesystem::path& p) {
  auto r = platform::LineReader::open(p);
  if (!r) return std::nullopt;
  ItemReader out("");
  out.lines_ = std::move(*r);
  return out;
}

bool ItemReader::fail(std::string why) {
  if (fault_.empty()) fault_ = "line " + std::to_string(item_line_) + ": " + why;
  return false;
}

bool ItemReader::text(std::string& out) {
  if (!ok()) return false;
  item_line_ = lines_.line_number() + 1;
  if (!lines_.read_item(out)) return fail("the file ends early");
  // No file the editor writes holds one; a NUL is damage, and as a name or a
  // caption it would be cut short wherever the text goes on.
  if (out.find('\0') != std::string::npos) return fail("a NUL byte in the value");
  // Only the length goes into the message, so an overlong value is not carried into the fault
  // text.
  if (out.size() > kLongestValue) return fail("a value of " + std::to_string(out.size()) + " bytes");
  return true;
}

// A count of 0 or less reads nothing and returns true, even on a stopped reader. Dropped values
// still pass text's checks.
bool ItemReader::skip(int count) {
  std::string dropped;
  for (int i = 0; i < count; ++i)
    if (!text(dropped)) return false;
  return true;
}

bool ItemReader::number(double& out) {
  std::string s;
  if (!text(s)) return false;
  // An empty item passes here and becomes 0; "10 pt" is a fault unless val_numbers_ is on, and
  // then gives 10.
  if (!val_numbers_ && !platform::val_reads_whole(s)) return fail("\"" + s + "\" is not a number");
  out = platform::val(s);
  if (!std::isfinite(out)) return fail("a number out of range");
  return true;
}

bool ItemReader::int16(int16_t& out) {
  double v;
  if (!number(v)) return false;
  if (v < -32768.5 || v > 32767.5) return fail("a number out of range");
  out = platform::cint(v);
  return true;
}

bool ItemReader::int32(int32_t& out) {
  double v;
  if (!number(v)) return false;
  if (v < -2147483648.5 || v > 2147483647.5) return fail("a number out of range");
  out = platform::clng(v);
  return true;
}

bool ItemReader::single(float& out) {
  double v;
  if (!number(v)) return false;
  if (!std::isfinite(v) || std::fabs(v) > kMostPlace) return fail("a number out of range");
  out = static_cast<float>(v);
  return true;
}

bool ItemReader::font_size(float& out) {
  if (!ok()) return false;
  std::string line;
  item_line_ = lines_.line_number() + 1;
  if (!lines_.read_line(line)) return fail("the file ends early");
  if (line.find('\0') != std::string::npos) return fail("a NUL byte in the value");
  if (line.size() > kLongestValue) return fail("a value of " + std::to_string(line.size()) + " bytes");
  double v = platform::val(line);
  if (!std::isfinite(v) || std::fabs(v) > kMostFontSize) return fail("a font size out of range");
  out = static_cast<float>(v);
  return true;
}

bool ItemReader::number_line(float& out) {
  if (!ok()) return false;
  std::string line;
  item_line_ = lines_.line_number() + 1;
  if (!lines_.read_line(line)) return fail("the file ends early");
  // The blank test is needed because val_reads_whole accepts an empty value, which number relies
  // on.
  if (line.find_first_not_of(" \t") == std::string::npos || !platform::val_reads_whole(line))
    return fail("\"" + line + "\" is not a number");
  const double v = platform::val(line);
  // The limit is the largest finite float; a double beyond it could not be cast.
  if (!std::isfinite(v) || std::fabs(v) > 3.4028234663852886e38) return fail("a number out of range");
  out = static_cast<float>(v);
  return true;
}

}  // namespace skin
