/*
 * Turns the pointer's distance from the grab point into one move of a control, kept within its
 * container.
 */
#include "preview/element_drag.h"

#include <algorithm>

#include "platform/ui/ui.h"
#include "shell/restyler.h"

namespace restyler {

// X and Y are relative to the control, so after a full step the pointer is back over the grab
// point, which therefore needs no update.
bool clamped_drag_step(platform::ui::Control& c, const EditorState& st, float X, float Y) {
  const float grab_x = st.DragGrabX.value_or(0), grab_y = st.DragGrabY.value_or(0);
  const platform::ui::Container* box = c.container();
  const float max_left = box->ScaleWidth() - c.Width(), max_top = box->ScaleHeight() - c.Height();
  const float left = c.Left(), top = c.Top();
  float new_left = left, new_top = top;
  // With left 95, max_left 100, grab_x 10 and X 20, the sum 105 is cut to 100.
  if (X > grab_x && left < max_left) new_left = std::min(left + (X - grab_x), max_left);
  else if (X < grab_x && left > 0) new_left = std::max(left - (grab_x - X), 0.0f);
  if (Y > grab_y && top < max_top) new_top = std::min(top + (Y - grab_y), max_top);
  else if (Y < grab_y && top > 0) new_top = std::max(top - (grab_y - Y), 0.0f);
  if (new_left == left && new_top == top) return false;
  c.Move(new_left, new_top);
  return true;
}

}  // namespace restyler
