// spin.ini: the album screen's sixth tab, "SPIN on THIS".
#include "player/skin/skin_readers.h"

namespace player::skin_readers {

bool read_spin_ini(Reading& r, skin::SkinButton& spin_tab) { return r.button(spin_tab, skin::ButtonForm{}); }

}  // namespace player::skin_readers
