#pragma once
// The player's module-level state, shared by its windows: counters, flags
// and the current selection that the option controls do not hold.
#include <array>
#include <cstdint>
#include <string>

#include "player/pin_record.h"

namespace player {

struct PlayerState {
  bool exit_flag = false;          // true once the player is really ending
  bool settings_loaded = false;
  double cover_scale = 1;
  bool page_drawn = false;
  int16_t chart_month = 1, chart_year = 2000;
  bool random_pick = false;
  int play_now_flag = 0, play_next_flag = 0;
  bool playback_paused = false;
  long idle_seconds = 0;
  int16_t credit_count = 0;
  int full_screen_active = 0;
  std::string current_skin;
  int show_album_details = 0;
  int animation_style = 0;
  int cover_animation_speed = 0;
  int attract_animation_speed = 0;
  int attract_animation_style = 0;
  int monitor_index = 1;
  bool random_mode = false;
  bool queue_read_only = false;
  int database_index = 0;
  // The library tab shown; exactly one is true.
  bool audio_tab = true, video_tab = false, karaoke_tab = false, new_tab = false, genre_tab = false;
  std::array<long, 5> album_page_start = {1, 1, 1, 1, 1};
  int skin_width = 0, skin_height = 0;
  int pin_target_screen = 4;
  PinRecord admin_pin, delegate_pin;
  // The screen the play options screen goes back to (its caller sets it).
  int return_screen = 9;
  // Set by the skin loader, read by the album page and the track list.
  int covers_per_page = 12;
  int tracks_per_page = 13;
  // Set around add_queue4 by a master queuing a terminal's request: the
  // terminal has charged it already.
  bool request_prepaid = false;

  // Each area below keeps its own state in its own section.
  // ==== area: requests ====
  // ==== end area: requests ====
  // ==== area: playback ====
  // ==== end area: playback ====
  // ==== area: state timer ====
  // ==== end area: state timer ====
  // ==== area: keys ====
  // ==== end area: keys ====
  // ==== area: browsing ====
  // ==== end area: browsing ====
  // ==== area: skin ====
  // ==== end area: skin ====
};

}  // namespace player
