#pragma once
// The skin loader's fixed sequence of per-file readers, and the way each
// reader runs over its file: a file that is not there changes nothing; a
// value that cannot be read stops that reader, keeps what it applied and
// puts one line in the debug log, and the load goes on with the next.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "skin/item_reader.h"

namespace player {

class Form1;

struct SkinReaderEntry {
  const char* file;    // its file in the skin folder
  const char* reader;  // the reader's name
  // Empty for a reader not built yet: its screen keeps its look.
  std::function<void(Form1&)> read;
};

// In the order load_skin runs them (later readers win over earlier ones).
const std::vector<SkinReaderEntry>& skin_reader_table();

// Runs apply over one file of a skin folder (found without regard to
// case). apply returns false when it stops; why (when it leaves one) says
// what it refused, otherwise the reader's own fault is logged. Returns
// false when the file is not there.
bool read_skin_values(const std::filesystem::path& folder, std::string_view file,
                      const std::function<bool(skin::ItemReader& in, std::string& why)>& apply);

// The debug log line of a skin file that stopped its reader.
std::string skin_fault_line(std::string_view file, std::string_view why);

// The skins folder of the program folder.
std::filesystem::path skins_root();

}  // namespace player
