// pin_screen.ini: the PIN pad's background, place and size, its display
// and its ten keys. Without the file the window centres the pad.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_pin_screen_ini(Reading& r, PinPadTargets& t) {
  if (!r.background(t.background) || !skin::apply_geometry(r.in, *t.pad) || !r.label(*t.display)) return false;
  const skin::ButtonForm key;
  for (auto* b : t.keys)
    if (!r.button(*b, key)) return false;
  return true;
}

}  // namespace player::skin_readers
