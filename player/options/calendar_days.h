#pragma once
// The day files under "\CALENDER\": one small text file per day of the
// year that has its own attract folder, holiday skin and three paths.
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/clock.h"

namespace player {

struct CalendarDay {
  std::string attract_folder, holiday_skin, sign_path, jingles_path, database_path;
};

// "\CALENDER\" + the short date with "/" turned into "-" + ".DAT".
std::string calendar_file_name(const platform::DateTime& day);
// The ten lines: five caption lines, each followed by its value as it stands.
std::string write_calendar_day(const CalendarDay& d);
// Read by whole lines, so a value may hold a comma; a value in double
// quotes is taken without them; lines the file lacks read as empty values.
CalendarDay read_calendar_day(const std::string& content);

// The PIN log "password.txt": one line per attempt, the date and time and
// what the attempt was; never the digits typed.
enum class PinOutcome { admin, delegate, incorrect };
std::string pin_log_line(const platform::DateTime& when, PinOutcome outcome);
// Appends the line for now; false when the log cannot be written.
bool append_pin_log(PinOutcome outcome);

}  // namespace player
