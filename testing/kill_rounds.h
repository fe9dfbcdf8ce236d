#pragma once
// Kill tests: a program killed at random points while it replaces files,
// over and over; after each kill every file must be one of its whole
// versions, and the program's next start must leave no temporary file.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

// The steps of a coin's road, from its key to the player's count, in order.
// A program started with kill_at(step) in its environment dies there by
// SIGKILL, as in a power cut: coinwatch counting a coin (the loop's timer
// after the key was read; the journal, each meter and the waiting count
// written) and handing a batch over (kept before the send; taken, not yet
// noted), the player receiving it (before it is added; kept with the count,
// not yet answered).
struct CoinRoadStep {
  const char* program;  // "coinwatch" or "corvane"
  const char* step;
};
inline constexpr CoinRoadStep kCoinRoadSteps[] = {
    {"coinwatch", "key_timer"},    {"coinwatch", "coin_journal"}, {"coinwatch", "meter_total"},
    {"coinwatch", "meter_current"}, {"coinwatch", "coin_pending"}, {"coinwatch", "batch_kept"},
    {"coinwatch", "batch_taken"},  {"corvane", "credits_received"}, {"corvane", "credits_kept"},
};
// "CORVANE_KILL_AT=step", for a child's environment.
inline std::string kill_at(const char* step) { return std::string("CORVANE_KILL_AT=") + step; }

struct FileState {
  ino_t inode = 0;
  std::string bytes;
};
// The regular files of a folder by name, without the whole-file writers'
// temporary files.
std::map<std::string, FileState> file_states(const std::filesystem::path& folder);
// The whole-file writers' temporary files in a folder (".NAME.XXXXXXXX.tmp").
std::vector<std::string> temp_files(const std::filesystem::path& folder);

struct KillRounds {
  int rounds = 0;           // kills that landed while a file was replaced
  int attempts = 0;         // all kills
  int temps_left = 0;       // kills after which a temporary file was found
  std::vector<std::string> faults;  // a file found in neither version, named
};

// Runs kill(delay) until `wanted` kills landed in a save (a file of the
// folder was rewritten since the last round), however many attempts that
// takes on a busy machine, for at most 600 s; after each kill checks every file of the folder holds one of its
// versions (by name). delay_ms is drawn from [low, high].
KillRounds kill_rounds(const std::filesystem::path& folder,
                       const std::map<std::string, std::vector<std::string>>& versions,
                       const std::function<void(int delay_ms)>& kill, int wanted, int low_ms, int high_ms,
                       unsigned seed);

}  // namespace testing_support
