// queue.ini: the queue screen's scroll, action and BACK buttons, the count
// line, the five row covers, the four entry numbers, the "Next Song..."
// and "Followed By..." captions and the four texts of each row.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_queue_ini(Reading& r, QueueTargets& t) {
  const skin::ButtonForm button;
  for (auto* b : t.scroll)
    if (!r.button(*b, button)) return false;
  for (auto* b : t.actions)
    if (!r.button(*b, button)) return false;
  if (!r.button(*t.back, button)) return false;
  // The count line's record stands before the covers, the captions' after
  // the entry numbers.
  if (!r.label(*t.count)) return false;
  for (auto* c : t.covers)
    if (!skin::apply_geometry(r.in, *c)) return false;
  for (auto* rows : {&t.numbers, &t.captions, &t.artists, &t.titles, &t.albums, &t.times})
    for (auto* l : *rows)
      if (!r.label(*l)) return false;
  return true;
}

}  // namespace player::skin_readers
