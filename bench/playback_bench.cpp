// Time from Play_track3 to the first audio buffer reaching the sink, for a
// local three-minute 192 kbit/s MP3 with an ID3v2 tag and a cover beside
// it, through the real media wrapper. Target: under 150 ms. Beside it the
// media graph alone and a bare playbin on the same file and sinks, taken
// in turn in one benchmark; "ratio" is the graph's time over playbin's
// (target: at most 1.2).
#include <benchmark/benchmark.h>
#include <gst/gst.h>

#include <QImage>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "bench/player_bench_support.h"
#include "platform/media/media_graph.h"
#include "platform/ui/core.h"
#include "platform/ui/testing/scripted_responder.h"
#include "player/form1.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  testing_support::TempFolder dir;
  fs::path mp3;
  Folder() {
    dir.make_program_folder();
    fs::path album = dir.path() / "music" / "Album";
    fs::create_directories(album);
    QImage cover(300, 300, QImage::Format_RGB32);
    cover.fill(Qt::darkBlue);
    cover.save(QString::fromStdString((album / "Cover.jpg").string()));
    fs::path wav = album / "track.wav", out = album / "track.mp3";
    std::string cmd = "sox -n -r 44100 -c 2 -b 16 '" + wav.string() + "' synth 180 sine 440 vol 0.3 && lame --quiet -b 192 "
                      "--add-id3v2 --ta Artist --tt Title --tl Album '" + wav.string() + "' '" + out.string() +
                      "' && rm -f '" + wav.string() + "'";
    if (std::system((cmd + " >/dev/null 2>&1").c_str()) == 0) mp3 = out;
  }
};

// Set by every fake sink's hand-off, that is each buffer it plays; the
// graph is made inside Play_track3, so the hook is on the signal itself.
std::atomic<bool> played{false};

gboolean on_handoff(GSignalInvocationHint*, guint, const GValue*, gpointer) {
  played = true;
  return TRUE;
}

bool hook_handoffs() {
  GstElement* probe = gst_element_factory_make("fakesink", nullptr);
  if (!probe) return false;
  gst_object_unref(gst_object_ref_sink(probe));
  guint id = g_signal_lookup("handoff", g_type_from_name("GstFakeSink"));
  if (!id) return false;
  g_signal_add_emission_hook(id, 0, on_handoff, nullptr, nullptr);
  return true;
}

void BM_PlayTrackToFirstAudioBuffer(benchmark::State& state) {
  static Folder folder;
  if (folder.mp3.empty()) {
    state.SkipWithError("sox or lame missing");
    return;
  }
  player::PlayerServices s = player_bench::quiet_services();
  player::Player p(std::move(s));
  static bool hooked = hook_handoffs();
  if (!hooked) {
    state.SkipWithError("no fake sink");
    return;
  }
  for (auto _ : state) {
    played = false;
    p.form1->Play_track3(folder.mp3.string());
    while (!played) std::this_thread::yield();
    state.PauseTiming();
    p.media->stop_media();
    state.ResumeTiming();
  }
  p.media->release_media();
  p.form1->st.exit_flag = true;
}
BENCHMARK(BM_PlayTrackToFirstAudioBuffer)->Unit(benchmark::kMillisecond)->Iterations(20);

void wait_for_first_buffer() {
  while (!played) std::this_thread::yield();
}

// playbin as its own documentation shows it: the file's URI, the same
// sinks, straight to PLAYING.
double bare_playbin(const std::string& path) {
  auto t0 = std::chrono::steady_clock::now();
  played = false;
  GstElement* pipeline = gst_element_factory_make("playbin", nullptr);
  gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
  g_object_set(pipeline, "uri", uri, nullptr);
  g_free(uri);
  g_object_set(pipeline, "audio-sink", gst_parse_bin_from_description(std::getenv("CORVANE_AUDIO_SINK"), TRUE, nullptr),
               "video-sink", gst_parse_bin_from_description(std::getenv("CORVANE_VIDEO_SINK"), TRUE, nullptr),
               nullptr);
  gst_element_set_state(pipeline, GST_STATE_PLAYING);
  wait_for_first_buffer();
  double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);
  return t;
}

// The media graph as the player opens a file: ready (prerolled), then run.
double media_graph(platform::MediaGraph& g, const std::string& path) {
  auto t0 = std::chrono::steady_clock::now();
  played = false;
  if (!g.render_file(path) || !g.run()) return -1;
  wait_for_first_buffer();
  double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  g.release();
  return t;
}

void BM_OpenToFirstAudioBuffer_GraphBesidePlaybin(benchmark::State& state) {
  platform::MediaGraph g;  // GStreamer is started here
  static Folder folder;
  static bool hooked = hook_handoffs();
  if (folder.mp3.empty() || !hooked) {
    state.SkipWithError("sox, lame or the fake sink missing");
    return;
  }
  double ours = 0, bare = 0;
  long round = 0;
  for (auto _ : state) {
    // The two take turns at going first, so neither always follows the other's teardown.
    const bool graph_first = (round++) % 2 == 0;
    if (!graph_first) bare += bare_playbin(folder.mp3.string());
    double a = media_graph(g, folder.mp3.string());
    if (a < 0) {
      state.SkipWithError("the media graph did not open the file");
      return;
    }
    ours += a;
    if (graph_first) bare += bare_playbin(folder.mp3.string());
  }
  const double n = double(state.iterations());
  state.counters["graph_ms"] = 1000 * ours / n;
  state.counters["playbin_ms"] = 1000 * bare / n;
  state.counters["ratio"] = ours / bare;
}
BENCHMARK(BM_OpenToFirstAudioBuffer_GraphBesidePlaybin)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

// The sinks report each buffer and keep to the clock, as a real one would.
static const bool sinks_chosen = [] {
  ::setenv("CORVANE_AUDIO_SINK", "fakesink sync=true signal-handoffs=true", 1);
  ::setenv("CORVANE_VIDEO_SINK", "fakesink sync=true", 1);
  return true;
}();
