#pragma once
// What the soaks count of a running player each minute besides its memory.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "player/playback/play_history.h"

namespace soak {

// The descriptors a process holds: the entries of its /proc fd folder.
inline long count_fds(pid_t pid) {
  namespace fs = std::filesystem;
  std::error_code ec;
  long n = 0;
  for (auto it = fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec);
       !ec && it != fs::directory_iterator(); it.increment(ec))
    ++n;
  return n;
}

// The plays a history file holds: fixed records, one a play.
inline long count_plays(const std::filesystem::path& p) {
  std::error_code ec;
  auto size = std::filesystem::file_size(p, ec);
  return ec ? 0 : long(size / player::kHistoryRecordLength);
}

}  // namespace soak
