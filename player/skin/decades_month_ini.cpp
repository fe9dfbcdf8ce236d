// decades_month.ini: the month picker's background, its twelve month
// buttons, its place and size and its BACK.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_decades_month_ini(Reading& r, MonthPickerTargets& t) {
  if (!r.background(t.background)) return false;
  skin::ButtonForm form;
  form.order = skin::Geometry::size_first;
  form.kept_shape = true;
  form.resize = true;
  for (auto* b : t.months)
    if (!r.button(*b, form)) return false;
  return skin::apply_geometry(r.in, *t.panel) && r.button(*t.back, form);
}

}  // namespace player::skin_readers
