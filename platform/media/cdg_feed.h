#pragma once
// CD+G graphics as the video of a GStreamer pipeline: FFmpeg's "cdg"
// demuxer and "cdgraphics" decoder turn the file's packets (300 a second)
// into screens, and the screens go into an appsrc as BGRx frames stamped
// with their time, so that the pipeline's clock, which the sound drives,
// shows each one.
//
// A frame is stamped at the next 20 ms step after the packets it shows, so
// the picture is never more than one step behind them; an unchanged screen
// is sent again every quarter second, so that a new size of the picture
// (the sink cannot scale it) shows at once. After the file's last packet
// the last screen stays. A file that cannot be read, or is damaged, shows
// what it drew up to there, or a blank screen; it never ends the stream,
// which belongs to the sound.
#include <cstdint>
#include <memory>
#include <string>

typedef struct _GstElement GstElement;

namespace platform {

class CdgFeed {
 public:
  static constexpr int kWidth = 300, kHeight = 216;
  static constexpr int64_t kStep = 20'000'000;       // nanoseconds between frames
  static constexpr int64_t kRepeat = 250'000'000;    // an unchanged screen again

  // Made for one pipeline; the appsrc is the feed's own and goes with it.
  explicit CdgFeed(std::string path);
  ~CdgFeed();
  CdgFeed(const CdgFeed&) = delete;
  CdgFeed& operator=(const CdgFeed&) = delete;

  // The appsrc to put in the pipeline (a floating reference).
  GstElement* source() const { return source_; }
  // False when FFmpeg cannot open the file as CD+G (it then shows blank).
  bool readable() const;

  // Buffers carry, as their offset, the number of the earliest packet whose
  // change they are the first to show (GST_BUFFER_OFFSET_NONE for a screen
  // sent again): what a measure of the picture's lag reads.

 private:
  struct State;
  std::unique_ptr<State> state_;
  GstElement* source_ = nullptr;
};

}  // namespace platform
