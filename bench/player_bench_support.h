#pragma once
// What the benchmarks of the player's windows share: the shipped settings
// with every value set, and services that start, end and change nothing
// outside the benchmark.
#include <string>

#include "player/player_services.h"
#include "player/settings/settings_file.h"
#include "testing/temp_folder.h"

namespace player_bench {

inline player::SettingsFile shipped_settings() {
  player::SettingsFile s;
  s.check8_0 = s.check4 = s.check5 = s.check7 = 0;
  s.text1 = "Cover.jpg";
  s.text14_0 = "50";
  s.text14_1 = "33";
  s.current_skin = "";
  s.show_album_details = 1;
  s.file6_index = 0;
  s.slider1 = -1000;
  s.slider3 = -500;
  s.animation_style = 0;
  for (auto& c : s.check17) c = 1;
  for (auto& c : s.check22_tabs) c = 1;
  for (auto& c : s.check26) c = 1;
  s.text16 = 2;
  s.combo8_index = s.combo12_index = s.combo13_index = s.combo14_index = 0;
  s.combo15_index = s.combo5_index = s.combo17_index = 0;
  s.slider2_0 = s.slider2_1 = 10;
  s.option3_0 = true;
  s.option1 = {false, false, false, false, true};
  return s;
}

inline player::PlayerServices quiet_services() {
  player::PlayerServices s = player::default_services();
  s.another_instance_running = [] { return false; };
  s.start_program_minimised = [](const std::string&) { return true; };
  s.start_command_line = [](const std::string&) { return true; };
  s.start_script = [](const std::string&) { return true; };
  s.change_display_mode = [](int, int) { return true; };
  s.hide_taskbar = [] {};
  s.end_process = [](int) {};
  return s;
}

inline std::string padded(const std::string& s, size_t width) {
  std::string out = s.substr(0, width);
  out.resize(width, ' ');
  return out;
}

// A program folder's databases and settings: albums of ten tracks, so many
// albums an artist, with the shipped settings as the defaults.
inline void write_library(const testing_support::TempFolder& dir, int albums, int albums_per_artist) {
  std::string tracks, index;
  tracks.reserve(size_t(albums) * 10 * 447);
  for (int a = 0; a < albums; ++a) {
    const std::string artist = "Artist " + std::to_string(a / albums_per_artist);
    std::string folder = "/music/" + artist + "/Album " + std::to_string(a) + "/";
    index += padded(folder, 255) + padded(artist, 60) + padded("Album " + std::to_string(a), 60) +
             padded("2024-01-01", 10);
    for (int t = 0; t < 10; ++t)
      tracks += padded(folder + std::to_string(t) + ".mp3", 255) + padded("Artist", 60) +
                padded("Track " + std::to_string(t), 60) + padded("Album", 60) + std::string(2, '\0') +
                padded("2024-01-01", 10);
  }
  dir.write("Records.rec", tracks);
  dir.write("records.cvr", index);
  dir.write("corvane.def", player::write_settings(shipped_settings()));
  dir.write("songfacts.dat", "");
}

}  // namespace player_bench
