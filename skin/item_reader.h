#pragma once
// Reading a skin file value by value. Values carry no names: a value means
// what its position says, so a reader stops at the first value it cannot
// take (the file ended or a number is not a number) and every later read
// fails too; what was applied before the fault stays applied.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/line_file.h"

namespace skin {

// Every single-precision value of a skin file is a size or a place (twips,
// or pixels on a pixel-scaled screen) or a font size. X11 gives no window
// or screen more than 32767 pixels a side, 491505 twips at 96 DPI; a value
// past these bounds can only be damage, and taken as it stands it would
// make a control, its picture or its font enormous.
inline constexpr double kMostPlace = 500000;
// 4000 points is a glyph taller than a 4320-line screen.
inline constexpr double kMostFontSize = 4000;
// No caption, name or number the editor writes comes near; a longer value
// is damage, and as a caption it would be measured and drawn for seconds.
inline constexpr size_t kLongestValue = 4096;

class ItemReader {
 public:
  explicit ItemReader(std::string content);
  // nullopt when no file is there (a reader then changes nothing).
  static std::optional<ItemReader> open(const std::filesystem::path& p);

  // True while no read has failed.
  bool ok() const { return fault_.empty(); }
  // Why the first failing read failed, with its line ("" while ok).
  const std::string& fault() const { return fault_; }
  // The line the last value read starts on.
  int line() const { return item_line_; }
  // True when the file has no values left.
  bool at_end() const { return lines_.eof(); }

  // Numbers as Val takes them: the number at the start of the value, 0
  // when it starts with none; only a number too large for its property
  // stops the reader. Off by default: the strict rule faults on any text.
  void set_val_numbers(bool on) { val_numbers_ = on; }

  // One item as text: blanks in front skipped, up to a comma or the line
  // end; a leading double quote runs to the next one.
  bool text(std::string& out);
  // Items read and dropped (caption lines, values for absent controls).
  bool skip(int count = 1);
  // A number item; an empty item is 0, anything else that is not a number
  // is a fault.
  bool number(double& out);
  bool int16(int16_t& out);   // rounded half to even
  bool int32(int32_t& out);   // rounded half to even
  bool single(float& out);    // single precision, within kMostPlace
  // A whole line whose leading number is taken ("10 pt" gives 10, no
  // number gives 0). Fails at the end of the file, on a NUL and past
  // kMostFontSize.
  bool font_size(float& out);
  // A whole line that must be a number as a whole ("10 pt" and an empty
  // line are faults), whatever set_val_numbers says.
  bool number_line(float& out);

 private:
  bool fail(std::string why);
  platform::LineReader lines_;
  std::string fault_;
  int item_line_ = 0;  // the line the value being read starts on
  bool val_numbers_ = false;
};

}  // namespace skin
