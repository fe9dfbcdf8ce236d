#pragma once
// The library tab the album browser shows, as its album index and its slot
// in album_page_start; shared by the pages that walk that index.
#include <string>

namespace player {

struct PlayerState;

// The album index of the tab shown, as a full path; empty when the name
// cannot be resolved (a genre name that leaves its folder).
std::string shown_index_path(const PlayerState& st);
// 0 audio, 1 video, 2 karaoke, 3 new albums, 4 genre.
int shown_tab(const PlayerState& st);

}  // namespace player
