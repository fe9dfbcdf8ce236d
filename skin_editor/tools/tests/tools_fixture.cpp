/*
 * Turns the editor's controls into text so that a test can tell which ones an edit touched. A test
 * takes one snapshot before the edit and one after, and `changed` compares the lines control by
 * control. Entries are keyed by the control's address, so both snapshots must come from the same
 * running editor.
 */
#include "tools/tests/tools_fixture.h"

#include <sstream>

namespace restyler::testing {

namespace ui = platform::ui;

namespace {

std::string properties(const ui::Control& c) {
  std::ostringstream s;
  s << c.Left() << ',' << c.Top() << ',' << c.Width() << ',' << c.Height() << " v" << c.Visible() << " fc"
    << c.ForeColor() << " bc" << c.BackColor() << " font " << c.FontName() << ' ' << c.FontSize() << ' '
    << c.FontBold();
  // Properties that only some types have are added by a checked cast, so a change to one that is
  // not written here goes unnoticed.
  if (auto* l = dynamic_cast<const ui::Label*>(&c))
    s << " caption " << l->Caption() << " align" << l->Alignment() << " style" << l->BackStyle();
  if (auto* b = dynamic_cast<const controls::nxButtons_H*>(&c))
    s << " caption " << b->Caption() << " shape" << b->ButtonShape() << " style" << b->ButtonStyle() << " gm"
      << b->GradientMode() << " gc" << b->GradientColor() << " ps" << b->PictureSize() << " hb"
      << b->HoverBackColor() << " hf" << b->HoverForeColor();
  if (auto* p = dynamic_cast<const ui::PictureBox*>(&c)) s << " print " << p->CurrentX() << ',' << p->CurrentY();
  return s.str();
}

}  // namespace

Snapshot snapshot(Restyler& app) {
  Snapshot out;
  for (ui::Control* c : ui::all_controls(app.form1)) out[c] = properties(*c);
  auto& t = app.form6;
  // The samples sit on the Tools window, outside form1's controls. They are named one by one so
  // that its text boxes and lists, which change whenever a selection is shown, do not count as
  // edits.
  for (const ui::Control* c : {static_cast<ui::Control*>(&t.Label5), static_cast<ui::Control*>(&t.Label6[0]),
                               static_cast<ui::Control*>(&t.Label6[1]), static_cast<ui::Control*>(&t.Label9),
                               static_cast<ui::Control*>(&t.nxButtons_H5[0]),
                               static_cast<ui::Control*>(&t.nxButtons_H5[1])})
    out[c] = properties(*c);
  return out;
}

std::vector<const ui::Control*> changed(const Snapshot& before, const Snapshot& after) {
  std::vector<const ui::Control*> out;
  // Walks the later snapshot only: a control new to it is reported, one that has disappeared is
  // not.
  for (const auto& [c, text] : after) {
    auto it = before.find(c);
    if (it == before.end() || it->second != text) out.push_back(c);
  }
  return out;
}

void select(Restyler& app, int16_t code, int index) { store_selection(app.st, *element_kind(code), index); }

int some_member(const ElementKind& kind) { return kind.is_array() ? kind.last : -1; }

}  // namespace restyler::testing
