/*
 * Builds a NeighbourHooks table whose entries mostly do nothing, so the player can call them
 * without a neighbour behind them. Only load_facts has an effect: it logs whether \songfacts.dat
 * is among the program's files.
 */
#include "player/standins/neighbour_hooks.h"

#include "platform/files/paths.h"
#include "player/debug_log.h"

namespace player {

NeighbourHooks standin_hooks() {
  NeighbourHooks h;
  h.load_facts = [] {
    debug_log(platform::program_file_exists("\\songfacts.dat") ? "Songfacts Loaded"
                                                               : "***SONGFACTS NOTLOADED***");
  };
  // One lambda without captures serves the hooks that take no argument; those with parameters need
  // their own signature.
  auto nothing = [] {};
  h.genre_scroll_show = nothing;
  h.load_skin = nothing;
  h.load_cover_layout = [](const std::string&) {};
  h.read_albums3 = nothing;
  h.show_next = nothing;
  h.load_queue = h.save_queue = nothing;
  h.load_keymap = h.save_keymap = nothing;
  h.load_costs = h.save_costs = nothing;
  h.load_sign_config = h.save_sign_config = nothing;
  h.load_history_chart = [](const std::string&) {};
  h.load_random_lists = h.save_random_lists = nothing;
  h.update_skinlist = nothing;
  h.Play_track3 = [](const std::string&) {};
  h.send_sign_message = [](const std::string&, const std::string&) {};
  h.winamp_running = [] { return false; };
  h.winamp_execute = [](int) {};
  return h;
}

}  // namespace player
