#pragma once
// The loaders and screens that start-up and shutdown call, through this
// table so that tests can record the calls or leave one out. An entry left
// empty is filled with the main window's own routine when the window is
// made.
#include <functional>
#include <string>

namespace player {

struct NeighbourHooks {
  std::function<void()> load_facts;          // writes its own log line
  std::function<void()> genre_scroll_show;
  std::function<void()> load_skin;
  std::function<void(const std::string& skin_relative_path)> load_cover_layout;
  std::function<void()> read_albums3;
  std::function<void()> show_next;
  std::function<void()> load_queue, save_queue;
  std::function<void()> load_keymap, save_keymap;
  std::function<void()> load_costs, save_costs;
  std::function<void()> load_sign_config, save_sign_config;
  std::function<void(const std::string& chart_path)> load_history_chart;
  std::function<void()> load_random_lists, save_random_lists;
  std::function<void()> update_skinlist;
  std::function<void(const std::string& path)> Play_track3;
  std::function<void(const std::string& text1, const std::string& text2)> send_sign_message;
  std::function<bool()> winamp_running;
  std::function<void(int command)> winamp_execute;
};

}  // namespace player
