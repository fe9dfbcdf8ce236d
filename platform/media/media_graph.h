#pragma once
// One media file at a time, played through a GStreamer playbin.
//
//   platform::MediaGraph g;
//   if (g.render_file(path)) {            // opened and ready, paused at 0
//     g.set_video_owner(box->winId());    // video inside a native child window
//     g.set_video_rect(0, 0, w, h);       // pixels in the owner's client area
//     g.run();
//     g.set_volume(-1500);                // hundredths of a decibel
//     double d = g.duration().value_or(0), p = g.position().value_or(0);
//   }
//   g.release();                          // also done by the destructor
//
// Everything runs on the caller's (user-interface) thread; GStreamer's own
// streaming threads never call back into the caller. The environment
// variables CORVANE_AUDIO_SINK and CORVANE_VIDEO_SINK name other sinks as
// gst-launch descriptions ("fakesink sync=true").
//
// A karaoke twin (a ".cdg" path) plays as one pipeline: the MP3 of the same
// name (found whatever the letter case of its name) through the same audio
// output, and the CD+G graphics as its video, on the sound's clock. Its
// duration, position, seeks and end are the MP3's; without a readable MP3
// it cannot be opened, as any file that cannot be played.
#include <cstdint>
#include <optional>
#include <string>

typedef struct _GstElement GstElement;

namespace platform {

class CdgFeed;

// The MP3 a ".cdg" path is the twin of: beside it, its name with "mp3" for
// the last three letters, in any case; empty when there is none.
std::string karaoke_sound(const std::string& cdg_path);

// The linear gain for a volume in hundredths of a decibel: 10^(v/2000);
// -10000 and below are silence (exactly 0), above 0 is clamped to 0.
double volume_to_gain(int32_t hundredths_db);

class MediaGraph {
 public:
  MediaGraph();
  ~MediaGraph();
  MediaGraph(const MediaGraph&) = delete;
  MediaGraph& operator=(const MediaGraph&) = delete;

  // Releases the open file, then opens path in a new graph and waits until
  // it is ready (paused at the start, duration known). False when the file
  // cannot be opened or rendered: then nothing is left open.
  bool render_file(const std::string& path);
  // Stops and destroys the graph and its video window. Safe when none.
  void release();
  bool is_open() const;
  const std::string& file_name() const { return file_name_; }

  // False when no graph is open or the graph refuses.
  bool run();
  bool pause();
  // Halts playback and rewinds to the start; the graph stays open.
  bool stop();
  bool is_running() const;  // asked to run and not paused or stopped since
  // True once the file has played to its end (the position then reads the
  // duration until a seek). A stream that fails while playing also ends
  // here, so whoever waits for the end goes on to the next file.
  bool at_end();

  // Hundredths of a decibel: 0 full, -10000 silence. Kept across files.
  bool set_volume(int32_t hundredths_db);
  int32_t volume() const { return volume_; }
  // -10000 (left only) .. 0 (centre) .. 10000 (right only), as attenuation
  // of the other side in hundredths of a decibel. Kept across files.
  bool set_balance(int32_t balance);
  int32_t balance() const { return balance_; }

  // Seconds; nullopt when no graph is open or the value cannot be read.
  // Positions count from 0 whatever the container's own clock says, and
  // never read past the duration.
  std::optional<double> duration();
  std::optional<double> position();
  bool seek(double seconds);

  // Video. The owner is a native window id (QWidget::winId()); the video
  // is drawn in a child window of it at left/top/width/height pixels of the
  // owner's client area (a negative top cuts the picture), the picture
  // stretched to fill that rectangle whatever its proportions. Owner 0 removes
  // the video window. Audio-only files accept these and show nothing. The
  // owner and rectangle are kept for the next files; the owner window must
  // outlive the graph or be removed first. Needs a QGuiApplication.
  bool has_video();
  // The video's own size in pixels, once rendered; nullopt without video.
  std::optional<std::pair<int, int>> video_size();
  void set_video_owner(uintptr_t native_window);
  void set_video_rect(int left, int top, int width, int height);
  void set_full_screen(bool on);
  bool full_screen() const { return full_screen_; }

  // The playbin (or the karaoke pipeline) itself, for tests and benchmarks
  // that watch the sinks.
  GstElement* pipeline() const { return pipeline_; }
  // True while a karaoke twin is open.
  bool is_karaoke() const { return cdg_ != nullptr; }

 private:
  struct Video;
  GstElement* build_karaoke(const std::string& cdg_path);
  GstElement* timing() const;
  GstElement* overlay() const;
  void fit_picture();
  void redraw_paused();
  void poll_bus();
  void apply_volume();
  void apply_balance();
  void place_video();

  GstElement* pipeline_ = nullptr;
  GstElement* volume_element_ = nullptr;
  GstElement* panorama_ = nullptr;
  // Karaoke only: the feed of its pictures, the audio output that times it,
  // the sink that draws into the video window. Both kinds: the stage that
  // holds the size the picture is drawn at, when a scaler stands before
  // the sink.
  CdgFeed* cdg_ = nullptr;
  GstElement* audio_bin_ = nullptr;
  GstElement* video_sink_ = nullptr;
  GstElement* fit_ = nullptr;
  std::string file_name_;
  std::optional<double> fallback_duration_;
  int64_t start_offset_ = 0;  // nanoseconds
  int32_t volume_ = 0;
  int32_t balance_ = 0;
  bool running_ = false;
  bool at_end_ = false;
  bool failed_ = false;
  bool full_screen_ = false;
  uintptr_t owner_ = 0;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  Video* video_ = nullptr;
};

}  // namespace platform
