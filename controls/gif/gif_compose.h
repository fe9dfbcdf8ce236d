#pragma once
// Frame composition: colour tables applied to the strip's indices, the
// four disposal methods and transparency on a canvas, the Stretch rule and
// mirroring. The canvas is ARGB: alpha 0 is "background" (whatever the
// control shows behind the frame), which stands for the one-bit mask.
//
// Usage:
//   auto plan = controls::gif::canvas_decision(gif, false);
//   controls::gif::GifComposer canvas; canvas.reset(gif, plan);
//   canvas.before(gif, n); canvas.draw(gif, n);  /* show canvas.image() */
//   canvas.after(gif, n);
#include <QImage>

#include "controls/gif/gif_decoder.h"

namespace controls::gif {

struct CanvasPlan {
  bool canvas = false;
  bool mask = false;
};

CanvasPlan canvas_decision(const GifData& gif, bool design_time);

// Frame n's area of the strip in the colours of its own table, transparent
// pixels (when it has transparency) with alpha 0. Every call applies the
// frame's table afresh.
QImage frame_image(const GifData& gif, int n);

class GifComposer {
 public:
  void reset(const GifData& gif, CanvasPlan plan);
  void clear();
  bool exists() const { return !canvas_.isNull(); }
  bool has_mask() const { return plan_.mask; }
  void before(const GifData& gif, int n);
  void draw(const GifData& gif, int n);
  void after(const GifData& gif, int n);
  // The canvas as shown: without a mask the background is opaque black.
  QImage image() const;
  QImage& raw() { return canvas_; }
  void mirror(bool horizontal, bool vertical);

 private:
  CanvasPlan plan_;
  QImage canvas_;
  QImage saved_;
  int saved_x_ = 0, saved_y_ = 0;
};

// Every frame as composed over a transparent background, in order.
std::vector<QImage> coalesce(const GifData& gif);

struct Scale {
  float ratioX = 1, ratioY = 1;
  int width = 0, height = 0;
};
// The Stretch rule (0 none, 1 fit, 2 fill, 3 shrink only, 4 image size;
// other values as 1) for an available width and height.
Scale ComputeScale(int stretch, int width, int height, int canvas_width, int canvas_height);

// Flips frames first..last of the strip in place, with their places.
void mirror_frames(GifData& gif, int first, int last, bool horizontal, bool vertical);

}  // namespace controls::gif
