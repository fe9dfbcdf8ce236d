// back.ini: the colours of the typed search text.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_back_ini(Reading& r, skin::SkinBox& typed_text) {
  int32_t c;
  if (!r.in.int32(c)) return false;
  typed_text.set_BackColor(c);
  if (!r.in.int32(c)) return false;
  typed_text.set_ForeColor(c);
  return true;
}

}  // namespace player::skin_readers
