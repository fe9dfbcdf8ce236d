// The main window: the poll timer and the key map.
// Not built yet: each routine does nothing, so start-up and shutdown run.
#include "player/form1.h"

namespace player {

void Form1::set_up_keys() {}
void Form1::Timer1_Timer() {}
void Form1::load_keymap() {}
void Form1::save_keymap() {}

}  // namespace player
