#pragma once
// The player's append-only log "\debug.log" and the small shared text rules.
#include <string>
#include <string_view>

namespace player {

// Appends "MM-DD-YYYY HH:MM:SS text" and CR LF to "\debug.log" in the
// program folder; opens and closes the file on every call so that a crash
// loses no earlier line. The same line again within a second is not written.
void debug_log(std::string_view text);

// The log line of debug_log for the clock's present time (without the line end).
std::string debug_log_line(std::string_view text);

// 0:00 .. 0:59, then whole minutes ":" two-digit seconds; no hours field.
std::string format_seconds(long seconds);

}  // namespace player
