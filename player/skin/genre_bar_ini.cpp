// genre_bar.ini: the genre style that the menu's genre button follows, the
// genre bar's place and size and its ten buttons. The seven genre buttons
// keep the genre names the bar writes into them.
#include "player/skin/skin_readers.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/runtime.h"
#include "skin/item_reader.h"

namespace player::skin_readers {

bool read_genre_bar_ini(Reading& r, GenreBarTargets& t) {
  std::string mode;
  if (!r.in.text(mode)) return false;
  // The style is kept as written (the editor writes 0 or 1; an empty line
  // is 0). Text that is no number keeps the style the player has, since the
  // genre button could not tell which of the two it names.
  if (platform::val_reads_whole(mode))
    t.mode(static_cast<int>(std::clamp(std::floor(platform::val(mode)), -2147483648.0, 2147483647.0)));
  if (!skin::apply_geometry(r.in, *t.bar)) return false;
  skin::ButtonForm named;
  named.caption_line = true;
  skin::ButtonForm genre = named;
  genre.kept_caption = true;
  for (size_t i = 0; i < t.buttons.size(); ++i)
    if (!r.button(*t.buttons[i], i >= 1 && i <= 7 ? genre : named)) return false;
  return true;
}

}  // namespace player::skin_readers
