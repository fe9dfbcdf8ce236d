// tracklist.ini: the track list screen's buttons, cover, headings,
// quick-jump covers and the thirteen title and play-time rows. Which rows
// show is skin.ini's and the album's to say, so every row is styled.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_tracklist_ini(Reading& r, TrackListTargets& t) {
  const skin::ButtonForm button;  // no caption line, Top Left Height Width
  std::string font;
  for (auto* b : t.buttons)
    if (!r.button(*b, button)) return false;
  if (!skin::apply_geometry(r.in, *t.cover)) return false;
  for (auto* l : t.headings)
    if (!r.label(*l)) return false;
  for (auto* c : t.jump_covers)
    if (!skin::apply_geometry(r.in, *c)) return false;
  for (auto* l : t.titles)
    if (!r.label(*l)) return false;
  // A play-time row's size line is a number as a whole, unlike a title's.
  for (auto* l : t.times) {
    if (!skin::apply_box_record(r.in, *l) || !r.in.text(font)) return false;
    l->set_FontName(font);
    float size;
    if (!r.in.number_line(size)) return false;
    l->set_FontSize(size);
  }
  for (auto* b : t.jump_buttons)
    if (!r.button(*b, button)) return false;
  return true;
}

}  // namespace player::skin_readers
