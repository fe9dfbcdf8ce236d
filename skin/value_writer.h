#pragma once
// Writing a skin file value by value, in the forms its readers take back:
// " 7 " and "-1 " for whole numbers and colours, at most seven significant
// digits for places and sizes (" 157.5 ", " .5 "), texts on their own line
// and in double quotes when they would not read back whole.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/line_file.h"

namespace skin {

// A text that a skin file can hold: no line break, and no double quote
// in a text that must itself stand in quotes (one that begins with a quote
// or a blank, or holds a comma), since a reader ends a quoted value at the
// next quote. A quote inside any other text (12" Mixes) is written as is.
bool writable_text(std::string_view s);
// Why a text cannot be written, for the operator; "" when it can.
std::string why_not_writable(std::string_view s);

class ValueWriter {
 public:
  // A text value. A text that is not writable_text() marks the writer as
  // refused and writes an empty line in its place; save() then refuses.
  ValueWriter& text(std::string_view s);
  ValueWriter& empty();
  ValueWriter& whole(long long n);
  ValueWriter& colour(int32_t c);
  ValueWriter& single(float v);

  bool refused() const { return refused_; }
  // The first text that could not be written, and why.
  const std::string& refused_text() const { return refused_text_; }
  std::string refusal() const;
  const std::string& contents() const { return lines_.contents(); }
  // Replaces the file whole; false (and nothing written) when refused or
  // when the file cannot be written.
  bool save(const std::filesystem::path& p) const;

 private:
  platform::LineWriter lines_;
  std::string refused_text_;
  bool refused_ = false;
};

// Why the last save() that was refused wrote nothing ("" after clear), for
// a caller that saves many files through writers it does not see.
const std::string& last_refusal();
void clear_last_refusal();

// Where a skin file or picture lies: names are confined to their folder
// (no "..", no absolute names) and matched without regard to case, so an
// existing file keeps its spelling when it is written again.
//
// The folder of a skin under the skins folder; nullopt for a name that is
// empty or is not one plain folder name.
std::optional<std::filesystem::path> skin_folder(const std::filesystem::path& skins_root,
                                                 std::string_view skin_name);
// A file of the skin ("\main.ini" or "main.ini"), existing or to be written.
std::optional<std::filesystem::path> skin_file(const std::filesystem::path& folder,
                                               std::string_view file_name);
// The picture file a picture name ("\images\play.bmp") names, when it is
// there. An empty name, a name without its leading "\" and a name that
// would leave the skin folder find nothing.
std::optional<std::filesystem::path> picture_file(const std::filesystem::path& folder,
                                                  std::string_view picture_name);

}  // namespace skin
