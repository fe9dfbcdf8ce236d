#pragma once
// tracklist.ini: the track-list screen's buttons, album picture and lines,
// the four further picture slots and the thirteen title and time rows.
#include <filesystem>

namespace restyler {

struct Restyler;

inline constexpr int kTracklistIniLines = 396;

bool save_tracklist_ini(Restyler& app, const std::filesystem::path& path);
// False when no file is there (nothing changes then). A value that cannot
// be read stops the reader; what it applied stays. The rows' visibility is
// skin.ini's; this file only styles them.
bool load_tracklist_ini(Restyler& app, const std::filesystem::path& path);

}  // namespace restyler
