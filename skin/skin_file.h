#pragma once
// One skin file read or written whole, found under its skin folder
// without regard to case. A reader that meets a value it cannot take
// stops there; the caller gets the reason to log and the program goes on.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "skin/item_reader.h"
#include "skin/value_writer.h"

namespace skin {

struct ReadResult {
  enum Outcome { missing, read, stopped } outcome = missing;
  std::string fault;  // for stopped: which line and why
};

// Runs apply over the file when it is there; nothing happens when it is
// not (or its name is refused).
ReadResult read_skin_file(const std::filesystem::path& folder, std::string_view file_name,
                          const std::function<void(ItemReader&)>& apply);

// Replaces the file (under its existing spelling when there is one).
// False when the name is refused, a text could not be written or the file
// could not be saved; the old file is then kept.
bool save_skin_file(const std::filesystem::path& folder, std::string_view file_name, const ValueWriter& out);

}  // namespace skin
