// play_options.ini: the play-options screen's cover, text and price lines
// (a place or size of -1 or less keeps the label's own), its five buttons,
// its background and its place on the window.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_play_options_ini(Reading& r, PlayOptionsTargets& t) {
  if (!skin::apply_geometry(r.in, *t.cover)) return false;
  for (auto* l : t.lines)
    if (!r.label(*l, skin::guard_all)) return false;
  const skin::ButtonForm button;
  for (auto* b : t.buttons)
    if (!r.button(*b, button)) return false;
  for (auto* l : t.prices)
    if (!r.label(*l, skin::guard_all)) return false;
  return r.background(t.background) && skin::apply_geometry(r.in, *t.screen);
}

}  // namespace player::skin_readers
