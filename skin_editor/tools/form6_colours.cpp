// The Tools window's colours: the colour target shows the selected
// element's colour, a typed colour and the swatch's colour apply to it.
#include <algorithm>
#include <cctype>
#include <string>

#include "shell/colour_chooser.h"
#include "shell/restyler.h"
#include "tools/colour_text.h"
#include "tools/element_codes.h"
#include "tools/element_controls.h"
#include "tools/form6.h"

namespace restyler {

namespace ui = platform::ui;
using namespace codes;

namespace {

enum Target { fore = 0, back = 1, gradient = 2 };
enum class Shown { nothing, box, box_and_swatch };

constexpr const char* kSampleText = "TEXT EXAMPLE";
constexpr int16_t kSliderPanels = 47;

struct ShowRow {
  std::initializer_list<int16_t> codes;
  Shown target[3];
};

// Which kinds a colour target shows, in the colour box alone or in the
// swatch too.
const ShowRow* show_row(int16_t code) {
  using enum Shown;
  static const ShowRow rows[] = {
      {{1, 2, 3, 4, 9}, {box_and_swatch, box, box}},
      {{5, 6, 7}, {box_and_swatch, box, nothing}},
      {{10, 34, 35, 41}, {box, box, box}},
      {{11, 38, 39}, {box, box, nothing}},
      {{42}, {box, box_and_swatch, box_and_swatch}},
      {{43, 59, 60, 78, 79, 80}, {box_and_swatch, box_and_swatch, box_and_swatch}},
      {{46}, {box_and_swatch, box_and_swatch, nothing}},
      {{kSliderPanels}, {box_and_swatch, nothing, nothing}},
      {{49}, {box, nothing, nothing}},
  };
  for (const ShowRow& r : rows)
    if (std::find(r.codes.begin(), r.codes.end(), code) != r.codes.end()) return &r;
  return nullptr;
}

template <class Codes>
bool among(const Codes& codes, int16_t code) {
  return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// Sets one colour of a control; a label or a picture box has no gradient colour.
void set_colour(ui::Control& c, int target, int32_t colour) {
  if (target == fore) c.set_ForeColor(colour);
  else if (target == back) c.set_BackColor(colour);
  else if (auto* b = dynamic_cast<controls::nxButtons_H*>(&c)) b->set_GradientColor(colour);
}

}  // namespace

void Form6::Option1_Click(int index) {
  const auto sel = current_selection(app);
  if (!sel || index < fore || index > gradient) return;
  const ShowRow* row = show_row(sel->code);
  if (!row || row->target[index] == Shown::nothing) return;
  ui::Control* c = nullptr;
  if (sel->code == kSliderPanels) {
    // A slider panel shows the colour of the button it holds.
    auto& thumbs = app.form1.nxButtons_H5;
    if (thumbs.exists(sel->index)) c = &thumbs[sel->index];
  } else {
    c = element_control(app, sel->code, sel->index);
  }
  if (!c) return;
  int32_t colour;
  if (index == fore) colour = c->ForeColor();
  else if (index == back) colour = c->BackColor();
  else if (auto* b = dynamic_cast<controls::nxButtons_H*>(c)) colour = b->GradientColor();
  else return;

  current_colour = colour;
  {
    // Only shown: the element keeps its colour (a button's hover colours
    // would follow a rewrite of its face colour).
    ShowingValues showing(*this);
    Text2.set_Text(std::to_string(colour));
  }
  if (row->target[index] == Shown::box_and_swatch) Picture2.set_BackColor(colour);
}

int Form6::colour_target() const {
  for (int i = fore; i <= gradient; ++i)
    if (Option1[i].Value()) return i;
  return -1;
}

void Form6::Text2_Change() {
  // A colour counts once it is whole: the keystrokes on the way to
  // "#FF0000" or to a number that is no colour change nothing.
  const auto typed = typed_colour(Text2.Text());
  if (!typed) return;
  current_colour = *typed;
  if (showing_selection) return;
  const int target = colour_target();
  if (target < 0) return;
  if (auto* b = selected_of<controls::nxButtons_H>(app, kTypedColourButtons)) set_colour(*b, target, current_colour);
  if (target != gradient)
    if (auto* l = selected_of<ui::Label>(app, kTypedColourLabels)) set_colour(*l, target, current_colour);
}

void Form6::Picture2_MouseDown(int, int, float, float) {
  // Any button, anywhere on the swatch. The dialog starts on the window's
  // own background, a system colour, which no pick gives back: getting it
  // back means the dialog was cancelled or failed, and nothing changes.
  const int32_t initial = BackColor();
  const int32_t chosen = app.st.colours.choose_colour(initial, ui::cdlCCRGBInit | ui::cdlCCFullOpen);
  if (chosen == initial || translate_ole_colour(chosen) < 0) return;

  current_colour = chosen;
  Picture2.set_BackColor(chosen);
  Text2.set_Text(std::to_string(chosen));  // its change handler applies it to its own kinds

  // The selection and the target are read after the dialog: they are what
  // holds when the colour is given.
  const auto sel = current_selection(app);
  const int target = colour_target();
  if (!sel || target < 0) return;
  const int16_t code = sel->code;
  const int32_t colour = current_colour;

  if (among(kButtons, code)) {
    if (auto* b = dynamic_cast<controls::nxButtons_H*>(element_control(app, code, sel->index)))
      set_colour(*b, target, colour);
    return;
  }

  // A title's colours are its sample's: label.ini keeps the two samples and
  // gives their colours to every title of their kind when it is read.
  int sample = -1;
  if (code == 6 && (sel->index == 0 || sel->index == 1)) sample = sel->index;
  else if (code == 112) sample = 1;  // album titles
  else if (code == 113) sample = 0;  // artist titles
  if (sample >= 0) {
    if (target == gradient) return;
    set_colour(Label6[sample], target, colour);
    auto& titles = sample == 1 ? app.form1.Label9 : app.form1.Label10;
    for (int i : titles.indexes()) set_colour(titles[i], target, colour);
    return;
  }

  const bool sample_caption = among(kSwatchSampleLabels, code);
  if (among(kSwatchLabels, code) || sample_caption) {
    auto* l = dynamic_cast<ui::Label*>(element_control(app, code, sel->index));
    if (!l) return;
    if (target != gradient) set_colour(*l, target, colour);
    if (sample_caption) l->set_Caption(kSampleText);
    return;
  }

  if (code == kTop20Pictures || code == kBars || code == kHistoryPictures) {
    auto* p = dynamic_cast<ui::PictureBox*>(element_control(app, code, sel->index));
    if (!p) return;
    if (target != gradient) set_colour(*p, target, colour);
    if (code != kHistoryPictures) p->Cls();
    p->Print(kSampleText);
  }
}

}  // namespace restyler
