// The main window: prices, the play queue, the play options screen and the queue screen.
// Not built yet: each routine does nothing, so start-up and shutdown run.
#include "player/form1.h"

namespace player {

void Form1::set_up_requests() {
  List1.set_Visible(false);
  List2.set_Visible(false);
}
void Form1::add_queue4(const std::string&) {}
void Form1::remove_queue() {}
void Form1::CLear_queue() {}
void Form1::shuffle_queue() {}
void Form1::save_queue() {}
void Form1::load_queue() {}
void Form1::export_queue_upl(const std::string&) {}
void Form1::load_costs() {}
void Form1::save_costs() {}
void Form1::show_play_options(const std::string&) {}
void Form1::Update_queue2() {}
void Form1::show_next() {}

}  // namespace player
