#pragma once
// The key map: 35 actions, each bound to one virtual-key code (0 to 130,
// or -1 for none), and its file keyboard.dat of one number a line.
#include <array>
#include <vector>
#include <string>
#include <string_view>

namespace player {

constexpr int kKeyActions = 35;
constexpr int kNoKey = -1;
constexpr int kHighestKeyCode = 130;

// The actions by their index in the map (and the line of keyboard.dat).
enum KeyAction {
  act_up = 0, act_down = 1, act_left = 2, act_right = 3, act_select = 4,
  act_browse_back = 5, act_browse_forward = 6,
  act_restart_track = 7, act_pause = 8, act_next_track = 9,
  act_volume_up = 10, act_volume_down = 11,
  act_album_view = 12, act_history = 13, act_top20 = 14, act_search = 15,
  act_show_queue = 16, act_options = 17, act_decades = 18, act_carousel = 19,
  act_random = 20,
  // 21 to 33: the keypad digits 8, 7, 6, 5, 4, 3, 2, 1, 0, 9, then Play NOW,
  // Play NEXT and Add to Queue; kept in the map, acted on by nothing.
  act_play_now = 31, act_play_next = 32, act_add_to_queue = 33,
  act_power_off = 34
};

using KeyCodes = std::array<int, kKeyActions>;

// The caption of each action's label on the key shortcuts page.
const std::array<const char*, kKeyActions>& key_action_captions();

// What a keyboard.dat gave. Every line that is a whole number from -1 to
// 130 is the owner's; a line that is not, or is missing, gives its key -1.
// unread names those lines (from 1), first_bad_line the first of them, 0
// when all 35 lines were good.
struct KeyMapRead {
  KeyCodes codes;
  int first_bad_line = 0;
  std::vector<int> unread;
};
KeyMapRead parse_keyboard_dat(std::string_view content);

// 35 lines, each code in signed form with a trailing blank, CR LF ended.
// A code outside -1 to 130 is written as -1.
std::string format_keyboard_dat(const KeyCodes& codes);

}  // namespace player
