// Setlister /NEW as a process over generated libraries of short tagged
// MP3s in albums of 12, from a warm cache: tracks a second end to end
// (scan, tag intake, track database, album and genre indexes) and the
// child's peak memory, with 5,000 and 20,000 tracks so that the growth of
// memory per track shows. A bare TagLib scan of the same files gives the
// floor to compare with. Under strace, the opens and reads of each media
// file and the reads of each folder are counted.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/paired_timing.h"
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

// One Setlister /NEW process over the library; false when it failed.
bool run_setlister(Library& lib, long* peak_kb = nullptr) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("CORVANE_HOME", lib.home.path().c_str(), 1);
    unsetenv("DISPLAY");
    if (!freopen("/dev/null", "w", stderr)) _exit(126);
    std::string root = lib.music.path().string();
    execl(SETLISTER_EXE, SETLISTER_EXE, "/DRIVE", root.c_str(), "/NEW", "Records", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  if (peak_kb) *peak_kb = std::max(*peak_kb, usage.ru_maxrss);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_SetlisterNew(benchmark::State& state) {
  int tracks = static_cast<int>(state.range(0));
  Library& lib = library(tracks);
  long peak_kb = 0;
  double seconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const bool ok = run_setlister(lib, &peak_kb);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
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

// The same build under strace: how often the builder opens and reads each
// media file and reads each folder, from the system calls themselves.
void BM_SetlisterOpensAndReadsPerFile(benchmark::State& state) {
  int tracks = static_cast<int>(state.range(0));
  Library& lib = library(tracks);
  if (std::system("strace -V >/dev/null 2>&1") != 0) {
    state.SkipWithError("strace is not installed");
    return;
  }
  testing_support::TempFolder logs;
  const fs::path log = logs.path() / "calls.txt";
  for (auto _ : state) {
    const std::string cmd = "CORVANE_HOME='" + lib.home.path().string() + "' DISPLAY= strace -f -qq -o '" +
                            log.string() + "' -e trace=openat,open,read,pread64,close '" SETLISTER_EXE
                            "' /DRIVE '" + lib.music.path().string() + "' /NEW Records 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("Setlister failed under strace");
      return;
    }
  }
  // "pid call(fd, ..." lines; an open's fd comes after "= ".
  std::ifstream in(log);
  std::map<std::pair<std::string, std::string>, int> kind;  // (pid, fd) -> 1 media file, 2 folder
  long media_opens = 0, media_reads = 0, folder_opens = 0;
  const std::string music = lib.music.path().string();
  for (std::string line; std::getline(in, line);) {
    size_t sp = line.find(' ');
    if (sp == std::string::npos) continue;
    std::string pid = line.substr(0, sp), call = line.substr(sp + 1);
    size_t paren = call.find('(');
    if (paren == std::string::npos) continue;
    std::string name = call.substr(0, paren);
    if (name == "openat" || name == "open") {
      size_t q = call.find('"'), q2 = call.find('"', q + 1), eq = call.rfind("= ");
      if (q == std::string::npos || q2 == std::string::npos || eq == std::string::npos) continue;
      std::string path = call.substr(q + 1, q2 - q - 1), fd = call.substr(eq + 2);
      if (fd.empty() || fd[0] == '-' || path.compare(0, music.size(), music) != 0) continue;
      bool folder = call.find("O_DIRECTORY") != std::string::npos;
      kind[{pid, fd}] = folder ? 2 : 1;
      ++(folder ? folder_opens : media_opens);
    } else {
      std::string fd = call.substr(paren + 1, call.find_first_of(",)", paren) - paren - 1);
      auto it = kind.find({pid, fd});
      if (it == kind.end()) continue;
      if (name == "close") kind.erase(it);
      else if (it->second == 1 && (name == "read" || name == "pread64")) ++media_reads;

    }
  }
  const double folders = 1.0 + static_cast<double>(std::distance(fs::recursive_directory_iterator(lib.music.path()),
                                                                 fs::recursive_directory_iterator()) - tracks);
  state.counters["opens_per_file"] = static_cast<double>(media_opens) / tracks / state.iterations();
  state.counters["reads_per_file"] = static_cast<double>(media_reads) / tracks / state.iterations();
  state.counters["folder_opens_per_folder"] = static_cast<double>(folder_opens) / folders / state.iterations();
}
BENCHMARK(BM_SetlisterOpensAndReadsPerFile)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

#ifdef BENCH_HAVE_TAGLIB
// The same walk without the builder: list the tree, read each tag.
size_t taglib_scan(Library& lib) {
  size_t chars = 0;
  for (const auto& e : fs::recursive_directory_iterator(lib.music.path())) {
    if (!e.is_regular_file() || e.path().extension() != ".mp3") continue;
    TagLib::FileRef f(e.path().c_str(), true, TagLib::AudioProperties::Fast);
    if (f.isNull() || !f.tag()) continue;
    chars += f.tag()->artist().size() + f.tag()->title().size() + f.tag()->album().size() + f.tag()->genre().size();
    if (f.audioProperties()) chars += static_cast<size_t>(f.audioProperties()->lengthInSeconds());
  }
  return chars;
}

void BM_TagLibScan(benchmark::State& state) {
  int tracks = static_cast<int>(state.range(0));
  Library& lib = library(tracks);
  for (auto _ : state) benchmark::DoNotOptimize(taglib_scan(lib));
  state.counters["tracks_per_s"] = benchmark::Counter(static_cast<double>(tracks), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TagLibScan)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The whole Setlister /NEW process beside the TagLib scan of the same
// files, taking turns. Goal: at most 0.5 times the scan.
void BM_SetlisterNewVsTagLibScan(benchmark::State& state) {
  const int tracks = static_cast<int>(state.range(0));
  Library& lib = library(tracks);
  bench_pair::Side setlister{[] {}, [&] { return run_setlister(lib); }};
  bench_pair::Side scan{[] {}, [&] { return taglib_scan(lib) > 0; }};
  bench_pair::run(state, setlister, scan);
  if (records::track_count(lib.home.path() / "Records.rec") != tracks) state.SkipWithError("wrong track count");
}
BENCHMARK(BM_SetlisterNewVsTagLibScan)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
