// Time from the main window's load event to the album screen shown, on a
// program folder of 10,000 albums and 100,000 tracks. Target: 1.5 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/files/binary_file.h"
#include "platform/ui/core.h"
#include "platform/ui/testing/scripted_responder.h"
#include "player/form1.h"
#include "player/settings_file.h"
#include "testing/temp_folder.h"

namespace {

std::string padded(const std::string& s, size_t width) {
  std::string out = s.substr(0, width);
  out.resize(width, ' ');
  return out;
}

// The shipped defaults with every value set.
player::SettingsFile defaults() {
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

struct Library {
  testing_support::TempFolder dir;
  Library() {
    std::string tracks, albums;
    tracks.reserve(100000 * 447);
    for (int a = 0; a < 10000; ++a) {
      std::string folder = "/music/Artist " + std::to_string(a / 10) + "/Album " + std::to_string(a) + "/";
      albums += padded(folder, 255) + padded("Artist " + std::to_string(a / 10), 60) +
                padded("Album " + std::to_string(a), 60) + padded("2024-01-01", 10);
      for (int t = 0; t < 10; ++t) {
        tracks += padded(folder + std::to_string(t) + ".mp3", 255) + padded("Artist", 60) +
                  padded("Track " + std::to_string(t), 60) + padded("Album", 60) + std::string(2, '\0') +
                  padded("2024-01-01", 10);
      }
    }
    dir.write("Records.rec", tracks);
    dir.write("records.cvr", albums);
    dir.write("corvane.def", player::write_settings(defaults()));
    dir.write("songfacts.dat", "");
    dir.make_program_folder();
  }
};

void BM_FullStartUp(benchmark::State& state) {
  static Library lib;
  for (auto _ : state) {
    player::PlayerServices s = player::default_services();
    s.another_instance_running = [] { return false; };
    s.start_program_minimised = [](const std::string&) { return true; };
    s.end_process = [](int) {};
    state.PauseTiming();
    std::remove((lib.dir.path() / "debug.log").c_str());
    auto p = std::make_unique<player::Player>(std::move(s));
    state.ResumeTiming();
    p->form1->Show();
    platform::ui::do_events();
    if (!p->form1->Picture1[player::album_screen].Visible()) state.SkipWithError("album screen not shown");
    state.PauseTiming();
    p->form1->st.exit_flag = true;
    p.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FullStartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
