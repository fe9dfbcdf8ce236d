// search.ini: the keyboard screen's letter keys, its search, clear and
// back buttons, the typed text, the four album matches and the digit keys.
// The editor's search screen has two buttons more than the player's; their
// records are read past.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_search_ini(Reading& r, SearchTargets& t) {
  skin::ButtonForm key;
  key.caption_line = true;
  const skin::ButtonForm button;  // no caption line, Top Left Height Width
  for (size_t i = 0; i < 28 && i < t.keys.size(); ++i)
    if (!r.button(*t.keys[i], key)) return false;
  if (!r.button(*t.search, button) || !r.in.skip(24)) return false;
  if (!r.button(*t.clear, button) || !r.button(*t.back, button)) return false;
  if (!skin::apply_box_record(r.in, *t.typed_text)) return false;
  for (auto* l : t.matches)
    if (!r.label(*l)) return false;
  for (size_t i = 28; i < t.keys.size(); ++i)
    if (!r.button(*t.keys[i], key)) return false;
  return true;
}

}  // namespace player::skin_readers
