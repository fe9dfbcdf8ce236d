// The quick-jump scan that one album click runs, over album indexes of 100
// and 10,000 albums: for an artist with 60 albums (the scan stops at the
// strip's 51 entries, so the cost is the same in both) and for an artist
// with 3 (the scan reads on to the end of the index, where another album of
// the artist may still lie).
//
// Beside it, the same strip's scan against an in-place scan of the same
// index (runs of records read with stdio, the artist compared where it
// lies), at 100, 10,000 and 30,000 albums, for the artist with 3 albums.
// Goal: at most 1.1 times the in-place scan.
#include <benchmark/benchmark.h>

#include "bench/in_place_scan.h"
#include "bench/paired_timing.h"
#include "platform/runtime/runtime.h"
#include "player/browsing/browsing_pages.h"
#include "records/records.h"
#include "testing/temp_folder.h"

namespace {

struct Index {
  testing_support::TempFolder dir;
  std::string path;
  explicit Index(int albums) {
    std::string bytes;
    for (int a = 0; a < albums; ++a) {
      // The first 60 albums are one artist's, then three albums an artist.
      std::string artist = a < 60 ? "Prolific" : "Artist " + std::to_string(a / 3);
      bytes += records::encode_album({"/music/" + std::to_string(a) + "/", artist, "Album " + std::to_string(a),
                                      "2024-01-01"});
    }
    dir.write("records.cvr", bytes);
    path = (dir.path() / "records.cvr").string();
  }
};

void BM_QuickJumpScan(benchmark::State& state) {
  const int albums = int(state.range(0));
  const bool prolific = state.range(1) != 0;
  Index ix(albums);
  // An album of the chosen artist on the first page.
  const std::string artist = prolific ? "Prolific" : "Artist 20";
  const long page_start = prolific ? 1 : 61;
  size_t found = 0;
  for (auto _ : state) {
    player::browsing::AlbumIndex index(ix.path);
    found = player::browsing::quick_jump_folders(index, page_start, 12, artist, "/music/0/").size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["entries"] = double(found);
}
BENCHMARK(BM_QuickJumpScan)
    ->ArgsProduct({{100, 10000}, {1, 0}})
    ->ArgNames({"albums", "prolific"})
    ->Unit(benchmark::kMicrosecond);

void BM_QuickJumpVsInPlaceScan(benchmark::State& state) {
  const int albums = int(state.range(0));
  Index ix(albums);
  const std::string artist = "Artist 20";
  size_t ours = 0, peer = 0;
  bench_pair::Side strip{[] {}, [&] {
                           player::browsing::AlbumIndex index(ix.path);
                           ours = player::browsing::quick_jump_folders(index, 61, 12, artist, "/music/0/").size();
                           return ours > 0;
                         }};
  bench_pair::Side scan{[] {}, [&] {
                          peer = bench_scan::in_place_scan(ix.path, platform::ucase(artist), "/music/0/").size();
                          return peer > 0;
                        }};
  bench_pair::run(state, strip, scan);
  if (ours != peer) state.SkipWithError("the two scans found different albums");
}
BENCHMARK(BM_QuickJumpVsInPlaceScan)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(30000)
    ->ArgName("albums")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
