#pragma once
// Where the editor's own windows stand when they are first shown, with a
// window manager and without one: each whole on the screen, the Texture
// Viewer at its own place as far as the screen holds it there, the others
// about it. Where no window manager runs, nothing else places, frames,
// raises or moves a window, so a click on one brings it to the front.
namespace restyler {

struct Restyler;

// Before the windows are first shown, once a run.
void place_windows(Restyler& app);
// Once they are shown: where a window manager placed them otherwise, they
// are moved to those places.
void keep_windows_placed(Restyler& app);

}  // namespace restyler
