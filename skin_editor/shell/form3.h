#pragma once
// The skin chooser: the player's skins; a click loads one and brings up
// the editor's windows.
#include "platform/ui/ui.h"

namespace restyler {

struct Restyler;

class Form3 : public platform::ui::Form {
 public:
  explicit Form3(Restyler& app);
  void Form_Load() override;
  Restyler& app;

  platform::ui::ListBox List1{this};
  platform::ui::TextBox Text1{this};
  platform::ui::CommandButton Command1{this};  // "New Skin", no action

  void List1_Click();
};

}  // namespace restyler
