// search_choice.ini: the search-type chooser's background, place and its
// three buttons. The editor writes a label and a button more, which the
// player has no place for; they are not read.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_search_choice_ini(Reading& r, SearchChoiceTargets& t) {
  if (!r.background(t.background) || !skin::apply_geometry(r.in, *t.screen)) return false;
  skin::ButtonForm with_caption;
  with_caption.caption_line = true;
  for (auto* b : t.types)
    if (!r.button(*b, with_caption)) return false;
  return true;
}

}  // namespace player::skin_readers
