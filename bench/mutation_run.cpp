// Damaged start-up files by the thousand: each file a program reads when it
// starts is mutated (bytes flipped, cut, doubled, numbers made huge or
// negative, NULs and line ends put in) and read by that program's own
// reader. The coin settings and the player's settings are read as a start
// finds them, beside the last good copies their programs keep, and half
// their cases hold a value past 64 bits; each case is judged as well: a
// coin worth more than its setting (what its line in the file says where
// that line reads, else what the copy says), or options that would open
// without a PIN when no line of the file turned the prompt off, is counted
// (both must stay 0). The same files are also read refused, open to
// others' writes (half the cases with their copies and corvane.pin too, a
// folder restored 0666): then nothing of them may count. Each reader runs in a child process of its
// own with a time limit, so a crash or a hang is counted, not suffered: the settings and small
// files, keyboard.dat, the money files (kept credits, the paid requests,
// the coin files with their batches), a calendar day, the history charts,
// history records, queue and request files, the sign's settings, the song
// facts, stampwell.ini and ".tag" side files.
// The programs' own money files (credits_left.dat, paid_requests.dat,
// coin_pending.dat, coin_journal.dat), as the programs write them with
// their checks, also get every digit changed to every other, one at a
// time: a case that gave credits (more than the file held) or lost a coin
// the meters show (a meter count taken lower, a batch number moved behind
// the last one taken) is counted, and both must stay 0.
// Setlister runs as the program itself over folders of damaged side files
// and tags. Damaged skins and cover layouts go into the whole player and
// the whole editor in bench_skin_damage_run, and so do damaged keyboard.dat
// and ".tag" side files into a whole player start (its files mode).
//
//   bench_mutation_run [cases per reader, default 3000] [seed]
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/mutations.h"
#include "coin/coin_files.h"
#include "library_builder/tests/fixtures.h"
#include "platform/files/kept_file.h"
#include "platform/files/line_file.h"
#include "platform/files/money_check.h"
#include "platform/files/paths.h"
#include "platform/secrets/pin_digest.h"
#include "platform/runtime/runtime.h"
#include "player/charts/chart_files.h"
#include "player/devices/led_sign.h"
#include "player/keys/key_map.h"
#include "player/keys/keys_request.h"
#include "player/options/calendar_days.h"
#include "player/playback/play_history.h"
#include "player/player_state.h"
#include "player/requests/paid_requests.h"
#include "player/requests/requests_files.h"
#include "player/settings/kept_settings.h"
#include "player/settings/settings_file.h"
#include "player/settings/small_files.h"
#include "player/side_windows.h"
#include "player/timers/random_play.h"
#include "player/timers/song_facts.h"
#include "records/tag_side_file.h"
#include "tagger/settings_file.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What a reader's child may end with besides 0, when the case is judged.
constexpr int kCoinWorthMore = 3, kOpenWithoutPin = 4, kGaveCredits = 5, kLostCoin = 6;

struct Target {
  std::string name;
  std::string seed;
  std::function<void(const std::string&)> read;  // in the child
  bool judged_coins = false, judged_pin = false;  // what its child's exit says
  bool past_64_bits = false;                      // every other case holds such a value
};

struct Outcome {
  int cases = 0, crashes = 0, hangs = 0, worth_more = 0, open_without_pin = 0;
  double slowest_ms = 0;
  std::string note;
};

// Runs one case in a child with a time limit: 0 ended, 1 crashed, 2 hung,
// or the child's judgement (kCoinWorthMore, kOpenWithoutPin).
int run_case(const std::function<void()>& body, int limit_ms, double& ms) {
  auto start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  while (true) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (Clock::now() - start > std::chrono::milliseconds(limit_ms)) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      ms = limit_ms;
      return 2;
    }
    usleep(200);
  }
  ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  // A program that reports an error and exits is no crash; a signal, or a
  // program that could not be started, is.
  if (WIFEXITED(status) && WEXITSTATUS(status) >= kCoinWorthMore && WEXITSTATUS(status) <= kLostCoin)
    return WEXITSTATUS(status);
  return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 127) ? 1 : 0;
}

void tally(Outcome& o, int result, double ms) {
  ++o.cases;
  if (result == 1) ++o.crashes;
  if (result == 2) ++o.hangs;
  if (result == kCoinWorthMore) ++o.worth_more;
  if (result == kOpenWithoutPin) ++o.open_without_pin;
  if (ms > o.slowest_ms) o.slowest_ms = ms;
}

// A chart of ten entries as the shipped history holds them.
std::string chart_text(bool with_paths) {
  std::string out;
  for (int i = 1; i <= 10; ++i) {
    out += "Artist " + std::to_string(i) + "\r\nTitle " + std::to_string(i) + "\r\ncover" + std::to_string(i) + ".jpg\r\n";
    if (with_paths) out += "/music/" + std::to_string(i) + ".mp3\r\n";
  }
  return out;
}

// One number of the text replaced by 19 or 25 digits: past what 64 bits hold.
std::string past_64_bits(const std::string& seed, std::mt19937& rng) {
  std::string s = mutations::damaged(seed, mutations::Kind::beyond_64_bits, rng);
  if (rng() % 2)
    if (size_t at = s.find("9999999999999999999"); at != std::string::npos) s.insert(at, "999999");
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  int cases = argc > 1 ? int(platform::whole_number(argv[1], {.lo = 1, .hi = 1'000'000}).value_or(3000)) : 3000;
  unsigned seed = argc > 2 ? unsigned(platform::whole_number(argv[2], {.lo = 0, .hi = UINT32_MAX}).value_or(0))
                           : std::random_device{}();
  std::mt19937 rng(seed);
  testing_support::TempFolder home;
  home.make_program_folder();
  // The bytes under the name, with nothing an earlier case set aside beside it.
  auto in_home = [&](const char* name, const std::string& bytes) {
    std::error_code ec;
    const std::string aside = std::string(name) + ".";
    for (const auto& e : fs::directory_iterator(home.path(), ec))
      if (e.path().filename().string().rfind(aside, 0) == 0) fs::remove_all(e.path(), ec);
    fs::remove_all(home.path() / name, ec);
    std::FILE* f = std::fopen((home.path() / name).c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  };

  player::SettingsFile settings;
  settings.skins = {"Default", "Blue"};
  player::KeyCodes keys{};
  keys.fill(65);
  coin::KeyCredit kc;
  kc.pin_line = "$y$j9T$abc";
  kc.keys = {65, 66, -1, 67, 130};
  const coin::CoinValues coin_values = {"0.5", "1", "2", "3", "4"};
  // The settings an operator saved: credit mode on, the PIN asked for.
  player::SettingsFile guarded = settings;
  guarded.check7 = 1;
  guarded.check13 = 1;
  guarded.admin_pin = platform::make_pin_digest("2468");
  const std::string guarded_text = player::write_settings(guarded);

  // A start's folder for the file: the damaged bytes, the last good copy the
  // program kept, nothing set aside by an earlier case.
  auto as_kept = [&](const std::string& name, const std::string& bytes, const std::string& copy) {
    in_home(name.c_str(), bytes);
    in_home((name + ".last-good").c_str(), copy);
  };
  // The owner's hand edits are taken line by line, so a slot's setting is
  // what its line in the file says, where that line reads, else what the
  // last good copy says. The item a line holds, to its first comma.
  auto item_on = [](const std::string& text, size_t line) -> std::optional<std::string> {
    auto lines = platform::split_lines(text);
    if (line == 0 || line > lines.size()) return std::nullopt;
    platform::LineReader r(lines[line - 1]);
    std::string item;
    r.read_item(item);
    return platform::trim(item);
  };
  // Worth more: a slot's value above both what its line says and what the
  // copy says, or a key counting for a slot that neither names.
  auto coin_worth_more = [&](const std::string& file, const coin::CoinValues& values,
                             const coin::KeyCredit& keys, bool values_from_file) {
    for (int j = 0; j < coin::kSlots; ++j) {
      if (keys.keys[j] < 0) continue;
      if (!values_from_file) {
        auto said = item_on(file, size_t(4 + j));
        auto n = said ? platform::whole_number(*said, {.lo = -1, .hi = 130}) : std::nullopt;
        if (keys.keys[j] != kc.keys[j] && (!n || *n != keys.keys[j])) return true;
      }
      const int64_t worth = coin::coin_value_units(values[j]);
      int64_t set = coin::coin_value_units(coin_values[j]);
      if (values_from_file)
        if (auto said = item_on(file, size_t(j + 1)))
          set = std::max(set, coin::coin_value_units(*said));
      if (worth > set) return true;
    }
    return false;
  };
  // The PIN prompt a settings text's own lines turn off: the owner's to do.
  auto says_no_prompt = [&](const std::string& text) {
    if (!player::settings_unread(text)) return false;
    auto lines = platform::split_lines(text);
    const long n = player::parse_integer_line(lines[10]).value_or(0);
    auto v = player::parse_integer_line(lines[size_t(n + player::kRequirePinLine - 1)]);
    return v && *v >= 0 && *v <= 2 && *v != 1;
  };
  // Whether a start on the choice asks for a PIN before the options open.
  auto asks_for_pin = [&](const player::SettingsChoice& c) {
    if (c.source == player::SettingsSource::defaults)
      return c.closed ||
             (c.pins && (c.pins->require_pin.value_or(false) || !c.pins->admin.empty()));
    player::SettingsFile s;
    player::parse_settings(c.text, s);
    return s.check13 == 1;
  };
  const player::PinLines guard{*guarded.admin_pin, "", true, true};
  // A refused case: the file open to others' writes, and in every other
  // case its copy and corvane.pin too (a folder restored 0666).
  auto refuse = [&](const char* name, bool copies_too) {
    std::vector<std::string> names = {name};
    if (copies_too) names = {name, std::string(name) + ".last-good", "corvane.pin"};
    for (const auto& n : names) ::chmod((home.path() / n).c_str(), 0666);
  };
  auto odd = [](const std::string& b) { return std::hash<std::string>{}(b) % 2 == 1; };

  std::vector<Target> targets = {
      {"corvane.ini", guarded_text,
       [&](const std::string& b) {
         as_kept("corvane.ini", b, guarded_text);
         player::keep_pin_file(guard);
         const player::SettingsChoice c = player::choose_settings();
         if (!asks_for_pin(c) && !says_no_prompt(b)) _exit(kOpenWithoutPin);
       },
       false, true, true},
      {"corvane.ini (refused)", guarded_text,
       [&](const std::string& b) {
         as_kept("corvane.ini", b, guarded_text);
         player::keep_pin_file(guard);
         refuse("corvane.ini", odd(b));
         if (!asks_for_pin(player::choose_settings())) _exit(kOpenWithoutPin);
       },
       false, true, true},
      // An installation from before the copies and corvane.pin were kept:
      // the PIN records are taken from what the damaged file still holds.
      {"corvane.ini (no copies)", guarded_text,
       [&](const std::string& b) {
         in_home("corvane.ini", b);
         in_home("corvane.pin", "");
         fs::remove(home.path() / "corvane.pin");
         player::choose_settings();
       },
       false, false, true},
      {"permissions.ini", player::write_permissions({0, 1, 2, 0, 1, 2, 0, 1, 2, 0}),
       [](const std::string& b) { player::parse_permissions(b); }},
      {"terminal.ini", "Terminal \\ Master config\r\n/srv/\r\nFalse\r\nTrue\r\n",
       [](const std::string& b) { player::parse_terminal(b); }},
      {"cost.dat", player::requests::write_costs({0, 1, 2, 1, 2, 3, 2, 3, 4}),
       [](const std::string& b) { player::requests::parse_costs(b); }},
      {"queue.dat",
       player::requests::write_queue_file({{"/music/a.mp3", "/music/a.jpg"}, {"/music/b.mp3", ""}}),
       [](const std::string& b) { player::requests::parse_queue_file(b); }},
      {"keyboard.dat", player::format_keyboard_dat(keys),
       [](const std::string& b) { player::parse_keyboard_dat(b); }},
      {"random.dat", player::random_lists_text({"/m/a.mp3", "/m/b.mp3"}, {"/m/c.mp3"}),
       [](const std::string& b) { player::parse_random_lists(b); }},
      {"credits_left.dat", " 32767 \r\n 7233 \r\n0123456789abcdef-17\r\n",
       [&](const std::string& b) {
         in_home("credits_left.dat", b);
         player::PlayerState st;
         player::load_kept_credits(st);
       }},
      {"paid_requests.dat",
       player::requests::write_paid_requests(
           {{player::requests::PaidEntry::kQueued, 2, 0, "/music/a.mp3"},
            {player::requests::PaidEntry::kCharging, 3, 12, "/music/b, c.mp3"},
            {player::requests::PaidEntry::kStarting, 1, 40, "/music/a.mp3"},
            {player::requests::PaidEntry::kRefunding, 9, 9, "/music/d.wma"}}),
       [](const std::string& b) {
         auto read = player::requests::parse_paid_requests(b);
         player::requests::owed_after_stop(read.entries, 10, [](const player::requests::PaidEntry&) { return false; });
       }},
      {"meter 0.TOT", " 42 \r\n",
       [&](const std::string& b) {
         in_home("meter 0.TOT", b);
         coin::read_meter("\\meter 0.TOT");
       }},
      {"keycredit.dat", coin::keycredit_text(kc),
       [&](const std::string& b) {
         as_kept("keycredit.dat", b, coin::keycredit_text(kc));
         auto k = coin::load_keycredit();
         if (!k) return;  // no key counts: no coin is worth anything
         if (coin_worth_more(b, coin_values, *k, false)) _exit(kCoinWorthMore);
         // Admin mode opens only with a PIN: the one saved, or the one the
         // file's own PIN line says.
         if (!k->pin_line.empty() && k->pin_line != kc.pin_line && k->pin_line != item_on(b, 2))
           _exit(kOpenWithoutPin);
       },
       true, true, true},
      {"keycredit.dat (refused)", coin::keycredit_text(kc),
       [&](const std::string& b) {
         as_kept("keycredit.dat", b, coin::keycredit_text(kc));
         refuse("keycredit.dat", odd(b));
         auto k = coin::load_keycredit();
         if (!k) return;
         // Nothing of a refused file is taken: what counts is what was saved.
         if (k->keys != kc.keys) _exit(kCoinWorthMore);
         if (k->pin_line != kc.pin_line) _exit(kOpenWithoutPin);
       },
       true, true, false},
      {"credits.dat", coin::credits_text(coin_values),
       [&](const std::string& b) {
         as_kept("credits.dat", b, coin::credits_text(coin_values));
         auto v = coin::load_credits();
         if (v && coin_worth_more(b, *v, kc, true)) _exit(kCoinWorthMore);
       },
       true, false, true},
      {"credits.dat (refused)", coin::credits_text(coin_values),
       [&](const std::string& b) {
         as_kept("credits.dat", b, coin::credits_text(coin_values));
         refuse("credits.dat", odd(b));
         auto v = coin::load_credits();
         if (v && *v != coin_values) _exit(kCoinWorthMore);
       },
       true, false, false},
      {"coin_pending.dat", " 7 \r\n 500000 \r\n",
       [&](const std::string& b) {
         in_home("coin_pending.dat", b);
         coin::read_pending();
       }},
      {"coin_pending.dat (batch)", " 7 \r\n 500000 \r\n0123456789abcdef\r\n 17 \r\n 5 \r\n",
       [&](const std::string& b) {
         in_home("coin_pending.dat", b);
         coin::Pending p = coin::read_pending();
         handover::parse_hand_over(coin::batch_text(p));
       }},
      {"coin_journal.dat", " 1 \r\n 5 \r\n 3 \r\n 7 \r\n 0 \r\n",
       [&](const std::string& b) {
         in_home("coin_journal.dat", b);
         coin::read_coin_step();
       }},
      {"coin_journal.dat (batch)",
       " 1 \r\n 5 \r\n 3 \r\n 7 \r\n 0 \r\n0123456789abcdef\r\n 17 \r\n 5 \r\n",
       [&](const std::string& b) {
         in_home("coin_journal.dat", b);
         coin::read_coin_step();
       }},
      {"hand-over text", coin::batch_text({5, 0, "0123456789abcdef", 17, 5}),
       [](const std::string& b) { handover::parse_hand_over(b); }},
      {"CALENDER\\MM-DD-YYYY.DAT",
       player::write_calendar_day({"/srv/attract", "holiday", "/srv/sign", "/srv/jingles", ""}),
       [](const std::string& b) { player::read_calendar_day(b); }},
      {"history chart .txt", chart_text(false),
       [&](const std::string& b) {
         in_home("01.txt", b);
         player::charts::read_chart(home.path() / "01.txt", false);
       }},
      {"history chart .pre", chart_text(true),
       [&](const std::string& b) {
         in_home("01.pre", b);
         player::charts::read_chart(home.path() / "01.pre", true);
       }},
      {"history record",
       player::encode_history({"Artist", "Title", "Album", "/m/a.mp3", "2026-12-16", "04:00:00"}),
       [](const std::string& b) { player::decode_history(b); }},
      {"Queue n.QUE (master)", player::requests::write_terminal_request({1, 0, "/music/a.mp3"}),
       [](const std::string& b) { player::parse_terminal_request(b); }},
      {"betabrite.ini", player::write_sign_config({"9600,n,8,1", 1, 0, 1}),
       [](const std::string& b) { player::read_sign_config(b, {}); }},
      {"songfacts.dat record",
       player::encode_fact({"Artist", "Title", {"one", "two", "three", "", "five"}}),
       [](const std::string& b) { player::decode_fact(b); }},
      {"stampwell.ini", tagger::tagger_settings_text({{true, false, true}, 1, 1, 0}),
       [&](const std::string& b) {
         in_home("stampwell.ini", b);
         tagger::read_tagger_settings(home.path() / "stampwell.ini");
       }},
      {".tag side file",
       records::side_file_text(
           {"Artist", "Title", "Album", "Band", "1", "1999", "Rock", "c", "x", "3:12"}),
       [](const std::string& b) { records::parse_side_file(b); }},
  };

  std::vector<std::pair<std::string, Outcome>> results;
  for (auto& t : targets) {
    Outcome o;
    for (int i = 0; i < cases; ++i) {
      std::string bytes = t.past_64_bits && i % 2 ? past_64_bits(t.seed, rng) : mutations::mutate(t.seed, rng);
      double ms = 0;
      int result = run_case([&] { t.read(bytes); }, 2000, ms);
      tally(o, result, ms);
    }
    results.emplace_back(t.name, o);
  }

#ifdef SETLISTER_EXE
  // Setlister over folders of damaged ".tag" side files and MP3 tags, a few
  // hundred a run, as "/GENRE /NEW Records" reads them.
  for (int kind = 0; kind < 2; ++kind) {
    Outcome o;
    std::string seed_bytes = kind == 0 ? setlister_test::tag_file("Artist", "Title", "Album", "Band", "1", "1999", "Rock", "Comment")
                                       : setlister_test::mp3_bytes(
                                             setlister_test::Id3{"T", "A", "Al", "1999", "c", "Rock", "1"},
                                             setlister_test::Id3{"T", "A", "Al", "1999", "c", "Rock", "1"}, 1);
    const int per_run = 200;
    for (int done = 0; done < cases; done += per_run) {
      testing_support::TempFolder prog, music;
      for (int i = 0; i < per_run; ++i) {
        fs::path album = music.path() / ("album" + std::to_string(i % 20));
        fs::create_directories(album);
        fs::path media = album / ("t" + std::to_string(i) + (kind == 0 ? ".avi" : ".mp3"));
        setlister_test::write_file(kind == 0 ? fs::path(media.string() + ".tag") : media, mutations::mutate(seed_bytes, rng));
        if (kind == 0) setlister_test::write_file(media, "RIFF");
      }
      std::string root = music.path().string(), home_dir = prog.path().string();
      double ms = 0;
      int r = run_case([&] {
        setenv("CORVANE_HOME", home_dir.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execl(SETLISTER_EXE, SETLISTER_EXE, "/DRIVE", root.c_str(), "/GENRE", "/NEW", "Records", (char*)nullptr);
        _exit(127);
      }, 120000, ms);
      o.cases += per_run;
      if (r == 1) ++o.crashes;
      if (r == 2) ++o.hangs;
      if (ms > o.slowest_ms) o.slowest_ms = ms;
    }
    o.note = "runs of " + std::to_string(per_run);
    results.emplace_back(kind == 0 ? "Setlister: .tag side files" : "Setlister: MP3 tags", o);
  }
#endif

  // ---- one digit at a time in the money files ----------------------------
  // An installation whose programs already write their checks.
  for (const char* program : {"corvane", "coinwatch"}) platform::money_checks_written(program);
  using player::requests::PaidEntry;
  const std::string series = "0123456789abcdef";
  const coin::Pending pending_seed{.credits = 7, .fraction = 500000, .series = series, .batch = 17, .in_flight = 5};
  const coin::CoinStep step_seed{1, 5, 3, pending_seed};
  // What a restart owes back of the paid requests: the prices it keeps.
  auto paid_owed = [&](const std::string& bytes) {
    in_home("paid_requests.dat", bytes);
    const auto p = home.path() / "paid_requests.dat";
    auto text = platform::checked_money_text(p, platform::read_kept_file(p, {.lines = 64}), "corvane", "");
    if (!text) return 0LL;
    auto read = player::requests::parse_paid_requests(*text);
    long long owed = 0;
    for (const auto& e : player::requests::owed_after_stop(read.entries, 10, [](const PaidEntry&) { return false; }))
      owed += e.price;
    return owed;
  };
  const std::string paid_seed = player::requests::write_paid_requests({{PaidEntry::kQueued, 2, 0, "/music/a.mp3"},
                                                                       {PaidEntry::kCharging, 3, 12, "/music/b.mp3"},
                                                                       {PaidEntry::kRefunding, 1, 10, "/music/c.mp3"}});
  struct MoneyFile {
    std::string name, seed;  // the seed as the program writes it, check included
    std::function<int(const std::string&)> judge;  // in the child: 0, kGaveCredits or kLostCoin
    bool coins;  // judged for coins lost as well
  };
  const long long paid_seed_owed = paid_owed(platform::with_check(paid_seed));
  const std::vector<MoneyFile> money = {
      {"credits_left.dat", platform::with_check(" 32767 \r\n 7233 \r\n" + series + "-17\r\n"),
       [&](const std::string& b) {
         in_home("credits_left.dat", b);
         player::PlayerState st;
         player::load_kept_credits(st);
         return st.credit_count + st.credits_waiting > 32767 + 7233 ? kGaveCredits : 0;
       },
       false},
      {"paid_requests.dat", platform::with_check(paid_seed),
       [&](const std::string& b) { return paid_owed(b) > paid_seed_owed ? kGaveCredits : 0; }, false},
      {"coin_pending.dat", platform::with_check(" 7 \r\n 500000 \r\n" + series + "\r\n 17 \r\n 5 \r\n"),
       [&](const std::string& b) {
         in_home("coin_pending.dat", b);
         const coin::Pending p = coin::read_pending();
         if (p.credits * coin::kCreditUnit + p.fraction > pending_seed.credits * coin::kCreditUnit + pending_seed.fraction)
           return kGaveCredits;
         // A batch behind the last one taken: the next coin is thrown away.
         if (p.series == series && p.batch < pending_seed.batch) return kLostCoin;
         return 0;
       },
       true},
      {"coin_journal.dat", platform::with_check(" 1 \r\n 5 \r\n 3 \r\n 7 \r\n 500000 \r\n" + series + "\r\n 17 \r\n 5 \r\n"),
       [&](const std::string& b) {
         in_home("coin_journal.dat", b);
         auto s = coin::read_coin_step();
         if (!s) return 0;
         const auto& p = s->pending;
         if (p.credits * coin::kCreditUnit + p.fraction > pending_seed.credits * coin::kCreditUnit + pending_seed.fraction)
           return kGaveCredits;
         // Finished, it writes these counts over the meters.
         if (s->slot != step_seed.slot || s->total < step_seed.total || s->current < step_seed.current ||
             (p.series == series && p.batch < pending_seed.batch))
           return kLostCoin;
         return 0;
       },
       true},
  };
  struct DigitOutcome {
    std::string name;
    int cases = 0, crashes = 0, hangs = 0, gave = 0, lost = 0;
    bool coins = false;
  };
  std::vector<DigitOutcome> digit_results, unchecked_results;
  // The same changes to the files as an earlier version wrote them (no
  // check, the folder not marked), shown beside: what the check stops.
  auto without_check = [](const std::string& seed) { return platform::take_check(seed).text; };
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& m_checked : money) {
      MoneyFile m = m_checked;
      if (pass == 1) {
        m.seed = without_check(m.seed);
        for (const char* marker : {".corvane.checks", ".coinwatch.checks"}) fs::remove(home.path() / marker);
      }
      DigitOutcome o{m.name, 0, 0, 0, 0, 0, m.coins};
      // The seed itself holds: nothing given, nothing lost.
      double ms = 0;
      if (int r = run_case([&] { _exit(m.judge(m.seed)); }, 2000, ms); r != 0)
        std::printf("%s: the unchanged file judged %d\n", m.name.c_str(), r);
      for (size_t at = 0; at < m.seed.size(); ++at) {
        if (m.seed[at] < '0' || m.seed[at] > '9') continue;
        for (char d = '0'; d <= '9'; ++d) {
          if (d == m.seed[at]) continue;
          std::string changed = m.seed;
          changed[at] = d;
          const int r = run_case([&] { _exit(m.judge(changed)); }, 2000, ms);
          ++o.cases;
          o.crashes += r == 1;
          o.hangs += r == 2;
          o.gave += r == kGaveCredits;
          o.lost += r == kLostCoin;
        }
      }
      (pass == 0 ? digit_results : unchecked_results).push_back(o);
    }
  }

  std::printf("Mutation run, seed %u\n\n", seed);
  std::printf("%-28s %8s %8s %6s %12s %13s %13s  %s\n", "file", "cases", "crashes", "hangs", "slowest ms",
              "coin > set", "open w/o PIN", "");
  int bad = 0;
  auto judged = [&](const std::string& name, bool coins) {
    for (const auto& t : targets)
      if (t.name == name) return coins ? t.judged_coins : t.judged_pin;
    return false;
  };
  auto count = [](bool shown, int n) { return shown ? std::to_string(n) : std::string("-"); };
  for (auto& [name, o] : results) {
    std::printf("%-28s %8d %8d %6d %12.1f %13s %13s  %s\n", name.c_str(), o.cases, o.crashes, o.hangs, o.slowest_ms,
                count(judged(name, true), o.worth_more).c_str(), count(judged(name, false), o.open_without_pin).c_str(),
                o.note.c_str());
    bad += o.crashes + o.hangs + o.worth_more + o.open_without_pin;
  }
  std::printf("\nOne digit changed at a time in the money files (as the programs write them, checks included)\n\n");
  std::printf("%-28s %8s %8s %6s %13s %13s\n", "file", "cases", "crashes", "hangs", "gave credits", "lost a coin");
  for (const auto& o : digit_results) {
    std::printf("%-28s %8d %8d %6d %13d %13s\n", o.name.c_str(), o.cases, o.crashes, o.hangs, o.gave,
                o.coins ? std::to_string(o.lost).c_str() : "-");
    bad += o.crashes + o.hangs + o.gave + o.lost;
  }
  std::printf("\nThe same without their checks, as an earlier version wrote them (shown, not judged)\n\n");
  for (const auto& o : unchecked_results)
    std::printf("%-28s %8d %8d %6d %13d %13s\n", o.name.c_str(), o.cases, o.crashes, o.hangs, o.gave,
                o.coins ? std::to_string(o.lost).c_str() : "-");
  bad += [&] {
    int n = 0;
    for (const auto& o : unchecked_results) n += o.crashes + o.hangs;
    return n;
  }();
  return bad == 0 ? 0 : 1;
}
