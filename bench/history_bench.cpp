// The start-up replay of "\User_history.dat" into the play counts, for
// histories of 1k, 3k and 10k plays of different tracks. The time per
// record should stay flat as the history grows.
#include <benchmark/benchmark.h>

#include "player/playback/play_history.h"
#include "testing/temp_folder.h"

namespace {

void BM_HistoryReplay(benchmark::State& state) {
  const int records = int(state.range(0));
  testing_support::TempFolder dir;
  dir.make_program_folder();
  std::string file;
  file.reserve(size_t(records) * player::kHistoryRecordLength);
  for (int i = 0; i < records; ++i)
    file += player::encode_history({"Artist " + std::to_string(i % 97), "Title " + std::to_string(i), "Album",
                                    "/music/Artist " + std::to_string(i % 97) + "/" + std::to_string(i) + ".mp3",
                                    "12/15/2026", "3:00:00 AM"});
  dir.write("User_history.dat", file);
  for (auto _ : state) {
    player::Form2 form2;
    player::PlayHistory history{form2};
    history.load_user_history();
    benchmark::DoNotOptimize(form2.ListView1.ListItems_Count());
  }
  state.SetItemsProcessed(state.iterations() * records);
  state.counters["us_per_record"] =
      benchmark::Counter(double(records), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HistoryReplay)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
