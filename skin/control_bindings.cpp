/*
 * Supplies the scale factors that convert between pixels and a container's units, with 1.0 for a
 * control without a container, and handles a button's picture and delayed drawing.
 */
#include "skin/control_bindings.h"

namespace skin {

namespace skin_detail {
double units_per_pixel_x(const platform::ui::Control& c) {
  auto* k = c.container();
  return k ? k->units_per_pixel_x() : 1.0;
}
double units_per_pixel_y(const platform::ui::Control& c) {
  auto* k = c.container();
  return k ? k->units_per_pixel_y() : 1.0;
}
}  // namespace skin_detail

void ButtonBinding::set_Picture(const std::optional<std::filesystem::path>& file) {
  if (!file) {
    b_.set_Picture(controls::Picture::empty());
    return;
  }
  auto pic = controls::Picture::from_file(file->string());
  b_.set_Picture(pic.is_nothing() ? controls::Picture::empty() : pic);
}

void ButtonBinding::hold_drawing(bool hold) {
  if (hold) {
    // A delay that was already on is not taken over: held_ stays false, so the later release
    // leaves it alone.
    if (held_ || b_.DrawingDelayed()) return;
    held_ = true;
    b_.DelayDrawing(true);
  } else if (held_) {
    held_ = false;
    b_.DelayDrawing(false);
  }
}

}  // namespace skin
