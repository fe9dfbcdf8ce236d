// Setlister /NEW as a process over generated libraries of short tagged
// MP3s in albums of 12, from a warm cache: tracks a second end to end
// (scan, tag intake, track database, album and genre indexes) and the
// child's peak memory, with 5,000 and 20,000 tracks so that the growth of
// memory per track shows. A bare TagLib scan of the same files gives the
// floor to compare with.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "library_builder/tests/fixtures.h"
#include "records/records.h"
#include "testing/temp_folder.h"

#ifdef BENCH_HAVE_TAGLIB
#include <taglib/fileref.h>
#include <taglib/tag.h>
#endif

namespace fs = std::filesystem;

namespace {

const char* kGenres[] = {"Pop", "Rock", "R&B", "Jazz", "Blues", "Soul", "Folk", "Metal", "Disco", ""};

struct Library {
  testing_support::TempFolder music, home;
  std::vector<fs::path> files;
};

// One library per size, made once and read once so the cache is warm.
Library& library(int tracks) {
  static std::map<int, std::unique_ptr<Library>> made;
  auto& lib = made[tracks];
  if (lib) return *lib;
  lib = std::make_unique<Library>();
  for (int i = 0; i < tracks; ++i) {
    int album = i / 12, n = i % 12;
    std::string artist = "Artist " + std::to_string(album / 3);
    setlister_test::Id3 tag{"Track " + std::to_string(n + 1), n == 5 && album % 7 == 0 ? "Guest" : artist,
                            "Album " + std::to_string(album), "1999", "", kGenres[album % 10],
                            std::to_string(n + 1)};
    fs::path p = lib->music.path() / artist / ("Album " + std::to_string(album)) /
                 (std::to_string(n + 1) + " Track.mp3");
    // One MPEG frame (a few hundredths of a second) with both tags.
    setlister_test::write_file(p, setlister_test::mp3_bytes(tag, tag, 0));
    lib->files.push_back(p);
  }
  for (const auto& f : lib->files) {
    std::ifstream in(f, std::ios::binary);
    char buf[4096];
    while (in.read(buf, sizeof buf)) {}
  }
  return *lib;
}

void BM_SetlisterNew(benchmark::State& state) {
  int tracks = static_cast<int>(state.range(0));
  Library& lib = library(tracks);
  long peak_kb = 0;
  double seconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
      setenv("CORVANE_HOME", lib.home.path().c_str(), 1);
      unsetenv("DISPLAY");
      if (!freopen("/dev/null", "w", stderr)) _exit(126);
      std::string root = lib.music.path().string();
      execl(SETLISTER_EXE, SETLISTER_EXE, "/NEW", "Records", "/DRIVE", root.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peak_kb = std::max(peak_kb, usage.ru_maxrss);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("Setlister failed");
      return;
    }
  }
  if (records::track_count(lib.home.path() / "Records.rec") != tracks) state.SkipWithError("wrong track count");
  state.counters["tracks_per_s"] = benchmark::Counter(static_cast<double>(tracks) * state.iterations() / seconds);
  state.counters["peak_MiB"] = static_cast<double>(peak_kb) / 1024.0;
  state.counters["KiB_per_track"] = static_cast<double>(peak_kb) / tracks;
}
BENCHMARK(BM_SetlisterNew)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

#ifdef BENCH_HAVE_TAGLIB
void BM_TagLibScan(benchmark::State& state) {
  int tracks = static_cast<int>(state.range(0));
  Library& lib = library(tracks);
  for (auto _ : state) {
    size_t chars = 0;
    // The same walk without the builder: list the tree, read each tag.
    for (const auto& e : fs::recursive_directory_iterator(lib.music.path())) {
      if (!e.is_regular_file() || e.path().extension() != ".mp3") continue;
      TagLib::FileRef f(e.path().c_str(), true, TagLib::AudioProperties::Fast);
      if (f.isNull() || !f.tag()) continue;
      chars += f.tag()->artist().size() + f.tag()->title().size() + f.tag()->album().size() + f.tag()->genre().size();
      if (f.audioProperties()) chars += static_cast<size_t>(f.audioProperties()->lengthInSeconds());
    }
    benchmark::DoNotOptimize(chars);
  }
  state.counters["tracks_per_s"] = benchmark::Counter(static_cast<double>(tracks), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TagLibScan)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
#endif

}  // namespace
