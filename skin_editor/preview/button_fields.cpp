/*
 * Carries a value typed or chosen in the Tools window over to the selected preview button.
 * apply_button_field finds the target through selected_button, which matches the selected kind's
 * code against form1's button groups and asks field_serves whether the group takes that field. A
 * null target at any of these steps means nothing is written.
 */
#include "preview/button_fields.h"

#include <algorithm>
#include <array>

#include "platform/runtime/runtime.h"
#include "preview/button_groups.h"
#include "preview/element_kinds.h"
#include "shell/restyler.h"

namespace restyler {

namespace {

// Group numbers (nxButtons_H<n>) that a field leaves alone.
constexpr std::array kNoCaption = {11, 18, 22, 23, 31, 32, 33, 39, 40, 42, 43, 45};
constexpr std::array kNoGradient = {5, 7, 9, 15, 40, 46, 47};
constexpr std::array kNoSize = {30, 31, 32, 33};

// The number is the text after the prefix, so "nxButtons_H17" gives 17. A name without the prefix
// gives 0, which field_serves turns away.
int group_number(std::string_view group) {
  constexpr std::string_view prefix = "nxButtons_H";
  if (!group.starts_with(prefix)) return 0;
  return int(platform::val(group.substr(prefix.size())));
}

template <size_t N>
bool among(const std::array<int, N>& list, int n) {
  return std::find(list.begin(), list.end(), n) != list.end();
}

// The button the selection names, or nullptr.
controls::nxButtons_H* selected_button(Restyler& app, ButtonField field) {
  const auto& st = app.st;
  if (!st.SelectedElementKind) return nullptr;
  const int index = st.SelectedElementIndex.value_or(0);
  // The shape list also shapes the Tools window's own two sample buttons.
  if (*st.SelectedElementKind == kKindButtonSamples) {
    // The index is checked before the array is used, because the stored selection may name a
    // member that is not there.
    if (field != ButtonField::shape || !app.form6.nxButtons_H5.exists(index)) return nullptr;
    return &app.form6.nxButtons_H5[index];
  }
  // The first group with the selected code decides; when it does not serve the field or lacks the
  // member, no later group is tried.
  for (const ButtonGroup& g : app.form1.button_groups) {
    if (g.code != *st.SelectedElementKind) continue;
    if (!field_serves(field, g.name)) return nullptr;
    if (g.array && !g.array->exists(index)) return nullptr;
    return &g.member(index);
  }
  return nullptr;
}

}  // namespace

bool field_serves(ButtonField field, std::string_view group) {
  const int n = group_number(group);
  // 20 is refused by itself because it lies inside the range but has no button group.
  if (n < 1 || n > 48 || n == 20) return false;
  switch (field) {
    case ButtonField::caption: return !among(kNoCaption, n);
    case ButtonField::shape:
    case ButtonField::style: return true;
    case ButtonField::gradient: return !among(kNoGradient, n);
    case ButtonField::height:
    case ButtonField::width: return !among(kNoSize, n);
  }
  return false;
}

void apply_button_field(Restyler& app, ButtonField field) {
  Form6& tools = app.form6;
  // select_button fills these same boxes while it shows a selection, and writing back then would
  // mix half-filled values into the button.
  if (tools.showing_selection) return;
  controls::nxButtons_H* b = selected_button(app, field);
  if (!b) return;
  switch (field) {
    case ButtonField::caption: b->set_Caption(tools.Text1.Text()); break;
    case ButtonField::shape: b->set_ButtonShape(tools.Combo1.ListIndex()); break;
    case ButtonField::style: b->set_ButtonStyle(tools.Combo2.ListIndex()); break;
    case ButtonField::gradient: b->set_GradientMode(tools.Combo4.ListIndex()); break;
    case ButtonField::height:
    case ButtonField::width: {
      const bool height = field == ButtonField::height;
      // Text3[0] holds the height and Text3[1] the width, the same places that select_button
      // fills.
      const float v = float(platform::val(tools.Text3[height ? 0 : 1].Text()));
      // Written as a negation so that NaN is refused along with zero and negative numbers.
      if (!(v > 0)) return;
      if (height) b->set_Height(v);
      else b->set_Width(v);
      // A menu button given a height takes the shape list's outline and a
      // picture over its whole face.
      if (height && *app.st.SelectedElementKind == 1) {
        // Only a height edit gets here, so changing the width of the same button leaves its shape
        // and picture size alone.
        b->set_ButtonShape(tools.Combo1.ListIndex());
        b->set_PictureSize(4);
      }
      break;
    }
  }
}

}  // namespace restyler
