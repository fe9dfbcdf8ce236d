// top20.ini: the Top 20 screen's page buttons, row covers and position
// numbers, its BACK and queue buttons, and, in files that go on, the
// artist, title and play-count labels of the rows.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_top20_ini(Reading& r, Top20Targets& t) {
  const skin::ButtonForm button;
  for (auto* b : t.pages)
    if (!r.button(*b, button)) return false;
  // A cover has no colours: the editor's two are read past.
  for (auto* c : t.covers)
    if (!r.in.skip(2) || !skin::apply_geometry(r.in, *c)) return false;
  for (auto* l : t.positions)
    if (!r.label(*l)) return false;
  if (!r.button(*t.back, button)) return false;
  for (auto* b : t.queue)
    if (!r.button(*b, button)) return false;
  // Older files end here; once the rows' texts begin they must be whole.
  if (r.in.at_end()) return true;
  for (auto* rows : {&t.artists, &t.titles, &t.counts})
    for (auto* l : *rows)
      if (!r.label(*l)) return false;
  return true;
}

}  // namespace player::skin_readers
