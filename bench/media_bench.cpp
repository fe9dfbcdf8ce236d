// Opening a file until its first audio buffer is played, the heap each
// played track leaves behind, and the player's cost of a position query on
// a running file (the state timer asks every second, the now-playing
// screen more often).
#include <benchmark/benchmark.h>
#include <gst/gst.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "platform/media/media_graph.h"

namespace {

namespace fs = std::filesystem;

void put_le(std::ofstream& f, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A three-minute 44.1 kHz stereo WAV of silence, made once per run; an MP3
// of it when lame is there.
struct Files {
  fs::path folder, wav, mp3;
  Files() {
    folder = fs::temp_directory_path() / ("corvane-bench-media-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    wav = folder / "track.wav";
    const uint32_t rate = 44100, seconds = 180, bytes = rate * 4 * seconds;
    std::ofstream f(wav, std::ios::binary);
    f.write("RIFF", 4);
    put_le(f, 36 + bytes, 4);
    f.write("WAVEfmt ", 8);
    put_le(f, 16, 4);
    put_le(f, 1, 2);
    put_le(f, 2, 2);
    put_le(f, rate, 4);
    put_le(f, rate * 4, 4);
    put_le(f, 4, 2);
    put_le(f, 16, 2);
    f.write("data", 4);
    put_le(f, bytes, 4);
    std::string zeros(rate * 4, '\0');
    for (uint32_t s = 0; s < seconds; ++s) f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    f.close();
    fs::path m = folder / "track.mp3";
    std::string cmd = "lame --quiet -b 192 '" + wav.string() + "' '" + m.string() + "'";
    if (std::system(cmd.c_str()) == 0) mp3 = m;
  }
  ~Files() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

Files& files() {
  static Files f;
  return f;
}

void use_fake_sinks() {
  ::setenv("CORVANE_AUDIO_SINK", "fakesink name=out sync=true signal-handoffs=true", 1);
  ::setenv("CORVANE_VIDEO_SINK", "fakesink sync=true", 1);
}

void on_handoff(GstElement*, GstBuffer*, GstPad*, gpointer data) {
  static_cast<std::atomic<bool>*>(data)->store(true);
}

// Opens the file and runs it until its first buffer reaches the sink;
// false when it cannot be opened.
bool play_to_first_buffer(platform::MediaGraph& g, const fs::path& file) {
  std::atomic<bool> played{false};
  if (!g.render_file(file.string())) return false;
  GstElement* sink = gst_bin_get_by_name(GST_BIN(g.pipeline()), "out");
  g_signal_connect(sink, "handoff", G_CALLBACK(on_handoff), &played);
  g.run();
  while (!played) std::this_thread::yield();
  g_signal_handlers_disconnect_by_data(sink, &played);
  gst_object_unref(sink);
  return true;
}

void open_and_start(benchmark::State& state, const fs::path& file) {
  use_fake_sinks();
  if (file.empty()) {
    state.SkipWithError("no file (lame missing?)");
    return;
  }
  platform::MediaGraph g;
  for (auto _ : state) {
    if (!play_to_first_buffer(g, file)) {
      state.SkipWithError("cannot open");
      return;
    }
  }
  g.release();
}

void BM_OpenAndStartWav(benchmark::State& state) { open_and_start(state, files().wav); }
void BM_OpenAndStartMp3(benchmark::State& state) { open_and_start(state, files().mp3); }
BENCHMARK(BM_OpenAndStartWav)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndStartMp3)->Unit(benchmark::kMillisecond);

// The heap a track leaves behind once it is played and released: what an
// unattended jukebox gains per track for as long as it runs. Counted by the
// allocator's bytes in use after a warm-up of tracks (the first of each
// kind loads plugins and fills type caches once) and after as many again.
void BM_HeapKeptPerTrack(benchmark::State& state) {
  use_fake_sinks();
  if (files().mp3.empty()) return state.SkipWithError("no file (lame missing?)");
  platform::MediaGraph g;
  auto play_once = [&] {
    const bool ok = play_to_first_buffer(g, files().mp3);
    g.release();
    return ok;
  };
  const int tracks = int(state.range(0));
  double kept = 0;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i)
      if (!play_once()) return state.SkipWithError("cannot open");
    const size_t before = mallinfo2().uordblks;
    for (int i = 0; i < tracks; ++i)
      if (!play_once()) return state.SkipWithError("cannot open");
    kept = (double(mallinfo2().uordblks) - double(before)) / tracks;
  }
  state.counters["kept_bytes_per_track"] = kept;
}
BENCHMARK(BM_HeapKeptPerTrack)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

void BM_PositionQuery(benchmark::State& state) {
  use_fake_sinks();
  platform::MediaGraph g;
  if (!g.render_file(files().wav.string()) || !g.run()) {
    state.SkipWithError("cannot play");
    return;
  }
  double sum = 0;
  for (auto _ : state) sum += g.position().value_or(0);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PositionQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
