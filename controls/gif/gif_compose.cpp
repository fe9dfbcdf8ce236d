/*
 * Turns decoded colour indices into pictures: frame_image colours a single frame, and GifComposer
 * lays frames over each other on a canvas that keeps its state between calls. For each frame the
 * caller runs before, draw and after in that order and takes the picture between draw and after,
 * because after applies the frame's disposal. Playback has to start at frame 1, since later frames
 * build on what earlier ones left. ComputeScale works on sizes alone, while mirror_frames rewrites
 * the strip and the frame places.
 */
#include "controls/gif/gif_compose.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/runtime.h"

namespace controls::gif {

// A canvas is needed when one frame may build on another, so a single frame, or a file whose
// frames all clear themselves (disposal 2), goes without. The mask is set when background may
// show: on a 100 x 80 canvas with a transparent later frame, an opaque 60 x 80 first frame sets it
// and an opaque 100 x 80 one does not.
CanvasPlan canvas_decision(const GifData& gif, bool design_time) {
  CanvasPlan plan;
  if (design_time || gif.frame_count() <= 1) return plan;
  bool any_transparent = false, all_restore = true;
  for (const auto& f : gif.frames) {
    any_transparent |= f.hasTransparency != 0;
    if (f.disposal != 2) all_restore = false;
  }
  if (all_restore) return plan;
  plan.canvas = true;
  const FrameInfo& first = gif.frames[0];
  plan.mask =
      first.hasTransparency || (any_transparent && (first.frameWidth != gif.info.canvasWidth ||
                                                    first.frameHeight != gif.info.canvasHeight));
  return plan;
}

QImage frame_image(const GifData& gif, int n) {
  if (n < 1 || n > gif.frame_count() || gif.strip.empty()) return {};
  const FrameInfo& f = gif.frames[n - 1];
  QImage img(f.frameWidth, f.frameHeight, QImage::Format_ARGB32);
  if (img.isNull()) return img;
  // ParseGif puts a table at [0] even without a global one, so the clamp has a table to land on.
  const ColorTable& t =
      gif.colorTables[std::clamp<int>(f.colorTableIndex, 0, int(gif.colorTables.size()) - 1)];
  for (int y = 0; y < f.frameHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < f.frameWidth; ++x) {
      uint8_t i = gif.strip.at(f.framePosition + x, y);
      if (f.hasTransparency && i == f.transparentIndex) {
        line[x] = 0;
      } else {
        // Indices past the table's count read as black, as a short table does.
        int32_t c = i < t.count ? t.entries[i] : 0;
        // Red sits in the high byte: entry 16744448 is 255 x 65536 + 128 x 256 + 0, which gives
        // 255, 128, 0.
        line[x] = qRgba((c >> 16) & 255, (c >> 8) & 255, c & 255, 255);
      }
    }
  }
  return img;
}

void GifComposer::clear() {
  canvas_ = QImage();
  saved_ = QImage();
}

void GifComposer::reset(const GifData& gif, CanvasPlan plan) {
  plan_ = plan;
  saved_ = QImage();
  canvas_ = QImage();
  if (!plan.canvas) return;
  canvas_ = QImage(gif.info.canvasWidth, gif.info.canvasHeight, QImage::Format_ARGB32);
  canvas_.fill(0);
}

// Clips pixel by pixel against both images, so a block may hang over any edge. With
// keep_transparent, source pixels of alpha 0 leave the target as it was, as drawing a frame needs;
// without it they are copied too, so saving and restoring bring back background as well.
static void copy_block(const QImage& from, int fx, int fy, int w, int h, QImage& to, int tx, int ty,
                       bool keep_transparent) {
  for (int y = 0; y < h; ++y) {
    int sy = fy + y, dy = ty + y;
    if (sy < 0 || sy >= from.height() || dy < 0 || dy >= to.height()) continue;
    auto* s = reinterpret_cast<const QRgb*>(from.constScanLine(sy));
    auto* d = reinterpret_cast<QRgb*>(to.scanLine(dy));
    for (int x = 0; x < w; ++x) {
      int sx = fx + x, dx = tx + x;
      if (sx < 0 || sx >= from.width() || dx < 0 || dx >= to.width()) continue;
      if (keep_transparent && qAlpha(s[sx]) == 0) continue;
      d[dx] = s[sx];
    }
  }
}

// Must run before draw: for disposal 3 it saves the area the frame is about to cover, which after
// puts back. Frame 1 wipes the canvas so that a new loop does not start on the last frame's
// remains.
void GifComposer::before(const GifData& gif, int n) {
  if (canvas_.isNull() || n < 1 || n > gif.frame_count()) return;
  const FrameInfo& f = gif.frames[n - 1];
  if (n == 1) canvas_.fill(0);
  if (f.disposal == 3) {
    // The size is at least 1 x 1 because a zero-sized QImage is null, and after takes a null
    // saved_ as nothing to restore.
    saved_ = QImage(std::max(f.frameWidth, 1), std::max(f.frameHeight, 1), QImage::Format_ARGB32);
    saved_.fill(0);
    copy_block(canvas_, f.frameLeft, f.frameTop, f.frameWidth, f.frameHeight, saved_, 0, 0, false);
    saved_x_ = f.frameLeft;
    saved_y_ = f.frameTop;
  }
}

void GifComposer::draw(const GifData& gif, int n) {
  if (canvas_.isNull() || n < 1 || n > gif.frame_count()) return;
  const FrameInfo& f = gif.frames[n - 1];
  QImage img = frame_image(gif, n);
  copy_block(img, 0, 0, f.frameWidth, f.frameHeight, canvas_, f.frameLeft, f.frameTop, true);
}

void GifComposer::after(const GifData& gif, int n) {
  if (canvas_.isNull() || n < 1 || n > gif.frame_count()) return;
  const FrameInfo& f = gif.frames[n - 1];
  // Disposal 2 clears to alpha 0, not to a colour from the file. Only the right and bottom edges
  // are clipped, as ParseGif reads frame places as unsigned values.
  if (f.disposal == 2) {
    for (int y = f.frameTop; y < std::min(f.frameTop + f.frameHeight, canvas_.height()); ++y) {
      auto* d = reinterpret_cast<QRgb*>(canvas_.scanLine(y));
      for (int x = f.frameLeft; x < std::min(f.frameLeft + f.frameWidth, canvas_.width()); ++x)
        d[x] = 0;
    }
  } else if (f.disposal == 3 && !saved_.isNull()) {
    copy_block(saved_, 0, 0, saved_.width(), saved_.height(), canvas_, saved_x_, saved_y_, false);
  }
}

QImage GifComposer::image() const {
  if (plan_.mask || canvas_.isNull()) return canvas_;
  QImage opaque = canvas_.convertToFormat(QImage::Format_RGB32);
  return opaque;
}

void GifComposer::mirror(bool horizontal, bool vertical) {
  if (canvas_.isNull()) return;
  canvas_ = canvas_.mirrored(horizontal, vertical);
}

std::vector<QImage> coalesce(const GifData& gif) {
  std::vector<QImage> out;
  GifComposer c;
  c.reset(gif, CanvasPlan{true, true});
  for (int n = 1; n <= gif.frame_count(); ++n) {
    c.before(gif, n);
    c.draw(gif, n);
    // The copy is taken before after runs, which could already erase this frame.
    out.push_back(c.raw().copy());
    c.after(gif, n);
  }
  return out;
}

Scale ComputeScale(int stretch, int w, int h, int cw, int ch) {
  Scale s;
  // An empty canvas returns ratios of 1 and a size of 0 x 0, and avoids dividing by zero below.
  if (cw <= 0 || ch <= 0) return s;
  if (stretch < 0 || stretch > 4) stretch = 1;
  float rx = static_cast<float>(w) / cw, ry = static_cast<float>(h) / ch;
  switch (stretch) {
    case 0:
      s.width = std::min(w, cw);
      s.height = std::min(h, ch);
      break;
    case 2:
      s.ratioX = rx;
      s.ratioY = ry;
      s.width = w;
      s.height = h;
      break;
    case 4:
      s.width = cw;
      s.height = ch;
      break;
    default: {
      // The smaller ratio keeps the whole image visible: a 200 x 100 canvas in 100 x 100 gives 0.5
      // and 1, so 100 x 50. In 400 x 400 the ratios are 2 and 4, and Stretch 3 holds the size at
      // 200 x 100.
      float r = std::min(rx, ry);
      if (stretch == 3 && rx > 1 && ry > 1) r = 1;
      s.ratioX = s.ratioY = r;
      s.width = platform::clng(r * cw);
      s.height = platform::clng(r * ch);
    }
  }
  return s;
}

void mirror_frames(GifData& gif, int first, int last, bool horizontal, bool vertical) {
  if (!horizontal && !vertical) return;
  // Frames past decoded have no pixels in the strip yet, so they are left alone; flipping the same
  // frame twice undoes the flip.
  last = std::min(last, gif.decoded);
  for (int n = std::max(first, 1); n <= last; ++n) {
    FrameInfo& f = gif.frames[n - 1];
    for (int y = 0; y < f.frameHeight; ++y) {
      uint8_t* row = &gif.strip.at(f.framePosition, y);
      if (horizontal) std::reverse(row, row + f.frameWidth);
    }
    if (vertical) {
      for (int y = 0; y < f.frameHeight / 2; ++y) {
        uint8_t* a = &gif.strip.at(f.framePosition, y);
        uint8_t* b = &gif.strip.at(f.framePosition, f.frameHeight - 1 - y);
        std::swap_ranges(a, a + f.frameWidth, b);
      }
    }
    // The place is measured from the opposite edge: on a 100 wide canvas, a 30 wide frame at 10
    // moves to 60.
    if (horizontal) f.frameLeft = gif.info.canvasWidth - f.frameWidth - f.frameLeft;
    if (vertical) f.frameTop = gif.info.canvasHeight - f.frameHeight - f.frameTop;
  }
}

}  // namespace controls::gif
