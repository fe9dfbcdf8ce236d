#pragma once
// What the Tools window's button fields do to the selected button: the
// caption box, the shape, style and gradient lists and the height and
// width boxes write their value into the button that SelectedElementKind
// and SelectedElementIndex name, for the groups each field serves. A
// field never serves a group it does not name, and while a selection is
// only showing its values (Form6::showing_selection) nothing is written.
#include <string_view>

namespace restyler {

struct Restyler;

enum class ButtonField { caption, shape, style, gradient, height, width };

// Whether the field edits the buttons of this group ("nxButtons_H17").
bool field_serves(ButtonField field, std::string_view group);

// Writes the field's value into the selected button; nothing when no
// button of a group that the field serves is selected.
void apply_button_field(Restyler& app, ButtonField field);

}  // namespace restyler
