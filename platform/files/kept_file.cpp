#include "platform/files/kept_file.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/binary_file.h"
#include "platform/files/line_file.h"
#include "platform/files/log_file.h"
#include "platform/files/written_record.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::function<void(const std::string&)>& log_sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

// A group of the user's own, which no one else is in (the private group
// most systems give each user): its write bit opens the file to no one.
bool own_private_group(gid_t gid) {
  if (gid != ::getegid()) return false;
  const group* g = ::getgrgid(gid);
  const passwd* u = ::getpwuid(::geteuid());
  if (!g || !u || !g->gr_name || !u->pw_name) return false;
  if (g->gr_mem && g->gr_mem[0]) return false;
  return std::strcmp(g->gr_name, u->pw_name) == 0;
}

std::string why_not_own(uid_t owner, gid_t group, mode_t mode) {
  if (owner != ::geteuid()) return "owned by user " + std::to_string(owner);
  if ((mode & S_IWOTH) || ((mode & S_IWGRP) && !own_private_group(group))) return "writable by other users";
  return {};
}

// The link's own owner: another user's link to one of our files is theirs.
std::string distrust_link(const fs::path& p) {
  struct stat l {};
  if (::lstat(p.c_str(), &l) != 0 || !S_ISLNK(l.st_mode)) return {};
  if (l.st_uid != ::geteuid()) return "a link owned by user " + std::to_string(l.st_uid);
  return {};
}

std::string name_of(const fs::path& p) { return p.filename().string(); }

// A name beside p for what is set aside, not yet taken.
fs::path aside_name(const fs::path& p, const char* tag, int n) {
  std::string name = p.string() + "." + tag;
  if (n > 1) name += "." + std::to_string(n);
  return name;
}

// Keeps p beside itself under tag; the original stays in place when it
// could be linked, so that nothing goes missing before its replacement.
std::optional<fs::path> keep_beside(const fs::path& p, const char* tag, bool& still_there) {
  still_there = false;
  for (int n = 1; n <= 99; ++n) {
    const fs::path to = aside_name(p, tag, n);
    struct stat st {};
    const bool plain = ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (plain && ::link(p.c_str(), to.c_str()) == 0) {
      still_there = true;
      return to;
    }
    if (plain && errno == EEXIST) continue;
    // A folder, a link, another user's file the system will not link: moved.
    int err = move_without_replacing(p, to);
    if (err == 0) return to;
    if (err != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

// Sets p aside under tag and puts replacement (or nothing) in its place;
// the text of where it went, empty when it could not be moved.
std::string put_aside(const fs::path& p, const char* tag, const std::optional<std::string>& replacement) {
  bool still_there = false;
  auto to = keep_beside(p, tag, still_there);
  if (!to) return {};
  if (replacement) {
    // Not written (a full disk): the damaged file stays under its name too,
    // so that a start before its next write reads what it could again.
    write_file_atomic(p, *replacement, NewFileAccess::owner_only);
  } else if (still_there) {
    ::unlink(p.c_str());
  }
  sync_folder(p.parent_path());
  // What it held is money, PINs or prices still: the owner's alone, as
  // far as this user may say.
  ::chmod(to->c_str(), 0600);
  return name_of(*to);
}

std::vector<std::string>& notices() {
  static std::vector<std::string> said;
  return said;
}

void notice(const std::string& line) {
  for (const auto& n : notices())
    if (n == line) return;
  notices().push_back(line);
}

void log_line_of(const std::string& line, const std::string& told = {}) {
  notice(told.empty() ? line : told);
  if (log_sink()) log_sink()(line);
  else append_to_log(line);
}

// A file of ours that others could write (restored from a backup, copied
// under a careless umask) but that holds just what the program last wrote
// there: taken, and closed to others' writes from now on. Its bytes are
// held as they were compared, so what is read is what was vouched for.
bool still_as_written(const fs::path& p, BinaryFile& f) {
  constexpr int64_t kMostCompared = 4 << 20;
  if (f.size() > kMostCompared) return false;
  f.hold(f.size(), 0);
  const std::string bytes = f.read(0, f.size());
  if (int64_t(bytes.size()) != f.size() || !is_last_written(p, bytes)) return false;
  const bool closed = f.set_mode(f.mode() & ~uint32_t(S_IWGRP | S_IWOTH));
  log_line_of(name_of(p) + " was writable by other users but holds what was last written to it: taken" +
              (closed ? ", and made writable by its owner alone" : ""));
  return true;
}

}  // namespace

std::string distrust(const fs::path& p) {
  std::string link = distrust_link(p);
  if (!link.empty()) return link;
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) {
    struct stat l {};
    return ::lstat(p.c_str(), &l) == 0 ? "a link to nothing" : "";
  }
  if (!S_ISREG(st.st_mode)) return "not a plain file";
  return why_not_own(st.st_uid, st.st_gid, st.st_mode);
}

KeptText read_kept_file(const fs::path& p, const KeptLayout& layout) {
  KeptText out;
  struct stat l {};
  if (::lstat(p.c_str(), &l) != 0) return out;
  std::string why = distrust_link(p);
  BinaryFile f;
  if (why.empty()) {
    // Judged by the file opened, not by its name, which could be swapped
    // between a look and the read.
    f = BinaryFile(p);
    struct stat st {};
    if (!f.is_open()) {
      out.state = ::stat(p.c_str(), &st) == 0 || S_ISLNK(l.st_mode) ? KeptState::unreadable : KeptState::missing;
      if (out.state == KeptState::missing) return out;
      why = S_ISDIR(st.st_mode) ? "a folder" : "not a plain file";
    } else {
      why = why_not_own(f.owner(), f.group(), f.mode());
      if (!why.empty() && f.owner() == ::geteuid() && still_as_written(p, f)) why.clear();
      out.state = why.empty() ? KeptState::taken : KeptState::refused;
    }
  } else {
    out.state = KeptState::refused;
  }
  if (out.state == KeptState::taken) {
    auto text = read_line_file_start(f, layout.lines, layout.line_bytes, &out.cut);
    if (text) {
      out.text = std::move(*text);
      return out;
    }
    out.state = KeptState::unreadable;
    why = "a read error";
  }
  f.close();
  const bool refused = out.state == KeptState::refused;
  std::string line = name_of(p) + (refused ? " refused (" : " cannot be read (") + why + ")";
  std::string told;
  if (layout.program_writes) {
    std::string to = put_aside(p, refused ? "refused" : "damaged", std::nullopt);
    line += to.empty() ? ", and could not be set aside" : ": set aside as " + to;
    if (refused && !to.empty()) told = line + "; " + how_to_take_back(name_of(p), to);
  } else {
    line += ": not used";
    if (refused)
      told =
          line + "; to use it, make it writable by its owner alone (chmod 644 " + name_of(p) + ")";
  }
  log_line_of(line, told);
  return out;
}

bool set_aside_damaged(const fs::path& p, std::string_view then, const std::optional<std::string>& replacement) {
  std::string to = put_aside(p, "damaged", replacement);
  std::string line = name_of(p) + " is damaged: " + (to.empty() ? "it could not be set aside" : "set aside as " + to);
  if (!then.empty()) line += "; " + std::string(then);
  log_line_of(line);
  return !to.empty();
}

fs::path last_good_copy(const fs::path& p) { return p.string() + ".last-good"; }

bool keep_last_good_copy(const fs::path& p, std::string_view bytes) {
  return write_file_atomic(last_good_copy(p), bytes, NewFileAccess::owner_only);
}

void set_kept_file_log(std::function<void(const std::string& line)> log) { log_sink() = std::move(log); }

void kept_file_log(const std::string& line) { log_line_of(line); }

std::vector<std::string> kept_file_notices() { return notices(); }

void clear_kept_file_notices() { notices().clear(); }

std::string how_to_take_back(const std::string& name, const std::string& aside) {
  return "to take it back, make it its owner's alone (chmod 600 " + aside + ") and rename it " +
         name;
}

// ---- a file run as it was judged --------------------------------------------

std::optional<std::string> read_own_file(const fs::path& p, size_t most_bytes, std::string* why_not) {
  auto refuse = [&](std::string why) -> std::optional<std::string> {
    if (why_not) *why_not = std::move(why);
    return std::nullopt;
  };
  if (std::string link = distrust_link(p); !link.empty()) return refuse(link);
  BinaryFile f(p);
  if (!f.is_open()) return refuse("it cannot be opened");
  if (std::string why = why_not_own(f.owner(), f.group(), f.mode()); !why.empty()) return refuse(why);
  if (f.size() < 0 || size_t(f.size()) > most_bytes) return refuse("longer than " + std::to_string(most_bytes) + " bytes");
  std::string bytes = f.read(0, f.size());
  if (bytes.size() != size_t(f.size())) return refuse("a read error");
  if (why_not) why_not->clear();
  return bytes;
}

}  // namespace platform
