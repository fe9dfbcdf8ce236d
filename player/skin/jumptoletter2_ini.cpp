// jumptoletter2.ini: the album screen's letter bar, styled whether the
// navigation style shows it or not.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_jumptoletter2_ini(Reading& r, const std::vector<skin::SkinButton*>& letters) {
  skin::ButtonForm with_caption;
  with_caption.caption_line = true;
  for (auto* b : letters)
    if (!r.button(*b, with_caption)) return false;
  return true;
}

}  // namespace player::skin_readers
