// Time from the main window's load event to the album screen shown, on a
// program folder of 10,000 albums and 100,000 tracks. Target: 1.5 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "bench/player_bench_support.h"
#include "platform/files/binary_file.h"
#include "platform/ui/core.h"
#include "platform/ui/testing/scripted_responder.h"
#include "player/form1.h"
#include "player/settings/settings_file.h"
#include "testing/temp_folder.h"

namespace {

std::string padded(const std::string& s, size_t width) {
  std::string out = s.substr(0, width);
  out.resize(width, ' ');
  return out;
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
    dir.write("corvane.def", player::write_settings(player_bench::shipped_settings()));
    dir.write("songfacts.dat", "");
    dir.make_program_folder();
  }
};

void BM_FullStartUp(benchmark::State& state) {
  static Library lib;
  for (auto _ : state) {
    player::PlayerServices s = player_bench::quiet_services();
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
