/*
 * Calls the given kill function again and again and compares the folder's files before and after
 * each call. A snapshot holds inode and bytes by name: the bytes are checked against the allowed
 * versions, and a changed inode shows that a file was replaced. Each snapshot is the starting
 * point of the next attempt, while temporary files are left out of it and looked for separately.
 */
#include "testing/kill_rounds.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

bool is_temp_name(const std::string& name) {
  // "." + target + "." + eight hex digits + ".tmp"
  if (name.size() < 15 || name[0] != '.' || name.compare(name.size() - 4, 4, ".tmp") != 0) return false;
  // The last 13 characters are the dot, eight digits and ".tmp". In ".a.0123abcd.tmp", 15 long and
  // the shortest name accepted, tag is 2 and the digits are at 3 to 10.
  const size_t tag = name.size() - 13;
  if (name[tag] != '.') return false;
  return std::all_of(name.begin() + long(tag) + 1, name.begin() + long(tag) + 9,
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

std::map<std::string, FileState> file_states(const fs::path& folder) {
  std::map<std::string, FileState> out;
  for (auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file() || is_temp_name(name)) continue;
    struct stat st {};
    ::stat(e.path().c_str(), &st);
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    out[name] = {st.st_ino, s.str()};
  }
  return out;
}

std::vector<std::string> temp_files(const fs::path& folder) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(folder))
    if (is_temp_name(e.path().filename().string())) out.push_back(e.path().filename().string());
  return out;
}

KillRounds kill_rounds(const fs::path& folder, const std::map<std::string, std::vector<std::string>>& versions,
                       const std::function<void(int delay_ms)>& kill, int wanted, int low_ms, int high_ms,
                       unsigned seed) {
  KillRounds r;
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delay(low_ms, std::max(low_ms, high_ms));
  auto before = file_states(folder);
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(600);
  // The time is looked at only between kills, so a running one is not cut short. When time runs
  // out, rounds stays below wanted, which the caller has to check.
  while (r.rounds < wanted && std::chrono::steady_clock::now() < limit) {
    ++r.attempts;
    kill(delay(rng));
    auto after = file_states(folder);
    bool rewritten = false;
    for (const auto& [name, v] : versions) {
      auto it = after.find(name);
      if (it == after.end()) {
        r.faults.push_back(name + " is gone");
        continue;
      }
      if (std::find(v.begin(), v.end(), it->second.bytes) == v.end())
        r.faults.push_back(name + " holds neither version (" + std::to_string(it->second.bytes.size()) + " bytes)");
      auto was = before.find(name);
      // Writing a file in place keeps its inode and does not count as a round; only a new file
      // under the name does, or a name the last snapshot lacked.
      if (was == before.end() || was->second.inode != it->second.inode) rewritten = true;
    }
    if (rewritten) ++r.rounds;
    if (!temp_files(folder).empty()) ++r.temps_left;
    before = std::move(after);
  }
  return r;
}

}  // namespace testing_support
