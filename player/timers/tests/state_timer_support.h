#pragma once
// A started player for the state timer's tests: a generated program folder
// with a track database, the replaceable clock and random source in place,
// the fake media wrapper, and Play_track3 recorded and opened on the fake.
#include <deque>
#include <string>
#include <vector>

#include "platform/files/paths.h"
#include "platform/runtime/clock.h"
#include "player/tests/fake_media.h"
#include "player/tests/player_fixture.h"
#include "records/records.h"

namespace player_testing {

// Hands out the fractions a test queues, then 0.
class ScriptedRandom : public platform::RandomSource {
 public:
  std::deque<double> next_values;
  double next() override {
    if (next_values.empty()) return 0;
    double v = next_values.front();
    next_values.pop_front();
    return v;
  }
  void seed(uint64_t) override {}
};

class TimerPlayer {
 public:
  PlayerFixture f;
  platform::FixedClock clock{{2026, 12, 15, 10, 0, 0}};
  ScriptedRandom random;
  FakeMedia* media = nullptr;
  player::Form1* w = nullptr;
  // Written before start: the folder as the test wants it.
  std::vector<std::string> tracks;

  // With real_playback the main window's own Play_track3 runs (on the
  // fake media); otherwise the test's recording stand-in.
  explicit TimerPlayer(bool real_playback = false) {
    platform::set_clock(&clock);
    platform::set_random_source(&random);
    f.dir.write("corvane.def", player::write_settings(default_settings()));
    f.adjust_hooks = [this, real_playback](player::NeighbourHooks& h) {
      if (real_playback) {
        h.Play_track3 = nullptr;
        return;
      }
      Recorded* r = &f.rec;
      h.Play_track3 = [this, r](const std::string& path) {
        r->played.push_back(path);
        if (media) media->play_media(path, false, false);
      };
    };
  }
  ~TimerPlayer() {
    f.player.reset();
    platform::set_clock(nullptr);
    platform::set_random_source(nullptr);
  }

  // A track database of existing (empty) media files under "music/".
  std::vector<std::string> write_library(const std::string& db, const std::vector<std::string>& names) {
    std::vector<records::TrackRecord> recs;
    std::vector<std::string> paths;
    for (const auto& n : names) {
      auto path = f.dir.write("music/" + n, "x");
      records::TrackRecord r;
      r.path = path.string();
      r.artist = "Artist " + n;
      r.title = "Title " + n;
      recs.push_back(r);
      paths.push_back(r.path);
    }
    records::write_tracks(f.dir.path() / db, recs);
    return paths;
  }

  player::Form1& start() {
    if (!platform::file_exists(f.dir.path() / "Records.rec")) f.dir.write("Records.rec", "");
    w = &f.start();
    media = &install_fake_media(*f.player);
    return *w;
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) w->StateTimer_Timer();
  }
  // The playing file reaches its end.
  void run_to_end() { media->position = media->duration; }
};

}  // namespace player_testing
