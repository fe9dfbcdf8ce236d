#pragma once
// The player as the start-up and paging benchmarks run it: started whole
// (to the shown album screen), or kept for turning album pages, and ended
// as the program ends it, over the heaps the program gives it.
#include <memory>

#include "bench/player_bench_support.h"
#include "platform/ui/core.h"
#include "player/form1.h"
#include "player/heap_cap.h"

namespace player_bench {

// Before main, as the program sets it before its first thread.
inline const bool heaps_capped = (player::cap_heaps(), true);

inline void end_player(std::unique_ptr<player::Player>& p) {
  if (!p) return;
  p->form1->st.exit_flag = true;
  p.reset();
}

// The player started last: ended in the next run's set-up, outside the timing.
inline std::unique_ptr<player::Player> started;

inline void end_started() { end_player(started); }

inline bool start_up() {
  started = std::make_unique<player::Player>(quiet_services());
  started->form1->Show();
  platform::ui::do_events();
  return started->form1->Picture1[player::album_screen].Visible();
}

// A player on the program folder already set, paging twelve covers named
// "Cover.jpg" with the album details shown.
struct PagingPlayer {
  std::unique_ptr<player::Player> player = std::make_unique<player::Player>(quiet_services());
  PagingPlayer() {
    auto& f = *player->form1;
    f.st.covers_per_page = 12;
    f.Check2.set_Value(1);
    f.Check18[0].set_Value(1);
    f.Text1.set_Text("Cover.jpg");
  }
  ~PagingPlayer() { end_player(player); }
  player::Form1& form() { return *player->form1; }
};

}  // namespace player_bench
