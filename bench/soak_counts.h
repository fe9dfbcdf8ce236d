#pragma once
// What the soaks count of a running player each minute. Include it after
// Qt's headers: X11's macros clash with them.
#include <sys/types.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/runtime/runtime.h"
#include "player/playback/play_history.h"

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>

namespace soak {

// A positive whole number from the environment, else the fallback.
inline long env_number(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v ? long(platform::whole_number(v, {.lo = 1, .hi = 1'000'000'000}).value_or(fallback))
           : fallback;
}

// A number field of a process's /proc status ("VmRSS:", "Threads:"); -1
// when it has none.
inline long status_field(pid_t pid, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, key.size(), key) == 0)
      return long(platform::whole_number(line.substr(key.size()), {.blanks = platform::Blanks::spaces_and_tabs, .leading = true})
                      .value_or(-1));
  return -1;
}

// The X resources of every client but the bench's own connection (the
// player's, and the window manager's, which does not grow), and where
// asked the bytes of their pixmaps; -1 when the server cannot tell.
inline long x_client_resources(Display* d, long long* pixmap_bytes = nullptr) {
  const XID own = XAllocID(d) & ~(XID)0x1FFFFF;
  int n = 0;
  XResClient* clients = nullptr;
  if (!XResQueryClients(d, &n, &clients)) return -1;
  long total = 0;
  for (int i = 0; i < n; ++i) {
    if (clients[i].resource_base == own) continue;
    int types = 0;
    XResType* t = nullptr;
    if (XResQueryClientResources(d, clients[i].resource_base, &types, &t)) {
      for (int k = 0; k < types; ++k) total += long(t[k].count);
      XFree(t);
    }
    unsigned long bytes = 0;
    if (pixmap_bytes && XResQueryClientPixmapBytes(d, clients[i].resource_base, &bytes))
      *pixmap_bytes += (long long)bytes;
  }
  XFree(clients);
  return total;
}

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
