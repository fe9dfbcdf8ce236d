#pragma once
// menu.ini (the menu bar's size and its nine buttons) and player.ini (the
// player bar's five buttons, the volume slider's frame and "Use Buttons for
// volume"). The player reads both by line position.
#include <filesystem>

namespace restyler {

struct Restyler;

inline constexpr int kMenuIniLines = 121;
inline constexpr int kPlayerIniLines = 70;

// Writers: false when the file could not be written (an old file is kept).
bool save_menu_ini(Restyler& app, const std::filesystem::path& path);
bool save_player_ini(Restyler& app, const std::filesystem::path& path);
// Readers: false when no file is there (nothing changes then). A value
// that cannot be read stops the reader; what it applied stays. A menu.ini
// of another version than 2 has no bar size and no button places; a
// player.ini whose last caption line does not begin with "Version 2" ends
// after the buttons.
bool load_menu_ini(Restyler& app, const std::filesystem::path& path);
bool load_player_ini(Restyler& app, const std::filesystem::path& path);

}  // namespace restyler
