// decades_year.ini: the year picker's background, its 57 year buttons, its
// six decade labels, then, in files that go on, its size (it keeps its
// place) and its BACK. Which year buttons show is start-up's to say.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

namespace {

skin::ButtonForm picker_button() {
  skin::ButtonForm f;
  f.order = skin::Geometry::size_first;
  f.kept_shape = true;
  f.resize = true;
  return f;
}

}  // namespace

bool read_decades_year_ini(Reading& r, YearPickerTargets& t) {
  if (!r.background(t.background)) return false;
  const auto form = picker_button();
  for (auto* b : t.years)
    if (!r.button(*b, form)) return false;
  for (auto* l : t.decades)
    if (!r.label(*l)) return false;
  if (r.in.at_end()) return true;
  float v;
  if (!r.in.skip(2) || !r.in.single(v)) return false;
  t.panel->set_Height(v);
  if (!r.in.single(v)) return false;
  t.panel->set_Width(v);
  if (r.in.at_end()) return true;
  return r.button(*t.back, form);
}

}  // namespace player::skin_readers
