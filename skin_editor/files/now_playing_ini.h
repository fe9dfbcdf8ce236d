#pragma once
// now_playing.ini: the now-playing screen's picture slots, labels, button
// and picture frame. The screen's default picture, the skin's
// "\images\now playing.gif", is not in the file.
#include <filesystem>

namespace restyler {

struct Restyler;

inline constexpr int kNowPlayingIniLines = 81;

bool save_now_playing_ini(Restyler& app, const std::filesystem::path& path);
// False when no file is there; the default picture goes to slot 3 either
// way. Places and sizes of -1 or less named by the layout keep what the
// control has; a file that ends after the button leaves the frame as it
// is. A value that cannot be read stops the reader; what it applied stays.
bool load_now_playing_ini(Restyler& app, const std::filesystem::path& path);

}  // namespace restyler
