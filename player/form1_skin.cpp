// The main window: the skin loader, the cover layout and the main layout.
// Not built yet: each routine does nothing, so start-up and shutdown run.
#include "player/form1.h"

namespace player {

void Form1::set_up_skin() {}
void Form1::load_skin() {}
void Form1::load_cover_layout(const std::string&) {}

}  // namespace player
