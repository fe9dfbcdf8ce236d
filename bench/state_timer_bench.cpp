// The player left alone with random play on: one state-timer tick after
// another over a library of 20,000 tracks (500 files on disk), with the
// clock fixed and the media wrapper scripted so that every track lasts
// three ticks. Reports ticks per second, the random tracks started and
// the growth of resident memory and open files over the run; both should
// stay flat however long the player runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "bench/player_bench_support.h"
#include "platform/runtime/clock.h"
#include "platform/ui/core.h"
#include "platform/ui/testing/scripted_responder.h"
#include "player/form1.h"
#include "player/settings/settings_file.h"
#include "player/tests/fake_media.h"
#include "records/records.h"
#include "testing/temp_folder.h"

namespace {

// The shipped settings with random play on, its rules and jingles.
player::SettingsFile defaults() {
  player::SettingsFile s = player_bench::shipped_settings();
  s.check9 = 1;  // random play on
  for (auto& c : s.check23) c = 0;
  s.check23[0] = 1;
  s.check33 = 1;  // with the recent-pick rule, which looks at the disk
  s.combo13_index = 10;
  s.text16 = 1;
  s.text8_0 = "50000";
  s.check36 = 1;  // a jingle every few tracks
  s.combo5_index = 2;
  return s;
}

long resident_kb() {
  long pages_total = 0, pages_resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages_total, &pages_resident) != 2) pages_resident = 0;
    std::fclose(f);
  }
  return pages_resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long open_files() {
  long n = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    ++n;
  return n;
}

struct Library {
  testing_support::TempFolder dir;
  std::string jingles;
  Library() {
    std::vector<records::TrackRecord> recs;
    for (int i = 0; i < 20000; ++i) {
      records::TrackRecord r;
      std::string name = "music/a" + std::to_string(i % 50) + "/t" + std::to_string(i % 500) + ".mp3";
      if (i < 500) dir.write(name, "");
      r.path = (dir.path() / name).string();
      r.artist = "Artist " + std::to_string(i % 50);
      r.title = "Track " + std::to_string(i);
      recs.push_back(r);
    }
    records::write_tracks(dir.path() / "Records.rec", recs);
    dir.write("jingles/one.mp3", "");
    dir.write("jingles/two.mp3", "");
    jingles = (dir.path() / "jingles").string();
    player::SettingsFile s = defaults();
    s.text15 = jingles;
    dir.write("corvane.def", player::write_settings(s));
    dir.make_program_folder();
  }
};

void BM_RandomPlayLeftAlone(benchmark::State& state) {
  static Library lib;
  platform::FixedClock clock({2026, 12, 15, 12, 0, 0});
  platform::set_clock(&clock);
  player::PlayerServices s = player_bench::quiet_services();
  auto p = std::make_unique<player::Player>(std::move(s));
  auto& media = player_testing::install_fake_media(*p);
  media.next_duration = 3;
  player::Form1& w = *p->form1;
  long plays = 0;
  // The real Play_track3 where it opens the file; the fake plays it
  // otherwise, so the run sees tracks end either way.
  p->hooks.Play_track3 = [&](const std::string& path) {
    ++plays;
    w.Play_track3(path);
    if (!media.playing) media.play_media(path, false, false);
  };
  w.Load();
  w.StateTimer.set_Enabled(false);
  w.Timer1.set_Enabled(false);

  const int ticks_per_iteration = 1000;
  // One warm-up stretch so that caches and lists reach their size.
  for (int i = 0; i < ticks_per_iteration; ++i) {
    media.position += 1;
    w.StateTimer_Timer();
  }
  long rss0 = resident_kb(), fds0 = open_files();
  long ticks = 0;
  plays = 0;
  for (auto _ : state) {
    for (int i = 0; i < ticks_per_iteration; ++i) {
      media.position += 1;
      w.StateTimer_Timer();
    }
    ticks += ticks_per_iteration;
  }
  state.counters["ticks/s"] = benchmark::Counter(double(ticks), benchmark::Counter::kIsRate);
  state.counters["tracks_started"] = double(plays);
  state.counters["rss_growth_kb"] = double(resident_kb() - rss0);
  state.counters["open_files_growth"] = double(open_files() - fds0);
  if (plays < ticks / 10) state.SkipWithError("random play stopped starting tracks");
  w.st.exit_flag = true;
  p.reset();
  platform::set_clock(nullptr);
}
BENCHMARK(BM_RandomPlayLeftAlone)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
