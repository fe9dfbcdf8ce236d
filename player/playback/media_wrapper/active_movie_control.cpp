#include "player/playback/media_wrapper/active_movie_control.h"

#include "platform/runtime/runtime.h"

namespace player {

double round_duration(double seconds) { return platform::round_even(seconds * 100.0) / 100.0; }

VideoRect place_video(bool second_monitor, bool stretch, const VideoBox& box, int video_width,
                      int video_height) {
  VideoRect r;
  r.width = box.inner_width;
  if (!second_monitor || stretch || video_width <= 0 || video_height <= 0) {
    r.height = box.inner_height;
    return r;
  }
  double aspect = double(video_height) / double(video_width);
  r.height = platform::clng(box.inner_width * aspect);
  r.top = platform::clng((box.inner_height - r.height) / 2.0);
  return r;
}

void ActiveMovieControl::play_media(const std::string& path, bool stretch, bool full_screen, int32_t volume) {
  release_media();
  file_name_ = path;
  start_position_ = 0;
  unplayable_ = !graph_.render_file(path);
  if (unplayable_) {
    // Nothing opened: duration and position both read 0 and nothing plays,
    // so the state timer goes on to the next track at its next tick.
    duration_ = 0;
    duration_known_ = true;
    last_position_ = 0;
    playing_ = false;
    return;
  }
  graph_.set_balance(0);
  // The volume is in place before the file runs: no moment at full volume.
  graph_.set_volume(volume);
  bool second = use_second_monitor();
  VideoBox box = second ? second_video_box() : main_video_box();
  if (graph_.has_video()) {
    auto size = graph_.video_size();
    rect_ = place_video(second, stretch, box, size ? size->first : 0, size ? size->second : 0);
    graph_.set_video_rect(rect_.left, rect_.top, rect_.width, rect_.height);
    graph_.set_full_screen(full_screen);
    graph_.set_video_owner(box.window);
  }
  // Never the previous file's length: unknown until the graph can tell.
  duration_ = 0;
  duration_known_ = false;
  get_media_duration();
  last_position_ = 0;
  resume_media();
}

void ActiveMovieControl::release_media() {
  playing_ = false;
  yield();
  if (!graph_.is_open()) return;
  graph_.stop();
  graph_.set_video_owner(0);
  graph_.release();
}

void ActiveMovieControl::resume_media() {
  if (graph_.is_open()) {
    double pos = graph_.position().value_or(last_position_);
    bool at_end = duration_known_ ? platform::round_even(pos) == platform::round_even(duration_)
                                  : graph_.at_end();
    if (platform::round_even(pos) < platform::round_even(start_position_) || at_end)
      graph_.seek(start_position_);
  }
  playing_ = true;
  graph_.run();
}

void ActiveMovieControl::pause_media() {
  if (!playing_) return;
  if (!graph_.pause()) return;
  playing_ = false;
}

void ActiveMovieControl::stop_media() {
  if (!playing_) return;
  // No graph (it failed under a running file): nothing is left to stop, and
  // a flag left set would hold the state timer on this file for good.
  if (!graph_.is_open()) {
    playing_ = false;
    return;
  }
  // A stream that failed may refuse to stop; it has ended all the same.
  if (!graph_.stop() && !graph_.at_end()) return;
  playing_ = false;
  graph_.seek(0);
}

void ActiveMovieControl::set_media_volume(int32_t volume) {
  if (!graph_.is_open()) return;
  graph_.set_volume(volume);
}

double ActiveMovieControl::get_media_duration() {
  if (!duration_known_ && graph_.is_open()) {
    if (auto d = graph_.duration()) {
      duration_ = round_duration(*d);
      duration_known_ = true;
    }
  }
  return duration_;
}

bool ActiveMovieControl::is_media_at_end() { return !graph_.is_open() || graph_.at_end(); }

double ActiveMovieControl::get_media_position() {
  if (auto p = graph_.position()) last_position_ = *p;
  return last_position_;
}

void ActiveMovieControl::fit_video_window() {
  if (!graph_.is_open()) return;
  VideoBox box = main_video_box();
  rect_.width = box.inner_width;
  rect_.height = box.inner_height;
  graph_.set_video_rect(rect_.left, rect_.top, rect_.width, rect_.height);
}

}  // namespace player
