// The start-up replay of "\User_history.dat" into the play counts and the
// first play after it (which makes the list's rows and their index), for
// histories of 1k, 3k and 10k plays of different tracks. The time per
// record should stay flat as the history grows.
//
// And the whole player start-up with 10,000 and 30,000 plays of as many
// different tracks in the history beside the same start-up with none,
// taking turns (thirty each, for steady medians on a busy machine). The program
// folder is the one CORVANE_BENCH_DEMO names (a demo folder made by
// scripts/make-demo, copied so that nothing in it changes), otherwise a
// generated one of 30 albums. Goal: at most 1.1 times the start without
// history.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "bench/history_plays.h"
#include "bench/paired_timing.h"
#include "bench/player_start.h"
#include "platform/ui/core.h"
#include "player/form1.h"
#include "player/playback/play_history.h"
#include "testing/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string history_of(int records) {
  std::string file;
  file.reserve(size_t(records) * player::kHistoryRecordLength);
  for (int i = 0; i < records; ++i)
    file += player::encode_history({"Artist " + std::to_string(i % 97), "Title " + std::to_string(i), "Album",
                                    "/music/Artist " + std::to_string(i % 97) + "/" + std::to_string(i) + ".mp3",
                                    "12/15/2026", "3:00:00 AM"});
  return file;
}

void BM_HistoryReplay(benchmark::State& state) {
  const int records = int(state.range(0));
  testing_support::TempFolder dir;
  dir.make_program_folder();
  dir.write("User_history.dat", history_of(records));
  for (auto _ : state) {
    player::Form2 form2;
    player::PlayHistory history{form2};
    history.load_user_history();
    history.bump_play_count("/music/Artist 1/1.mp3");
    benchmark::DoNotOptimize(form2.ListView1.ListItems(1).Text());
  }
  state.SetItemsProcessed(state.iterations() * records);
  state.counters["us_per_record"] =
      benchmark::Counter(double(records), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HistoryReplay)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

struct StartFolder {
  testing_support::TempFolder dir;
  StartFolder() {
    if (const char* demo = std::getenv("CORVANE_BENCH_DEMO"); demo && *demo) {
      fs::copy(demo, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    } else {
      player_bench::write_library(dir, 30, 3);
    }
    // The plays must not be heard or timed: a start-up sound is left out.
    fs::remove(dir.path() / "startup.mp3");
    dir.make_program_folder();
  }
};

using player_bench::end_started;
using player_bench::start_up;

using history_bench::plays_of_different_tracks;

void BM_StartUpWithPlaysVsNone(benchmark::State& state) {
  static StartFolder folder;
  const std::string plays = plays_of_different_tracks(folder.dir.path(), int(state.range(0)));
  if (plays.empty()) return state.SkipWithError("the folder holds no tracks");
  const fs::path history = folder.dir.path() / "User_history.dat";
  // Written once and moved in and out by name: a cabinet's history was
  // written long before the start, not a moment before it (tens of
  // megabytes still being written out would be timed too).
  const fs::path aside = folder.dir.path() / "history.aside";
  fs::remove(history);
  folder.dir.write("history.aside", plays);
  ::sync();
  auto fresh = [&] {
    end_started();
    fs::remove(folder.dir.path() / "debug.log");
  };
  bench_pair::Side ours{[&] {
                          fresh();
                          if (fs::exists(aside)) fs::rename(aside, history);
                        },
                        start_up};
  bench_pair::Side none{[&] {
                          fresh();
                          if (fs::exists(history)) fs::rename(history, aside);
                        },
                        start_up};
  bench_pair::run(state, ours, none);
  end_started();
}
BENCHMARK(BM_StartUpWithPlaysVsNone)
    ->Arg(10000)
    ->Arg(30000)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
