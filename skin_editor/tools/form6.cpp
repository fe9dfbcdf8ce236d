#include "tools/form6.h"

#include "preview/button_fields.h"
#include "preview/element_kinds.h"
#include "shell/restyler.h"

namespace restyler {

namespace ui = platform::ui;

Form6::Form6(Restyler& a) : app(a) {
  set_Caption("Tools");
  Move(0, 0, 7080, 8220);
  struct F { ui::Frame* frame; const char* caption; float l, t, w, h; };
  for (const F& f : {F{&Frame10, "Album Cover Label", 120, 0, 3495, 1935},
                     F{&Frame11, "General Backdrop Colour", 120, 2040, 3495, 735},
                     F{&Frame9, "General Font Preview", 120, 2880, 3495, 735},
                     F{&Frame1, "Fonts", 120, 3600, 3495, 3495},
                     F{&Frame12, "All Other Buttons Properties", 120, 7200, 3495, 975},
                     F{&Frame13, "Edit Section", 3720, 0, 3255, 735},
                     F{&Frame3, "Individual Button Settings", 3720, 720, 3255, 5055},
                     F{&Frame4, "Colour Settings", 3720, 5760, 3255, 2415}}) {
    f.frame->Move(f.l, f.t, f.w, f.h);
    f.frame->set_Caption(f.caption);
  }

  ui::Font bold;
  bold.Bold = true;
  Label6[0].Move(120, 240, 3255, 255);
  Label6[0].set_Caption("Artist Name");
  Label6[1].Move(120, 600, 3255, 255);
  Label6[1].set_Caption("Album Name");
  for (int i = 0; i < 2; ++i) {
    Label6[i].set_BackColor(0x00000000);
    Label6[i].set_ForeColor(0x00FFFFFF);
    Label6[i].set_Alignment(ui::vbCenter);
    Label6[i].set_font(bold);
  }
  Label7.Move(480, 1110, 735, 210);
  Label7.set_Caption("Alignment:");
  Combo5.Move(1320, 1080, 2055, 315);
  Combo5.set_Text("Combo5");
  Check1.Move(120, 1560, 3255, 255);
  Check1.set_Caption("Show Label Background");

  Label9.Move(120, 240, 3255, 375);
  Label9.set_Caption("Queue and Search Backdrop");
  Label9.set_BackColor(0x00FFFFFF);
  Label9.set_Alignment(ui::vbCenter);
  bold.Size = 9.75f;
  Label9.set_font(bold);
  Label5.Move(120, 240, 2775, 375);
  Label5.set_Caption("Font Colour Sample");
  bold.Size = 12;
  Label5.set_font(bold);

  List1.Move(120, 240, 3255, 1425);
  Label3.Move(120, 1680, 855, 255);
  Label3.set_Caption("Font Size:");
  Text4.Move(960, 1680, 1455, 285);

  nxButtons_H5[0].Move(120, 240, 1335, 615);
  nxButtons_H5[0].set_Caption("General Button");
  nxButtons_H5[1].Move(1560, 240, 1695, 615);
  nxButtons_H5[1].set_Caption("Play Now");
  for (int i = 0; i < 2; ++i) {
    nxButtons_H5[i].set_CaptionAlign(2);
    nxButtons_H5[i].set_GradientColor(0);
    nxButtons_H5[i].set_BackColor(ui::vbButtonFace);
  }

  Combo6.Move(120, 240, 3015, 315);
  Combo6.set_Text("Combo6");
  Label1.Move(120, 240, 1455, 255);
  Label1.set_Caption("Button Caption:");
  Text1.Move(1320, 240, 1815, 285);
  Text1.set_Text("Text1");
  Combo1.Move(120, 600, 1335, 315);
  Combo2.Move(1800, 600, 1335, 315);
  Label10[0].Move(120, 1560, 735, 255);
  Label10[0].set_Caption("Height:");
  Text3[0].Move(720, 1560, 735, 285);
  Label10[1].Move(1800, 1560, 735, 255);
  Label10[1].set_Caption("Width:");
  Text3[1].Move(2400, 1560, 735, 285);
  for (int i = 0; i < 2; ++i) Text3[i].set_Text("Text3");

  Label2.Move(120, 240, 1335, 255);
  Label2.set_Caption("Gradient Style:");
  Combo4.Move(1440, 240, 1695, 315);
  Text2.Move(120, 720, 1455, 285);
  Picture2.Move(1800, 720, 1335, 735);

  Label5.Click = [this] { Label5_Click(); };
  Label6.Click = [this](int i) { Label6_Click(i); };
  Label9.Click = [this] { Label9_Click(); };
  nxButtons_H5.Click = [this](int i) { nxButtons_H5_Click(i); };
  Text1.Change = [this] { Text1_Change(); };
  Combo1.Click = [this] { Combo1_Click(); };
  Combo2.Click = [this] { Combo2_Click(); };
  Combo4.Click = [this] { Combo4_Click(); };
  Text3.Change = [this](int i) { Text3_Change(i); };
  Check1.Click = [this] { Check1_Click(); };
}

void Form6::Check1_Click() {
  const int style = Check1.Value() == ui::vbChecked ? ui::vbOpaque : ui::vbTransparent;
  for (int i = 0; i < kDesignedSlots; ++i) {
    app.form1.Label9[i].set_BackStyle(style);
    app.form1.Label10[i].set_BackStyle(style);
  }
}

void Form6::Label5_Click() { store_selection(app.st, *element_kind(kKindFontSample), -1); }
void Form6::Label6_Click(int index) { store_selection(app.st, *element_kind(kKindLabelSamples), index); }
void Form6::Label9_Click() { store_selection(app.st, *element_kind(kKindBackdropSample), -1); }
void Form6::nxButtons_H5_Click(int index) { store_selection(app.st, *element_kind(kKindButtonSamples), index); }

void Form6::Text1_Change() { apply_button_field(app, ButtonField::caption); }
void Form6::Combo1_Click() { apply_button_field(app, ButtonField::shape); }
void Form6::Combo2_Click() { apply_button_field(app, ButtonField::style); }
void Form6::Combo4_Click() { apply_button_field(app, ButtonField::gradient); }
void Form6::Text3_Change(int index) { apply_button_field(app, index == 0 ? ButtonField::height : ButtonField::width); }

}  // namespace restyler
