#include "platform/media/cdg_feed.h"

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include <dlfcn.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/macros.h>
}

#include <algorithm>
#include <cstring>
#include <mutex>

namespace platform {

namespace {
constexpr AVRational kNanoseconds{1, 1'000'000'000};
constexpr AVRational kPackets{1, 300};

// FFmpeg is opened when the first karaoke plays, not linked: its libraries
// and the codec libraries they bring in cost every start of a program the
// dynamic loader's work (about 60 ms, more than the rest of a start's
// libraries together), though most runs never play CD+G. The libraries of
// the major versions built against are opened, so the headers' layouts hold.
#define CORVANE_FFMPEG_CALLS(X)                                                                           \
  X(format, av_find_input_format) X(format, avformat_open_input) X(format, avformat_close_input)           \
  X(format, av_read_frame) X(codec, avcodec_find_decoder) X(codec, avcodec_alloc_context3)                \
  X(codec, avcodec_parameters_to_context) X(codec, avcodec_open2) X(codec, avcodec_free_context)          \
  X(codec, avcodec_send_packet) X(codec, avcodec_receive_frame) X(codec, av_packet_alloc)                 \
  X(codec, av_packet_unref) X(codec, av_packet_free) X(util, av_frame_alloc) X(util, av_frame_unref)      \
  X(util, av_frame_move_ref) X(util, av_frame_free) X(util, av_rescale_q) X(util, av_log_set_level)

struct Ffmpeg {
#define CORVANE_FFMPEG_MEMBER(lib, name) decltype(&::name) name = nullptr;
  CORVANE_FFMPEG_CALLS(CORVANE_FFMPEG_MEMBER)
#undef CORVANE_FFMPEG_MEMBER
  bool loaded = false;

  Ffmpeg() {
    // Kept open for the run: the decoder's code must outlive every feed.
    void* util = dlopen("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    void* codec = dlopen("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    void* format = dlopen("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
    if (!util || !codec || !format) return;
    loaded = true;
#define CORVANE_FFMPEG_LOOKUP(lib, call)                                 \
  call = reinterpret_cast<decltype(&::call)>(dlsym(lib, #call));         \
  loaded = loaded && call;
    CORVANE_FFMPEG_CALLS(CORVANE_FFMPEG_LOOKUP)
#undef CORVANE_FFMPEG_LOOKUP
    if (loaded) av_log_set_level(AV_LOG_QUIET);  // a damaged file is ours to handle, not stderr's
  }
};

// Null when FFmpeg's libraries are not there: every file then reads as one
// that cannot be read.
const Ffmpeg* ffmpeg() {
  static const Ffmpeg api;
  return api.loaded ? &api : nullptr;
}
}  // namespace

struct CdgFeed::State {
  const Ffmpeg* av = ffmpeg();
  std::string path;
  std::mutex lock;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;   // read, not yet decoded: it lies past the target
  bool holding = false;
  AVFrame* screen = nullptr;    // the screen after the last packet decoded
  AVFrame* decoded = nullptr;
  bool readable = false, at_eof = true;
  int64_t decoded_to = -1;      // nanoseconds: the last packet decoded
  // What the next frame is.
  bool first = true;
  int64_t target = 0, next = 0, last_sent = 0;
  int64_t changed_at = -1;      // earliest packet number not yet shown
  GstElement* source = nullptr;

  void close() {
    if (codec) av->avcodec_free_context(&codec);
    if (format) av->avformat_close_input(&format);
    holding = false;
    if (packet) av->av_packet_unref(packet);
    if (screen) av->av_frame_unref(screen);
    decoded_to = -1;
    at_eof = true;
  }
  // From the first packet again.
  void open() {
    close();
    if (!av || !packet || !screen || !decoded) return;
    const AVInputFormat* cdg = av->av_find_input_format("cdg");
    const AVCodec* decoder = av->avcodec_find_decoder(AV_CODEC_ID_CDGRAPHICS);
    if (!cdg || !decoder || av->avformat_open_input(&format, path.c_str(), cdg, nullptr) < 0) {
      format = nullptr;
      return;
    }
    if (format->nb_streams < 1 || !(codec = av->avcodec_alloc_context3(decoder)) ||
        av->avcodec_parameters_to_context(codec, format->streams[0]->codecpar) < 0 ||
        av->avcodec_open2(codec, decoder, nullptr) < 0) {
      close();
      return;
    }
    readable = true;
    at_eof = false;
  }
  // Decodes every packet up to the time (nanoseconds).
  void decode_to(int64_t ns) {
    while (!at_eof) {
      if (!holding) {
        if (av->av_read_frame(format, packet) < 0) {
          at_eof = true;
          return;
        }
        holding = true;
      }
      const AVRational base = format->streams[packet->stream_index]->time_base;
      const int64_t pts = packet->pts == AV_NOPTS_VALUE ? 0 : packet->pts;
      const int64_t at = av->av_rescale_q(pts, base, kNanoseconds);
      if (at > ns) return;
      // A damaged packet is left out; the ones after it still draw.
      if (av->avcodec_send_packet(codec, packet) >= 0) {
        while (av->avcodec_receive_frame(codec, decoded) >= 0) {
          av->av_frame_unref(screen);
          av->av_frame_move_ref(screen, decoded);
          if (changed_at < 0) changed_at = av->av_rescale_q(pts, base, kPackets);
        }
      }
      av->av_packet_unref(packet);
      holding = false;
      decoded_to = std::max(decoded_to, at);
    }
  }
  void send(int64_t ns) {
    const size_t size = size_t(kWidth) * kHeight * 4;
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, size, nullptr);
    GstMapInfo map;
    if (!buffer || !gst_buffer_map(buffer, &map, GST_MAP_WRITE)) {
      if (buffer) gst_buffer_unref(buffer);
      return;
    }
    auto* out = reinterpret_cast<uint32_t*>(map.data);
    const bool drawn = screen && screen->data[0] && screen->data[1] && screen->format == AV_PIX_FMT_PAL8;
    if (!drawn) {
      std::fill(out, out + size / 4, 0xff000000u);  // nothing drawn yet: black
    } else {
      // The palette's entries read as 0xAARRGGBB, as BGRx pixels do.
      const auto* palette = reinterpret_cast<const uint32_t*>(screen->data[1]);
      const int w = std::min(kWidth, screen->width), h = std::min(kHeight, screen->height);
      std::fill(out, out + size / 4, 0xff000000u);
      for (int y = 0; y < h; ++y) {
        const uint8_t* in = screen->data[0] + size_t(y) * size_t(screen->linesize[0]);
        uint32_t* row = out + size_t(y) * kWidth;
        for (int x = 0; x < w; ++x) row[x] = palette[in[x]] | 0xff000000u;
      }
    }
    gst_buffer_unmap(buffer, &map);
    GST_BUFFER_PTS(buffer) = GstClockTime(ns);
    GST_BUFFER_DURATION(buffer) = GST_CLOCK_TIME_NONE;
    GST_BUFFER_OFFSET(buffer) = changed_at >= 0 ? guint64(changed_at) : GST_BUFFER_OFFSET_NONE;
    changed_at = -1;
    last_sent = ns;
    gst_app_src_push_buffer(GST_APP_SRC(source), buffer);
  }

  static void need_data(GstAppSrc*, guint, gpointer data) {
    auto* s = static_cast<State*>(data);
    std::lock_guard<std::mutex> hold(s->lock);
    if (s->first) {
      s->first = false;
      s->decode_to(s->target);
      s->send(s->target);
      s->next = (s->target / kStep + 1) * kStep;
      return;
    }
    for (;;) {
      const int64_t at = s->next;
      s->next += kStep;
      s->decode_to(at);
      if (s->changed_at >= 0 || at - s->last_sent >= kRepeat) {
        s->send(at);
        return;
      }
    }
  }
  static gboolean seek_data(GstAppSrc*, guint64 offset, gpointer data) {
    auto* s = static_cast<State*>(data);
    std::lock_guard<std::mutex> hold(s->lock);
    const auto ns = int64_t(std::min<guint64>(offset, guint64(INT64_MAX)));
    // The screen at a time is made by every packet before it: going back
    // means decoding from the start again.
    if (ns < s->decoded_to || !s->readable) s->open();
    s->target = ns;
    s->first = true;
    s->changed_at = -1;
    return TRUE;
  }
};

CdgFeed::CdgFeed(std::string path) : state_(std::make_unique<State>()) {
  state_->path = std::move(path);
  if (const Ffmpeg* av = state_->av) {
    state_->packet = av->av_packet_alloc();
    state_->screen = av->av_frame_alloc();
    state_->decoded = av->av_frame_alloc();
  }
  state_->open();
  source_ = gst_element_factory_make("appsrc", "cdg");
  if (!source_) return;
  gst_object_ref_sink(source_);
  state_->source = source_;
  GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", "width", G_TYPE_INT, kWidth,
                                      "height", G_TYPE_INT, kHeight, "framerate", GST_TYPE_FRACTION, 0, 1,
                                      "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
  g_object_set(source_, "caps", caps, "format", GST_FORMAT_TIME, "stream-type", GST_APP_STREAM_TYPE_SEEKABLE,
               "max-buffers", guint64(2), "emit-signals", FALSE, nullptr);
  gst_caps_unref(caps);
  GstAppSrcCallbacks callbacks{};
  callbacks.need_data = &State::need_data;
  callbacks.seek_data = &State::seek_data;
  gst_app_src_set_callbacks(GST_APP_SRC(source_), &callbacks, state_.get(), nullptr);
}

CdgFeed::~CdgFeed() {
  if (source_) {
    GstAppSrcCallbacks none{};
    gst_app_src_set_callbacks(GST_APP_SRC(source_), &none, nullptr, nullptr);
    gst_object_unref(source_);
  }
  state_->close();
  if (const Ffmpeg* av = state_->av) {
    av->av_packet_free(&state_->packet);
    av->av_frame_free(&state_->screen);
    av->av_frame_free(&state_->decoded);
  }
}

bool CdgFeed::readable() const { return state_->readable; }

}  // namespace platform
