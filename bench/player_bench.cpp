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

// Times showing the player's main window over one generated library, ten albums to an artist and
// so 1,000 artists. The library is written once and shared, while each iteration builds, shows and
// destroys a player of its own.
struct Library {
  testing_support::TempFolder dir;
  Library() {
    player_bench::write_library(dir, 10000, 10);
    dir.make_program_folder();
  }
};

void BM_FullStartUp(benchmark::State& state) {
  static Library lib;
  for (auto _ : state) {
    player::PlayerServices s = player_bench::quiet_services();
    // Removing the log and constructing the player stay off the clock, which resumes just before
    // Show.
    state.PauseTiming();
    std::remove((lib.dir.path() / "debug.log").c_str());
    auto p = std::make_unique<player::Player>(std::move(s));
    state.ResumeTiming();
    p->form1->Show();
    platform::ui::do_events();
    if (!p->form1->Picture1[player::album_screen].Visible()) state.SkipWithError("album screen not shown");
    state.PauseTiming();
    // The flag is set before the player is destroyed, with the clock still stopped.
    p->form1->st.exit_flag = true;
    p.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FullStartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
