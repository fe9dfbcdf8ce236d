// search_tab.ini: the results screen's audio, video and karaoke tabs in
// full, over what tab.ini gave them; the other two keep tab.ini's look.
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_search_tab_ini(Reading& r, const std::vector<skin::SkinButton*>& tabs) {
  skin::ButtonForm with_caption;
  with_caption.caption_line = true;
  for (auto* b : tabs)
    if (!r.button(*b, with_caption)) return false;
  return true;
}

}  // namespace player::skin_readers
