#pragma once
// The Top 20 and search state that the mapped keys use. Each
// accessor gives the owner's member of PlayerState once the owner keeps
// one by that name, and the keys area's stand-in until then, so the keys
// follow the real state as soon as it lands.
#include "player/player_state.h"

namespace player::keys_state {

template <class S> decltype(auto) top20_page_start(S& s) {
  if constexpr (requires { s.top20_page_start; }) return (s.top20_page_start);
  else return (s.keys_standins.top20_page_start);
}
template <class S> decltype(auto) results_page_start(S& s) {
  if constexpr (requires { s.results_page_start; }) return (s.results_page_start);
  else return (s.keys_standins.results_page_start);
}
template <class S> decltype(auto) result_paths(S& s) {
  if constexpr (requires { s.result_paths; }) return (s.result_paths);
  else return (s.keys_standins.result_paths);
}

}  // namespace player::keys_state
