// now_playing.ini: the now-playing screen's boxes, labels and full-screen
// button, and, when the file goes on, the next-song panel. A Top or Left
// of -1 or less keeps the place the control has (the button's excepted).
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_now_playing_ini(Reading& r, NowPlayingTargets& t) {
  for (auto* b : t.boxes) {
    // The editor's box colours mean nothing on these controls.
    if (!r.in.skip(2) || !skin::apply_geometry(r.in, *b, skin::guard_place)) return false;
  }
  for (auto* l : t.labels)
    if (!r.label(*l, skin::guard_place)) return false;
  skin::ButtonForm button;
  button.order = skin::Geometry::size_first;
  if (!r.button(*t.full_screen, button)) return false;
  if (r.in.at_end()) return true;
  t.panel_border_off();
  if (!skin::apply_geometry(r.in, *t.panel, skin::guard_place)) return false;
  std::optional<fs::path> file;
  if (!r.picture(file)) return false;
  if (file) t.panel_picture(*file);
  return true;
}

}  // namespace player::skin_readers
