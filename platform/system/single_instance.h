#pragma once
// One running copy per program and program folder.
//
//   platform::SingleInstance instance("corvane");
//   if (!instance.is_first()) return 0;   // another copy runs: end at once
//   ... keep `instance` alive for the whole run ...
//
// Two locks, each enough to keep a second copy out: an advisory lock on a
// file in the program folder itself (".NAME.lock"), and a name held in the
// abstract socket space made of the folder's identity (device and inode),
// which no file stands for, so an owner deleting the lock file frees
// nothing. Both hold whatever the environment: two copies with different
// runtime folders, sessions or users still meet on them, and a copy on
// another folder does not. They go away with the process however it ends,
// so a crashed copy never blocks the next one. Programs started from here
// do not inherit them.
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
  int sock_ = -1;
  bool first_ = true;
};

}  // namespace platform
