#pragma once
// The player's media wrapper: one file at a time over the platform's media
// graph, its video placed into a video box of the program's own windows.
// No list and no sequencing: the state timer polls position and duration.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/media/media_graph.h"

namespace player {

// A video box: its native window and inner size in pixels.
struct VideoBox {
  uintptr_t window = 0;
  int inner_width = 0, inner_height = 0;
};

struct VideoRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const VideoRect&) const = default;
};

// Where the video goes. In the main window's box it fills the box; on the
// second monitor it takes the full width and, unless stretched, keeps its
// aspect centred vertically (a taller picture gets a negative top).
VideoRect place_video(bool second_monitor, bool stretch, const VideoBox& box, int video_width,
                      int video_height);

// Seconds rounded to two decimals, an exact half to the even neighbour.
double round_duration(double seconds);

class ActiveMovieControl {
 public:
  // The boxes and the monitor choice are asked at each play_media.
  std::function<bool()> use_second_monitor = [] { return false; };
  std::function<VideoBox()> main_video_box = [] { return VideoBox{}; };
  std::function<VideoBox()> second_video_box = [] { return VideoBox{}; };
  // Runs pending window messages (release_media yields before it stops).
  std::function<void()> yield = [] {};

  // Releases the old file, opens path, places the video and starts it at
  // the given volume (hundredths of a decibel), set before it runs.
  // Virtual so that the player's tests can put a scripted fake in its place.
  virtual ~ActiveMovieControl() = default;
  virtual void play_media(const std::string& path, bool stretch, bool full_screen, int32_t volume = 0);
  virtual void release_media();
  virtual void resume_media();
  virtual void pause_media();
  virtual void stop_media();
  virtual void set_media_volume(int32_t volume);
  // 0 while the graph cannot tell the open file's length yet; asked again
  // at each call until it can.
  virtual double get_media_duration();
  // False while an open file's length is unknown: such a file ends only at
  // its end of stream.
  virtual bool is_media_length_known() const { return duration_known_; }
  virtual bool is_media_at_end();
  virtual double get_media_position();
  virtual bool is_media_playing() const { return playing_; }
  // True when the last play_media opened nothing (missing, empty, damaged
  // or not media): that file counts as ended at once.
  virtual bool is_media_unplayable() const { return unplayable_; }
  virtual void fit_video_window();
  // True when the open file shows a picture (a video, a karaoke twin); an
  // audio-only file of the video branch (an M4A) shows none.
  virtual bool has_media_video() { return graph_.has_video(); }

  const std::string& file_name() const { return file_name_; }
  bool is_open() const { return graph_.is_open(); }
  // The graph, for tests that watch what it holds.
  platform::MediaGraph& graph() { return graph_; }

 private:
  platform::MediaGraph graph_;
  bool playing_ = false;
  std::string file_name_;
  double duration_ = 0, start_position_ = 0, last_position_ = 0;
  bool duration_known_ = true;
  bool unplayable_ = false;
  VideoRect rect_;
};

}  // namespace player
