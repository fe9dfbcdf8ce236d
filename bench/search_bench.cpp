// The search keyboard's live album match for one keystroke, and the song
// search over a whole track database, on generated libraries. The texts
// match nothing, so every record is read: the worst case a patron meets.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "player/search/search_scan.h"
#include "records/records.h"

namespace {

namespace fs = std::filesystem;

fs::path bench_folder() {
  static fs::path p = [] {
    fs::path d = fs::temp_directory_path() / ("search_bench_" + std::to_string(::getpid()));
    fs::create_directories(d);
    // The generated libraries go when the run ends.
    static struct Remover {
      fs::path p;
      ~Remover() {
        std::error_code ec;
        fs::remove_all(p, ec);
      }
    } remover{d};
    return d;
  }();
  return p;
}

// An album index of n albums: 10 a artist, folders under /music.
const std::string& album_index(long n) {
  static std::map<long, std::string> made;
  auto& path = made[n];
  if (path.empty()) {
    std::vector<records::AlbumRecord> a;
    for (long i = 0; i < n; ++i)
      a.push_back({"/music/Artist " + std::to_string(i / 10) + "/Album " + std::to_string(i) + "/",
                   "Artist " + std::to_string(i / 10), "Album " + std::to_string(i), "2024-01-01"});
    path = (bench_folder() / ("albums" + std::to_string(n) + ".cvr")).string();
    records::write_albums(path, a);
  }
  return path;
}

// A track database of n tracks, ten an album.
const std::string& track_database(long n) {
  static std::map<long, std::string> made;
  auto& path = made[n];
  if (path.empty()) {
    std::vector<records::TrackRecord> t;
    t.reserve(size_t(n));
    for (long i = 0; i < n; ++i) {
      const std::string album = "Album " + std::to_string(i / 10);
      t.push_back({"/music/Artist " + std::to_string(i / 100) + "/" + album + "/" + std::to_string(i % 10) + ".mp3",
                   "Artist " + std::to_string(i / 100), "Title of track " + std::to_string(i), album, 0,
                   "2024-01-01"});
    }
    path = (bench_folder() / ("tracks" + std::to_string(n) + ".rec")).string();
    records::write_tracks(path, t);
  }
  return path;
}

void BM_LiveMatchKeystroke(benchmark::State& state) {
  const std::string& index = album_index(state.range(0));
  for (auto _ : state) {
    auto m = player::search::live_matches(index, player::search::AlbumKey::artist, "ARTIST X");
    benchmark::DoNotOptimize(m);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LiveMatchKeystroke)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SongSearchWholeDatabase(benchmark::State& state) {
  const std::string& db = track_database(state.range(0));
  for (auto _ : state) {
    auto hits = player::search::song_search(db, 0, "NO SUCH SONG");
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SongSearchWholeDatabase)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
