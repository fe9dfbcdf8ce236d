// history.ini: the history screen's paging and BACK buttons, the frames of
// its nine entries (whose fore colour also colours the texts inside), the
// entry numbers and the total line.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_history_ini(Reading& r, HistoryTargets& t) {
  skin::ButtonForm with_caption;
  with_caption.caption_line = true;
  for (auto* b : t.paging)
    if (!r.button(*b, with_caption)) return false;
  if (!r.button(*t.back, with_caption)) return false;
  for (size_t i = 0; i < t.frames.size(); ++i) {
    auto& frame = *t.frames[i];
    int32_t c;
    if (!r.in.int32(c)) return false;
    frame.set_BackColor(c);
    if (!r.in.int32(c)) return false;
    frame.set_ForeColor(c);
    if (i < t.frame_texts.size())
      for (auto* text : t.frame_texts[i]) text->set_ForeColor(c);
    if (!skin::apply_geometry(r.in, frame)) return false;
  }
  for (auto* l : t.numbers)
    if (!r.label(*l)) return false;
  return r.label(*t.total);
}

}  // namespace player::skin_readers
