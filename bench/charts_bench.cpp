// Matching one month's chart against a generated track database of
// 100,000 tracks. Some entries are in no record, so the whole database is
// read each time: the worst case a patron's month or year pick meets.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "player/charts/chart_files.h"
#include "records/records.h"

namespace {

namespace fs = std::filesystem;
using player::charts::ChartEntry;

// Names whose keys (7 and 8 characters) tell every album and track apart.
std::string digits(long v, int width) {
  std::string s = std::to_string(v);
  return std::string(size_t(width) - s.size(), '0') + s;
}
std::string artist_of(long i) { return "A" + digits(i / 10, 6) + " Band"; }
std::string title_of(long i) { return "T" + digits(i, 7) + " Song"; }

const fs::path& database() {
  static fs::path p = [] {
    fs::path d = fs::temp_directory_path() / ("charts_bench_" + std::to_string(::getpid()));
    fs::create_directories(d);
    static struct Remover {
      fs::path p;
      ~Remover() {
        std::error_code ec;
        fs::remove_all(p, ec);
      }
    } remover{d};
    std::vector<records::TrackRecord> tracks;
    for (long i = 0; i < 100000; ++i)
      tracks.push_back({"/music/" + artist_of(i) + "/Album " + std::to_string(i / 10) + "/" + std::to_string(i) + ".mp3",
                        artist_of(i), title_of(i), "Album " + std::to_string(i / 10), 0, "2024-01-01"});
    fs::path db = d / "Records.rec";
    records::write_tracks(db, tracks);
    return db;
  }();
  return p;
}

// n entries: every other one names a track spread over the database, the
// rest name nothing.
std::vector<ChartEntry> chart(int n) {
  std::vector<ChartEntry> e;
  for (int k = 0; k < n; ++k) {
    const long i = (k * 99991L) % 100000;
    if (k % 2 == 0)
      e.push_back({artist_of(i), title_of(i), "", ""});
    else
      e.push_back({"Nobody " + std::to_string(k), "No Such Song", "", ""});
  }
  return e;
}

void BM_MatchChartMonth(benchmark::State& state) {
  const auto& db = database();
  const auto entries = chart(int(state.range(0)));
  size_t found = 0;
  for (auto _ : state) {
    auto r = player::charts::match_chart(db, entries);
    found = 0;
    for (const auto& p : r.paths) found += !p.empty();
    benchmark::DoNotOptimize(r);
  }
  state.counters["found"] = double(found);
}
BENCHMARK(BM_MatchChartMonth)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
