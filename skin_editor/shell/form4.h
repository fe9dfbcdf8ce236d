#pragma once
// The File Controls window: which skin is edited and "Save Skin", the
// skin's cover layouts, the number of album slots, the preview's size,
// the track lines, the navigation and genre styles and the volume control.
#include "platform/ui/ui.h"

namespace restyler {

struct Restyler;

class Form4 : public platform::ui::Form {
 public:
  explicit Form4(Restyler& app);
  // Closing the window keeps it (and the skin's settings it holds).
  void Form_Unload(int& cancel) override;
  Restyler& app;

  platform::ui::Frame Frame2{this};  // "File Options"
  platform::ui::Frame Frame4{this};  // "Covers File"
  platform::ui::Frame Frame3{this};  // "Skin Resolution"
  platform::ui::Frame Frame1{this};  // "Skin Properties"

  platform::ui::Label Label4_0{&Frame2};
  platform::ui::ComboBox Combo3{&Frame2};  // the Loaded Skin list
  platform::ui::CommandButton Command4{&Frame2};

  platform::ui::FileListBox File1{&Frame4};
  platform::ui::CheckBox Check1{&Frame4}, Check3{&Frame4}, Check4{&Frame4}, Check5{&Frame4};
  platform::ui::Label Label4_2{&Frame4};
  platform::ui::ComboBox Combo4{&Frame4};  // the cover count list
  platform::ui::Label Label4_1{&Frame4};
  platform::ui::TextBox Text2{&Frame4};    // the cover file name
  platform::ui::CommandButton Command1{&Frame4};

  platform::ui::ControlArray<platform::ui::Label> Label2{&Frame3, 2};
  platform::ui::ControlArray<platform::ui::TextBox> Text1{&Frame3, 2};

  platform::ui::ControlArray<platform::ui::Label> Label1{&Frame1, 3};
  platform::ui::ComboBox Combo1{&Frame1, platform::ui::vbComboDropdownList};
  platform::ui::ComboBox Combo2{&Frame1, platform::ui::vbComboDropdownList};
  platform::ui::ComboBox Combo5{&Frame1, platform::ui::vbComboDropdownList};
  platform::ui::CheckBox Check2{&Frame1};

  // The folder the cover-file list shows: the Loaded Skin's.
  void point_cover_list(const std::string& skin_name);

  void Combo3_Click();
  void Command4_Click();
  void Check1_Click();
  void Combo4_Click();
  void Combo4_Change();
  void Command1_Click();
  void File1_Click();
  void Text1_Change(int index);
  void Combo1_Click();
  void Combo2_Click();
  void Check2_Click();

 private:
  void show_cover_slots(int last, bool frames_and_covers);
};

}  // namespace restyler
