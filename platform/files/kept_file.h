#pragma once
// The files a program keeps that decide money, PINs, prices, commands run
// or where paid requests go, read by one reader. Such a file is taken only
// when it is the program's own: a plain file (or a link to one, both)
// owned by the user the program runs as, that no other user can write, or
// one of that user's that others could write but that holds just the bytes
// the program last wrote there (written_record.h). One that is not, or
// that cannot be read, is never taken and never silently
// replaced: it is set aside beside itself under a name that says why, with
// one line in the program's log. What a caller finds damaged in a file it
// took is set aside the same way, before anything replaces it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Why p is not to be trusted ("owned by user 1001", "writable by other
// users", "not a plain file"); empty when it is the program's own or is
// not there at all.
std::string distrust(const std::filesystem::path& p);

struct KeptLayout {
  size_t lines = 256;        // the most lines its layout uses
  size_t line_bytes = 4096;  // no line of it needs more
  // Refused and unreadable files are set aside, since the program writes
  // the file anew; false leaves them in place (what it only reads: shipped
  // defaults, commands).
  bool program_writes = true;
};

enum class KeptState { missing, taken, refused, unreadable };

struct KeptText {
  KeptState state = KeptState::missing;
  std::string text;  // the lines read, each ended by CR LF (only when taken)
  bool cut = false;  // the file held more than its layout uses
  bool taken() const { return state == KeptState::taken; }
};

// The start of a kept file as its layout uses it, read a block at a time.
// A refused or unreadable one (a folder in its place) is logged and, where
// the program writes it, set aside.
KeptText read_kept_file(const std::filesystem::path& p, const KeptLayout& layout = {});

// Keeps a damaged file beside itself as "<name>.damaged" (".damaged.2" and
// on when that is taken), then puts replacement in its place (written whole,
// owner-only), or leaves nothing under its name when there is none. One log
// line names the file, where it went and then (what the program does now).
// False when it could not be set aside (it is then left as it was).
bool set_aside_damaged(const std::filesystem::path& p, std::string_view then = {},
                       const std::optional<std::string>& replacement = std::nullopt);

// The last good copy of a settings file: "<name>.last-good" beside it, the
// bytes the program last wrote whole (or last read whole and found good).
std::filesystem::path last_good_copy(const std::filesystem::path& p);
bool keep_last_good_copy(const std::filesystem::path& p, std::string_view bytes);

// Where the lines about kept files go; by default the program folder's
// debug.log. A program that also shows them (coinwatch's window) sets its own.
void set_kept_file_log(std::function<void(const std::string& line)> log);
// One line there, for what a program does about a kept file besides.
void kept_file_log(const std::string& line);

// What was said of kept files this run, each line once and in order, for
// the screens an owner looks at (the player's options screen, coinwatch's
// window); a refused file's line says there how to take it back.
std::vector<std::string> kept_file_notices();
void clear_kept_file_notices();
// How a refused file set aside as `aside` is taken back as `name`.
std::string how_to_take_back(const std::string& name, const std::string& aside);

// ---- a file run as it was judged --------------------------------------------

// The bytes of a file the program runs (a script), read from the one file
// opened and judged as the program's own as kept files are, so that no file
// swapped in after the look is the one run. nullopt, with why_not saying
// why, when it is not the program's own, cannot be read, or is longer than
// most_bytes; it is left in place.
std::optional<std::string> read_own_file(const std::filesystem::path& p, size_t most_bytes,
                                         std::string* why_not = nullptr);

}  // namespace platform
