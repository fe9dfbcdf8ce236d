// The Tools window's editing of the selected element: a button's caption,
// shape, style and gradient mode, any element's size, a label's font.
#include <array>

#include "platform/runtime/runtime.h"
#include "shell/restyler.h"
#include "tools/element_codes.h"
#include "tools/element_controls.h"
#include "tools/form6.h"

namespace restyler {

namespace ui = platform::ui;

namespace {

using namespace codes;

constexpr int16_t kMenuButtons = 1, kSliderPanels = 47;

// Past this a font would only exhaust memory drawing it: taken for a slip.
constexpr double kLargestPoints = 2048;

}  // namespace

void Form6::Text1_Change() {
  if (showing_selection) return;
  if (auto* b = selected_of<controls::nxButtons_H>(app, kCaptioned)) b->set_Caption(Text1.Text());
}

void Form6::Combo1_Click() {
  if (showing_selection) return;
  if (auto* b = selected_of<controls::nxButtons_H>(app, kButtons)) b->set_ButtonShape(Combo1.ListIndex());
}

void Form6::Combo2_Click() {
  if (showing_selection) return;
  if (auto* b = selected_of<controls::nxButtons_H>(app, kButtons)) b->set_ButtonStyle(Combo2.ListIndex());
}

void Form6::Combo4_Click() {
  if (showing_selection) return;
  if (auto* b = selected_of<controls::nxButtons_H>(app, kGradient)) b->set_GradientMode(Combo4.ListIndex());
}

void Form6::Text3_Change(int index) {
  if (showing_selection) return;
  const auto sel = current_selection(app);
  ui::Control* c = selected_of<ui::Control>(app, kSized);
  if (!sel || !c) return;
  auto& f = app.form1;
  // Each box reads its own number: a height goes in whatever the width box holds.
  const double height = platform::val(Text3[0].Text());
  if (index == 0 && size_fits(*c, height)) {
    c->set_Height(float(height));
    if (sel->code == kMenuButtons) {
      // A menu button given a height takes the shape list's outline and a
      // picture over its whole face.
      auto* b = static_cast<controls::nxButtons_H*>(c);
      b->set_ButtonShape(Combo1.ListIndex());
      b->set_PictureSize(4);
    }
    // The horizontal slider's button spans its panel.
    if (sel->code == kSliderPanels && sel->index == 1 && f.nxButtons_H5.exists(1))
      f.nxButtons_H5[1].set_Width(c->Width());
  }
  const double width = platform::val(Text3[1].Text());
  if (index == 1 && size_fits(*c, width)) {
    c->set_Width(float(width));
    if (sel->code == kSliderPanels && sel->index == 1 && f.nxButtons_H5.exists(1))
      f.nxButtons_H5[1].set_Height(c->Height());
  }
}

void Form6::List1_Click() {
  if (showing_selection || List1.ListIndex() < 0) return;
  if (auto* l = selected_of<ui::Label>(app, kFontNamed)) l->set_FontName(List1.Text());
}

void Form6::Text4_Change() {
  if (showing_selection) return;
  const double size = platform::val(Text4.Text());
  if (!(size > 0) || size > kLargestPoints) return;
  if (auto* l = selected_of<ui::Label>(app, kFontSized)) l->set_FontSize(float(size));
}

}  // namespace restyler
