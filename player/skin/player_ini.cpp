// player.ini: the volume mode, the five player buttons and, in files of
// the second version, the volume slider's size and place.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_player_ini(Reading& r, PlayerBarTargets& t) {
  double mode;
  if (!r.in.number(mode)) return false;
  if (mode == 0) {
    t.volume_down->set_Visible(false);
    t.volume_up->set_Visible(false);
    if (t.slider_ticked) t.slider->set_Visible(true);
  } else {
    if (t.buttons_ticked) {
      t.volume_down->set_Visible(true);
      t.volume_up->set_Visible(true);
    }
    t.slider->set_Visible(false);
  }
  skin::ButtonForm form;
  form.order = skin::Geometry::size_first;
  // The caption line is kept: the last one tells the file's version.
  std::string caption_line;
  for (auto* b : t.buttons)
    if (!r.in.text(caption_line) || !r.button(*b, form)) return false;
  if (caption_line.compare(0, 9, "Version 2") != 0) return true;
  float v;
  if (!r.in.single(v)) return false;
  t.slider_place->set_Height(v);
  if (!r.in.single(v)) return false;
  t.slider_place->set_Width(v);
  if (!r.in.single(v)) return false;
  t.slider_place->set_Top(v);
  if (!r.in.single(v)) return false;
  t.slider_place->set_Left(v);
  return true;
}

}  // namespace player::skin_readers
