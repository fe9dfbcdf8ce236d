// jumptoletter.ini: the alphabet bar's background, place and size, its 26
// letters and its first-page and close buttons. A button without its
// picture takes its record's size again after its shape.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_jumptoletter_ini(Reading& r, AlphabetBarTargets& t) {
  if (!r.background(t.background) || !skin::apply_geometry(r.in, *t.bar)) return false;
  skin::ButtonForm letter;
  letter.caption_line = true;
  letter.resize = true;
  for (auto* b : t.letters)
    if (!r.button(*b, letter)) return false;
  for (auto* b : t.others)
    if (!r.button(*b, letter)) return false;
  return true;
}

}  // namespace player::skin_readers
