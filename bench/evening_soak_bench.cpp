// A bar's evening on the demo library: random play, and every few minutes
// a patron's round through the same handlers the clicks reach, the pointer
// moved over each control first by the X server as a hand moves it: coins,
// a paid video from the Video tab, FULLSCREEN and back on it, the karaoke
// pair from the Karaoke tab, the queue screen and a song search, ending
// with the pointer resting on the last button touched. Once a minute the
// process's processor time in that minute is printed beside its memory
// (resident and anonymous), descriptors, threads and X resources; the
// counters give the growth of each along the straight line through every
// minute from the tenth on, and the processor time of the undriven minutes
// early (10th to 20th) and late (the last half-hour).
//
// CORVANE_SOAK_MINUTES (default 120) sets the length of the run,
// CORVANE_SOAK_MINUTE_SECONDS (default 60) the length of one "minute" and
// CORVANE_SOAK_ROUND_MINUTES (default 10) the minutes from one round to the
// next, so that a short run can compress the evening. Needs an X display
// (xvfb-run; a window manager such as openbox as a cabinet has one).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "bench/player_bench_support.h"
#include "handover/hand_over.h"
#include "platform/ui/core.h"
#include "platform/ui/testing/scripted_responder.h"
#include "player/form1.h"
#include "player/heap_cap.h"
#include "player/playback/play_history.h"
#include "testing/temp_folder.h"
// After Qt's headers, as X11's macros clash with them.
#include "bench/soak_counts.h"
#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/XTest.h>

namespace fs = std::filesystem;

namespace {

// Before main, as the program sets it before its first thread.
const bool heaps_capped = (player::cap_heaps(), true);

struct Sample {
  long ticks = 0;  // processor time in the minute, in clock ticks (user + system)
  long rss_kb = 0, anon_kb = 0, fds = 0, threads = 0, x_resources = 0;
  long plays = 0;
  bool driven = false;
};

long process_ticks() {
  std::ifstream in("/proc/self/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The fields after the program's name, which may hold blanks, in brackets.
  std::istringstream rest(all.substr(all.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::strtol(field.c_str(), nullptr, 10);
    if (i == 15) stime = std::strtol(field.c_str(), nullptr, 10);
  }
  return utime + stime;
}

// The player's window messages and timers run for the time given.
void run_for(std::chrono::milliseconds ms) {
  const auto until = std::chrono::steady_clock::now() + ms;
  while (std::chrono::steady_clock::now() < until) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

class Patron {
 public:
  Patron(Display* d, player::Player& p) : d_(d), p_(p), f_(*p.form1) {}

  // The pointer moved onto the control, then the handler its click reaches.
  void touch(platform::ui::Control& c, const std::function<void()>& click) {
    if (QWidget* w = c.widget(); w && w->isVisible()) {
      ++visits_;
      const QPoint at = w->mapToGlobal(QPoint(w->width() / 2 + visits_ % 3, w->height() / 2));
      XTestFakeMotionEvent(d_, -1, at.x(), at.y(), CurrentTime);
      XSync(d_, False);
      run_for(std::chrono::milliseconds(80));
    }
    click();
    run_for(std::chrono::milliseconds(400));
  }

  void round() {
    using namespace player;
    // Coins: eight credits handed over as coinwatch hands them.
    p_.form4.Text1.set_Text(handover::hand_over_text({8, std::nullopt}));
    run_for(std::chrono::milliseconds(200));
    // A paid video from the Video tab, played now, watched on the
    // now-playing screen, FULLSCREEN and back.
    request_first_track(1, 0);
    touch(f_.Image13, [&] { f_.Image13_Click(); });
    run_for(std::chrono::seconds(2));
    touch(f_.nxButtons_H24, [&] { f_.nxButtons_H24_Click(); });
    run_for(std::chrono::seconds(3));
    touch(f_.nxButtons_H24, [&] { f_.nxButtons_H24_Click(); });
    run_for(std::chrono::seconds(2));
    // The karaoke pair from the Karaoke tab, queued behind the video.
    touch(f_.nxButtons_H1[7], [&] { f_.nxButtons_H1_Click(7); });
    request_first_track(2, 2);
    // The queue screen, then a song search for "E", and back to the albums.
    touch(f_.nxButtons_H1[3], [&] { f_.nxButtons_H1_Click(3); });
    run_for(std::chrono::seconds(1));
    touch(f_.nxButtons_H1[2], [&] { f_.nxButtons_H1_Click(2); });
    touch(f_.nxButtons_H35[0], [&] { f_.nxButtons_H35_Click(0); });
    touch(f_.nxButtons_H50[4], [&] { f_.nxButtons_H50_Click(4); });
    touch(f_.nxButtons_H41[0], [&] { f_.nxButtons_H41_Click(0); });
    run_for(std::chrono::seconds(1));
    touch(f_.nxButtons_H44[0], [&] { f_.nxButtons_H44_Click(0); });
    // The pointer stays on the last button, as a patron walks away.
    touch(f_.nxButtons_H1[7], [&] { f_.nxButtons_H1_Click(7); });
  }

 private:
  // The first album's first track on a tab, by the play option given
  // (0 play now, 2 add to queue).
  void request_first_track(int tab, int option) {
    touch(f_.nxButtons_H27[tab], [&] { f_.nxButtons_H27_Click(tab); });
    touch(f_.Picture1[player::album_screen], [&] { f_.album_slot_Click(0); });
    touch(f_.Label63[0], [&] { f_.Label63_Click(0); });
    touch(f_.nxButtons_H14[option], [&] { f_.nxButtons_H14_Click(option); });
  }

  Display* d_;
  player::Player& p_;
  player::Form1& f_;
  int visits_ = 0;
};

// The growth along the straight line through the samples from first on
// (only the undriven ones when asked), over that stretch.
double trend(const std::vector<Sample>& s, size_t first, long Sample::*field,
             bool undriven_only = false) {
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (size_t i = first; i < s.size(); ++i) {
    if (undriven_only && s[i].driven) continue;
    const double x = double(i), y = double(s[i].*field);
    n += 1, sx += x, sy += y, sxx += x * x, sxy += x * y;
  }
  if (n < 2) return 0.0;
  const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  return slope * double(s.size() - 1 - first);
}

double mean_undriven_ticks(const std::vector<Sample>& s, size_t from, size_t to) {
  double sum = 0;
  int n = 0;
  for (size_t i = from; i < to && i < s.size(); ++i)
    if (!s[i].driven) sum += double(s[i].ticks), ++n;
  return n ? sum / n : 0;
}

void BM_Evening(benchmark::State& state) {
  Display* display = XOpenDisplay(nullptr);
  if (!display || QGuiApplication::platformName() != "xcb") {
    state.SkipWithError("needs an X display (run under xvfb-run)");
    return;
  }
  const long minutes = soak::env_number("CORVANE_SOAK_MINUTES", 120);
  const long minute_seconds = soak::env_number("CORVANE_SOAK_MINUTE_SECONDS", 60);
  const long round_minutes = soak::env_number("CORVANE_SOAK_ROUND_MINUTES", 10);

  testing_support::TempFolder home;
  const fs::path bin = fs::path(CORVANE_BUILD_DIR) / "bin";
  for (const char* prog : {"corvane", "Setlister"}) fs::copy_file(bin / prog, home.path() / prog);
  if (!run("bash " + quoted(fs::path(CORVANE_SOURCE_DIR) / "scripts/make-demo") + " " +
           quoted(home.path()) + " " + quoted(CORVANE_BUILD_DIR) + " >/dev/null")) {
    state.SkipWithError("the demo library could not be made");
    return;
  }
  // Random plays kept in the history, so that the table can count them.
  run("sed -i -e '/^Allow Random Songs In History\\r$/{n;s/.*/ 1 \\r/}' " +
      quoted(home.path() / "corvane.ini"));
  home.make_program_folder();
  // A machine without a sound card plays in silence, in time.
  setenv("CORVANE_AUDIO_SINK", "fakesink sync=true", 0);

  std::vector<Sample> samples;
  std::fprintf(stderr, "%6s %7s %10s %10s %5s %7s %11s %7s\n", "minute", "ticks", "RSS kB",
               "anon kB", "fds", "threads", "X resources", "plays");
  for (auto _ : state) {
    auto p = std::make_unique<player::Player>(player_bench::quiet_services());
    p->form1->Show();
    Patron patron(display, *p);
    long last_ticks = process_ticks();
    for (long m = 1; m <= minutes; ++m) {
      const auto minute_end =
          std::chrono::steady_clock::now() + std::chrono::seconds(minute_seconds);
      Sample s;
      // The rounds come in the minutes after each period, from the fifth.
      s.driven = m >= 5 && (m - 5) % round_minutes == 0;
      if (s.driven) patron.round();
      run_for(std::chrono::duration_cast<std::chrono::milliseconds>(
          minute_end - std::chrono::steady_clock::now()));
      const long now_ticks = process_ticks();
      s.ticks = now_ticks - last_ticks;
      last_ticks = now_ticks;
      s.rss_kb = soak::status_field(getpid(), "VmRSS:");
      s.anon_kb = soak::status_field(getpid(), "RssAnon:");
      s.threads = soak::status_field(getpid(), "Threads:");
      s.fds = soak::count_fds(getpid());
      s.x_resources = soak::x_client_resources(display);
      s.plays = soak::count_plays(home.path() / "Random_history.dat") +
                soak::count_plays(home.path() / "User_history.dat");
      samples.push_back(s);
      // Each row as it is taken, so a run cut short still shows its figures.
      std::fprintf(stderr, "%6ld %7ld %10ld %10ld %5ld %7ld %11ld %7ld%s\n", m, s.ticks, s.rss_kb,
                   s.anon_kb, s.fds, s.threads, s.x_resources, s.plays,
                   s.driven ? "  (round)" : "");
      std::fflush(stderr);
    }
    p->media->release_media();
    p->form1->st.exit_flag = true;
    p.reset();
  }
  XCloseDisplay(display);

  if (samples.empty()) return;
  const size_t first = std::min<size_t>(9, samples.size() - 1);
  state.counters["anon_trend_kB"] = trend(samples, first, &Sample::anon_kb);
  state.counters["rss_trend_kB"] = trend(samples, first, &Sample::rss_kb);
  state.counters["fd_trend"] = trend(samples, first, &Sample::fds);
  state.counters["thread_trend"] = trend(samples, first, &Sample::threads);
  state.counters["x_resource_trend"] = trend(samples, first, &Sample::x_resources);
  state.counters["ticks_trend"] = trend(samples, first, &Sample::ticks);
  // Per hour of "minutes", so runs of other lengths compare.
  const double hours = double(samples.size() - 1 - first) / 60.0;
  // The minutes of a round hold its video's decoder and pictures: the
  // undriven minutes alone show what stays.
  state.counters["anon_trend_undriven_kB"] = trend(samples, first, &Sample::anon_kb, true);
  if (hours > 0) {
    state.counters["anon_kB_per_hour"] = trend(samples, first, &Sample::anon_kb) / hours;
    state.counters["anon_undriven_kB_per_hour"] =
        trend(samples, first, &Sample::anon_kb, true) / hours;
  }
  const double early = mean_undriven_ticks(samples, first, 20);
  const size_t late_from = samples.size() > 30 ? samples.size() - 30 : first;
  const double late = mean_undriven_ticks(samples, late_from, samples.size());
  state.counters["ticks_min_10_20"] = early;
  state.counters["ticks_min_last_30"] = late;
  if (early > 0) state.counters["ticks_late_vs_early"] = late / early;
  state.counters["plays"] = double(samples.back().plays);
}
BENCHMARK(BM_Evening)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  (void)heaps_capped;
  // The real window system: the pointer, the video and the X resources are
  // the point.
  if (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "xcb", 1);
  platform::ui::testing::ensure_scripted_application();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
