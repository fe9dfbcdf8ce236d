#include "platform/media/media_graph.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <gst/gst.h>
#include <gst/video/videooverlay.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <mutex>
#include <string>

#include "platform/files/paths.h"
#include "platform/media/cdg_feed.h"

namespace platform {

namespace {

// How long opening may take before the file counts as unplayable.
constexpr GstClockTime kOpenTimeout = 10 * GST_SECOND;
constexpr GstClockTime kStateTimeout = 5 * GST_SECOND;
constexpr int kPlayFlagText = 1 << 2;
constexpr int kPlayFlagVis = 1 << 3;
constexpr int kPlayFlagSoftVolume = 1 << 4;
constexpr int kPlayFlagNativeVideo = 1 << 6;

void init_gstreamer() {
  static std::once_flag once;
  std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

// A sink named by an environment variable, as a gst-launch description.
GstElement* sink_from(const char* variable) {
  const char* desc = std::getenv(variable);
  if (!desc || !*desc) return nullptr;
  GError* error = nullptr;
  GstElement* sink = gst_parse_bin_from_description(desc, TRUE, &error);
  if (!sink) {
    std::fprintf(stderr, "%s: %s\n", variable, error ? error->message : "cannot be made");
    if (error) g_error_free(error);
    return nullptr;
  }
  if (error) g_error_free(error);
  return sink;
}

// A sink behind stages, linked in this order in one bin whose input is
// the first stage's; when a stage could not be made, the sink alone.
GstElement* behind(const char* name, std::initializer_list<GstElement*> stages, GstElement* sink) {
  if (std::find(stages.begin(), stages.end(), nullptr) != stages.end()) {
    for (GstElement* e : stages)
      if (e) gst_object_unref(gst_object_ref_sink(e));
    return sink;
  }
  GstElement* bin = gst_bin_new(name);
  GstElement* previous = nullptr;
  for (GstElement* e : stages) {
    gst_bin_add(GST_BIN(bin), e);
    if (previous) gst_element_link(previous, e);
    previous = e;
  }
  gst_bin_add(GST_BIN(bin), sink);
  gst_element_link(previous, sink);
  GstPad* pad = gst_element_get_static_pad(*stages.begin(), "sink");
  gst_element_add_pad(bin, gst_ghost_pad_new("sink", pad));
  gst_object_unref(pad);
  return bin;
}

// The first of the sinks named that this machine has and that opens its
// device (a sink opens it on the way to READY); empty when none does.
std::string first_sink_that_opens(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    GstElement* probe = gst_element_factory_make(name, nullptr);
    if (!probe) continue;
    gst_object_ref_sink(probe);
    const bool works = gst_element_set_state(probe, GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS;
    gst_element_set_state(probe, GST_STATE_NULL);
    gst_object_unref(probe);
    if (works) return name;
  }
  return {};
}

// The sound card's sink: the sound server's, else ALSA's, whichever opens
// here (asked once a process). Left to itself the automatic choice may
// take a sink that cannot open and says so on the console at every track;
// a machine with no usable output plays in silence, kept in time by a
// clocked fake sink, so that tracks still end when they should.
GstElement* sound_sink() {
  static std::string chosen;
  static std::once_flag once;
  std::call_once(once, [] { chosen = first_sink_that_opens({"pulsesink", "alsasink"}); });
  if (!chosen.empty()) return gst_element_factory_make(chosen.c_str(), nullptr);
  GstElement* silent = gst_element_factory_make("fakesink", nullptr);
  if (silent) g_object_set(silent, "sync", TRUE, nullptr);
  return silent;
}

// The audio sink, with the volume and balance stages right in front of it
// (after the playbin's queues, so a change is heard at once). The volume is
// ours rather than the playbin's software volume, which keeps a volume
// stage of every stream it played: a few kilobytes a track for as long as
// the program runs.
GstElement* audio_output(GstElement*& volume, GstElement*& panorama) {
  volume = nullptr;
  panorama = nullptr;
  GstElement* sink = sink_from("CORVANE_AUDIO_SINK");
  if (!sink) sink = sound_sink();
  if (!sink) return nullptr;
  GstElement* gain = gst_element_factory_make("volume", nullptr);
  GstElement* pan = gst_element_factory_make("audiopanorama", nullptr);
  if (pan) g_object_set(pan, "method", 1, nullptr);  // simple: attenuate one side only
  GstElement* output = behind("audio-output", {gain, pan, gst_element_factory_make("audioconvert", nullptr)}, sink);
  if (output != sink) {
    volume = gain;
    panorama = pan;
  }
  return output;
}

// The video sink: the named one, else the first X sink that works here.
// Without an X display no sink can show a picture, and probing the others
// (DirectFB among them) can bring the program down, so the video then goes
// to a clocked fake sink and the sound plays in time. `scales` tells whether
// the sink itself fits the picture to its window.
GstElement* video_output(bool& scales) {
  scales = true;
  if (GstElement* sink = sink_from("CORVANE_VIDEO_SINK")) return sink;
  const char* display = std::getenv("DISPLAY");
  if (display && *display) {
    static std::string chosen;  // probed once per process
    static std::once_flag once;
    std::call_once(once, [] { chosen = first_sink_that_opens({"xvimagesink", "ximagesink"}); });
    if (!chosen.empty()) {
      GstElement* sink = gst_element_factory_make(chosen.c_str(), nullptr);
      if (!sink) return nullptr;
      // The picture fills the place it is given, whatever its proportions.
      g_object_set(sink, "force-aspect-ratio", FALSE, nullptr);
      // The plain X sink (no XVideo) cannot scale and shows the picture at
      // its own size, centred in its place.
      scales = chosen != "ximagesink";
      return sink;
    }
  }
  GstElement* fake = gst_element_factory_make("fakesink", nullptr);
  if (fake) g_object_set(fake, "sync", TRUE, nullptr);
  return fake;
}

// The video sink of a playbin, behind a scaler when the sink cannot fit
// the picture itself; `fit` is then the stage that holds the size to draw.
GstElement* playbin_video_output(GstElement*& fit) {
  fit = nullptr;
  bool scales = true;
  GstElement* sink = video_output(scales);
  if (!sink || scales) return sink;
  GstElement* scale = gst_element_factory_make("videoscale", nullptr);
  GstElement* size = gst_element_factory_make("capsfilter", nullptr);
  // Stretched to the whole place, never bordered to keep its proportions.
  if (scale) g_object_set(scale, "add-borders", FALSE, nullptr);
  GstElement* output = behind("video-output", {gst_element_factory_make("videoconvert", nullptr), scale, size}, sink);
  if (output != sink) fit = size;
  return output;
}

// Raw AAC (ADTS) carries no length and GStreamer only estimates one after
// playing a while; walking its frame headers gives the exact length at once.
std::optional<double> adts_duration(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  size_t at = 0;
  if (data.size() >= 10 && data[0] == 'I' && data[1] == 'D' && data[2] == '3') {  // ID3v2 in front
    at = 10 + ((data[6] & 0x7f) << 21 | (data[7] & 0x7f) << 14 | (data[8] & 0x7f) << 7 | (data[9] & 0x7f));
  }
  static const int rates[] = {96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000, 7350};
  uint64_t samples = 0;
  int rate = 0;
  while (at + 7 <= data.size()) {
    const unsigned char* h = &data[at];
    if (h[0] != 0xff || (h[1] & 0xf6) != 0xf0) break;  // sync word, layer 0
    int index = (h[2] >> 2) & 0x0f;
    if (index >= 13) break;
    size_t length = ((h[3] & 0x03) << 11) | (h[4] << 3) | (h[5] >> 5);
    if (length < 7 || at + length > data.size()) break;
    if (rate == 0) rate = rates[index];
    samples += 1024u * ((h[6] & 0x03) + 1u);
    at += length;
  }
  if (rate == 0 || samples == 0) return std::nullopt;
  return static_cast<double>(samples) / rate;
}


// What the streaming threads report, read by the caller's thread. The bus
// drops every message, so nothing piles up when nobody polls.
struct BusFlags {
  std::atomic<bool> eos{false};
  std::atomic<bool> error{false};
};

GstBusSyncReply on_bus_message(GstBus*, GstMessage* message, gpointer data) {
  auto* flags = static_cast<BusFlags*>(data);
  switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS: flags->eos = true; break;
    case GST_MESSAGE_ERROR: flags->error = true; break;
    case GST_MESSAGE_ELEMENT: {
      // The karaoke's sound has ended: its own sink's end, passed on by its
      // output bin, since the pipeline's end would wait for the pictures.
      const GstStructure* s = gst_message_get_structure(message);
      GstMessage* inner = nullptr;
      if (s && gst_structure_has_name(s, "GstBinForwarded") &&
          gst_structure_get(s, "message", GST_TYPE_MESSAGE, &inner, nullptr) && inner) {
        if (GST_MESSAGE_TYPE(inner) == GST_MESSAGE_EOS) flags->eos = true;
        gst_message_unref(inner);
      }
      break;
    }
    default: break;
  }
  // A dropped message is the handler's to release; kept, it would hold the
  // whole graph and the bus's sockets alive.
  gst_message_unref(message);
  return GST_BUS_DROP;
}

std::string lower_extension(const std::string& path) {
  auto dot = path.find_last_of("./\\");
  if (dot == std::string::npos || path[dot] != '.') return "";
  std::string ext = path.substr(dot + 1);
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

std::optional<double> scanned_duration(const std::string& path) {
  if (lower_extension(path) == "aac") return adts_duration(path);
  return std::nullopt;
}

// The decoded sound of the karaoke's MP3 goes to the audio output.
void link_sound(GstElement*, GstPad* pad, gpointer output) {
  GstCaps* caps = gst_pad_get_current_caps(pad);
  if (!caps) caps = gst_pad_query_caps(pad, nullptr);
  const bool audio = caps && gst_caps_get_size(caps) > 0 &&
                     g_str_has_prefix(gst_structure_get_name(gst_caps_get_structure(caps, 0)), "audio/");
  if (caps) gst_caps_unref(caps);
  if (!audio) return;
  GstPad* sink = gst_element_get_static_pad(static_cast<GstElement*>(output), "sink");
  if (sink && !gst_pad_is_linked(sink)) gst_pad_link(pad, sink);
  if (sink) gst_object_unref(sink);
}

std::optional<double> seconds(gint64 ns) {
  if (ns < 0) return std::nullopt;
  return static_cast<double>(ns) / GST_SECOND;
}

}  // namespace

std::string karaoke_sound(const std::string& cdg_path) {
  if (cdg_path.size() < 3) return "";
  std::filesystem::path cdg(cdg_path);
  std::string name = cdg.filename().string();
  if (name.size() < 3) return "";
  name = name.substr(0, name.size() - 3) + "mp3";
  const std::filesystem::path folder = cdg.has_parent_path() ? cdg.parent_path() : std::filesystem::path(".");
  auto found = resolve_existing(folder, "\\" + name);
  return found && file_exists(*found) ? found->string() : std::string();
}

double volume_to_gain(int32_t hundredths_db) {
  if (hundredths_db <= -10000) return 0.0;
  if (hundredths_db >= 0) return 1.0;
  return std::pow(10.0, hundredths_db / 2000.0);
}

// The native child window the video is drawn in, inside the owner window.
struct MediaGraph::Video {
  QWindow* owner = nullptr;  // a wrapper of the foreign owner window
  QWindow* window = nullptr;
  ~Video() {
    delete window;
    delete owner;
  }
};

namespace {
BusFlags& flags_of(GstElement* pipeline) {
  return *static_cast<BusFlags*>(g_object_get_data(G_OBJECT(pipeline), "corvane-flags"));
}
}  // namespace

// GStreamer is made ready at the first file opened, not while the program
// starts: scanning its plugin registry is a good part of a start-up.
MediaGraph::MediaGraph() = default;

MediaGraph::~MediaGraph() {
  release();
  delete video_;
}

bool MediaGraph::render_file(const std::string& path) {
  init_gstreamer();
  release();
  file_name_ = path;

  GstElement* pipeline = nullptr;
  if (lower_extension(path) == "cdg") {
    pipeline = build_karaoke(path);
    if (!pipeline) return false;
    fallback_duration_.reset();
  } else {
    GError* error = nullptr;
    gchar* uri = gst_filename_to_uri(path.c_str(), &error);
    if (!uri) {
      if (error) g_error_free(error);
      return false;
    }
    pipeline = gst_element_factory_make("playbin", nullptr);
    if (!pipeline) {
      g_free(uri);
      return false;
    }
    gst_object_ref_sink(pipeline);
    g_object_set(pipeline, "uri", uri, nullptr);
    g_free(uri);

    gint flags = 0;
    g_object_get(pipeline, "flags", &flags, nullptr);
    flags &= ~(kPlayFlagText | kPlayFlagVis);  // no subtitles, no visualisation
    if (GstElement* sink = audio_output(volume_element_, panorama_))
      g_object_set(pipeline, "audio-sink", sink, nullptr);
    if (volume_element_) flags &= ~kPlayFlagSoftVolume;
    if (GstElement* sink = playbin_video_output(fit_)) g_object_set(pipeline, "video-sink", sink, nullptr);
    // Our scaler alone sizes the picture: the playbin's own, in front of
    // it, would take the size over and keep the proportions with bands.
    if (fit_) flags |= kPlayFlagNativeVideo;
    g_object_set(pipeline, "flags", flags, nullptr);

    fallback_duration_ = scanned_duration(path);
  }

  auto* bus_flags = new BusFlags;
  g_object_set_data_full(G_OBJECT(pipeline), "corvane-flags", bus_flags,
                         [](gpointer p) { delete static_cast<BusFlags*>(p); });
  GstBus* bus = gst_element_get_bus(pipeline);
  gst_bus_set_sync_handler(bus, on_bus_message, bus_flags, nullptr);
  gst_object_unref(bus);

  pipeline_ = pipeline;
  apply_volume();
  apply_balance();
  if (video_ && video_->window && overlay())
    gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(overlay()), video_->window->winId());
  fit_picture();

  GstStateChangeReturn r = gst_element_set_state(pipeline_, GST_STATE_PAUSED);
  if (r != GST_STATE_CHANGE_FAILURE) r = gst_element_get_state(pipeline_, nullptr, nullptr, kOpenTimeout);
  if (r == GST_STATE_CHANGE_FAILURE || r == GST_STATE_CHANGE_ASYNC || bus_flags->error) {
    release();
    return false;
  }
  // MPEG program streams count their first segment from their first time
  // stamp, and every later one from 0: a seek to the start evens that out.
  start_offset_ = 0;
  gint64 first = -1;
  if (gst_element_query_position(timing(), GST_FORMAT_TIME, &first) && first > 0) {
    gst_element_seek_simple(pipeline_, GST_FORMAT_TIME,
                            static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), 0);
    gst_element_get_state(pipeline_, nullptr, nullptr, kStateTimeout);
    if (gst_element_query_position(timing(), GST_FORMAT_TIME, &first) && first > 0 &&
        first < static_cast<gint64>(5 * GST_SECOND))
      start_offset_ = first;
  }
  place_video();
  return true;
}

void MediaGraph::release() {
  running_ = false;
  at_end_ = false;
  failed_ = false;
  if (video_ && video_->window) video_->window->hide();
  if (!pipeline_) return;
  gst_element_set_state(pipeline_, GST_STATE_NULL);
  GstBus* bus = gst_element_get_bus(pipeline_);
  gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
  gst_object_unref(bus);
  gst_object_unref(pipeline_);
  pipeline_ = nullptr;
  volume_element_ = nullptr;  // owned by the pipeline
  panorama_ = nullptr;
  audio_bin_ = video_sink_ = fit_ = nullptr;
  // After the pipeline, whose source called into it.
  delete cdg_;
  cdg_ = nullptr;
  // A played stream leaves its buffers' memory free but kept in the
  // streaming threads' heaps, which the next stream's threads seldom
  // reuse: an unattended jukebox grew by that with every track.
  malloc_trim(0);
}

bool MediaGraph::is_open() const { return pipeline_ != nullptr; }

void MediaGraph::poll_bus() {
  if (!pipeline_) return;
  BusFlags& flags = flags_of(pipeline_);
  if (flags.eos) at_end_ = true;
  // A stream that fails while playing counts as played out, so whoever
  // waits for its end goes on.
  if (flags.error) {
    failed_ = true;
    at_end_ = true;
  }
}

bool MediaGraph::run() {
  if (!pipeline_) return false;
  running_ = true;
  bool ok = gst_element_set_state(pipeline_, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
  place_video();
  return ok;
}

bool MediaGraph::pause() {
  if (!pipeline_) return false;
  if (gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) return false;
  running_ = false;
  return true;
}

bool MediaGraph::stop() {
  if (!pipeline_) return false;
  if (gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) return false;
  running_ = false;
  gst_element_get_state(pipeline_, nullptr, nullptr, kStateTimeout);
  return seek(0.0);
}

bool MediaGraph::is_running() const { return running_; }

bool MediaGraph::at_end() {
  poll_bus();
  return at_end_;
}

void MediaGraph::apply_volume() {
  if (volume_element_) g_object_set(volume_element_, "volume", volume_to_gain(volume_), nullptr);
  else if (pipeline_) g_object_set(pipeline_, "volume", volume_to_gain(volume_), nullptr);
}

bool MediaGraph::set_volume(int32_t hundredths_db) {
  volume_ = std::clamp<int32_t>(hundredths_db, -10000, 0);
  if (!pipeline_) return false;
  apply_volume();
  return true;
}

void MediaGraph::apply_balance() {
  if (!panorama_) return;
  // The other side is attenuated by |balance| hundredths of a decibel.
  double keep = volume_to_gain(-std::abs(balance_));
  double pan = balance_ == 0 ? 0.0 : (balance_ > 0 ? 1.0 - keep : keep - 1.0);
  g_object_set(panorama_, "panorama", static_cast<gfloat>(pan), nullptr);
}

bool MediaGraph::set_balance(int32_t balance) {
  balance_ = std::clamp<int32_t>(balance, -10000, 10000);
  if (!pipeline_ || !panorama_) return false;
  apply_balance();
  return true;
}

std::optional<double> MediaGraph::duration() {
  if (!pipeline_) return std::nullopt;
  gint64 ns = -1;
  if (!gst_element_query_duration(timing(), GST_FORMAT_TIME, &ns) || ns < 0) return fallback_duration_;
  return seconds(ns);
}

std::optional<double> MediaGraph::position() {
  if (!pipeline_) return std::nullopt;
  poll_bus();
  if (at_end_) {
    if (auto d = duration()) return d;
  }
  gint64 ns = -1;
  if (!gst_element_query_position(timing(), GST_FORMAT_TIME, &ns) || ns < 0) return std::nullopt;
  ns = std::max<gint64>(0, ns - start_offset_);
  std::optional<double> p = seconds(ns);
  if (auto d = duration(); d && p && *p > *d) p = d;
  return p;
}

bool MediaGraph::seek(double s) {
  if (!pipeline_) return false;
  if (s < 0) s = 0;
  auto ns = static_cast<gint64>(std::llround(s * GST_SECOND)) + start_offset_;
  if (!gst_element_seek_simple(pipeline_, GST_FORMAT_TIME,
                               static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), ns))
    return false;
  // The seek clears an end that was reached; a failed stream stays failed.
  flags_of(pipeline_).eos = false;
  at_end_ = failed_;
  if (!running_) gst_element_get_state(pipeline_, nullptr, nullptr, kStateTimeout);
  return true;
}

bool MediaGraph::has_video() {
  if (!pipeline_) return false;
  if (cdg_) return true;  // a blank screen when its graphics cannot be read
  gint n = 0;
  g_object_get(pipeline_, "n-video", &n, nullptr);
  return n > 0;
}

std::optional<std::pair<int, int>> MediaGraph::video_size() {
  if (!has_video()) return std::nullopt;
  if (cdg_) return std::make_pair(CdgFeed::kWidth, CdgFeed::kHeight);
  GstPad* pad = nullptr;
  g_signal_emit_by_name(pipeline_, "get-video-pad", 0, &pad);
  if (!pad) return std::nullopt;
  std::optional<std::pair<int, int>> size;
  if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
    GstStructure* s = gst_caps_get_structure(caps, 0);
    int w = 0, h = 0;
    if (gst_structure_get_int(s, "width", &w) && gst_structure_get_int(s, "height", &h) && w > 0 && h > 0) {
      // Keep the picture's proportions where the pixels are not square.
      int num = 1, den = 1;
      if (gst_structure_get_fraction(s, "pixel-aspect-ratio", &num, &den) && num > 0 && den > 0 && num != den)
        w = static_cast<int>(std::lround(static_cast<double>(w) * num / den));
      size = std::make_pair(w, h);
    }
    gst_caps_unref(caps);
  }
  gst_object_unref(pad);
  return size;
}

void MediaGraph::set_video_owner(uintptr_t native_window) {
  if (native_window == owner_) return;
  owner_ = native_window;
  delete video_;
  video_ = nullptr;
  if (owner_ == 0) {
    if (overlay()) gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(overlay()), 0);
    return;
  }
  // Child windows need a GUI application; without one the video has nowhere
  // to go and the sink keeps its own window.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  video_ = new Video;
  video_->owner = QWindow::fromWinId(static_cast<WId>(owner_));
  video_->window = new QWindow(video_->owner);
  video_->window->setFlag(Qt::WindowTransparentForInput);
  video_->window->create();
  if (overlay()) gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(overlay()), video_->window->winId());
  place_video();
}

void MediaGraph::set_video_rect(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  place_video();
}

void MediaGraph::set_full_screen(bool on) {
  full_screen_ = on;
  if (!video_ || !video_->window) return;
  if (on) {
    video_->window->setParent(nullptr);
  } else {
    video_->window->setParent(video_->owner);
  }
  place_video();
}

void MediaGraph::place_video() {
  if (!video_ || !video_->window) return;
  QWindow* w = video_->window;
  if (!pipeline_ || !has_video() || width_ <= 0 || height_ <= 0) {
    if (!full_screen_ || !pipeline_ || !has_video()) {
      w->hide();
      return;
    }
  }
  if (full_screen_) {
    w->showFullScreen();
  } else {
    w->setGeometry(left_, top_, width_, height_);
    w->show();
  }
  fit_picture();
  if (overlay()) gst_video_overlay_expose(GST_VIDEO_OVERLAY(overlay()));
}

GstElement* MediaGraph::timing() const { return audio_bin_ ? audio_bin_ : pipeline_; }

// Who draws into the video window: the playbin passes it to its sink; the
// karaoke pipeline's sink is asked itself (a fake sink draws nowhere).
GstElement* MediaGraph::overlay() const {
  if (!pipeline_) return nullptr;
  if (!cdg_) return pipeline_;
  return video_sink_;
}

// The picture is scaled to the place it is shown in where a scaler stands
// before the sink (every karaoke; a video on the X sink without XVideo,
// which shows a picture only at its own size).
void MediaGraph::fit_picture() {
  if (!fit_) return;
  int w = width_, h = height_;
  if (full_screen_ && video_ && video_->window && video_->window->screen()) {
    const QSize size = video_->window->screen()->geometry().size();
    w = size.width();
    h = size.height();
  }
  GstCaps* caps = w > 0 && h > 0 ? gst_caps_new_simple("video/x-raw", "width", G_TYPE_INT, w, "height", G_TYPE_INT, h,
                                                       "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr)
                                 : gst_caps_new_any();
  GstCaps* now = nullptr;
  g_object_get(fit_, "caps", &now, nullptr);
  const bool changed = !now || !gst_caps_is_equal(now, caps);
  if (changed) g_object_set(fit_, "caps", caps, nullptr);
  if (now) gst_caps_unref(now);
  gst_caps_unref(caps);
  if (changed) redraw_paused();
}

// The picture a paused graph shows (a file's first, until it runs, which
// may be half a second away) was made at the old size: it is made again,
// from where the graph stands, at the new one.
void MediaGraph::redraw_paused() {
  GstState state = GST_STATE_VOID_PENDING;
  if (!pipeline_ || running_ || at_end_) return;
  // A pause just asked for may still be on its way.
  if (gst_element_get_state(pipeline_, &state, nullptr, kStateTimeout) != GST_STATE_CHANGE_SUCCESS ||
      state != GST_STATE_PAUSED)
    return;
  gint64 ns = -1;
  if (!gst_element_query_position(timing(), GST_FORMAT_TIME, &ns) || ns < 0) return;
  if (gst_element_seek_simple(pipeline_, GST_FORMAT_TIME,
                              static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), ns))
    gst_element_get_state(pipeline_, nullptr, nullptr, kStateTimeout);
}

// filesrc ! decodebin ! (our audio output), and the CD+G pictures from an
// appsrc through the scaler to the video sink, in one pipeline.
GstElement* MediaGraph::build_karaoke(const std::string& cdg_path) {
  if (!file_exists(cdg_path)) return nullptr;
  const std::string mp3 = karaoke_sound(cdg_path);
  if (mp3.empty()) return nullptr;
  GstElement* pipeline = gst_pipeline_new("karaoke");
  gst_object_ref_sink(pipeline);
  GstElement* file = gst_element_factory_make("filesrc", nullptr);
  GstElement* decode = gst_element_factory_make("decodebin", nullptr);
  // The decoder's samples in whatever layout, made fit for the volume stage.
  GstElement* samples = gst_element_factory_make("audioconvert", nullptr);
  GstElement* resample = gst_element_factory_make("audioresample", nullptr);
  GstElement* sound = audio_output(volume_element_, panorama_);
  GstElement* convert = gst_element_factory_make("videoconvert", nullptr);
  GstElement* scale = gst_element_factory_make("videoscale", nullptr);
  GstElement* fit = gst_element_factory_make("capsfilter", nullptr);
  bool scales = true;  // the karaoke's own scaler fits its picture
  GstElement* picture = video_output(scales);
  auto* feed = new CdgFeed(cdg_path);
  GstElement* source = feed->source();
  bool ok = file && decode && samples && resample && sound && convert && scale && fit && picture && source;
  if (ok) {
    g_object_set(file, "location", mp3.c_str(), nullptr);
    // Stretched to the place it is given, each pixel a block: the lettering
    // stays as sharp as it was drawn.
    g_object_set(scale, "add-borders", FALSE, "method", 0, nullptr);
    if (GST_IS_BIN(sound)) g_object_set(sound, "message-forward", TRUE, nullptr);
    gst_bin_add_many(GST_BIN(pipeline), file, decode, samples, resample, sound, source, convert, scale, fit, picture,
                     nullptr);
    ok = gst_element_link(file, decode) && gst_element_link_many(samples, resample, sound, nullptr) &&
         gst_element_link_many(source, convert, scale, fit, picture, nullptr);
    g_signal_connect(decode, "pad-added", G_CALLBACK(link_sound), samples);
  } else {
    for (GstElement* e : {file, decode, samples, resample, sound, convert, scale, fit, picture})
      if (e) gst_object_unref(gst_object_ref_sink(e));
  }
  if (!ok) {
    gst_object_unref(pipeline);
    delete feed;
    volume_element_ = panorama_ = nullptr;
    return nullptr;
  }
  cdg_ = feed;
  audio_bin_ = sound;
  fit_ = fit;
  video_sink_ = nullptr;
  if (GST_IS_BIN(picture)) {
    video_sink_ = gst_bin_get_by_interface(GST_BIN(picture), GST_TYPE_VIDEO_OVERLAY);
    if (video_sink_) gst_object_unref(video_sink_);  // the pipeline holds it
  } else if (GST_IS_VIDEO_OVERLAY(picture)) {
    video_sink_ = picture;
  }
  return pipeline;
}

}  // namespace platform
