// menu.ini: the menu bar's size and its nine buttons. Files of another
// version than 2 keep the bar's size and the buttons' places.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_menu_ini(Reading& r, MenuTargets& t) {
  double version;
  if (!r.in.skip() || !r.in.number(version)) return false;
  const bool v2 = version == 2;
  if (v2) {
    float v;
    if (!r.in.single(v)) return false;
    t.bar->set_Height(v);
    if (!r.in.single(v)) return false;
    t.bar->set_Width(v);
  }
  skin::ButtonForm form;
  form.caption_line = true;
  form.order = v2 ? skin::Geometry::size_first : skin::Geometry::size_only;
  // Without its picture a button takes its stored size once more.
  form.resize = true;
  for (auto* b : t.buttons)
    if (!r.button(*b, form)) return false;
  return true;
}

}  // namespace player::skin_readers
