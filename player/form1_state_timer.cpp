// The main window: the state timer, random play and the song facts.
// Not built yet: each routine does nothing, so start-up and shutdown run.
#include "player/form1.h"
#include "platform/files/paths.h"
#include "player/debug_log.h"

namespace player {

void Form1::set_up_state_timer() {}
void Form1::StateTimer_Timer() {}
void Form1::Random_Play() {}
void Form1::load_random_lists() {}
void Form1::save_random_lists() {}
void Form1::load_facts() {
  debug_log(platform::program_file_exists("\\songfacts.dat") ? "Songfacts Loaded"
                                                             : "***SONGFACTS NOTLOADED***");
}

}  // namespace player
