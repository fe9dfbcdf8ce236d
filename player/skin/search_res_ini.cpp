// search_res.ini: the results screen's background, the four labels of its
// seven rows, the count line, the action, page and BACK buttons and the
// places of the row covers (whose colours mean nothing on a picture).
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_search_res_ini(Reading& r, SearchResultsTargets& t) {
  if (!r.background(t.background)) return false;
  for (auto* rows : {&t.numbers, &t.artists, &t.titles, &t.fourth})
    for (auto* l : *rows)
      if (!r.label(*l)) return false;
  if (!r.label(*t.count)) return false;
  skin::ButtonForm with_caption;
  with_caption.caption_line = true;
  for (auto* b : t.actions)
    if (!r.button(*b, with_caption)) return false;
  for (auto* b : t.paging)
    if (!r.button(*b, with_caption)) return false;
  if (!r.button(*t.back, with_caption)) return false;
  for (auto* c : t.covers)
    if (!r.in.skip(2) || !skin::apply_geometry(r.in, *c)) return false;
  return true;
}

}  // namespace player::skin_readers
