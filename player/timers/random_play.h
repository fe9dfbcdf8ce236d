#pragma once
// Random play's small rules: the genre lists file "\random.dat" and the
// recent-pick check.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace player {

// The media files random play and jingles draw from.
inline constexpr const char* kRandomMediaPattern = "*.mp3;*.mpg;*.mpeg;*.avi;*.wmv;*.wma;*.wav;*.aac;*.m4a;*.m4p";

// How many draws one random pick may make before it takes what it has.
inline constexpr int kMaxRandomDraws = 64;

struct RandomLists {
  std::vector<std::string> available, selected;
  bool complete = true;  // false when the file ended early or a count was no number
};

// The file's text: each list as its count in signed form with a trailing
// blank, its entries bare, one empty line.
std::string random_lists_text(const std::vector<std::string>& available,
                              const std::vector<std::string>& selected);
// Reads count + 1 whole lines per list and keeps the non-empty ones.
RandomLists parse_random_lists(std::string_view content);

using RecentPicks = std::array<std::string, 11>;
// True when pick equals one of the entries 0 to last + 1 (at most 10).
bool is_recent_pick(const RecentPicks& recent, const std::string& pick, int last);
// Moves entries 0 .. last - 1 one place back and puts pick first.
void remember_pick(RecentPicks& recent, const std::string& pick, int last);

}  // namespace player
