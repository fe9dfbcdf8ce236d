// genre_bar.ini: the genre style that the menu's genre button follows, the
// genre bar's place and size and its ten buttons. The seven genre buttons
// keep the genre names the bar writes into them.
#include "player/skin/skin_readers.h"

#include "platform/runtime/runtime.h"
#include "skin/item_reader.h"

namespace player::skin_readers {

bool read_genre_bar_ini(Reading& r, GenreBarTargets& t) {
  std::string mode;
  if (!r.in.text(mode)) return false;
  // Only the editor's two choices change the style; an empty line is the
  // first one.
  if (skin::is_number_text(mode)) {
    const double m = platform::val(mode);
    if (m == 0 || m == 1) t.mode(int(m));
  }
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
