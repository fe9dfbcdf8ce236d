// The main window: playback and the now-playing screen.
// Not built yet: each routine does nothing, so start-up and shutdown run.
#include "player/form1.h"

namespace player {

void Form1::set_up_playback() {}
void Form1::Play_track3(const std::string&) {}
void Form1::clear_playing_info() {}
void Form1::mute_mic_script(int) {}

}  // namespace player
