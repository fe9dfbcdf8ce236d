// nav.ini: the album browser's navigation style, its three navigation
// buttons, the page label, the five library tabs and the two slider
// panels with their thumbs (placed and drawn whatever the style).
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_nav_ini(Reading& r, NavTargets& t) {
  double style;
  if (!r.in.number(style)) return false;
  if (style == 0 || style == 1 || style == 2 || style == 3)
    t.style(int(style));
  else
    t.hide_letters();

  skin::ButtonForm with_caption;
  with_caption.caption_line = true;
  with_caption.order = skin::Geometry::size_first;
  for (auto* b : t.nav)
    if (!r.button(*b, with_caption)) return false;
  // An empty line and the page label's caption line.
  if (!r.in.skip(2)) return false;
  if (!r.label(*t.page_label, skin::guard_none, false)) return false;
  for (auto* b : t.tabs)
    if (!r.button(*b, with_caption)) return false;

  skin::ButtonForm thumb;
  thumb.order = skin::Geometry::size_first;
  for (size_t i = 0; i < t.panels.size(); ++i) {
    if (!r.in.skip() || !skin::apply_box_record(r.in, *t.panels[i])) return false;
    t.panel_placed(int(i));
    if (!r.button(*t.thumbs[i], thumb)) return false;
  }
  return true;
}

}  // namespace player::skin_readers
