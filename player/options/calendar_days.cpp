/*
 * Turns one calendar day's settings into file text and back, and appends PIN attempts to a log.
 * The writer and reader share a fixed layout of alternating captions and values, so a change to
 * one needs the same change in the other. Callers do the calendar file access themselves, while
 * the log is opened, written and closed here on each attempt.
 */
#include "player/options/calendar_days.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/files/line_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"

namespace player {

std::string calendar_file_name(const platform::DateTime& day) {
  // A slash would split the name into folders: a short date of 3/14/2025 gives 3-14-2025.DAT.
  return "\\CALENDER\\" + platform::replace_all(platform::short_date_text(day), "/", "-") + ".DAT";
}

std::string write_calendar_day(const CalendarDay& d) {
  platform::LineWriter w;
  w.raw("Attract Mode Path").raw(d.attract_folder).raw("Holiday Skin").raw(d.holiday_skin);
  w.raw("LED Sign Path").raw(d.sign_path).raw("Jingles Path").raw(d.jingles_path);
  w.raw("Database Path").raw(d.database_path);
  return w.contents();
}

CalendarDay read_calendar_day(const std::string& content) {
  auto lines = platform::split_lines(content, 10);
  auto value = [&lines](size_t i) {
    std::string v = i < lines.size() ? platform::trim(lines[i]) : std::string();
    // A value in quotes is read without them, as an item is.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return v;
  };
  // Values sit at the odd indexes, in the order of the struct's fields; the captions between them
  // are not checked.
  return {value(1), value(3), value(5), value(7), value(9)};
}

std::string pin_log_line(const platform::DateTime& when, PinOutcome outcome) {
  const char* what = outcome == PinOutcome::admin      ? " Correct ADMIN pin entered... "
                     : outcome == PinOutcome::delegate ? " Correct DELEGATE pin entered... "
                                                       : " Incorrect pin entered... ";
  return platform::short_date_text(when) + platform::long_time_text(when) + what;
}

bool append_pin_log(PinOutcome outcome) {
  auto file = platform::resolve("\\password.txt");
  if (!file) return false;
  // The record of PIN entries is the owner's alone, whatever mode an
  // earlier writer or the umask gave it.
  int fd = ::open(file->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, 0600) == 0;
  const std::string line = pin_log_line(platform::now(), outcome) + "\r\n";
  // The write stands before "&& ok" so the attempt is still logged when setting the mode failed.
  ok = ::write(fd, line.data(), line.size()) == ssize_t(line.size()) && ok;
  // Closing comes first, so the descriptor is released even after a failure.
  return ::close(fd) == 0 && ok;
}

}  // namespace player
