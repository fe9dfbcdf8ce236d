#pragma once
// main.ini (the preview's bars, its first fourteen screen panels and the
// eight labels on the form itself) and resolution.ini (the skin's design
// size, as typed in the File Controls window).
#include <filesystem>

namespace restyler {

struct Restyler;

inline constexpr int kMainIniLines = 152;
inline constexpr int kResolutionIniLines = 5;

// Writers: false when the file could not be written (an old file is kept).
bool save_main_ini(Restyler& app, const std::filesystem::path& path);
bool save_resolution_ini(Restyler& app, const std::filesystem::path& path);
// Readers: false when no file is there (nothing changes then). A value that
// cannot be read stops the reader; what it applied stays. A main.ini that
// ends after the Label27 records leaves Label41 as it is.
bool load_main_ini(Restyler& app, const std::filesystem::path& path);
// Puts X and Y into the boxes and sizes the preview: 4 pixels wider than X
// and 500 twips higher than Y pixels.
bool load_resolution_ini(Restyler& app, const std::filesystem::path& path);

}  // namespace restyler
