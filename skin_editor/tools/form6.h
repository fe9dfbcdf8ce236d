#pragma once
// The Tools window: the boxes that edit the selected element, the section
// chooser, the album-title settings and the four samples that carry skin
// values of their own (font.ini, back.ini, label.ini, genbut.ini).
#include "controls/button/button.h"
#include "platform/ui/ui.h"

namespace restyler {

struct Restyler;

class Form6 : public platform::ui::Form {
 public:
  explicit Form6(Restyler& app);
  Restyler& app;

  // True while a selection shows its element's values in the fields: the
  // fields' handlers then leave the element alone, so that showing a value
  // never changes the element it came from.
  bool showing_selection = false;
  // The samples select themselves for editing.
  void Label5_Click();
  void Label6_Click(int index);
  void Label9_Click();
  void nxButtons_H5_Click(int index);
  // The button fields edit the selected button.
  void Text1_Change();
  void Combo1_Click();
  void Combo2_Click();
  void Combo4_Click();
  void Text3_Change(int index);

  platform::ui::Frame Frame10{this};  // "Album Cover Label"
  platform::ui::Frame Frame11{this};  // "General Backdrop Colour"
  platform::ui::Frame Frame9{this};   // "General Font Preview"
  platform::ui::Frame Frame1{this};   // "Fonts"
  platform::ui::Frame Frame12{this};  // "All Other Buttons Properties"
  platform::ui::Frame Frame13{this};  // "Edit Section"
  platform::ui::Frame Frame3{this};   // "Individual Button Settings"
  platform::ui::Frame Frame4{this};   // "Colour Settings"

  platform::ui::ControlArray<platform::ui::Label> Label6{&Frame10, 2};  // the label samples
  platform::ui::Label Label7{&Frame10};
  platform::ui::ComboBox Combo5{&Frame10};  // alignment
  platform::ui::CheckBox Check1{&Frame10};  // "Show Label Background"
  platform::ui::Label Label9{&Frame11};     // the backdrop sample
  platform::ui::Label Label5{&Frame9};      // the font colour sample
  platform::ui::ListBox List1{&Frame1};     // font names
  platform::ui::Label Label3{&Frame1};
  platform::ui::TextBox Text4{&Frame1};     // font size
  platform::ui::ControlArray<controls::nxButtons_H> nxButtons_H5{&Frame12, 2};  // the button samples
  platform::ui::ComboBox Combo6{&Frame13};  // "Edit Section"
  platform::ui::Label Label1{&Frame3};
  platform::ui::TextBox Text1{&Frame3};     // caption
  platform::ui::ComboBox Combo1{&Frame3};   // ButtonShape
  platform::ui::ComboBox Combo2{&Frame3};   // ButtonStyle
  platform::ui::ControlArray<platform::ui::Label> Label10{&Frame3, 2};
  platform::ui::ControlArray<platform::ui::TextBox> Text3{&Frame3, 2};  // height, width
  platform::ui::Label Label2{&Frame4};
  platform::ui::ComboBox Combo4{&Frame4};   // GradientMode
  platform::ui::TextBox Text2{&Frame4};     // colour
  platform::ui::PictureBox Picture2{&Frame4};  // the colour swatch

  // "Show Label Background": the preview's album and artist titles of the
  // designed slots get an opaque background when ticked.
  void Check1_Click();
};

}  // namespace restyler
