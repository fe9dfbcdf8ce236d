#pragma once
// skin.ini: the skin's main pictures (the skin image table) and the number
// of track lines shown. The player reads the same file by line position,
// so the line order is fixed.
#include <filesystem>

namespace restyler {

struct Restyler;

inline constexpr int kSkinIniLines = 38;

// Prints the 38 lines. False when the file could not be written (an old
// file is then kept).
bool save_skin_ini(Restyler& app, const std::filesystem::path& path);
// Puts a saved skin back into the table, the Texture Viewer and the
// preview. Pictures resolve against the Loaded Skin's folder. A value that
// cannot be read stops the reader; what it applied stays. The skin's fixed
// pictures (cover placeholder, sliders, menu and player bars) are shown
// whether or not the file is there. False when no file is there.
bool load_skin_ini(Restyler& app, const std::filesystem::path& path);

}  // namespace restyler
