// The player left alone on random play over the demo library, as it is
// installed and started: once a minute its resident memory (and the
// anonymous part of it, which a busy machine cannot take back as it takes
// back mapped library pages), open file descriptors, threads and X
// resources are sampled and printed as a row of a table. The counters give
// each figure's growth from the tenth minute to the last, which should be
// none, and for the memory also the growth along the straight line through
// every minute from the tenth on, which one sample's swing does not move.
//
// CORVANE_SOAK_MINUTES (default 60) sets the length of the run and
// CORVANE_SOAK_MINUTE_SECONDS (default 60) the length of one "minute", so a
// short trial run can compress the hour. Needs an X display (xvfb-run).
// Before Xlib, which defines names such as Status and Bool.
#include "bench/soak_counts.h"
#include "player/playback/play_history.h"

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct Sample {
  long rss_kb = 0, anon_kb = 0, fds = 0, threads = 0, x_resources = 0;
  long long x_pixmap_bytes = 0;
  long plays = 0;
};

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

void BM_UnattendedRandomPlay(benchmark::State& state) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    state.SkipWithError("needs an X display (run under xvfb-run)");
    return;
  }
  const long minutes = soak::env_number("CORVANE_SOAK_MINUTES", 60);
  const long minute_seconds = soak::env_number("CORVANE_SOAK_MINUTE_SECONDS", 60);

  testing_support::TempFolder home;
  const fs::path bin = fs::path(CORVANE_BUILD_DIR) / "bin";
  for (const char* prog : {"corvane", "Setlister"}) fs::copy_file(bin / prog, home.path() / prog);
  if (!run("bash " + quoted(fs::path(CORVANE_SOURCE_DIR) / "scripts/make-demo") + " " + quoted(home.path()) + " " +
           quoted(CORVANE_BUILD_DIR) + " >/dev/null")) {
    state.SkipWithError("the demo library could not be made");
    return;
  }
  // The player alone: credit mode off (so no coin program is started),
  // random play on as the demo has it, and random plays kept in the
  // history so that the table can count them.
  if (!run("sed -i -e '/^Credit Settings\\r$/{n;s/.*/ 0 \\r/}' -e '/^Allow Random Songs In History\\r$/{n;s/.*/ 1 \\r/}' " +
           quoted(home.path() / "corvane.ini"))) {
    state.SkipWithError("corvane.ini could not be set");
    return;
  }

  std::vector<Sample> samples;
  std::fprintf(stderr, "%6s %10s %10s %5s %7s %11s %14s %16s\n", "minute", "RSS kB", "anon kB", "fds", "threads",
               "X resources", "pixmap bytes", "plays");
  for (auto _ : state) {
    pid_t pid = fork();
    if (pid == 0) {
      setenv("CORVANE_HOME", home.path().c_str(), 1);
      if (chdir(home.path().c_str()) != 0) _exit(127);
      execl("./corvane", "corvane", (char*)nullptr);
      _exit(127);
    }
    for (long m = 1; m <= minutes; ++m) {
      std::this_thread::sleep_for(std::chrono::seconds(minute_seconds));
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        state.SkipWithError(("the player ended in minute " + std::to_string(m)).c_str());
        return;
      }
      Sample s;
      s.rss_kb = soak::status_field(pid, "VmRSS:");
      s.anon_kb = soak::status_field(pid, "RssAnon:");
      s.threads = soak::status_field(pid, "Threads:");
      s.fds = soak::count_fds(pid);
      s.x_resources = std::max(0L, soak::x_client_resources(display, &s.x_pixmap_bytes));
      s.plays = soak::count_plays(home.path() / "Random_history.dat") +
                soak::count_plays(home.path() / "User_history.dat");
      samples.push_back(s);
      // Each row as it is taken, so a run cut short still shows its figures.
      std::fprintf(stderr, "%6ld %10ld %10ld %5ld %7ld %11ld %14lld %16ld\n", m, s.rss_kb, s.anon_kb, s.fds, s.threads,
                   s.x_resources, s.x_pixmap_bytes, s.plays);
      std::fflush(stderr);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  XCloseDisplay(display);

  if (samples.empty()) return;
  const size_t first = std::min<size_t>(9, samples.size() - 1);
  const Sample& from = samples[first];
  const Sample& to = samples.back();
  // One sample swings by a few hundred kilobytes with what the track
  // playing at that moment holds (a decoder, its buffers): the straight
  // line through every minute from the tenth on gives the growth that
  // stays, over the same stretch.
  auto trend = [&](long Sample::*field) {
    const double n = double(samples.size() - first);
    if (n < 2) return 0.0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = first; i < samples.size(); ++i) {
      const double x = double(i), y = double(samples[i].*field);
      sx += x, sy += y, sxx += x * x, sxy += x * y;
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    return slope * double(samples.size() - 1 - first);
  };
  state.counters["anon_trend_kB"] = trend(&Sample::anon_kb);
  state.counters["rss_trend_kB"] = trend(&Sample::rss_kb);
  state.counters["rss_growth_kB"] = double(to.rss_kb - from.rss_kb);
  state.counters["anon_growth_kB"] = double(to.anon_kb - from.anon_kb);
  state.counters["fd_growth"] = double(to.fds - from.fds);
  state.counters["thread_growth"] = double(to.threads - from.threads);
  state.counters["x_resource_growth"] = double(to.x_resources - from.x_resources);
  state.counters["plays"] = double(to.plays);
}
BENCHMARK(BM_UnattendedRandomPlay)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
