#pragma once
// The editor's own windows where no window manager runs: nothing there
// places, frames, raises or moves a window, so the editor puts each where
// it can be seen, inside the screen, and a click on one brings it to the
// front. Where a window manager runs it does all that and nothing here acts.
namespace restyler {

struct Restyler;

// Before the windows are first shown, once a run.
void place_windows_without_window_manager(Restyler& app);

}  // namespace restyler
