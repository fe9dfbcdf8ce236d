// The button's outline: the window region of each shape with its corner
// trims, the inset regions that keep the face inside a frame, the frames
// of round and picture shapes, the one-pixel custom-click move, and the
// gradient fill and rectangle primitive the face painting shares.
#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "controls/button/button.h"
#include "controls/button/button_window.h"
#include "platform/runtime/runtime.h"

namespace controls {

namespace {

std::function<QSize()>& screen_size_probe() {
  static std::function<QSize()> probe;
  return probe;
}

// An installed probe wins over the real screen. With neither a probe nor a primary screen the
// answer is 1024 by 768, so DrawGradient still has a size to divide.
QSize screen_size() {
  if (screen_size_probe()) return screen_size_probe()();
  if (QScreen* s = QGuiApplication::primaryScreen()) return s->size();
  return QSize(1024, 768);
}

QRegion triangle(QPoint a, QPoint b, QPoint c) {
  return QRegion(QPolygon({a, b, c}), Qt::WindingFill);
}

// Every transparent run grown by r pixels on every side: the union of the
// run set moved by -r..r along x, then along y.
QRegion grow(const QRegion& runs, int r) {
  QRegion x = runs;
  for (int d = 1; d <= r; ++d) x = x.united(runs.translated(d, 0)).united(runs.translated(-d, 0));
  // Spreading the x result along y gives a square reach: with r = 1 a single pixel becomes a 3 by
  // 3 block, with r = 2 a 5 by 5 one.
  QRegion xy = x;
  for (int d = 1; d <= r; ++d) xy = xy.united(x.translated(0, d)).united(x.translated(0, -d));
  return xy;
}

// The one-pixel inner border of a region, as a one-by-one frame brush
// paints it: every pixel of the region that has a 4-neighbour outside it.
QRegion border_of(const QRegion& rgn) {
  // Each shifted copy drops the pixels that lack a neighbour on one side. A region one or two
  // pixels thick has no inner part and comes back whole.
  QRegion inner = rgn.intersected(rgn.translated(1, 0))
                      .intersected(rgn.translated(-1, 0))
                      .intersected(rgn.translated(0, 1))
                      .intersected(rgn.translated(0, -1));
  return rgn.subtracted(inner);
}

}  // namespace

void nxButtons_H::set_screen_size_probe(std::function<QSize()> probe) {
  screen_size_probe() = std::move(probe);
}

// Cuts corners by style on the sides named. The plain rectangle trims both, a shape with one slant
// only its straight side: the left for shape 2, the right for shape 1. Style 3 is trimmed only
// while enabled, so its outline depends on the enabled state at the time of the build.
void nxButtons_H::apply_side_trims(QRegion& rgn, bool left_side, bool right_side) {
  const int w = W(), h = H();
  auto pixel = [&](int x, int y) { rgn -= QRegion(x, y, 1, 1); };
  switch (button_style_) {
    case 1:
      if (left_side) { pixel(0, 0); pixel(0, h - 1); }
      if (right_side) { pixel(w - 1, h - 1); pixel(w - 1, 0); }
      break;
    case 3:
      if (!enabled()) break;
      if (left_side) pixel(0, h - 1);
      if (right_side) pixel(w - 1, 0);
      break;
    case 2:
    case 7:
      if (left_side) {
        rgn -= triangle({0, 0}, {2, 0}, {0, 2});
        rgn -= triangle({0, h}, {3, h}, {0, h - 3});
      }
      if (right_side) {
        rgn -= triangle({w, 0}, {w - 2, 0}, {w, 2});
        rgn -= triangle({w, h}, {w - 3, h}, {w, h - 3});
      }
      break;
    default:
      break;
  }
}

// Rebuilds outline, insets and window mask from the shape number: 0 is the rectangle, up to 3 have
// slanted sides, up to 6 are ellipses, and higher ones follow the picture. Some branches also
// resize the window or draw the frame on the surface.
void nxButtons_H::CreateButtonRegion() {
  shape_left_ = 0;
  shape_right_ = W();
  remove_clip();
  inset_region1_ = QRegion();
  inset_region2_ = QRegion();
  has_insets_ = false;

  QRegion rgn;
  const int shape = button_shape_;
  if (shape == 0) {
    // The region reaches one pixel past the window at the right and bottom, while the trims count
    // from w - 1 and h - 1, the last pixels inside.
    rgn = QRegion(0, 0, W() + 1, H() + 1);
    apply_side_trims(rgn, true, true);
  } else if (shape <= 3) {
    // A slant is as wide as the height plus one, so the window is widened in steps of 5 until at
    // least 5 pixels remain beside it. W = 20 and H = 24 give s = 25; 20 and 25 are too narrow and
    // 30 is kept.
    const int s = H() + 1;
    int needed = W();
    while (needed - s < 5) needed += 5;
    if (needed != W()) {
      DelayDrawing(true);
      set_window_size(needed, H());
      // The limit taken at the top came from the old width.
      shape_right_ = W();
      delay_drawing_ = false;
    }
    const int w = W(), h = H();
    // The points run top left, bottom left, bottom right, top right. Moving point 1 slants the
    // left edge, moving point 3 the right one. For shape 3 with W = 60 and H = 24 they become (25,
    // 25) and (36, 0), with shape_left_ 25 and shape_right_ 35.
    QPolygon poly({{0, 0}, {0, h + 1}, {w + 1, h + 1}, {w + 1, 0}});
    if (shape == 1 || shape == 3) {
      poly[1] = QPoint(s, h + 1);
      shape_left_ = s;
    }
    if (shape == 2 || shape == 3) {
      poly[3] = QPoint(w - s + 1, 0);
      shape_right_ = w - s;
    }
    rgn = QRegion(poly, Qt::WindingFill);
    if (shape == 2) apply_side_trims(rgn, true, false);
    if (shape == 1) apply_side_trims(rgn, false, true);
  } else if (shape <= 6) {
    const int w = W(), h = H();
    rgn = QRegion(QRect(0, 0, w, h), QRegion::Ellipse);
    // Style 5 gets no rim here; PrepareShapeFrame draws one when the state calls for it.
    if (button_style_ != 5) {
      if (shape == 6) {
        frame_region_on_surface(rgn, kBlack);
      } else {
        // DrawGradient takes its direction from the member, so mode 3, top to bottom, is lent for
        // this call and the face's own mode put back.
        const int saved = gradient_mode_;
        gradient_mode_ = 3;
        DrawGradient(kWhite, kGrey);
        gradient_mode_ = saved;
      }
      remove_clip();
    }
    inset_region1_ = QRegion(QRect(1, 1, w - 2, h - 2), QRegion::Ellipse);
    inset_region2_ = QRegion(QRect(2, 2, w - 4, h - 4), QRegion::Ellipse);
    has_insets_ = true;
  } else {
    if (picture_width_ == 0 || picture_height_ == 0) return;  // keeps its region
    DelayDrawing(true);
    const QSize fit = FitPicture(W(), H());
    if (fit.width() <= 0 || fit.height() <= 0) {
      delay_drawing_ = false;
      return;
    }
    set_window_size(fit.width(), fit.height());
    shape_right_ = W();
    delay_drawing_ = false;
    QRegion base(0, 0, W(), H());
    BuildPictureCache(W(), H(), true, &base);
    const QRect bb = base.boundingRect();
    const QRect b1 = inset_region1_.boundingRect();
    const QRect b2 = inset_region2_.boundingRect();
    // The insets were cut only around transparent runs, so they lie flush where the picture
    // touches the window's edge. This shift starts them one and two pixels inside the outline's
    // box: with bb at (4, 0) and b1 at (5, 0), inset 1 moves by (0, 1).
    inset_region1_.translate(bb.left() - b1.left() + 1, bb.top() - b1.top() + 1);
    inset_region2_.translate(bb.left() - b2.left() + 2, bb.top() - b2.top() + 2);
    has_insets_ = true;
    if (shape == 8) {
      const int saved = gradient_mode_;
      gradient_mode_ = 3;
      DrawGradient(kWhite, kGrey);
      gradient_mode_ = saved;
    } else {
      frame_region_on_surface(base, ResolveColor(BackColor()));
    }
    // The clip stays on after this branch, which keeps later painting off the frame just drawn.
    set_clip(inset_region1_);
    rgn = base;
  }

  window_region_ = rgn;
  has_window_region_ = true;
  window_->setMask(rgn);
  if (shape_right_ == 0) shape_right_ = W();
}

// Takes the pixel at (0, 0) as the transparent colour and sets every pixel within 3 of it on each
// channel to exactly that colour. The regions change only when asked for and a base is given. The
// copy needs at least one pixel and 32-bit lines, which are read as QRgb.
void nxButtons_H::transparent_scan(QImage& copy, bool with_regions, QRegion* base) {
  const int w = copy.width(), h = copy.height();
  const QRgb key_px = copy.pixel(0, 0);
  const int32_t key = rgb(qRed(key_px), qGreen(key_px), qBlue(key_px));
  const int kr = key & 0xFF, kg = (key / 256) & 0xFF, kb = (key / 65536) & 0xFF;
  auto matches = [&](int r, int g, int b) {
    return std::abs(r - kr) <= 3 && std::abs(g - kg) <= 3 && std::abs(b - kb) <= 3;
  };
  std::vector<QRect> runs;
  for (int y = 0; y <= h; ++y) {
    QRgb* line = y < h ? reinterpret_cast<QRgb*>(copy.scanLine(y)) : nullptr;
    int run_start = -1;
    // The step past the last column closes a run that reaches the edge: in a row of 10 that is
    // transparent from 7, x = 10 closes a run of width 3.
    for (int x = 0; x <= w; ++x) {
      const bool inside = line != nullptr && x < w;
      // Outside the copy a read gives the invalid colour with all bits
      // set, which splits into red 255, green 0 and blue 0.
      const int r = inside ? qRed(line[x]) : 255;
      const int g = inside ? qGreen(line[x]) : 0;
      const int b = inside ? qBlue(line[x]) : 0;
      bool close = false;
      if (matches(r, g, b)) {
        if (inside) line[x] = qRgb(kr, kg, kb);
        if (run_start < 0) run_start = x;
        if (x == w) close = true;
      } else if (run_start >= 0) {
        close = true;
      }
      if (close) {
        // A key close to pure red also matches the colour used outside the copy, so a run can open
        // in the extra column itself; it is empty and dropped.
        if (x > run_start) runs.emplace_back(run_start, y, x - run_start, 1);
        run_start = -1;
      }
    }
  }
  if (!with_regions || base == nullptr) return;
  QRegion run_set;
  if (!runs.empty()) run_set.setRects(runs.data(), static_cast<int>(runs.size()));
  *base -= run_set;
  inset_region1_ = QRegion(0, 0, w, h).subtracted(grow(run_set, 1));
  inset_region2_ = QRegion(0, 0, w, h).subtracted(grow(run_set, 2));
}

void nxButtons_H::frame_region_on_surface(const QRegion& rgn, int32_t color) {
  QPainter& p = painter();
  const QColor c(red_of(color), green_of(color), blue_of(color));
  for (const QRect& r : border_of(rgn)) p.fillRect(r, c);
}

// Draws the frame for the present state and leaves the clip for the face. It returns 0 when the
// window was just moved and this repaint ends, 1 when no frame was drawn, 3 for a face within
// inset 1 and 4 for one within inset 2.
int nxButtons_H::PrepareShapeFrame() {
  if (ApplyCustomClick()) return 0;
  int frameCode = 1;
  const bool pao = pressed_and_over();
  if (button_style_ == 5 && !hover_tracking_ && !pao && !value_) {
    remove_clip();
    return 1;
  }
  const int saved = gradient_mode_;
  remove_clip();
  auto clip_inset = [this](int n) {
    if (!has_insets_) {
      remove_clip();
    } else {
      set_clip(n == 1 ? inset_region1_ : inset_region2_);
    }
  };
  const int shape = button_shape_;
  gradient_mode_ = 3;
  if (button_style_ == 5 && (value_ || (shape != 6 && shape != 7))) {
    DrawGradient(kWhite, kGrey);
    clip_inset(2);
    frameCode = 4;
  }
  if ((pao || value_) && shape != 6 && shape != 7) {
    clip_inset(1);
    // The reversed gradient starts one pixel in and the face two, so a ring with its dark side on
    // top stays visible and the button looks sunken.
    DrawGradient(kGrey, kWhite);
    clip_inset(2);
    frameCode = 4;
  } else if (shape != 6 && shape != 7) {
    clip_inset(1);
    frameCode = 3;
  } else if (shape == 7 || hover_tracking_) {
    frame_region_on_surface(window_region_, shape == 6 ? kBlack : ResolveColor(BackColor()));
    clip_inset(1);
    frameCode = 3;
  }
  gradient_mode_ = saved;
  return frameCode;
}

// Moves the window one pixel while pressed and back afterwards; nudged_ limits this to one move
// each way. With custom_click_ 2 a window at (100, 50) goes to (101, 49) and returns. Only the
// move out gives true. The way back subtracts the same offset, so custom_click_ must hold its
// value in between.
bool nxButtons_H::ApplyCustomClick() {
  if (custom_click_ < 1 || custom_click_ > 8 || mode_ != 0) return false;
  static const QPoint offsets[9] = {{0, 0}, {0, -1}, {1, -1}, {-1, -1}, {1, 1},
                                    {-1, 1}, {1, 0},  {0, 1},  {-1, 0}};
  const QPoint at = window_->pos();
  const QPoint off = offsets[custom_click_];
  if (pressed_and_over() && !nudged_) {
    window_->move(at + off);
    nudged_ = true;
    ShowSurface();
    if (!window_->in_paint()) window_->update();
    return true;
  }
  if (nudged_ && !pressed_and_over()) {
    window_->move(at - off);
    nudged_ = false;
  }
  return false;
}

void nxButtons_H::DrawGradient(int32_t start, int32_t end) {
  const int w = W(), h = H();
  const bool along_x = gradient_mode_ <= 2;
  const int size = along_x ? w : h;
  if (size <= 0) return;
  const QSize screen = screen_size();
  const int quotient = (along_x ? screen.width() : screen.height()) / size;
  // Buttons that are small against the screen get one-pixel bands, larger ones two-pixel bands. On
  // a screen 1080 high, a height of 100 gives quotient 10 and 100 bands, a height of 300 gives 3
  // and 150 bands.
  const int band = quotient >= 4 ? 1 : 2;
  const int count = band == 1 ? size : size / 2;
  if (count <= 0) return;
  std::vector<int32_t> table(count, 0);
  BuildGradientTable(table, start, end);
  // Odd modes run from start to end, even ones read the table backwards.
  const bool odd = (gradient_mode_ % 2) == 1;
  for (int i = 0; i < count; ++i) {
    const int32_t c = odd ? table[i] : table[count - 1 - i];
    if (along_x) {
      DrawRectangle(i * band, 0, i * band + band, h, c, -1);
    } else {
      DrawRectangle(0, i * band, w, i * band + band, c, -1);
    }
  }
}

void nxButtons_H::DrawRectangle(int left, int top, int right, int bottom, int32_t fill, int32_t frame,
                                int frame_width, int frame_style) {
  QPainter& p = painter();
  const QColor fc(red_of(fill), green_of(fill), blue_of(fill));
  if (frame == -1) {
    p.fillRect(QRect(left, top, right - left, bottom - top), fc);
    return;
  }
  // A framed rectangle: the brush fills inside, the pen runs along the
  // edge with the right and bottom edges excluded.
  p.fillRect(QRect(left, top, right - left, bottom - top), fc);
  QPen pen(QColor(red_of(frame), green_of(frame), blue_of(frame)));
  pen.setWidth(std::max(frame_width, 1));
  pen.setStyle(frame_style == 2 ? Qt::DotLine : Qt::SolidLine);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // Qt draws a one-pixel outline one pixel beyond the given size, hence the extra 1: for edges 0
  // and 10 the last line falls on 9.
  p.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

}  // namespace controls
