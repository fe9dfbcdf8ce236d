// Opening a file until its first audio buffer is played, the heap each
// played track leaves behind, the player's cost of a position query on a
// running file (the state timer asks every second, the now-playing screen
// more often), and a karaoke twin's processor time and the lag of its
// pictures behind its sound.
#include <benchmark/benchmark.h>
#include <gst/gst.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "platform/media/media_graph.h"

namespace {

namespace fs = std::filesystem;

void put_le(std::ofstream& f, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

// 44.1 kHz stereo, silence or a chord of three tones.
void write_silence(const fs::path& wav, uint32_t seconds, bool chord = false) {
  const uint32_t rate = 44100, bytes = rate * 4 * seconds;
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
  std::string second(rate * 4, '\0');
  for (uint32_t s = 0; s < seconds; ++s) {
    if (chord)
      for (uint32_t i = 0; i < rate; ++i) {
        const double t = double(s) + double(i) / rate;
        const auto v = int16_t(3000 * (std::sin(2 * M_PI * 262 * t) + std::sin(2 * M_PI * 330 * t) +
                                       std::sin(2 * M_PI * 392 * t)));
        for (int c = 0; c < 2; ++c) {
          second[4 * i + 2 * c] = char(v & 0xff);
          second[4 * i + 2 * c + 1] = char((v >> 8) & 0xff);
        }
      }
    f.write(second.data(), static_cast<std::streamsize>(second.size()));
  }
}

bool encode_mp3(const fs::path& wav, const fs::path& mp3) {
  std::string cmd = "lame --quiet -b 192 '" + wav.string() + "' '" + mp3.string() + "'";
  return std::system(cmd.c_str()) == 0;
}

constexpr int kSongSeconds = 60;

// A three-minute WAV of silence, made once per run; an MP3 of it when lame
// is there. And a minute's karaoke pair: the MP3 of a chord, and its
// graphics by our CD+G writer, a line sung every three seconds (a page of
// three lines drawn, then each line highlighted as sung), with the same MP3
// beside it alone.
struct Files {
  fs::path folder, wav, mp3, karaoke, alone;
  Files() {
    folder = fs::temp_directory_path() / ("corvane-bench-media-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    wav = folder / "track.wav";
    write_silence(wav, 180);
    if (encode_mp3(wav, folder / "track.mp3")) mp3 = folder / "track.mp3";
    write_silence(folder / "song.wav", kSongSeconds, true);
    if (!encode_mp3(folder / "song.wav", folder / "song.mp3")) return;
    fs::copy_file(folder / "song.mp3", folder / "alone.mp3");
    std::ofstream script(folder / "song.txt");
    script << "title|A Minute Song\nartist|The Benchmarks\nlength|" << kSongSeconds << "\n";
    for (int line = 0; line * 3 + 4 < kSongSeconds; ++line) {
      if (line % 3 == 0) script << "page\n";
      script << line * 3 + 1.5 << "|" << line * 3 + 4.0 << "|line " << line + 1 << " of the song\n";
    }
    script.close();
    const std::string cmd = "'" DEMO_ART "' karaoke '" + (folder / "song.cdg").string() + "' '" +
                            (folder / "song.txt").string() + "'";
    if (std::system(cmd.c_str()) == 0) {
      karaoke = folder / "song.cdg";
      alone = folder / "alone.mp3";
    }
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

double process_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Plays a file for a while at its own speed; the processor time it took,
// per second played (negative when it cannot play).
double processor_per_second(const fs::path& file, double seconds) {
  platform::MediaGraph g;
  // The picture scaled to the main window's video box, as on screen.
  g.set_video_rect(0, 0, 740, 390);
  const double before = process_seconds();
  if (!g.render_file(file.string()) || !g.run()) return -1;
  while (g.position().value_or(0) < seconds && !g.at_end()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const double played = g.position().value_or(seconds);
  g.release();
  return (process_seconds() - before) / played;
}

// A karaoke twin's processor time per second of play against the same MP3
// played alone (the player then shows a still cover, which costs nothing
// while it plays): the two take turns, and the ratio is the median of each
// turn's.
void BM_KaraokeProcessorTimePerSecond(benchmark::State& state) {
  ::setenv("CORVANE_AUDIO_SINK", "fakesink sync=true", 1);
  ::setenv("CORVANE_VIDEO_SINK", "fakesink sync=true", 1);
  if (files().karaoke.empty()) return state.SkipWithError("no karaoke pair (lame or demo_art missing?)");
  const double seconds = double(state.range(0));
  std::vector<double> karaoke, alone, ratios;
  bool karaoke_first = true;
  for (auto _ : state) {
    double k = 0, a = 0;
    for (int side = 0; side < 2; ++side) {
      const bool is_karaoke = (side == 0) == karaoke_first;
      (is_karaoke ? k : a) = processor_per_second(is_karaoke ? files().karaoke : files().alone, seconds);
    }
    karaoke_first = !karaoke_first;
    if (k < 0 || a <= 0) return state.SkipWithError("cannot play");
    karaoke.push_back(k);
    alone.push_back(a);
    ratios.push_back(k / a);
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  };
  state.counters["karaoke_cpu_ms_per_s"] = median(karaoke) * 1e3;
  state.counters["mp3_cpu_ms_per_s"] = median(alone) * 1e3;
  state.counters["ratio"] = median(ratios);
}
BENCHMARK(BM_KaraokeProcessorTimePerSecond)->Arg(10)->Iterations(3)->Unit(benchmark::kSecond);

// How long after its moment in the song each change of the CD+G screen is
// shown, over a whole song: the video sink's clock when it shows a picture
// less the time of the earliest packet whose change the picture is the
// first to show (the sound of that moment is played at that time).
struct Lags {
  std::mutex lock;
  std::vector<double> seconds;
  static void shown(GstElement* sink, GstBuffer* buffer, GstPad*, gpointer data) {
    if (GST_BUFFER_OFFSET(buffer) == GST_BUFFER_OFFSET_NONE) return;  // a screen sent again
    GstClock* clock = gst_element_get_clock(sink);
    if (!clock) return;
    const GstClockTime now = gst_clock_get_time(clock) - gst_element_get_base_time(sink);
    gst_object_unref(clock);
    auto* lags = static_cast<Lags*>(data);
    std::lock_guard<std::mutex> hold(lags->lock);
    lags->seconds.push_back(double(now) / GST_SECOND - double(GST_BUFFER_OFFSET(buffer)) / 300.0);
  }
};

void BM_KaraokePictureLagBehindTheSound(benchmark::State& state) {
  ::setenv("CORVANE_AUDIO_SINK", "fakesink sync=true", 1);
  ::setenv("CORVANE_VIDEO_SINK", "fakesink name=pictures sync=true signal-handoffs=true", 1);
  if (files().karaoke.empty()) return state.SkipWithError("no karaoke pair (lame or demo_art missing?)");
  Lags lags;
  for (auto _ : state) {
    platform::MediaGraph g;
    if (!g.render_file(files().karaoke.string())) return state.SkipWithError("cannot open");
    GstElement* sink = gst_bin_get_by_name(GST_BIN(g.pipeline()), "pictures");
    g_signal_connect(sink, "handoff", G_CALLBACK(&Lags::shown), &lags);
    g.run();
    while (!g.at_end()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    g.release();
    gst_object_unref(sink);
  }
  std::vector<double> v = lags.seconds;
  std::sort(v.begin(), v.end());
  state.counters["changes_shown"] = double(v.size());
  state.counters["median_lag_ms"] = v.empty() ? 0 : v[v.size() / 2] * 1e3;
  state.counters["worst_lag_ms"] = v.empty() ? 0 : v.back() * 1e3;
}
BENCHMARK(BM_KaraokePictureLagBehindTheSound)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
