// The price of surviving a power cut, on the disk the program folder is on
// (CORVANE_BENCH_DIR names another folder to measure there):
//
// - BM_CoinCounted: coinwatch's window counting one coin as its key hook
//   and timer do (the journal, both meters, the waiting credits, each
//   written whole, flushed, renamed and its folder flushed), the hand-over
//   finding no player; the time per coin.
// - BM_FolderFlush: one flush of the folder after a rename, what each of
//   those writes adds.
// - BM_HistoryEntry/0 and /1: one play's entry appended to the history,
//   without and with the flush a restart relies on; the difference is the
//   cost at a play.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "coin/form1.h"
#include "platform/files/binary_file.h"
#include "platform/files/record_file.h"
#include "platform/runtime/runtime.h"
#include "player/playback/play_history.h"
#include "testing/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// A program folder of its own, on the disk named by CORVANE_BENCH_DIR when set.
struct BenchFolder {
  testing_support::TempFolder dir;
  fs::path path;
  BenchFolder() {
    dir.make_program_folder();
    path = dir.path();
    if (const char* where = std::getenv("CORVANE_BENCH_DIR"); where && *where) {
      path = fs::path(where) / ("power_cut_bench." + std::to_string(::getpid()));
      fs::create_directories(path);
      setenv("CORVANE_HOME", path.c_str(), 1);
    }
  }
  ~BenchFolder() {
    std::error_code ec;
    if (path != dir.path()) fs::remove_all(path, ec);
  }
};

void BM_CoinCounted(benchmark::State& state) {
  BenchFolder folder;
  platform::write_file_atomic(folder.path / "keycredit.dat",
                              "Admin Pin\r\n\r\nKey mappings\r\n 66 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n");
  platform::write_file_atomic(folder.path / "credits.dat", "1\r\n1\r\n1\r\n1\r\n1\r\n");
  coin::Form1 form;
  form.install_hook = false;
  form.send = [](const coin::HandOverText&) { return coin::HandOver::WindowNotFound; };
  form.Load();
  for (auto _ : state) {
    form.coin_key_hook({.vk = 66, .down = true});
    form.coin_key_hook({.vk = 66, .down = false});
    form.Timer1.fire();
  }
  benchmark::DoNotOptimize(form.total_meter(0));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CoinCounted)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FolderFlush(benchmark::State& state) {
  BenchFolder folder;
  for (auto _ : state) {
    state.PauseTiming();
    platform::write_file_atomic(folder.path / "meter 0.TOT", " 1 \r\n");
    state.ResumeTiming();
    benchmark::DoNotOptimize(platform::sync_folder(folder.path));
  }
}
BENCHMARK(BM_FolderFlush)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HistoryEntry(benchmark::State& state) {
  BenchFolder folder;
  const bool flushed = state.range(0) != 0;
  const std::string record = player::encode_history(
      {"Artist", "Title", "Album", "/music/Artist/Album/01 Title.mp3", "12-16-2026", "20:00:00"});
  const fs::path file = folder.path / "User_history.dat";
  for (auto _ : state) {
    auto f = platform::RecordFile::open_update(file, player::kHistoryRecordLength);
    if (!f || !f->write(f->count() + 1, record) || (flushed && !f->sync())) {
      state.SkipWithError("the history could not be written");
      break;
    }
  }
}
BENCHMARK(BM_HistoryEntry)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
