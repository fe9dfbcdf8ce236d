#pragma once
// The control that an element code names, for the Tools window's editing
// handlers: the member SelectedElementIndex of a control array, or the
// single control itself. One table for every code, on the preview form
// and among the Tools window's own samples.
#include <cstdint>
#include <optional>
#include <string_view>

#include "controls/button/button.h"
#include "platform/ui/ui.h"

namespace restyler {

struct Restyler;

// The control of the code, at index for an array (ignored for a single
// control); nullptr when the code names nothing or the member does not exist.
platform::ui::Control* element_control(Restyler& app, int16_t code, int index);

// The control's name on its form, as the element registry gives it
// ("Label9", "nxButtons_H5"); empty for a code that names nothing.
std::string_view element_control_name(int16_t code);
// Whether the code names a control of the Tools window (its samples).
bool element_on_tools_window(int16_t code);

// Whether a typed height or width is one the control can take: above 0
// and within the largest screen, in the units of the control's container.
bool size_fits(const platform::ui::Control& c, double v);

// The selected element as the Tools window's handlers read it: its code
// and its member index (an empty index reads 0).
struct Selection {
  int16_t code;
  int index;
};
std::optional<Selection> current_selection(const Restyler& app);

// The selected control of the kind T, when the code is one of codes.
template <class T, class Codes>
T* selected_of(Restyler& app, const Codes& codes) {
  const auto sel = current_selection(app);
  if (!sel) return nullptr;
  for (int16_t c : codes)
    if (c == sel->code) return dynamic_cast<T*>(element_control(app, sel->code, sel->index));
  return nullptr;
}

}  // namespace restyler
