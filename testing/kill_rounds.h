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
