// The player's start-up as the owner meets it: the whole `corvane` process
// from exec until its main window is mapped and its log holds "Random PLAY
// Load Complete", beside a whole bare Qt process (bench_bare_qt_peer) that
// loads the same skin pictures and the first page's 12 covers with
// QPixmap(path), puts them in labels and maps one full-screen window; the
// two take turns and the ratio of the medians is reported. The program folder is a copy of the one
// CORVANE_BENCH_DEMO names (made by scripts/make-demo), without its
// start-up sound. Goal: at most 1.2 times the peer.
//
// And the whole process with 10,000 and 30,000 plays of as many different
// tracks in the history beside the same start with none, taking turns.
// Goal: at most 1.1 times the start without history.
//
// Both need an X display (xvfb-run).
// Qt's headers (by way of the history's) come before X11's, whose macros
// clash with Qt's names.
#include "bench/history_plays.h"
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
// clang-format on
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/paired_timing.h"
#include "records/records.h"
#include "testing/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBin = fs::path(CORVANE_BUILD_DIR) / "bin";

struct DemoFolder {
  testing_support::TempFolder dir;
  std::vector<std::string> pictures;  // the skin's, then the covers
  bool ok = false;
  static DemoFolder& one() {
    static DemoFolder folder;
    return folder;
  }
  fs::path home() const { return dir.path(); }

 private:
  DemoFolder() {
    const char* demo = std::getenv("CORVANE_BENCH_DEMO");
    if (!demo || !*demo) return;
    fs::copy(demo, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove(dir.path() / "startup.mp3");  // not heard, not timed
    fs::copy_file(kBin / "corvane", dir.path() / "corvane", fs::copy_options::overwrite_existing);
    for (const auto& e : fs::directory_iterator(dir.path() / "skins" / "default" / "images"))
      pictures.push_back(e.path().string());
    const auto albums = records::read_albums(dir.path() / "Records.cvr");
    for (size_t i = 0; i < albums.size() && i < 12; ++i) pictures.push_back(albums[i].folder_path + "Cover.jpg");
    ok = pictures.size() >= 26 + 12;
  }
};

// The X server's news of windows mapped, read from the root window.
struct Display_ {
  Display* d = XOpenDisplay(nullptr);
  Atom pid_atom = None;
  Display_() {
    if (!d) return;
    pid_atom = XInternAtom(d, "_NET_WM_PID", False);
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
  }
  ~Display_() {
    if (d) XCloseDisplay(d);
  }

  long pid_of(Window w) {
    Atom type;
    int format;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(d, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
        data) {
      if (n == 1 && format == 32) pid = long(*reinterpret_cast<unsigned long*>(data));
      XFree(data);
    }
    return pid;
  }

  std::string name_of(Window w) {
    char* name = nullptr;
    std::string s;
    if (XFetchName(d, w, &name) && name) {
      s = name;
      XFree(name);
    }
    return s;
  }

  // Takes the map events so far; true once a window of pid captioned
  // caption was among them.
  bool mapped(pid_t pid, const std::string& caption) {
    bool seen = false;
    while (XPending(d)) {
      XEvent ev;
      XNextEvent(d, &ev);
      if (ev.type != MapNotify) continue;
      if (pid_of(ev.xmap.window) == pid && name_of(ev.xmap.window) == caption) seen = true;
    }
    return seen;
  }

  void wait(int ms) {
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, ms);
  }
};

bool log_holds(const fs::path& log, const std::string& line) {
  std::ifstream in(log, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.find(line) != std::string::npos;
}

struct Child {
  pid_t pid = -1;
  ~Child() { end(); }
  void end() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
};

// Runs argv from folder and waits (at most a minute) for its window
// captioned caption to be mapped and, when log is not empty, for log to
// hold line. The process is killed afterwards, outside the timing.
bool start_and_wait(Display_& x, Child& child, const fs::path& folder, std::vector<std::string> argv,
                    const std::string& caption, const fs::path& log = {}, const std::string& line = {}) {
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  x.mapped(-1, {});  // drop older news
  child.pid = fork();
  if (child.pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    execv(args[0], args.data());
    _exit(127);
  }
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  bool window = false, logged = log.empty();
  while (std::chrono::steady_clock::now() < limit) {
    window = window || x.mapped(child.pid, caption);
    if (window && !logged) logged = log_holds(log, line);
    if (window && logged) return true;
    int status;
    if (waitpid(child.pid, &status, WNOHANG) == child.pid) {
      child.pid = -1;
      return false;
    }
    x.wait(window ? 1 : 5);
  }
  return false;
}

// The demo folder and the X display both benchmarks start their processes
// on; the last process started is ended before the next starts, outside
// the timing.
struct Starts {
  DemoFolder& folder = DemoFolder::one();
  const fs::path home = folder.home();
  // One connection for the whole run: an X server that resets when its
  // last client leaves may refuse the next one for a moment.
  Display_& x = display();
  Child child;

  static Display_& display() {
    static Display_ one;
    return one;
  }

  // Empty when the processes can be started.
  std::string cannot() const {
    if (!folder.ok) return "CORVANE_BENCH_DEMO names no demo folder";
    if (!x.d) return "needs an X display (run under xvfb-run)";
    return {};
  }
  Starts() {
    setenv("CORVANE_HOME", home.c_str(), 1);
    unsetenv("QT_QPA_PLATFORM");
  }
  ~Starts() { fresh(); }
  void fresh() {
    child.end();
    fs::remove(home / "debug.log");
  }
  bool player() {
    return start_and_wait(x, child, home, {(home / "corvane").string()}, "Corvane Player", home / "debug.log",
                          "Random PLAY Load Complete");
  }
};

void BM_WholeProcessStartUpVsBareQt(benchmark::State& state) {
  Starts s;
  if (const auto why = s.cannot(); !why.empty()) return state.SkipWithError(why.c_str());
  std::vector<std::string> peer_argv{(kBin / "bench_bare_qt_peer").string()};
  peer_argv.insert(peer_argv.end(), s.folder.pictures.begin(), s.folder.pictures.end());
  auto fresh = [&] { s.fresh(); };
  bench_pair::Side ours{fresh, [&] { return s.player(); }};
  bench_pair::Side peer{fresh, [&] { return start_and_wait(s.x, s.child, s.home, peer_argv, "Bare Qt Peer"); }};
  bench_pair::run(state, ours, peer);
}
BENCHMARK(BM_WholeProcessStartUpVsBareQt)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WholeProcessStartUpWithPlaysVsNone(benchmark::State& state) {
  Starts s;
  if (const auto why = s.cannot(); !why.empty()) return state.SkipWithError(why.c_str());
  const std::string plays = history_bench::plays_of_different_tracks(s.home, int(state.range(0)));
  if (plays.empty()) return state.SkipWithError("the folder holds no tracks");
  // Written once and moved in and out by name, as a cabinet's history was
  // written long before the start.
  const fs::path history = s.home / "User_history.dat", aside = s.home / "history.aside";
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out << plays;
  }
  ::sync();
  bench_pair::Side ours{[&] {
                          s.fresh();
                          if (fs::exists(aside)) fs::rename(aside, history);
                        },
                        [&] { return s.player(); }};
  bench_pair::Side none{[&] {
                          s.fresh();
                          if (fs::exists(history)) fs::rename(history, aside);
                        },
                        [&] { return s.player(); }};
  bench_pair::run(state, ours, none);
  s.fresh();
  fs::remove(history);
  fs::remove(aside);
}
BENCHMARK(BM_WholeProcessStartUpWithPlaysVsNone)
    ->Arg(10000)
    ->Arg(30000)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
