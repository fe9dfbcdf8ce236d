#pragma once
// One running copy per program and program folder.
//
//   platform::SingleInstance instance("corvane");
//   if (!instance.is_first()) return 0;   // another copy runs: end at once
//   ... keep `instance` alive for the whole run ...
//
// The lock is an advisory lock on a file in the program folder itself
// (".NAME.lock"), so it holds whatever the environment: two copies with
// different runtime folders, sessions or users still meet on it, and a copy
// on another folder does not. It goes away with the process however it
// ends, so a crashed copy never blocks the next one. Programs started from
// here do not inherit it.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class SingleInstance {
 public:
  // folder: the program folder (empty: program_folder()).
  explicit SingleInstance(std::string_view program_name, const std::filesystem::path& folder = {});
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // False only when another live copy holds the lock. When no lock can be
  // taken at all (a folder that refuses the lock file) this says so on
  // stderr and is true, so that a broken folder never keeps the jukebox
  // from starting.
  bool is_first() const { return first_; }

 private:
  int fd_ = -1;
  bool first_ = true;
};

}  // namespace platform
