#pragma once
// One drag step of any preview element, button or not: with the pointer
// moved from the grab point, the element follows it pixel for pixel (every
// container measures in pixels, and so do the mouse's X and Y), each step
// stopped at its container's inside edges. An element already beyond an
// edge (a skin can put it there) is only let back in.
namespace platform::ui { class Control; }

namespace restyler {

struct EditorState;

// Moves c for the pointer at X, Y (c's own pixels); true when it moved.
bool clamped_drag_step(platform::ui::Control& c, const EditorState& st, float X, float Y);

}  // namespace restyler
