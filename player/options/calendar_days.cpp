#include "player/options/calendar_days.h"

#include <fstream>

#include "platform/files/line_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"

namespace player {

std::string calendar_file_name(const platform::DateTime& day) {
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
  std::ofstream out(*file, std::ios::binary | std::ios::app);
  out << pin_log_line(platform::now(), outcome) << "\r\n";
  return bool(out.flush());
}

}  // namespace player
