#pragma once
// The entries of the option lists that start-up fills before any settings
// are read: the files store a list's choice as its index, so order and
// count here are part of those formats.
#include <string>
#include <vector>

namespace player {

std::vector<std::string> monitor_entries(int count);        // Combo8: " 1", " 2", ...
std::vector<std::string> database_entries();                // Combo17
std::vector<std::string> sign_type_entries();               // Combo10
std::vector<std::string> sign_port_entries();               // Combo11
std::vector<std::string> jingle_count_entries();            // Combo5: " 1 Songs" .. " 10 Songs"
std::vector<std::string> double_click_entries();            // Combo14
std::vector<std::string> exit_time_entries();               // Combo12: 00:00 .. 23:30
std::vector<std::string> key_code_entries();                // Combo9(k): "CHR 0 - " + chr(0) ..
std::vector<std::string> repeat_count_entries();            // Combo13: " 1 Songs" .. " 11 Songs"
std::vector<std::string> price_entries();                   // Combo2/3/4: " 1" .. " 9"
std::vector<std::string> transition_entries();              // Combo7: the 14 effects
std::vector<std::string> attract_transition_entries();      // Combo15: the 14 and "Random"
const std::vector<std::string>& month_names();              // "JANUARY" .. "DECEMBER"

// Caption of year button i (1953 + i in signed form), or empty when that
// year lies after current_year and the button is hidden.
std::string year_button_caption(int i, int current_year);

// The month's historic chart: program folder + "\history\" + year + "\0"
// or "\" + month + ".txt".
std::string history_chart_name(int year, int month);

}  // namespace player
