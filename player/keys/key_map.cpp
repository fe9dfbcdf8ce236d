/*
 * Turns the text of keyboard.dat into an array of key codes and back, and supplies the captions
 * for the same 35 slots. Array index, action number and line order are one numbering, so a slot
 * cannot be moved in one of them alone. Both directions hold the codes to -1 through 130, but
 * reading reports each line it refuses while writing silently puts -1.
 */
#include "player/keys/key_map.h"

#include <optional>

#include "platform/files/line_file.h"
#include "platform/runtime/runtime.h"

namespace player {

const std::array<const char*, kKeyActions>& key_action_captions() {
  static const std::array<const char*, kKeyActions> captions = {
      "UP", "DOWN", "LEFT", "RIGHT", "SELECT", "Browse Back", "Browse Forward",
      "Restart Track", "Pause Audio", "Next Track", "Increase Vol", "Decrease Vol",
      "Album View", "History", "Top20", "Search", "Show Queue", "Options", "Decades",
      "Carousel View", "Random On/Off", "8", "7", "6", "5", "4", "3", "2", "1", "0", "9",
      "Play NOW", "Play NEXT", "Add to Queue", "Power Off Key"};
  return captions;
}

KeyMapRead parse_keyboard_dat(std::string_view content) {
  KeyMapRead r;
  r.codes.fill(kNoKey);
  auto lines = platform::split_lines(content, kKeyActions);
  for (int i = 0; i < kKeyActions; ++i) {
    // Stays empty past the end of a short file, so missing and unreadable lines take the same
    // path: ten good lines give first_bad_line 11 and unread 11 to 35.
    std::optional<long long> code;
    if (i < int(lines.size())) code = platform::whole_number(lines[i], {.lo = kNoKey, .hi = kHighestKeyCode});
    if (!code) {
      if (r.first_bad_line == 0) r.first_bad_line = i + 1;
      r.unread.push_back(i + 1);
      continue;
    }
    r.codes[i] = int(*code);
  }
  return r;
}

std::string format_keyboard_dat(const KeyCodes& codes) {
  platform::LineWriter w;
  for (int c : codes) w.number((long long)(c < kNoKey || c > kHighestKeyCode ? kNoKey : c));
  return w.contents();
}

}  // namespace player
