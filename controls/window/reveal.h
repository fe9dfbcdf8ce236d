#pragma once
// Reveal and hide a window by clipping it to a growing or shrinking region,
// frame by frame: fourteen effects (0 "Appear From Left" .. 13 "Curtain
// Vertical").
//
// Usage:
//   bool ok = controls::animate_window(panel, 1, 8, 10, 33, state.page_drawn);
//   QRegion r = controls::reveal_region(0, 1, 100, 50, 4, 2);  // one frame
#include <QRegion>

class QWidget;

namespace controls {

// The number of the last frame (frames run 0..last); -1 when steps is 0.
int reveal_last_frame(int effect, int steps);

// The visible region of frame i; an effect outside 0..13 gives nothing to
// change (an empty optional is signalled by `applies` false).
QRegion reveal_region(int effect, int show, int width, int height, int steps, int frame, bool* applies = nullptr);

// Runs every frame on the widget's mask, sleeping `delay` ms and letting
// pending events run between frames. False (page_drawn untouched) on an
// error: no widget or steps 0. Otherwise page_drawn becomes false.
bool animate_window(QWidget* object, int show, int effect, int delay, int steps, bool& page_drawn);

}  // namespace controls
