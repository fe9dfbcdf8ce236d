// Time from Play_track3 to the first audio buffer reaching the sink, for a
// local three-minute 192 kbit/s MP3 with an ID3v2 tag and a cover beside
// it, through the real media wrapper. Target: under 150 ms.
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

}  // namespace

// The sinks report each buffer and keep to the clock, as a real one would.
static const bool sinks_chosen = [] {
  ::setenv("CORVANE_AUDIO_SINK", "fakesink sync=true signal-handoffs=true", 1);
  ::setenv("CORVANE_VIDEO_SINK", "fakesink sync=true", 1);
  return true;
}();
