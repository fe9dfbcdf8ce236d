// The main window: the album page, the library tabs, the track list and the quick-jump covers.
// Not built yet: each routine does nothing, so start-up and shutdown run.
#include "player/form1.h"

namespace player {

void Form1::set_up_browsing() {}
void Form1::read_albums3() {}
void Form1::spin_on_this() {}
void Form1::track_List2(const std::string&) {}

}  // namespace player
