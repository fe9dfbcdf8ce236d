#pragma once
// The Button Settings window: which buttons and tabs the player shows,
// saved as BUTTONS.INI.
#include "platform/ui/ui.h"

namespace restyler {

struct Restyler;

class Form2 : public platform::ui::Form {
 public:
  explicit Form2(Restyler& app);
  Restyler& app;

  platform::ui::Frame Frame2{this};  // "Play Button Options"
  platform::ui::Frame Frame1{this};  // "Menu Bar Items"
  platform::ui::Frame Frame3{this};  // "Tabs"
  platform::ui::ControlArray<platform::ui::CheckBox> Check1{&Frame2, 11};
  platform::ui::ControlArray<platform::ui::CheckBox> Check2{&Frame1, 13};
  platform::ui::ControlArray<platform::ui::CheckBox> Check3{&Frame3, 6};
  platform::ui::CommandButton Command1{this};  // "Save BUTTONS.INI"

  void Command1_Click();
};

// Writes the check boxes, 0 or 1 a line: Check1(0..8), Check2(0..12),
// Check3(0..5), into the program folder's BUTTONS.INI. False when the
// file could not be written (the old one is then kept).
bool save_button_settings(Restyler& app);

}  // namespace restyler
