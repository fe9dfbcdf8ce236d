/*
 * Ends the text of a money file with a line holding a hash of all before it, and compares that
 * line when the file is read. write_money_file adds the check and then leaves a marker file for
 * the program; checked_money_text takes the check off again. The marker links the two: until it
 * exists a file without a check is still taken, and afterwards such a file is set aside.
 */
#include "platform/files/money_check.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <set>

#include "platform/files/binary_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"

namespace platform {

namespace {

constexpr std::string_view kCheckWord = "check ";


// The hash is padded to 16 hex digits, which with the closing null fill hex exactly. The fixed
// form lets take_check compare whole lines as text.
std::string check_line(std::string_view text) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(platform::fnv1a(text)));
  return std::string(kCheckWord) + hex + "\r\n";
}

std::filesystem::path marker_of(std::string_view program) {
  return program_folder() / ("." + std::string(program) + ".checks");
}

// The folders already known marked in this run, so a write costs no look.
std::mutex marked_lock;
std::set<std::string>& marked() {
  static std::set<std::string> m;
  return m;
}

}  // namespace

std::string with_check(std::string_view text) { return std::string(text) + check_line(text); }

// Steps over one final line end, then looks back for the LF before the last line. For "5\r\n"
// followed by a check line, start is 3 and the hash covers "5\r\n", its line end included.
Checked take_check(std::string_view file_text) {
  Checked out;
  std::string_view body = file_text;
  if (body.ends_with("\r\n"))
    body.remove_suffix(2);
  else if (body.ends_with("\n"))
    body.remove_suffix(1);
  const size_t start = body.rfind('\n') == std::string_view::npos ? 0 : body.rfind('\n') + 1;
  const std::string_view last = file_text.substr(start);
  if (!last.starts_with(kCheckWord)) {
    out.text = std::string(file_text);
    return out;
  }
  const std::string_view covered = file_text.substr(0, start);
  // The comparison takes in the line end, so a check line not ended by CR LF is wrong. The text
  // then stays empty.
  out.state = last == check_line(covered) ? CheckState::good : CheckState::wrong;
  if (out.state == CheckState::good) out.text = std::string(covered);
  return out;
}

bool unchecked_money_allowed(std::string_view program) {
  std::error_code ec;
  return !std::filesystem::exists(marker_of(program), ec);
}

// The lock is not held during the file work. Two threads may both write the marker, but with the
// same bytes, and the set holds its name once.
void money_checks_written(std::string_view program) {
  const auto marker = marker_of(program);
  {
    std::lock_guard<std::mutex> hold(marked_lock);
    if (marked().count(marker.string())) return;
  }
  std::error_code ec;
  bool done = std::filesystem::exists(marker, ec) ||
              write_file_atomic(marker, "money files written with their checks\r\n",
                                NewFileAccess::owner_only);
  if (!done) return;  // tried again at the next write
  std::lock_guard<std::mutex> hold(marked_lock);
  marked().insert(marker.string());
}

bool write_money_file(const std::filesystem::path& p, std::string_view text,
                      std::string_view program) {
  // The money file goes first: were the marker made and this write then to fail, an older file
  // without a check would be refused at the next read.
  if (!write_file_atomic(p, with_check(text), NewFileAccess::owner_only)) return false;
  money_checks_written(program);
  return true;
}

std::optional<std::string> checked_money_text(const std::filesystem::path& p, const KeptText& kept,
                                              std::string_view program, std::string_view then) {
  if (!kept.taken()) return std::nullopt;
  Checked c = take_check(kept.text);
  // A good check is not enough for a cut text, since it covers only the part that was read.
  if (c.state == CheckState::good && !kept.cut) return std::move(c.text);
  // An earlier version's file: read as it always was, and written with its
  // check at the program's next write of it.
  // What it held past its layout is the caller's to judge, as before.
  if (c.state == CheckState::none && unchecked_money_allowed(program)) return std::move(c.text);
  const std::string why = c.state == CheckState::none ? "it holds no check of the program's writing"
                                                      : "its check does not match what it holds";
  // No replacement is given, so once the file is set aside nothing is left under its name.
  set_aside_damaged(
      p, why + ", so nothing of it is taken" + (then.empty() ? "" : "; " + std::string(then)));
  return std::nullopt;
}

}  // namespace platform
