// font.ini: the text colour of the list-like labels of many screens; its
// first value (the editor's sample background) is not used.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_font_ini(Reading& r, const std::function<void(int32_t)>& text_colour) {
  int32_t c;
  if (!r.in.skip() || !r.in.int32(c)) return false;
  text_colour(c);
  return true;
}

}  // namespace player::skin_readers
