#pragma once
// The Tools window: the boxes that edit the selected element, the section
// chooser, the album-title settings and the four samples that carry skin
// values of their own (font.ini, back.ini, label.ini, genbut.ini).
//
// Every editing handler reads the selection (SelectedElementKind and
// SelectedElementIndex) when it runs and acts on the element kinds of its
// own list only; for any other kind, or before the first selection, it
// changes nothing.
#include <cstdint>

#include "controls/button/button.h"
#include "platform/ui/ui.h"

namespace restyler {

struct Restyler;

class Form6 : public platform::ui::Form {
 public:
  explicit Form6(Restyler& app);
  void Form_Load() override;
  Restyler& app;

  // True while a selection shows its element's values in the fields: the
  // fields' handlers then leave the element alone, so that showing a value
  // never changes the element it came from.
  bool showing_selection = false;
  // Holds showing_selection for a scope.
  class ShowingValues {
   public:
    explicit ShowingValues(Form6& tools) : tools_(tools), was_(tools.showing_selection) {
      tools_.showing_selection = true;
    }
    ~ShowingValues() { tools_.showing_selection = was_; }
    ShowingValues(const ShowingValues&) = delete;
    ShowingValues& operator=(const ShowingValues&) = delete;

   private:
    Form6& tools_;
    bool was_;
  };

  // The colour the window applies: set by a complete typed colour and by
  // the swatch; 0 until then.
  int32_t current_colour = 0;

  // ---- the samples select themselves for editing ----
  void Label5_Click();
  void Label6_Click(int index);
  void Label9_Click();
  void nxButtons_H5_Click(int index);

  // ---- section chooser and album titles ----
  void Combo6_Click();
  // "Show Label Background": every album and artist title of the preview
  // gets an opaque background when ticked.
  void Check1_Click();
  void Combo5_Click();

  // ---- the selected button's caption, shape, style, gradient mode ----
  void Text1_Change();
  void Combo1_Click();
  void Combo2_Click();
  void Combo4_Click();
  // ---- the selected element's height (0) and width (1) ----
  void Text3_Change(int index);
  // ---- the selected label's font ----
  void List1_Click();
  void Text4_Change();
  // ---- colours ----
  void Option1_Click(int index);
  void Text2_Change();
  void Picture2_MouseDown(int button, int shift, float x, float y);
  // The chosen colour target: 0 fore, 1 back, 2 gradient colour.
  int colour_target() const;

  // ---- group operations: index 0 the selected group, 1 the global pass ----
  void Command1_Click(int index);  // copy the font size
  void Command4_Click(int index);  // copy the font name
  void Command2_Click(int index);  // copy the colour
  void Command3_Click();           // copy shape and style
  void Command5_Click();           // one size for the group
  void Command7_Click();           // clear button pictures
  // ---- moving a group: index 0 along X, 1 along Y ----
  void Command6_Click(int index);  // shift by the typed distance
  void Command8_Click(int index);  // line up on the selected member
  void Command9_Click(int index);  // stack with the typed gap

  platform::ui::Frame Frame10{this};  // "Album Cover Label"
  platform::ui::Frame Frame11{this};  // "General Backdrop Colour"
  platform::ui::Frame Frame9{this};   // "General Font Preview"
  platform::ui::Frame Frame1{this};   // "Fonts"
  platform::ui::Frame Frame12{this};  // "All Other Buttons Properties"
  platform::ui::Frame Frame13{this};  // "Edit Section"
  platform::ui::Frame Frame3{this};   // "Individual Button Settings" (member 1 of its array)
  platform::ui::Frame Frame4{this};   // "Colour Settings"

  // "Album Cover Label"
  platform::ui::ControlArray<platform::ui::Label> Label6{&Frame10, 2};  // the label samples
  platform::ui::Label Label7{&Frame10};
  platform::ui::ComboBox Combo5{&Frame10};  // alignment
  platform::ui::CheckBox Check1{&Frame10};  // "Show Label Background"
  // "General Backdrop Colour", "General Font Preview"
  platform::ui::Label Label9{&Frame11};  // the backdrop sample
  platform::ui::Label Label5{&Frame9};   // the font colour sample
  // "Fonts"
  platform::ui::ListBox List1{&Frame1};  // font names
  platform::ui::Label Label3{&Frame1};
  platform::ui::TextBox Text4{&Frame1};  // font size
  platform::ui::ControlArray<platform::ui::CommandButton> Command1{&Frame1, 2};  // copy font size
  platform::ui::ControlArray<platform::ui::CommandButton> Command4{&Frame1, 2};  // copy font type
  // "All Other Buttons Properties"
  platform::ui::ControlArray<controls::nxButtons_H> nxButtons_H5{&Frame12, 2};  // the button samples
  // "Edit Section"
  platform::ui::ComboBox Combo6{&Frame13};
  // "Individual Button Settings"
  platform::ui::Label Label1{&Frame3};
  platform::ui::TextBox Text1{&Frame3};    // caption
  platform::ui::ComboBox Combo1{&Frame3};  // ButtonShape
  platform::ui::ComboBox Combo2{&Frame3};  // ButtonStyle
  platform::ui::CommandButton Command3{&Frame3};  // "Copy Styles To All Buttons"
  platform::ui::CommandButton Command7{&Frame3};  // "Clear Button Images"
  // Captions only; member 2 stands in "Colour Settings".
  platform::ui::ControlArray<platform::ui::Label> Label10{&Frame3, 0};
  platform::ui::ControlArray<platform::ui::TextBox> Text3{&Frame3, 2};  // height, width
  platform::ui::CommandButton Command5{&Frame3};                        // "Make Buttons Same Size"
  platform::ui::ControlArray<platform::ui::CommandButton> Command8{&Frame3, 2};  // align X, Y
  platform::ui::ControlArray<platform::ui::TextBox> Text5{&Frame3, 2};           // shift X, Y
  platform::ui::ControlArray<platform::ui::CommandButton> Command6{&Frame3, 2};  // shift X, Y
  platform::ui::ControlArray<platform::ui::TextBox> Text6{&Frame3, 2};           // space Y (0), X (1)
  platform::ui::ControlArray<platform::ui::CommandButton> Command9{&Frame3, 2};  // space X, Y
  // "Colour Settings"
  platform::ui::PictureBox Picture2{&Frame4};  // the colour swatch
  platform::ui::ControlArray<platform::ui::OptionButton> Option1{&Frame4, 3};  // fore, back, gradient
  platform::ui::TextBox Text2{&Frame4};  // colour
  platform::ui::Label Label2{&Frame4};
  platform::ui::ComboBox Combo4{&Frame4};  // GradientMode
  platform::ui::ControlArray<platform::ui::CommandButton> Command2{&Frame4, 2};  // copy colours

 private:
  void lay_out();
};

}  // namespace restyler
