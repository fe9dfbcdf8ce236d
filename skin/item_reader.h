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

class ItemReader {
 public:
  explicit ItemReader(std::string content);
  // nullopt when no file is there (a reader then changes nothing).
  static std::optional<ItemReader> open(const std::filesystem::path& p);

  // True while no read has failed.
  bool ok() const { return fault_.empty(); }
  // Why the first failing read failed, with its line ("" while ok).
  const std::string& fault() const { return fault_; }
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
  bool single(float& out);    // single precision
  // A whole line whose leading number is taken ("10 pt" gives 10, no
  // number gives 0). Fails only at the end of the file.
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

// True when the text is a number as the skin files write it: blanks round
// it, a sign, digits with at most one ".", an exponent, or &H / &O forms.
// The empty text counts as 0.
bool is_number_text(std::string_view s);

}  // namespace skin
