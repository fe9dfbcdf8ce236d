// genre.ini: the genre screen's background, its 28 genre labels, its page
// and BACK buttons, and, in files that go on, three buttons of the artist
// screen and the previous-page button. Its first value, the editor's
// navigation style, is nav.ini's to apply.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_genre_ini(Reading& r, GenreScreenTargets& t) {
  if (!r.in.skip() || !r.background(t.background)) return false;
  for (auto* l : t.genres)
    if (!r.label(*l)) return false;
  const skin::ButtonForm button;
  if (!r.button(*t.next_page, button) || !r.button(*t.back, button)) return false;
  if (r.in.at_end()) return true;
  skin::ButtonForm with_caption;
  with_caption.caption_line = true;
  for (auto* b : t.artist_buttons)
    if (!r.button(*b, with_caption)) return false;
  if (r.in.at_end()) return true;
  return r.button(*t.previous_page, button);
}

}  // namespace player::skin_readers
