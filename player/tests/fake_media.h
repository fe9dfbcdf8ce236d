#pragma once
// A scripted media wrapper for the player's tests: nothing is opened; a
// test sets what the file would report and reads back what was asked.
#include <memory>
#include <string>
#include <vector>

#include "player/form1.h"
#include "player/playback/media_wrapper/active_movie_control.h"

namespace player_testing {

class FakeMedia : public player::ActiveMovieControl {
 public:
  struct Played {
    std::string path;
    bool stretch = false, full_screen = false;
    int32_t volume = 0;
  };
  std::vector<Played> played;
  std::vector<int32_t> volumes;  // set_media_volume calls
  int stops = 0, pauses = 0, resumes = 0, releases = 0, fits = 0;
  // What the next file reports; a test moves the position itself.
  double next_duration = 180;
  double duration = 0, position = 0;
  bool playing = false;
  bool length_known = true, at_end = false;
  bool video = true;  // whether a file of the video branch shows a picture

  void play_media(const std::string& path, bool stretch, bool full_screen, int32_t volume = 0) override {
    played.push_back({path, stretch, full_screen, volume});
    duration = next_duration;
    position = 0;
    playing = true;
  }
  void release_media() override {
    ++releases;
    playing = false;
  }
  void resume_media() override {
    ++resumes;
    playing = true;
  }
  void pause_media() override {
    ++pauses;
    if (playing) playing = false;
  }
  void stop_media() override {
    ++stops;
    if (playing) {
      playing = false;
      position = 0;
    }
  }
  void set_media_volume(int32_t v) override { volumes.push_back(v); }
  double get_media_duration() override { return duration; }
  bool is_media_length_known() const override { return length_known; }
  bool is_media_at_end() override { return at_end; }
  double get_media_position() override { return position; }
  bool is_media_playing() const override { return playing; }
  void fit_video_window() override { ++fits; }
  bool has_media_video() override { return video; }
};

// Puts a fake in the player's place and returns it.
inline FakeMedia& install_fake_media(player::Player& p) {
  auto fake = std::make_unique<FakeMedia>();
  FakeMedia& ref = *fake;
  p.media = std::move(fake);
  return ref;
}

}  // namespace player_testing
