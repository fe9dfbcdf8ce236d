// label.ini: alignment and colours of the album browser's artist labels,
// then of its album titles. The background check box is the cover
// layout's to decide, so its value is not used.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

namespace {

bool read_style(skin::ItemReader& in, LabelStyle& s) {
  int32_t v;
  if (!in.skip() || !in.int32(v)) return false;
  s.set_Alignment(v);
  if (!in.int32(v)) return false;
  s.set_BackColor(v);
  if (!in.int32(v)) return false;
  s.set_ForeColor(v);
  return true;
}

}  // namespace

bool read_label_ini(Reading& r, LabelStyle& artists, LabelStyle& titles) {
  return r.in.skip() && read_style(r.in, artists) && read_style(r.in, titles);
}

}  // namespace player::skin_readers
