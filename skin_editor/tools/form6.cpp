// The Tools window's layout, its load, the section chooser, the album-title
// settings and the sample clicks.
#include "tools/form6.h"

#include <algorithm>

#include "platform/runtime/runtime.h"
#include "preview/element_kinds.h"
#include "shell/restyler.h"
#include "shell/caption_fit.h"
#include "tools/element_controls.h"

namespace restyler {

namespace ui = platform::ui;

namespace {

constexpr int kGenreBarEntry = 20;

struct Place {
  ui::Control* control;
  const char* caption;  // nullptr: none
  float left, top, width, height;
};

void place(const Place& p) {
  p.control->Move(p.left, p.top, p.width, p.height);
  if (!p.caption) return;
  if (auto* l = dynamic_cast<ui::Label*>(p.control)) l->set_Caption(p.caption);
  else if (auto* c = dynamic_cast<ui::CommandButton*>(p.control)) c->set_Caption(p.caption);
  else if (auto* f = dynamic_cast<ui::Frame*>(p.control)) f->set_Caption(p.caption);
  else if (auto* o = dynamic_cast<ui::OptionButton*>(p.control)) o->set_Caption(p.caption);
  else if (auto* k = dynamic_cast<ui::CheckBox*>(p.control)) k->set_Caption(p.caption);
  else if (auto* t = dynamic_cast<ui::TextBox*>(p.control)) t->set_Text(p.caption);
  else if (auto* b = dynamic_cast<controls::nxButtons_H*>(p.control)) b->set_Caption(p.caption);
}

// The preview's titles that sample j stands for: 0 the artist titles, 1 the album titles.
ui::ControlArray<ui::Label>& titles_of_sample(Restyler& app, int j) {
  return j == 1 ? app.form1.Label9 : app.form1.Label10;
}

}  // namespace

Form6::Form6(Restyler& a) : app(a) { lay_out(); }

void Form6::lay_out() {
  set_Caption("Tools");
  // Sized only: the window manager places it, as it places any new window.
  set_Width(7080);
  set_Height(8220);
  for (int i : {0, 1, 3, 4, 5, 6}) Label10.add(i, &Frame3);
  Label10.add(2, &Frame4);

  const Place places[] = {
      {&Frame10, "Album Cover Label", 120, 0, 3495, 1935},
      {&Frame11, "General Backdrop Colour", 120, 2040, 3495, 735},
      {&Frame9, "General Font Preview", 120, 2880, 3495, 735},
      {&Frame1, "Fonts", 120, 3600, 3495, 3495},
      {&Frame12, "All Other Buttons Properties", 120, 7200, 3495, 975},
      {&Frame13, "Edit Section", 3720, 0, 3255, 735},
      {&Frame3, "Individual Button Settings", 3720, 720, 3255, 5055},
      {&Frame4, "Colour Settings", 3720, 5760, 3255, 2415},
      // Album Cover Label
      {&Label6[0], "Artist Name", 120, 240, 3255, 255},
      {&Label6[1], "Album Name", 120, 600, 3255, 255},
      {&Label7, "Alignment:", 480, 1110, 735, 210},
      {&Combo5, nullptr, 1320, 1080, 2055, 315},
      {&Check1, "Show Label Background", 120, 1560, 3255, 255},
      // General Backdrop Colour, General Font Preview
      {&Label9, "Queue and Search Backdrop", 120, 240, 3255, 375},
      {&Label5, "Font Colour Sample", 120, 240, 2775, 375},
      // Fonts
      {&List1, nullptr, 120, 240, 3255, 1425},
      {&Label3, "Font Size:", 120, 1680, 855, 255},
      {&Text4, nullptr, 960, 1680, 1455, 285},
      {&Command1[0], "Copy Font Size To All Labels", 120, 2040, 1455, 615},
      {&Command4[0], "Copy Font Type To All Labels", 1800, 2040, 1575, 615},
      {&Command1[1], "GLOBAL Copy Font Size To All Labels", 120, 2760, 1455, 615},
      {&Command4[1], "GLOBAL Copy Font Type To All Labels", 1800, 2760, 1575, 615},
      // All Other Buttons Properties
      {&nxButtons_H5[0], "General Button", 120, 240, 1335, 615},
      {&nxButtons_H5[1], "Play Now", 1560, 240, 1695, 615},
      // Edit Section
      {&Combo6, nullptr, 120, 240, 3015, 315},
      // Individual Button Settings
      {&Label1, "Button Caption:", 120, 240, 1455, 255},
      {&Text1, "Text1", 1320, 240, 1815, 285},
      {&Combo1, nullptr, 120, 600, 1335, 315},
      {&Combo2, nullptr, 1800, 600, 1335, 315},
      {&Command3, "Copy Styles To All Buttons", 120, 960, 1455, 495},
      {&Command7, "Clear Button Images", 1680, 960, 1455, 495},
      {&Label10[0], "Height:", 120, 1560, 735, 255},
      {&Text3[0], "Text3", 720, 1560, 735, 285},
      {&Label10[1], "Width:", 1800, 1560, 735, 255},
      {&Text3[1], "Text3", 2400, 1560, 735, 285},
      {&Command5, "Make Buttons Same Size", 120, 1920, 3015, 495},
      {&Command8[0], "Align X", 120, 2520, 1455, 495},
      {&Command8[1], "Align Y", 1680, 2520, 1455, 495},
      {&Label10[3], "X Shift:", 120, 3120, 735, 255},
      {&Text5[0], "Text5", 840, 3120, 735, 285},
      {&Label10[4], "Y Shift:", 1800, 3120, 735, 255},
      {&Text5[1], "Text5", 2400, 3120, 735, 285},
      {&Command6[0], "Shift X", 120, 3480, 1455, 495},
      {&Command6[1], "Shift Y", 1680, 3480, 1455, 495},
      {&Label10[5], "X Space:", 120, 4080, 735, 255},
      {&Text6[1], "Text6", 840, 4080, 735, 285},
      {&Label10[6], "Y Space:", 1680, 4080, 735, 255},
      {&Text6[0], "Text6", 2400, 4080, 735, 285},
      {&Command9[0], "Space X", 120, 4440, 1455, 495},
      {&Command9[1], "Space Y", 1680, 4440, 1455, 495},
      // Colour Settings
      {&Label10[2], "Selected Colour:", 120, 240, 1455, 255},
      {&Picture2, nullptr, 1800, 240, 1260, 540},
      {&Option1[0], "Fore Colour", 120, 480, 1455, 255},
      {&Option1[1], "Back Colour", 120, 720, 1455, 255},
      {&Option1[2], "Gradient Colour", 120, 960, 1455, 255},
      {&Text2, "Text2", 1800, 840, 1260, 285},
      {&Label2, "Gradient Style:", 120, 1320, 1095, 255},
      {&Combo4, nullptr, 1200, 1320, 1935, 315},
      {&Command2[1], "Global Copy Colours", 120, 1800, 1455, 495},
      {&Command2[0], "Copy Colours", 1680, 1800, 1455, 495},
  };
  for (const Place& p : places) place(p);
  // Labels lie beneath the boxes they stand beside, as the runtime draws them.
  for (ui::Control* c : ui::all_controls(*this))
    if (dynamic_cast<ui::Label*>(c)) c->ZOrder(ui::vbSendToBack);
  Combo5.set_Text("Combo5");
  Combo6.set_Text("Combo6");

  ui::Font bold;
  bold.Bold = true;
  for (int i = 0; i < 2; ++i) {
    Label6[i].set_BackColor(0x00000000);
    Label6[i].set_ForeColor(0x00FFFFFF);
    Label6[i].set_Alignment(ui::vbCenter);
    Label6[i].set_font(bold);
  }
  Label9.set_BackColor(0x00FFFFFF);
  Label9.set_Alignment(ui::vbCenter);
  bold.Size = 9.75f;
  Label9.set_font(bold);
  bold.Size = 12;
  Label5.set_font(bold);
  List1.set_Sorted(true);
  for (int i = 0; i < 2; ++i) {
    nxButtons_H5[i].set_CaptionAlign(2);
    nxButtons_H5[i].set_Mode(0);
    nxButtons_H5[i].set_Value(false);
    nxButtons_H5[i].set_GradientColor(0);
    nxButtons_H5[i].set_BackColor(ui::vbButtonFace);
  }
  Picture2.set_BackColor(ui::vbWindowBackground);
  Picture2.set_ForeColor(ui::vbWindowText);
  Picture2.set_MousePointer(ui::vbCrosshair);
  Picture2.set_AutoSize(true);
  Option1[0].set_Value(true);

  Label5.Click = [this] { Label5_Click(); };
  Label6.Click = [this](int i) { Label6_Click(i); };
  Label9.Click = [this] { Label9_Click(); };
  nxButtons_H5.Click = [this](int i) { nxButtons_H5_Click(i); };
  Combo6.Click = [this] { Combo6_Click(); };
  Check1.Click = [this] { Check1_Click(); };
  Combo5.Click = [this] { Combo5_Click(); };
  Text1.Change = [this] { Text1_Change(); };
  Combo1.Click = [this] { Combo1_Click(); };
  Combo2.Click = [this] { Combo2_Click(); };
  Combo4.Click = [this] { Combo4_Click(); };
  Text3.Change = [this](int i) { Text3_Change(i); };
  List1.Click = [this] { List1_Click(); };
  Text4.Change = [this] { Text4_Change(); };
  Option1.Click = [this](int i) { Option1_Click(i); };
  Text2.Change = [this] { Text2_Change(); };
  Picture2.MouseDown = [this](int b, int s, float x, float y) { Picture2_MouseDown(b, s, x, y); };
  Command1.Click = [this](int i) { Command1_Click(i); };
  Command4.Click = [this](int i) { Command4_Click(i); };
  Command2.Click = [this](int i) { Command2_Click(i); };
  Command3.Click = [this] { Command3_Click(); };
  Command5.Click = [this] { Command5_Click(); };
  Command7.Click = [this] { Command7_Click(); };
  Command6.Click = [this](int i) { Command6_Click(i); };
  Command8.Click = [this](int i) { Command8_Click(i); };
  Command9.Click = [this](int i) { Command9_Click(i); };
  // The samples keep their design fonts: they show what the skin holds.
  fit_captions(*this, {&Label5, &Label6[0], &Label6[1], &Label9});
}

void Form6::Form_Load() {
  // Qt tells apart families of one name by their foundry ("C059 [urw]");
  // a font is chosen by its family name alone, so each name is listed once.
  List1.Clear();
  for (std::string name : ui::screen_fonts()) {
    if (const size_t bracket = name.find(" ["); bracket != std::string::npos && name.back() == ']')
      name.erase(bracket);
    if (name.empty()) continue;
    bool listed = false;
    for (int i = 0; i < List1.ListCount() && !listed; ++i) listed = platform::lcase(List1.List(i)) == platform::lcase(name);
    if (!listed) List1.AddItem(name);
  }
  Text5[0].set_Text("0");
  Text5[1].set_Text("0");
}

void Form6::Combo6_Click() {
  auto& f = app.form1;
  const int p = Combo6.ListIndex();
  if (p < 0 || p > kGenreBarEntry) return;
  hide_all_screens(app);
  if (p < kGenreBarEntry) {
    f.Picture1[p].set_Visible(true);
    f.Picture1[p].ZOrder(ui::vbBringToFront);
    f.Picture12[0].set_Visible(false);
  } else {
    f.Picture12[0].set_Visible(true);
  }
}

void Form6::Check1_Click() {
  // Every title, not only the designed slots: slots that come into use
  // later show what the saved skin will give them.
  const int style = Check1.Value() == ui::vbChecked ? ui::vbOpaque : ui::vbTransparent;
  for (int j = 0; j < 2; ++j) {
    auto& titles = titles_of_sample(app, j);
    for (int i : titles.indexes()) titles[i].set_BackStyle(style);
  }
}

void Form6::Combo5_Click() {
  // The alignment belongs to a title sample (label.ini holds the samples'
  // alignment and reading it aligns every title of the sample's kind), so
  // it goes to the selected sample, or to the sample of a selected title,
  // and from there to all of that sample's titles.
  const int p = Combo5.ListIndex();
  const auto sel = current_selection(app);
  if (p < ui::vbLeftJustify || p > ui::vbCenter || !sel) return;
  int j;
  if (sel->code == kKindLabelSamples && (sel->index == 0 || sel->index == 1)) j = sel->index;
  else if (sel->code == 112) j = 1;  // an album title
  else if (sel->code == 113) j = 0;  // an artist title
  else return;
  Label6[j].set_Alignment(p);
  auto& titles = titles_of_sample(app, j);
  for (int i : titles.indexes()) titles[i].set_Alignment(p);
}

void Form6::Label5_Click() { store_selection(app.st, *element_kind(kKindFontSample), -1); }
void Form6::Label6_Click(int index) { store_selection(app.st, *element_kind(kKindLabelSamples), index); }
void Form6::Label9_Click() { store_selection(app.st, *element_kind(kKindBackdropSample), -1); }

void Form6::nxButtons_H5_Click(int index) {
  store_selection(app.st, *element_kind(kKindButtonSamples), index);
  const controls::nxButtons_H& b = nxButtons_H5[index];
  // Showing the sample's values leaves it as it is; a value beyond a
  // list shows that list's nearest entry.
  ShowingValues showing(*this);
  auto show = [](ui::ComboBox& list, int v) {
    if (list.ListCount() > 0) list.set_ListIndex(std::clamp(v, 0, list.ListCount() - 1));
  };
  show(Combo1, b.ButtonShape());
  show(Combo2, b.ButtonStyle());
  show(Combo4, b.GradientMode());
}

}  // namespace restyler
