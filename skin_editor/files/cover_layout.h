#pragma once
// The cover layouts ("*.cov"): where the album view's slots sit, how many
// there are, and the four flags of the File Controls window.
#include <filesystem>

namespace restyler {

struct Restyler;

// Prints the text-only flag, cover_count, the four groups of slot places
// (each value rounded down) and the three closing flags. False when the
// file could not be written (an old file is then kept).
bool save_cover_file(Restyler& app, const std::filesystem::path& path);
// Reads a layout into the slots; a missing file changes nothing. A count
// above 50 is taken as 50 (the slots beyond are read past); a file that
// breaks off keeps what was read and still hides the slots beyond the count.
void load_cover_file(Restyler& app, const std::filesystem::path& path);

}  // namespace restyler
