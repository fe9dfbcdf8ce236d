#pragma once
// The program folder's "\debug.log": one dated line a call, only appended.
// Every program that has something to say of the files it keeps writes
// here, so an operator finds it in one place.
#include <string>
#include <string_view>

namespace platform {

// "MM-DD-YYYY HH:MM:SS text" for the clock's present time, without a line end.
std::string log_line(std::string_view text);

// Appends log_line(text) and CR LF to "\debug.log" in the program folder,
// opening and closing it each time so that a crash loses no earlier line.
// A log the program makes is never writable by others; false when the line
// could not be written.
bool append_to_log(std::string_view text);

}  // namespace platform
