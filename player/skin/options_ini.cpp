// options.ini: the options screen's eight page tabs (which keep their
// captions), its save and power-down buttons, its BACK, its pages (all
// eight take the first page's colours and rectangle) and the version label.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_options_ini(Reading& r, OptionsTargets& t) {
  skin::ButtonForm tab;
  tab.kept_caption = true;
  const skin::ButtonForm button;
  // This reader alone takes its file as damaged at the first value that is
  // not what its property takes (text for a number, a picture that is there
  // but cannot be shown), rather than reading text as 0.
  r.in.set_val_numbers(false);
  r.stop_at_unreadable_picture = true;
  for (auto* b : t.tabs)
    if (!r.button(*b, tab)) return false;
  for (auto* b : t.commands)
    if (!r.button(*b, button)) return false;
  if (!r.button(*t.back, button)) return false;
  if (t.pages.empty() || !skin::apply_box_record(r.in, *t.pages[0])) return false;
  const skin::SkinBox& first = *t.pages[0];
  for (size_t i = 1; i < t.pages.size(); ++i) {
    auto& p = *t.pages[i];
    p.set_BackColor(first.BackColor());
    p.set_ForeColor(first.ForeColor());
    p.set_Top(first.Top());
    p.set_Left(first.Left());
    p.set_Height(first.Height());
    p.set_Width(first.Width());
  }
  return r.label(*t.version);
}

}  // namespace player::skin_readers
