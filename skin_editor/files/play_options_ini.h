#pragma once
// play_options.ini: the play options screen's cover box, its four text
// labels, five buttons and three price labels, then its background and
// the panel's place and size.
#include <filesystem>

namespace restyler {

struct Restyler;

inline constexpr int kPlayOptionsIniLines = 125;

bool save_play_options_ini(Restyler& app, const std::filesystem::path& path);
// False when no file is there (nothing changes then). A label's Top, Left,
// Height or Width of -1 or less is passed over (the label keeps its own);
// the cover box, buttons and panel take theirs whatever they are. A value
// that cannot be read stops the reader; what it applied stays.
bool load_play_options_ini(Restyler& app, const std::filesystem::path& path);

}  // namespace restyler
