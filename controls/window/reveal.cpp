/*
 * Shows or hides a widget by giving it a new mask for each frame of a loop. Each region is worked
 * out from the frame number, the size and the step count alone, not from the frame before it.
 * Edges come from the frame number times a fractional step, so rounding does not add up along the
 * way. The loop runs on the caller's thread and returns after the last frame.
 */
#include "controls/window/reveal.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/runtime/runtime.h"

namespace controls {
namespace {

using platform::clng;

// QRect's corner constructor takes the last pixel inside, hence the -1: edges 0 and 25 give
// columns 0 to 24. The edges may come in either order.
QRect box(int l, int t, int rt, int b) {
  return QRect(QPoint(std::min(l, rt), std::min(t, b)),
               QPoint(std::max(l, rt) - 1, std::max(t, b) - 1));
}

QRegion rect_region(int l, int t, int rt, int b) {
  if (l == rt || t == b) return QRegion();
  return QRegion(box(l, t, rt, b));
}

}  // namespace

int reveal_last_frame(int effect, int steps) {
  if (steps == 0) return -1;
  // The bands of these two effects start half of steps apart and grow a pixel a frame, so they
  // meet halfway: steps 30 ends at frame 15.
  if (effect == 12 || effect == 13) return clng(steps / 2.0);
  return steps;
}

QRegion reveal_region(int effect, int show, int W, int H, int steps, int i, bool* applies) {
  if (applies) *applies = effect >= 0 && effect <= 13;
  if (effect < 0 || effect > 13 || steps == 0) return QRegion();
  const double xs = double(W) / steps, ys = double(H) / steps;
  const QRegion all = rect_region(0, 0, W, H);
  const bool reveal = show == 1;
  switch (effect) {
    case 0:
    case 1:
    case 2:
    case 3: {
      QRegion g;
      if (effect == 0) g = rect_region(0, 0, clng(i * xs), H);
      if (effect == 1) g = rect_region(clng(W - i * xs), 0, W, H);
      if (effect == 2) g = rect_region(0, 0, W, clng(i * ys));
      if (effect == 3) g = rect_region(0, clng(H - i * ys), W, H);
      // A hide shows what the growing strip leaves over: 100 wide with 4 steps, frame 1 of effect
      // 0 is columns 0 to 24 when revealing and 25 to 99 when hiding.
      return show == 0 ? g.xored(all) : g;
    }
    case 4:
      return reveal ? rect_region(0, 0, clng(i * xs), clng(i * ys))
                    : rect_region(0, 0, clng(W - i * xs), clng(H - i * ys));
    case 5:
      return reveal ? rect_region(0, clng(H - i * ys), clng(i * xs), H)
                    : rect_region(0, clng(i * ys), clng(W - i * xs), H);
    case 6:
      return reveal ? rect_region(clng(W - i * xs), 0, W, clng(i * ys))
                    : rect_region(clng(i * xs), 0, W, clng(H - i * ys));
    case 7:
      return reveal ? rect_region(clng(W - i * xs), clng(H - i * ys), W, H)
                    : rect_region(clng(i * xs), clng(i * ys), W, H);
    case 8: {
      // Here t is the width still hidden, half on each side: 100 wide with 4 steps, frame 2 gives
      // 50, so columns 25 to 74 show. In effect 9 t is the visible height instead.
      int t = reveal ? clng(W - i * xs) : clng(i * xs);
      return rect_region(clng(t / 2.0), 0, clng(W - t / 2.0), H);
    }
    case 9: {
      int t = reveal ? clng(i * ys) : clng(H - i * ys);
      return rect_region(0, clng(H / 2.0 - t / 2.0), W, clng(H / 2.0 + t / 2.0));
    }
    case 10:
    case 11: {
      double sx = xs, sy = ys;
      // Both sides move by the longer side's step. At 100 by 40 with 4 steps, frame 2 of a reveal
      // is 50 by 50, and the intersection cuts the rows above and below the window.
      if (effect == 11) sx = sy = W >= H ? xs : ys;
      int w = reveal ? clng(i * sx) : clng(W - i * sx);
      int h = reveal ? clng(i * sy) : clng(H - i * sy);
      return rect_region(clng((W - w) / 2.0), clng((H - h) / 2.0), clng((W + w) / 2.0),
                         clng((H + h) / 2.0))
          .intersected(all);
    }
    default: {
      // Bands start every p pixels and are i thick: at height 100 with 20 steps p is 10, so frame
      // 3 has rows 0 to 2, 10 to 12 and so on, and frame 10 leaves no gap.
      const int p = clng(steps / 2.0);
      QRegion u;
      if (effect == 12) {
        for (int j = 0; j <= clng(2.0 * H / steps); ++j) u += rect_region(0, j * p, W, j * p + i);
      } else {
        for (int j = 0; j <= clng(2.0 * W / steps); ++j) u += rect_region(j * p, 0, j * p + i, H);
      }
      return show == 0 ? u.xored(all) : u;
    }
  }
}

bool animate_window(QWidget* object, int show, int effect, int delay, int steps, bool& page_drawn) {
  if (!object) return false;
  const int W = object->width(), H = object->height();
  // This comes before the steps check, so a call with steps 0 still shows the widget before it
  // returns false.
  object->setVisible(true);
  if (steps == 0) return false;
  if (effect >= 0 && effect <= 13) {
    for (int i = 0; i <= reveal_last_frame(effect, steps); ++i) {
      QRegion region = reveal_region(effect, show, W, H, steps, i);
      // An empty mask means "no mask" to Qt; a one-pixel-off region hides all.
      object->setMask(region.isEmpty() ? QRegion(-1, -1, 1, 1) : region);
      if (delay > 0) QThread::msleep(static_cast<unsigned long>(delay));
      // The sleep blocks this thread, so without this call pending paint events would wait until
      // the loop is over.
      QCoreApplication::processEvents();
    }
  }
  // The last mask stays set, so after a hide the widget still counts as visible to Qt. An effect
  // outside 0..13 also ends here, shown without a new mask.
  page_drawn = false;
  return true;
}

}  // namespace controls
