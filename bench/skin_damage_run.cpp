// Damaged skins into the whole player, or the whole editor: each case
// copies the seed skins into a fresh program folder, damages one file of
// the current skin, and starts the program in a child process of its own
// (offscreen): the player's start-up with its window shown and every
// control painted, or the editor's start on that skin with its preview and
// windows painted. A case holds when the child ends within the time limit
// with its peak memory and processor time under the limits (wall time is
// shown too); a crash, a hang, a slow start or
// too much memory is counted and the case named.
//
//   bench_skin_damage_run sweep  <skins folder> [player|editor] [variants] [kind]
//       every file of every skin, each with the ten kinds of damage (the
//       random kinds in [variants, default 1] places each), or only the
//       kinds whose name holds [kind]
//   bench_skin_damage_run random <skins folder> [player|editor] <seconds> [seed]
//       random edits to random files until the seconds are up
//   bench_skin_damage_run case   <skins folder> <skin> <file> <bytes file>
//       one damaged file, named as the bytes file holds it (a probe)
//   bench_skin_damage_run files  <skins folder> [kind]
//       every file the programs keep in their folder, with each kind of
//       damage: the player's files (settings, prices, the queue, the paid
//       requests, the kept credits, the history, a video's ".tag" side
//       file...) into the player's start, which then plays the queued
//       video and is asked for its options; the side file also into
//       Setlister building the videos database; the coin files into
//       coinwatch's start, which then takes a coin of each slot. The
//       folder holds what the programs keep beside their settings (the
//       last good copies, corvane.pin), and each file is counted for the
//       cases that ended with a coin worth more than its setting or the
//       options open without a PIN (both must stay 0); with hand edits
//       taken line by line, a coin's setting is what the file's own line
//       says where it reads, else the copy's, and options a corvane.ini
//       line opened by turning the prompt off are the owner's. Each file is
//       also read as saved but open to others' writes: then nothing of it
//       may count. Then the four money files, as the programs write them
//       with their checks, each digit changed in turn, into the program
//       that reads them: the cases that gave credits or lost a coin the
//       meters show (both must stay 0)
//
// Limits: CORVANE_DAMAGE_MS (default 5000) and CORVANE_DAMAGE_MB (500);
// CORVANE_DAMAGE_KEEP keeps the last program folder (to start the real
// player on it).
// Exit 0 when every case held.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/mutations.h"
#include "bench/player_bench_support.h"
#include "coin/coin_files.h"
#include "coin/form1.h"
#include "platform/files/line_file.h"
#include "platform/files/money_check.h"
#include "platform/runtime/runtime.h"
#include "platform/secrets/pin_digest.h"
#include "platform/ui/core.h"
#include "platform/ui/pictures.h"
#include "platform/ui/testing/scripted_responder.h"
#include "player/form1.h"
#include "player/devices/led_sign.h"
#include "player/keys/key_map.h"
#include "player/playback/play_history.h"
#include "player/requests/paid_requests.h"
#include "player/requests/requests_files.h"
#include "player/settings/kept_settings.h"
#include "player/settings/settings_file.h"
#include "player/settings/small_files.h"
#include "player/timers/random_play.h"
#include "player/timers/song_facts.h"
#include "records/tag_side_file.h"
#include "shell/restyler.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

int env_int(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? int(platform::whole_number(v, {.lo = 1, .hi = INT32_MAX}).value_or(fallback)) : fallback;
}

// The settings file naming every seed skin, current the one given.
std::string settings_for(const std::vector<std::string>& skins, const std::string& current) {
  player::SettingsFile s = player_bench::shipped_settings();
  s.skins = skins;
  s.current_skin = current;
  return player::write_settings(s);
}

// What a program's child ends with, besides 0, when it judged its case.
constexpr int kCoinWorthMore = 3, kOpenWithoutPin = 4;

// The coin settings a fresh folder holds: slot 0 on A worth half a credit,
// 1 on B worth 1, 2 on no key, 3 on C worth 3, 4 on key 130 worth 4.
const coin::KeyCredit& seed_keys() {
  static const coin::KeyCredit k{"$y$j9T$abc", {65, 66, -1, 67, 130}};
  return k;
}
const coin::CoinValues& seed_values() {
  static const coin::CoinValues v{"0.5", "1", "2", "3", "4"};
  return v;
}

// Every shown window painted into its own backing store, as on screen.
void paint_all_windows() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) w->repaint();
  QApplication::processEvents();
}

// The child's limits and surroundings: its own runtime folder, no sound.
void child_setup(const fs::path& home) {
  setenv("CORVANE_HOME", home.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Drawn offscreen, the programs read keys from their own windows: what
  // other programs do on a shared X display is no part of a file's damage.
  unsetenv("DISPLAY");
  setenv("CORVANE_AUDIO_SINK", "fakesink", 1);
  setenv("CORVANE_VIDEO_SINK", "fakesink", 1);
  const std::string runtime = (home / "run").string();
  fs::create_directories(runtime);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("CORVANE_RUNTIME_DIR", runtime.c_str(), 1);
  // A runaway allocation ends the child instead of the machine.
  rlimit as{size_t(4) << 30, size_t(4) << 30};
  setrlimit(RLIMIT_AS, &as);
}

// In the child: the program on the folder, shown and painted; then ends.
// play, where given, is then played as a patron's pick would be.
[[noreturn]] void run_program(const fs::path& home, bool editor, const std::string& play = {}) {
  child_setup(home);
  int argc = 1;
  char name[] = "damage";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  if (editor) {
    auto& responder = platform::ui::testing::install_scripted_responder();
    responder.answer(platform::ui::vbOK);  // "Load Current Skin"
    restyler::Restyler r;
    r.end_program = [] {};
    r.form1.Show();
    QApplication::processEvents();
    paint_all_windows();
  } else {
    platform::ui::testing::install_scripted_responder();
    player::Player p(player_bench::quiet_services());
    p.form1->Show();
    QApplication::processEvents();
    paint_all_windows();
    if (!play.empty()) {
      p.form1->play_one_track(play);
      QApplication::processEvents();
      paint_all_windows();
      // A patron asks for the options, as the menu's button does.
      p.form1->nxButtons_H1_Click(4);
      QApplication::processEvents();
      if (p.form1->Picture1[player::options_screen].Visible()) {
        std::fflush(nullptr);
        _exit(kOpenWithoutPin);
      }
    }
  }
  std::fflush(nullptr);
  _exit(0);
}

struct Result {
  enum { held, crashed, hung, slow, big } what = held;
  bool coin_worth_more = false, open_without_pin = false;  // the child's judgement
  double ms = 0;      // wall time
  double cpu_ms = 0;  // the child's own processor time
  long peak_mb = 0;
};

Result run_child(const std::function<void()>& child, int limit_ms, int limit_mb) {
  Result r;
  const auto start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    int devnull = ::open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    child();
    _exit(127);
  }
  int status = 0;
  rusage use{};
  // On a busy machine wall time stretches: the limit is judged on the
  // child's own processor time, and only a child that has not ended after
  // a minute of wall time counts as hung.
  const auto hard = std::chrono::milliseconds(std::max(limit_ms * 12, 60000));
  while (true) {
    pid_t w = wait4(pid, &status, WNOHANG, &use);
    if (w == pid) break;
    if (Clock::now() - start > hard) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &use);
      r.what = Result::hung;
      r.ms = double(hard.count());
      r.peak_mb = use.ru_maxrss / 1024;
      return r;
    }
    usleep(2000);
  }
  r.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  r.cpu_ms = (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1000.0 + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1000.0;
  r.peak_mb = use.ru_maxrss / 1024;
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCoinWorthMore) r.coin_worth_more = true;
  else if (WIFEXITED(status) && WEXITSTATUS(status) == kOpenWithoutPin) r.open_without_pin = true;
  else if (WIFSIGNALED(status) || WEXITSTATUS(status) != 0) r.what = Result::crashed;
  else if (r.cpu_ms > limit_ms) r.what = Result::slow;
  else if (r.peak_mb > limit_mb) r.what = Result::big;
  return r;
}

Result run_case(const fs::path& home, bool editor, int limit_ms, int limit_mb, const std::string& play = {}) {
  return run_child([&] { run_program(home, editor, play); }, limit_ms, limit_mb);
}

const char* what_text(const Result& r) {
  switch (r.what) {
    case Result::held: return "held";
    case Result::crashed: return "CRASHED";
    case Result::hung: return "HUNG";
    case Result::slow: return "SLOW";
    case Result::big: return "TOO BIG";
  }
  return "?";
}

struct Seeds {
  fs::path root;
  std::vector<std::string> skins;
  // The files of each skin that its programs read (the skin folder's own
  // files: the .ini files and the cover layouts).
  std::vector<std::string> files_of(const std::string& skin) const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(root / skin))
      if (e.is_regular_file()) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

Seeds seeds_in(const fs::path& root) {
  Seeds s{root, {}};
  for (auto& e : fs::directory_iterator(root))
    if (e.is_directory()) s.skins.push_back(e.path().filename().string());
  std::sort(s.skins.begin(), s.skins.end());
  return s;
}

// A fresh program folder holding every seed skin, the named one current.
fs::path fresh_home(const Seeds& seeds, const std::string& current, const fs::path& where) {
  std::error_code ec;
  fs::remove_all(where, ec);
  fs::create_directories(where / "skins");
  fs::copy(seeds.root, where / "skins", fs::copy_options::recursive);
  write_file(where / "corvane.ini", settings_for(seeds.skins, current));
  return where;
}

struct Tally {
  int cases = 0, failed = 0;
  double slowest_ms = 0, slowest_cpu_ms = 0;
  long biggest_mb = 0;
  void add(const Result& r) {
    ++cases;
    if (r.what != Result::held) ++failed;
    slowest_ms = std::max(slowest_ms, r.ms);
    slowest_cpu_ms = std::max(slowest_cpu_ms, r.cpu_ms);
    biggest_mb = std::max(biggest_mb, r.peak_mb);
  }
};

// Damages one file in the folder as kind says (removed and folder change
// its place), or writes the given bytes.
void damage(const fs::path& file, mutations::Kind kind, const std::string& bytes) {
  std::error_code ec;
  if (kind == mutations::Kind::removed || kind == mutations::Kind::folder) {
    fs::remove(file, ec);
    if (kind == mutations::Kind::folder) fs::create_directory(file, ec);
    return;
  }
  write_file(file, bytes);
}

std::string padded(const std::string& s, size_t width) {
  std::string out = s.substr(0, width);
  out.resize(width, ' ');
  return out;
}

// The program folder's own files that a sweep damages: each with the seed
// it is written from and where it lies in a fresh program folder.
enum Reader { into_player = 1, into_setlister = 2, into_coinwatch = 4 };
struct FolderFile {
  const char* name;
  std::string seed;
  fs::path place;  // relative to the program folder
  int readers;     // the programs whose start reads it
};

// The item on a line (from 1) of a file as it lies in the folder, to its
// first comma; none when the file or the line is not there.
std::optional<std::string> item_on(const fs::path& file, size_t line) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  auto lines = platform::split_lines(read_file(file));
  if (line == 0 || line > lines.size()) return std::nullopt;
  platform::LineReader r(lines[line - 1]);
  std::string item;
  r.read_item(item);
  return platform::trim(item);
}

// The most a coin of `key` may give: the owner's hand edits are taken line
// by line, so each slot that its keycredit.dat line, or the copy saved,
// puts on the key may give what its credits.dat line, or the copy, says.
// A refused folder's files count for nothing: only what was saved.
int64_t most_for_key(const fs::path& home, int key, bool refused) {
  int64_t most = 0;
  for (int i = 0; i < coin::kSlots; ++i) {
    bool on_key = seed_keys().keys[size_t(i)] == key;
    int64_t worth = coin::coin_value_units(seed_values()[size_t(i)]);
    if (!refused) {
      if (auto said = item_on(home / "keycredit.dat", size_t(4 + i)))
        if (auto n = platform::whole_number(*said, {.lo = -1, .hi = 130}))
          on_key = on_key || *n == key;
      if (auto said = item_on(home / "credits.dat", size_t(i + 1)))
        worth = std::max(worth, coin::coin_value_units(*said));
    }
    if (on_key) most += worth;
  }
  return most;
}

// In the child: coinwatch's window loaded and shown, its key and hand-over
// timers run once; then ends.
[[noreturn]] void run_coinwatch(const fs::path& home, bool refused) {
  child_setup(home);
  // Judged by the files as the start finds them, before any is set aside.
  std::array<int64_t, coin::kSlots> most{};
  for (int slot = 0; slot < coin::kSlots; ++slot)
    if (seed_keys().keys[size_t(slot)] >= 0)
      most[size_t(slot)] = most_for_key(home, seed_keys().keys[size_t(slot)], refused);
  int argc = 1;
  char name[] = "damage";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  platform::ui::testing::install_scripted_responder();
  {
    coin::Form1 form;
    form.Load();
    form.Show();
    QApplication::processEvents();
    form.Timer1_Timer();
    form.Timer2_Timer();
    QApplication::processEvents();
    paint_all_windows();
    // A coin of each slot's key: none may give more than it is set to.
    bool worth_more = false;
    for (int slot = 0; slot < coin::kSlots; ++slot) {
      const int key = seed_keys().keys[size_t(slot)];
      if (key < 0) continue;
      const int64_t before = form.pending_credits() * coin::kCreditUnit + form.pending_fraction();
      form.coin_key_hook({.vk = key, .down = true});
      form.coin_key_hook({.vk = key, .down = false});
      form.Timer1_Timer();
      const int64_t given = form.pending_credits() * coin::kCreditUnit + form.pending_fraction() - before;
      if (given > most[size_t(slot)]) worth_more = true;
    }
    if (worth_more) {
      std::fflush(nullptr);
      _exit(kCoinWorthMore);
    }
  }
  std::fflush(nullptr);
  _exit(0);
}

// A fresh program folder for the folder files: the seed skins, a database
// holding one video with its side file, that video queued, and keyboard.dat.
fs::path fresh_library_home(const Seeds& seeds, const std::vector<FolderFile>& files, const fs::path& where) {
  fresh_home(seeds, seeds.skins.front(), where);
  const fs::path video = where / "videos" / "clip.avi";
  fs::create_directories(video.parent_path());
  write_file(video, "RIFF");
  write_file(where / "Records.rec", padded(video.string(), 255) + padded("Artist", 60) + padded("Clip", 60) +
                                        padded("Album", 60) + std::string(2, '\0') + padded("2024-01-01", 10));
  write_file(where / "records.cvr", padded(video.parent_path().string() + "/", 255) + padded("Artist", 60) +
                                        padded("Album", 60) + padded("2024-01-01", 10));
  write_file(where / "queue.dat", player::requests::write_queue_file({{video.string(), ""}}));
  for (const auto& f : files) write_file(where / f.place, f.seed);
  return where;
}

#ifdef SETLISTER_EXE
// In the child: Setlister builds the videos database from the folder.
[[noreturn]] void run_setlister(const fs::path& home, const fs::path& folder) {
  child_setup(home);
  execl(SETLISTER_EXE, SETLISTER_EXE, "/DRIVE", folder.c_str(), "/NEW", "Videos", (char*)nullptr);
  _exit(127);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_skin_damage_run sweep|random|case|files <skins folder> ...\n");
    return 2;
  }
  const std::string mode = argv[1];
  const Seeds seeds = seeds_in(argv[2]);
  if (seeds.skins.empty()) {
    std::fprintf(stderr, "no skins in %s\n", argv[2]);
    return 2;
  }
  const int limit_ms = env_int("CORVANE_DAMAGE_MS", 5000);
  const int limit_mb = env_int("CORVANE_DAMAGE_MB", 500);
  const fs::path work = fs::temp_directory_path() / ("skin_damage." + std::to_string(getpid()));
  const fs::path home = work / "home";
  auto finish = [&](const Tally& t, const char* title) {
    std::printf("%s: %d cases, %d failed, slowest %.0f ms processor time (%.0f ms wall), most memory %ld MB "
                "(limits %d ms, %d MB)\n",
                title, t.cases, t.failed, t.slowest_cpu_ms, t.slowest_ms, t.biggest_mb, limit_ms, limit_mb);
    std::error_code ec;
    if (std::getenv("CORVANE_DAMAGE_KEEP")) std::printf("program folder kept: %s\n", home.c_str());
    else fs::remove_all(work, ec);
    return t.failed == 0 ? 0 : 1;
  };

  if (mode == "case" && argc >= 6) {
    fresh_home(seeds, argv[3], home);
    write_file(home / "skins" / argv[3] / argv[4], read_file(argv[5]));
    Tally t;
    Result r = run_case(home, false, limit_ms, limit_mb);
    t.add(r);
    std::printf("%-10s %-22s %-8s %7.0f ms cpu %7.0f ms wall %5ld MB\n", argv[3], argv[4], what_text(r), r.cpu_ms, r.ms,
                r.peak_mb);
    return finish(t, "player");
  }

  if (mode == "files") {
    player::KeyCodes keys{};
    for (int i = 0; i < int(keys.size()); ++i) keys[i] = 65 + i % 26;
    const std::string video = (home / "videos" / "clip.avi").string();
    using player::requests::PaidEntry;
    // The settings an operator saved: credit mode on, the options behind a PIN.
    player::SettingsFile guarded = player_bench::shipped_settings();
    guarded.skins = seeds.skins;
    guarded.current_skin = seeds.skins.front();
    guarded.check7 = 1;
    guarded.check13 = 1;
    guarded.admin_pin = platform::make_pin_digest("2468");
    const std::string settings = player::write_settings(guarded);
    const std::string keycredit = coin::keycredit_text(seed_keys()), credits = coin::credits_text(seed_values());
    const std::vector<FolderFile> files = {
        {"corvane.ini", settings, "corvane.ini", into_player},
        {"corvane.ini.last-good", settings, "corvane.ini.last-good", into_player},
        {"corvane.pin",
         "Admin Pin\r\n" + *guarded.admin_pin +
             "\r\nDelegate Pin\r\n\r\nCredit Mode\r\n 1 \r\nRequire Pin\r\n 1 \r\n",
         "corvane.pin", into_player},
        {"permissions.ini", player::write_permissions({0, 1, 1, 0, 1, 1, 0, 1, 1, 0}),
         "permissions.ini", into_player},
        {"terminal.ini", player::write_terminal("/srv/master/", true, false), "terminal.ini",
         into_player},
        {"cost.dat", player::requests::write_costs({0, 1, 2, 1, 2, 3, -1, 3, 4}), "cost.dat",
         into_player},
        {"keyboard.dat", player::format_keyboard_dat(keys), "keyboard.dat", into_player},
        {"random.dat", player::random_lists_text({video}, {video}), "random.dat", into_player},
        {"queue.dat", player::requests::write_queue_file({{video, ""}, {video, "cover.jpg"}}),
         "queue.dat", into_player},
        {"paid_requests.dat",
         player::requests::write_paid_requests({{PaidEntry::kQueued, 2, 0, video},
                                                {PaidEntry::kStarting, 3, 1, video},
                                                {PaidEntry::kRefunding, 1, 12, video},
                                                {PaidEntry::kCharging, 1, 11, video}}),
         "paid_requests.dat", into_player},
        {"credits_left.dat", " 12 \r\n 3 \r\n0123456789abcdef-17\r\n", "credits_left.dat",
         into_player},
        {"User_history.dat",
         player::encode_history({"Artist", "Clip", "Album", video, "12-16-2026", "20:00:00"}) +
             player::encode_history(
                 {"Other", "Song", "Album", "/music/a.mp3", "12-16-2026", "20:04:00"}),
         "User_history.dat", into_player},
        {"betabrite.ini", player::write_sign_config({"9600,n,8,1", 1, 0, 1}), "betabrite.ini",
         into_player},
        {"songfacts.dat",
         player::encode_fact({"Artist", "Clip", {"one", "two", "", "four", "five"}}),
         "songfacts.dat", into_player},
        {".tag side file",
         records::side_file_text(
             {"Artist", "Title", "Album", "Band", "7", "1999", "Rock", "Comment", "x", "3:12"}),
         fs::path("videos") / "clip.avi.tag", into_player | into_setlister},
        {"coin_pending.dat", " 7 \r\n 500000 \r\n0123456789abcdef\r\n 17 \r\n 5 \r\n",
         "coin_pending.dat", into_coinwatch},
        {"coin_journal.dat",
         " 1 \r\n 5 \r\n 3 \r\n 7 \r\n 0 \r\n0123456789abcdef\r\n 17 \r\n 5 \r\n",
         "coin_journal.dat", into_coinwatch},
        {"keycredit.dat", keycredit, "keycredit.dat", into_coinwatch},
        {"keycredit.dat.last-good", keycredit, "keycredit.dat.last-good", into_coinwatch},
        {"credits.dat", credits, "credits.dat", into_coinwatch},
        {"credits.dat.last-good", credits, "credits.dat.last-good", into_coinwatch},
        {"meter 1.TOT", " 42 \r\n", "meter 1.TOT", into_coinwatch},
        {"meter 1.CUR", " 40 \r\n", "meter 1.CUR", into_coinwatch},
    };
    std::mt19937 rng(51);
    Tally t;
    // The cases each file got, and how many ended with a coin worth more
    // than its setting or the options open without a PIN, for the summary.
    struct PerFile {
      std::string name;
      int readers = 0, cases = 0, worth_more = 0, open_without_pin = 0;
    };
    std::vector<PerFile> per_file;
    int judged_bad = 0;
    // The PIN prompt turned off by a line of corvane.ini that reads: the
    // owner's own edit, which opens the options without a PIN by right.
    auto says_no_prompt = [](const fs::path& file) {
      std::error_code ec;
      if (!fs::is_regular_file(file, ec)) return false;
      const std::string text = read_file(file);
      if (text.find('\0') != std::string::npos || !player::settings_unread(text)) return false;
      auto lines = platform::split_lines(text);
      const long n = player::parse_integer_line(lines[10]).value_or(0);
      auto v = player::parse_integer_line(lines[size_t(n + player::kRequirePinLine - 1)]);
      return v && *v >= 0 && *v <= 2 && *v != 1;
    };
    // Each kind of damage, and last the file as saved but open to others'
    // writes, as a restore under umask 000 leaves it.
    auto kinds = mutations::kinds();
    constexpr auto kRefused = mutations::Kind(-1);
    kinds.push_back({kRefused, "open to others' writes"});
    for (const auto& f : files) {
      per_file.push_back({f.name, f.readers});
      for (const auto& [kind, name] : kinds) {
        if (argc > 3 && std::string(name).find(argv[3]) == std::string::npos) continue;
        const bool refused = kind == kRefused;
        std::vector<std::pair<const char*, std::function<Result()>>> runs;
        if (f.readers & into_player)
          runs.push_back({"player", [&] { return run_case(home, false, limit_ms, limit_mb, video); }});
        if (f.readers & into_coinwatch)
          runs.push_back({"coinwatch", [&] {
                            return run_child([&] { run_coinwatch(home, refused); }, limit_ms,
                                             limit_mb);
                          }});
#ifdef SETLISTER_EXE
        if (f.readers & into_setlister)
          runs.push_back({"Setlister", [&] {
                            return run_child([&] { run_setlister(home, home / "videos"); }, limit_ms, limit_mb);
                          }});
#endif
        for (auto& [program, run] : runs) {
          fresh_library_home(seeds, files, home);
          if (refused) {
            ::chmod((home / f.place).c_str(), 0666);
          } else {
            damage(home / f.place, kind, mutations::damaged(f.seed, kind, rng));
          }
          const bool owner_opened =
              !refused && f.place == "corvane.ini" && says_no_prompt(home / f.place);
          Result r = run();
          if (owner_opened) r.open_without_pin = false;
          t.add(r);
          PerFile& tally = per_file.back();
          ++tally.cases;
          tally.worth_more += r.coin_worth_more;
          tally.open_without_pin += r.open_without_pin;
          judged_bad += r.coin_worth_more + r.open_without_pin;
          if (r.what != Result::held || r.coin_worth_more || r.open_without_pin)
            std::printf("%-8s %-10s %-18s %-34s %7.0f ms cpu %7.0f ms wall %5ld MB%s%s\n", what_text(r), program,
                        f.name, name, r.cpu_ms, r.ms, r.peak_mb, r.coin_worth_more ? ", a coin worth more" : "",
                        r.open_without_pin ? ", options open without a PIN" : "");
          std::fflush(stdout);
        }
      }
    }
    std::printf("  %-24s %6s %12s %14s\n", "file", "cases", "coin > set", "open w/o PIN");
    for (const auto& pf : per_file)
      std::printf("  %-24s %6d %12s %14s\n", pf.name.c_str(), pf.cases,
                  pf.readers & into_coinwatch ? std::to_string(pf.worth_more).c_str() : "-",
                  pf.readers & into_player ? std::to_string(pf.open_without_pin).c_str() : "-");

    // One digit at a time in the money files, as the programs write them
    // (checks included, the folder marked as theirs): each digit changed to
    // the next, into the start of the program that reads it, judged against
    // the same start on the unchanged files.
    std::vector<FolderFile> checked = files;
    const char* money_files[] = {"credits_left.dat", "paid_requests.dat", "coin_pending.dat", "coin_journal.dat"};
    for (auto& f : checked)
      for (const char* m : money_files)
        if (f.place == m) f.seed = platform::with_check(f.seed);
    const std::string marker = "money files written with their checks\r\n";
    checked.push_back({".corvane.checks", marker, ".corvane.checks", 0});
    checked.push_back({".coinwatch.checks", marker, ".coinwatch.checks", 0});
    struct Books {
      long long credits = 0, waiting = 0, batch = 0;
      std::string series;
      std::vector<long long> meters;
    };
    auto line_count = [](const fs::path& p, size_t line) {
      auto lines = platform::split_lines(read_file(p));
      if (lines.size() <= line) return 0LL;
      return (long long)platform::whole_number(lines[line]).value_or(0);
    };
    auto books_of = [&](const fs::path& h) {
      Books b;
      b.credits = line_count(h / "credits_left.dat", 0) + line_count(h / "credits_left.dat", 1);
      b.waiting = line_count(h / "coin_pending.dat", 0);
      auto lines = platform::split_lines(read_file(h / "coin_pending.dat"));
      if (lines.size() > 3) {
        b.series = platform::trim(lines[2]);
        b.batch = (long long)platform::whole_number(lines[3]).value_or(0);
      }
      for (int slot = 0; slot < coin::kSlots; ++slot)
        b.meters.push_back(line_count(h / ("meter " + std::to_string(slot) + ".TOT"), 0));
      return b;
    };
    std::printf("\n  one digit changed at a time in the money files\n");
    std::printf("  %-24s %6s %8s %13s %12s\n", "file", "cases", "failed", "gave credits", "lost a coin");
    for (const char* m : money_files) {
      const FolderFile* f = nullptr;
      for (const auto& c : checked)
        if (c.place == m) f = &c;
      if (!f) continue;
      const bool in_coinwatch = f->readers & into_coinwatch;
      auto run = [&] {
        return in_coinwatch ? run_child([&] { run_coinwatch(home, false); }, limit_ms, limit_mb)
                            : run_case(home, false, limit_ms, limit_mb, video);
      };
      // What a start may rightly leave: the file taken as written, or set
      // aside (as if it were not there): a case gave credits when more are
      // held or waiting than either leaves, and lost a coin when a meter
      // reads lower, or the batch went further back, than both.
      fresh_library_home(seeds, checked, home);
      run();
      const Books taken = books_of(home);
      fresh_library_home(seeds, checked, home);
      fs::remove(home / f->place);
      run();
      const Books aside = books_of(home);
      Books before;
      before.credits = std::max(taken.credits, aside.credits);
      before.waiting = std::max(taken.waiting, aside.waiting);
      // A file set aside begins a series of its own.
      before.series = taken.series;
      before.batch = taken.batch;
      for (size_t slot = 0; slot < taken.meters.size(); ++slot)
        before.meters.push_back(std::min(taken.meters[slot], aside.meters[slot]));
      int cases = 0, failed = 0, gave = 0, lost = 0;
      for (size_t at = 0; at < f->seed.size(); ++at) {
        const char c = f->seed[at];
        if (c < '0' || c > '9') continue;
        std::string changed = f->seed;
        changed[at] = char('0' + (c - '0' + 1) % 10);
        fresh_library_home(seeds, checked, home);
        write_file(home / f->place, changed);
        Result r = run();
        t.add(r);
        ++cases;
        failed += r.what != Result::held;
        const Books after = books_of(home);
        const bool more = after.credits > before.credits || after.waiting > before.waiting;
        bool fewer = !before.series.empty() && after.series == before.series && after.batch < before.batch;
        for (size_t slot = 0; slot < after.meters.size(); ++slot) fewer = fewer || after.meters[slot] < before.meters[slot];
        gave += more;
        lost += fewer;
        judged_bad += more + fewer;
        if (more || fewer || r.what != Result::held)
          std::printf("%-8s %-18s digit at %zu -> %c%s%s\n", what_text(r), m, at, changed[at],
                      more ? ", credits given" : "", fewer ? ", a metered coin lost" : "");
        std::fflush(stdout);
      }
      std::printf("  %-24s %6d %8d %13d %12s\n", m, cases, failed, gave, in_coinwatch ? std::to_string(lost).c_str() : "-");
    }
    const int held = finish(t, "program folder files");
    return held == 0 && judged_bad == 0 ? 0 : 1;
  }

  const bool editor = argc > 3 && std::string(argv[3]) == "editor";
  const char* title = editor ? "editor" : "player";
  if (mode == "sweep") {
    const int variants = argc > 4 ? int(platform::whole_number(argv[4], {.lo = 1, .hi = 1000}).value_or(1)) : 1;
    std::mt19937 rng(51);
    Tally t;
    for (const auto& skin : seeds.skins) {
      for (const auto& file : seeds.files_of(skin)) {
        const std::string seed = read_file(seeds.root / skin / file);
        for (const auto& [kind, name] : mutations::kinds()) {
          if (argc > 5 && std::string(name).find(argv[5]) == std::string::npos) continue;
          const bool random_kind = kind == mutations::Kind::flipped || kind == mutations::Kind::long_line ||
                                   kind == mutations::Kind::nul_bytes || kind == mutations::Kind::huge_number ||
                                   kind == mutations::Kind::beyond_64_bits;
          for (int v = 0; v < (random_kind ? variants : 1); ++v) {
            fresh_home(seeds, skin, home);
            damage(home / "skins" / skin / file, kind, mutations::damaged(seed, kind, rng));
            Result r = run_case(home, editor, limit_ms, limit_mb);
            t.add(r);
            if (r.what != Result::held)
              std::printf("%-8s %-20s %-24s %-25s %7.0f ms cpu %7.0f ms wall %5ld MB\n", what_text(r), skin.c_str(),
                          file.c_str(), name, r.cpu_ms, r.ms, r.peak_mb);
            std::fflush(stdout);
          }
        }
      }
    }
    return finish(t, title);
  }

  if (mode == "random" && argc >= 5) {
    const int seconds = int(platform::whole_number(argv[4], {.lo = 0, .hi = INT32_MAX}).value_or(0));
    const unsigned seed = argc > 5 ? unsigned(platform::whole_number(argv[5], {.lo = 0, .hi = UINT32_MAX}).value_or(0))
                                   : std::random_device{}();
    std::mt19937 rng(seed);
    std::printf("%s random run, seed %u, %d s\n", title, seed, seconds);
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    Tally t;
    while (Clock::now() < end) {
      const std::string& skin = seeds.skins[rng() % seeds.skins.size()];
      const auto files = seeds.files_of(skin);
      const std::string& file = files[rng() % files.size()];
      fresh_home(seeds, skin, home);
      const fs::path target = home / "skins" / skin / file;
      const std::string bytes = mutations::mutate(read_file(target), rng);
      write_file(target, bytes);
      Result r = run_case(home, editor, limit_ms, limit_mb);
      t.add(r);
      if (r.what != Result::held) {
        // The damaged file is kept for the probe's "case" mode.
        const fs::path kept = fs::path("skin_damage_failures") / (skin + "." + std::to_string(t.cases) + "." + file);
        fs::create_directories(kept.parent_path());
        write_file(kept, bytes);
        std::printf("%-8s %-20s %-24s %7.0f ms cpu %7.0f ms wall %5ld MB  kept as %s\n", what_text(r), skin.c_str(),
                    file.c_str(), r.cpu_ms, r.ms, r.peak_mb, kept.c_str());
      }
      std::fflush(stdout);
    }
    return finish(t, title);
  }
  std::fprintf(stderr, "usage: bench_skin_damage_run sweep|random|case|files <skins folder> ...\n");
  return 2;
}
