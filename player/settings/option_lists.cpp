/*
 * Builds the texts of the option lists, the year buttons and the chart file names from fixed
 * tables and counted loops. Numbers go through platform::str where an entry carries a leading
 * blank, and through platform::number_text where a blank would spoil the text, as in times and
 * file names. Except for the month table, each call builds its result afresh.
 */
#include "player/settings/option_lists.h"

#include "platform/runtime/runtime.h"

namespace player {

using platform::str;

std::vector<std::string> monitor_entries(int count) {
  std::vector<std::string> v;
  for (int i = 1; i <= count; ++i) v.push_back(str((long long)i));
  return v;
}
std::vector<std::string> database_entries() { return {"Audio", "Video", "Karaoke"}; }
std::vector<std::string> sign_type_entries() { return {"Betabrite", "Chinese BigBoard", "Name Badge"}; }
std::vector<std::string> sign_port_entries() { return {"COM 1", "COM 2", "COM 3", "COM 4"}; }
std::vector<std::string> jingle_count_entries() {
  std::vector<std::string> v;
  for (int i = 1; i <= 10; ++i) v.push_back(str((long long)i) + " Songs");
  return v;
}
std::vector<std::string> double_click_entries() { return {"Play Now", "Play Next", "Add To Queue"}; }
// Two entries an hour put hour h at index 2h and its half hour at 2h + 1, so index 45 is 22:30.
std::vector<std::string> exit_time_entries() {
  std::vector<std::string> v;
  for (int h = 0; h < 24; ++h) {
    std::string hh = (h < 10 ? "0" : "") + platform::number_text((long long)h);
    v.push_back(hh + ":00");
    v.push_back(hh + ":30");
  }
  return v;
}
// Index and character code are equal. Entry 0 ends in a zero byte, which std::string keeps but a
// reader of C strings would not see.
std::vector<std::string> key_code_entries() {
  std::vector<std::string> v;
  for (int c = 0; c <= 130; ++c) {
    std::string e = "CHR" + str((long long)c) + " - ";
    e.push_back(char(c));
    v.push_back(e);
  }
  return v;
}
// The index is one less than the number shown: index 10 reads " 11 Songs".
std::vector<std::string> repeat_count_entries() {
  std::vector<std::string> v;
  for (int i = 0; i <= 10; ++i) v.push_back(str((long long)(i + 1)) + " Songs");
  return v;
}
std::vector<std::string> price_entries() {
  std::vector<std::string> v;
  for (int i = 1; i <= 9; ++i) v.push_back(str((long long)i));
  return v;
}
std::vector<std::string> transition_entries() {
  return {"Appear From Left",     "Appear From Right",     "Appear From Top",     "Appear From Bottom",
          "Generate Left Top",    "Generate Left Bottom",  "Generate Right Top",  "Generate Right Bottom",
          "Strech Horizontally",  "Strech Vertically",     "Zoom Out",            "Fold Out",
          "Curtain Horizontal",   "Curtain Vertical"};
}
// Built on transition_entries so that an index below 14 means the same effect in both lists.
std::vector<std::string> attract_transition_entries() {
  auto v = transition_entries();
  v.push_back("Random");
  return v;
}
const std::vector<std::string>& month_names() {
  static const std::vector<std::string> m = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",
                                             "MAY",     "JUNE",     "JULY",      "AUGUST",
                                             "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
  return m;
}

std::string year_button_caption(int i, int current_year) {
  // i = 70 gives 2023, which is shown when current_year is 2023 and empty when it is 2022.
  int year = 1953 + i;
  if (year > current_year) return {};
  return str((long long)year);
}

std::string history_chart_name(int year, int month) {
  // The separator carries the month's leading zero: month 3 ends in \03.txt, month 12 in \12.txt.
  std::string sep = month < 10 ? "\\0" : "\\";
  return "\\history\\" + platform::number_text((long long)year) + sep +
         platform::number_text((long long)month) + ".txt";
}

}  // namespace player
