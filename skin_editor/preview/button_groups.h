#pragma once
// The editable button groups of the preview, one a kind of button on a
// player screen: what makes each group's click, press and drag handlers
// differ (its buttons, code, picture-name entries and drag habits). The
// handlers themselves are one routine each, in button_handlers.cpp.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/button/button.h"
#include "platform/ui/ui.h"

namespace restyler {

struct ButtonImageNames;
class Form1;

struct ButtonGroup {
  std::string name;  // "nxButtons_H17"
  int16_t code = 0;
  platform::ui::ControlArray<controls::nxButtons_H>* array = nullptr;  // or
  controls::nxButtons_H* single = nullptr;
  // The picture-name entry that member i (any i for a single button) owns.
  std::function<std::string&(int i)> entry;
  bool draggable = true;           // the slider buttons are not
  bool moves_to_origin = false;    // a move puts it back at 0 when beyond the top or left edge
  bool shows_position = false;     // a move writes its place into the window title
  bool repaints_panel = false;     // its panel is repainted after each step

  controls::nxButtons_H& member(int i) const { return array ? (*array)[i] : *single; }
  std::vector<int> indexes() const { return array ? array->indexes() : std::vector<int>{-1}; }
};

// The 47 groups in order H1 to H48 (H20, which has no handlers, left out).
std::vector<ButtonGroup> make_button_groups(Form1& form, ButtonImageNames& names);

}  // namespace restyler
