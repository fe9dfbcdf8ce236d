// The eight border painters of the button: each paints the face, the
// picture and caption, the 3D border of rectangular and slanted buttons as
// up to three rings of one-pixel lines, marks the frame colour of round
// and picture shapes and draws the focus indicator.
#include <QPainter>
#include <algorithm>
#include <vector>

#include "controls/button/button.h"
#include "controls/button/button_painters.h"
#include "platform/runtime/runtime.h"

namespace controls {

namespace {

constexpr int32_t kLight233 = rgb(233, 233, 233);

// Both helpers give the exclusive edge, one past the last pixel, unlike QRect::right() and
// QRect::bottom(). A rectangle at x 10 with width 5 gives 15, while its last column is 14.
int right_of(const QRect& r) { return r.x() + r.width(); }
int bottom_of(const QRect& r) { return r.y() + r.height(); }

}  // namespace

// Fills a 1x1 rectangle, so the pen and brush set on the painter play no part and stay as they
// are.
void nxButtons_H::set_pixel(int x, int y, int32_t color) {
  painter().fillRect(QRect(x, y, 1, 1), QColor(red_of(color), green_of(color), blue_of(color)));
}

// A two-point polyline: every pixel from the start up to, not including,
// the end point.
void nxButtons_H::draw_segment(int x0, int y0, int x1, int y1, int32_t color, bool dotted) {
  // A solid level or upright run is one rectangle of the same pixels.
  if (!dotted && (x0 == x1) != (y0 == y1)) {
    // The end point is left out in either direction, so the bound moves one pixel back towards the
    // start. From x 2 to 5 this fills columns 2 to 4; from 5 to 2 it fills 3 to 5. The two-point
    // QRect below includes both corners.
    const int l = x0 == x1 ? x0 : std::min(x0, x1 + 1), r = x0 == x1 ? x0 : std::max(x0, x1 - 1);
    const int t = y0 == y1 ? y0 : std::min(y0, y1 + 1), b = y0 == y1 ? y0 : std::max(y0, y1 - 1);
    painter().fillRect(QRect(QPoint(l, t), QPoint(r, b)), QColor(red_of(color), green_of(color), blue_of(color)));
    return;
  }
  std::vector<QPoint> pts;
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  // Bresenham stepping with dy held negative, so one error term serves all directions. A segment
  // whose ends coincide never enters the loop and draws nothing.
  int err = dx + dy;
  int x = x0, y = y0;
  int n = 0;
  while (!(x == x1 && y == y1)) {
    // Dots are counted from the start point, so the first pixel is always set and the pattern
    // depends on the drawing direction.
    if (!dotted || n % 2 == 0) pts.emplace_back(x, y);
    ++n;
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += sx; }
    if (e2 <= dx) { err += dx; y += sy; }
  }
  if (pts.empty()) return;
  QPainter& p = painter();
  p.setPen(QPen(QColor(red_of(color), green_of(color), blue_of(color)), 1));
  p.drawPoints(pts.data(), static_cast<int>(pts.size()));
}

void nxButtons_H::dotted_focus_rect(const QRect& r) {
  // Drawn by inverting every other pixel of the outline, as the
  // platform's focus rectangle is.
  const int l = r.x(), t = r.y(), rr = right_of(r) - 1, b = bottom_of(r) - 1;
  // An empty rectangle has no outline; a single row or column passes and is handled by the guards
  // below.
  if (rr < l || b < t) return;
  std::vector<QPoint> pts;
  // The pattern is anchored to the rectangle's own top left corner, which is therefore always set,
  // and it runs on evenly around the corners.
  auto on = [&](int x, int y) { return ((x - l) + (y - t)) % 2 == 0; };
  for (int x = l; x <= rr; ++x) {
    if (on(x, t)) pts.emplace_back(x, t);
    // The b != t test, like rr != l below, keeps a one-pixel-thick rectangle from listing a pixel
    // twice. The side loop skips the corner rows for the same reason: a second XOR would undo the
    // first.
    if (b != t && on(x, b)) pts.emplace_back(x, b);
  }
  for (int y = t + 1; y < b; ++y) {
    if (on(l, y)) pts.emplace_back(l, y);
    if (rr != l && on(rr, y)) pts.emplace_back(rr, y);
  }
  QPainter& p = painter();
  p.save();
  // XOR with white inverts the colour underneath, so the dots depend on what is already painted
  // there. The save and restore around it keep this mode from affecting later drawing.
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.setPen(QPen(Qt::white, 1));
  p.drawPoints(pts.data(), static_cast<int>(pts.size()));
  p.restore();
}

// Draws up to three nested rings from bv.colors: entries 1 to 4 are the inner ring, 5 to 8 the
// middle and 9 to 12 the outer, each in the order left, top, right, bottom. A negative entry
// leaves its line out. An outer_style of 2 dots the outer ring only.
void nxButtons_H::DrawBevelLines(Bevel& bv, int outer_style) {
  const int W_ = W(), H_ = H();
  const int L = shape_left_, Rs = shape_right_;
  // lf and rf are 1 where the left or right side is slanted; they shift the ring corners on that
  // side and are 0 for a rectangle.
  const int lf = (button_shape_ == 1 || button_shape_ == 3) ? 1 : 0;
  const int rf = (button_shape_ == 2 || button_shape_ == 3) ? 1 : 0;
  auto& p = bv.points;
  // With L = 0, Rs = W = 100 and H = 30 the inner ring runs (2,27), (2,2), (97,2), (97,27),
  // (1,27). The last point lies one pixel beyond the start because segments leave out their end,
  // so the bottom line still reaches column 2. Points 9 and 14 close their rings in the same way.
  p[0] = {L + 2 - 4 * lf, H_ - 3};
  p[1] = {2 + 2 * lf, 2};
  p[2] = {Rs - 3 + 3 * rf, 2};
  p[3] = {W_ - 3 - 3 * rf, H_ - 3};
  p[4] = {L + 1 - 4 * lf, H_ - 3};
  p[5] = p[0] + QPoint(lf - 1, 1);
  p[6] = p[1] + QPoint(-lf - 1, -1);
  p[7] = p[2] + QPoint(1 - rf, -1);
  p[8] = p[3] + QPoint(rf + 1, 1);
  p[9] = p[4] + QPoint(-1, 1);
  p[10] = {L - lf, H_ - 1 + lf};
  p[11] = {0, 0};
  p[12] = {Rs - 1 + rf, 0};
  p[13] = {W_ - 1, H_ - 1 + rf};
  p[14] = {L - 1 - 2 * lf, H_ - 1};
  p[15] = {W_ - 1, H_ - 1};

  bool drew = false;
  int32_t last_color = 0;
  bool last_dotted = false;
  for (int i = 0; i <= 13; ++i) {
    // Segments 4 and 9 would only join the end of one ring to the start of the next.
    if (i == 4 || i == 9) continue;
    // Skipping those two joins leaves 12 lines for colours 1 to 12: i = 3 gives 4, i = 5 gives 5,
    // i = 10 gives 9 and i = 13 gives 12.
    const int idx = i <= 3 ? i + 1 : (i <= 8 ? i : i - 1);
    const int32_t c = bv.colors[idx];
    if (c <= -1) continue;
    const bool dotted = i >= 10 && outer_style == 2;
    draw_segment(p[i].x(), p[i].y(), p[i + 1].x(), p[i + 1].y(), c, dotted);
    drew = true;
    last_color = c;
    last_dotted = dotted;
  }
  // The bottom outer line once more, left to right, with the pen in use.
  if (W_ > 1 && drew) draw_segment(p[14].x(), p[14].y(), p[15].x(), p[15].y(), last_color, last_dotted);
}

// Draws only for the default look. Slanted shapes get an outline that follows their sides and
// ignore both flags; shapes 4 to 6 always go around the caption or picture; other shapes follow
// around_caption.
void nxButtons_H::DrawFocusIndicator(int32_t color, bool solid, bool around_caption, Bevel&) {
  if (!default_look_) return;
  const int shape = button_shape_;
  if (shape == 7 || shape == 8) return;
  if (shape >= 4 && shape <= 6) {
    if (button_style_ == 2) return;
    around_caption = true;
  }
  const int W_ = W(), H_ = H();
  const int L = shape_left_, Rs = shape_right_;
  // Each corner is painted by the segment that starts there and the last point is not painted, so
  // a closed path must repeat its first point or end just beyond it.
  auto polyline = [&](std::initializer_list<QPoint> pts, int32_t c) {
    const QPoint* prev = nullptr;
    for (const QPoint& q : pts) {
      if (prev) draw_segment(prev->x(), prev->y(), q.x(), q.y(), c);
      prev = &q;
    }
  };
  if (shape >= 1 && shape <= 3) {
    const int a = L != 0 ? 1 : 0;
    const int b = W_ > Rs ? 1 : 0;
    // This path uses the colour as given, because the replacement of a negative colour by black
    // comes later. Slanted shapes therefore need a real colour from the caller.
    polyline({{L + 4 - 6 * a, H_ - 5}, {4 + 4 * a, 4}, {Rs - 5 + 4 * b, 4}, {W_ - 5 - 6 * b, H_ - 5},
              {L + 3 - 4 * a, H_ - 5}},
             color);
    return;
  }
  if (color < 0) color = kBlack;
  if (around_caption) {
    int l, t, r, b;
    if (!caption_.empty()) {
      l = caption_rect_.x(); t = caption_rect_.y();
      r = right_of(caption_rect_); b = bottom_of(caption_rect_);
    } else {
      l = picture_rect_.x(); t = picture_rect_.y();
      // The picture may be larger than the button, so its right and bottom edges are held 4 pixels
      // inside.
      r = std::min(right_of(picture_rect_), platform::clng(W_ - 4.0));
      b = std::min(bottom_of(picture_rect_), platform::clng(H_ - 4.0));
    }
    // The gap around the content is 2 pixels, or 1 when the content comes within 4 pixels of a
    // side.
    const int m = (r >= Rs - 4 || l <= L + 4) ? 1 : 2;
    const int d = ((value_ || pressed_and_over()) && button_style_ != 3) ? 1 : 0;
    const int dx = shape <= 3 ? d : 0;
    // A pressed or checked look moves the near edges by 1 and the far edges by 2. For shape 0 with
    // content from x 20 to 60 and a gap of 2, the span is 18 to 62 at rest and 19 to 64 when
    // pressed. Shapes from 4 up shift only vertically.
    l = l - m + dx; t = t - m + d; r = r + m + 2 * dx; b = b + m + 2 * d;
    if (solid) {
      // r and b are exclusive edges, hence the -1 to reach the last column and row.
      polyline({{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}, {l, t}}, color);
    } else {
      dotted_focus_rect(QRect(l, t, r - l, b - t));
    }
    return;
  }
  const int l = L + 4, t = 4, r = Rs - 4, b = platform::clng(H_ - 8.0) + 4;
  if (solid) {
    polyline({{l, b}, {l, t}, {r, t}, {r, b}, {l, b}}, color);
  } else {
    dotted_focus_rect(QRect(l, t, r - l, b - t));
  }
}

void nxButtons_H::paint_style(Bevel& bv) {
  switch (button_style_) {
    case 2: paint_style2(bv); break;
    case 3: paint_style3(bv); break;
    case 7: paint_style7(bv); break;
    default: paint_common(bv); break;
  }
}

// Styles 0, 1, 4, 5 and 6: the common sequence with their own ring colours.
void nxButtons_H::paint_common(Bevel& bv) {
  int32_t face = (mode_ > 0 && value_) ? face_checked_ : face_normal_;
  const int32_t gradient_end = ResolveColor(gradient_color_);
  PaintFace(face, bv.visualState, bv.frameCode, gradient_end, face_hover_);
  // A frame code of 0 after the face is painted ends the work: no caption, border or focus
  // indicator follows.
  if (bv.frameCode == 0) return;
  const int32_t t = (enabled() || mode_ == 0) ? -1 : kGrey;
  DrawPictureAndCaption(face, t, value_, mode_ > 0);
  int32_t f = t;
  // A checked button counts as latched in any mode, while draw_pressed_ counts only when mode_ is
  // above 0.
  const bool latched = (draw_pressed_ && mode_ > 0) || value_;
  const bool slanted = button_shape_ >= 1 && button_shape_ <= 3;
  auto& c = bv.colors;
  int outer_style = -1;
  if (button_style_ == 5) f = (button_shape_ > 0 && face == face_normal_) ? ShiftColor(parent_back_color_, -32) : kBlack;
  if (button_style_ == 5 && button_shape_ >= 4 && button_shape_ <= 6 && !user_mode_) {
    const bool had_clip = clipped_;
    const QRegion saved = clip_;
    // The clip is lifted so that it cannot cut the dotted ellipse, then put back if there was one.
    // The ellipse is sized W - 1 by H - 1 because the one-pixel pen adds a pixel, which brings the
    // outline to the last column and row.
    remove_clip();
    QPainter& p = painter();
    QPen pen(QColor(red_of(ShiftColor(parent_back_color_, -32)), green_of(ShiftColor(parent_back_color_, -32)),
                    blue_of(ShiftColor(parent_back_color_, -32))), 1, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRect(0, 0, W() - 1, H() - 1));
    if (had_clip) set_clip(saved);
  }
  if (button_shape_ <= 3) {
    switch (button_style_) {
      case 0: {
        // While pressed under the mouse the highlight takes the face colour and so merges with the
        // face.
        int32_t light = pressed_and_over() ? face : kLight233;
        if (latched) {
          bv.visualState = 3;
          light = kLight233;
          f = kBlack;
        } else if (slanted) {
          f = ShiftColor(face, -48);
        }
        const int32_t outer_top = default_look_ ? kBlack : kWhite;
        // Clears all rings first, since each state below sets only the lines it needs.
        for (int i = 1; i <= 12; ++i) c[i] = -1;
        switch (bv.visualState) {
          case 0:
            c[5] = c[6] = light; c[7] = c[8] = kGrey;
            c[9] = c[10] = outer_top; c[11] = c[12] = kBlack;
            break;
          // State 1 uses all three rings: the usual edges move one pixel inwards to make room for
          // a full black outer line.
          case 1:
            c[1] = c[2] = light; c[3] = c[4] = kGrey;
            c[5] = c[6] = kWhite; c[7] = c[8] = kBlack;
            c[9] = c[10] = kBlack; c[11] = c[12] = kBlack;
            break;
          case 2:
            c[7] = c[8] = kGrey;
            c[9] = c[10] = outer_top; c[11] = c[12] = kBlack;
            break;
          // The latched state 3 arrives here: dark at the left and top, light at the right and
          // bottom, so the button looks sunken.
          default:
            c[7] = c[8] = light;
            c[9] = c[10] = kBlack; c[11] = c[12] = kWhite;
            break;
        }
        break;
      }
      case 1:
      case 4: {
        bool down;
        if (latched) {
          f = kBlack;
          down = true;
        } else {
          if (slanted) f = ShiftColor(face, -48);
          down = bv.visualState == 2;
        }
        if (button_style_ == 1) {
          // Style 1 gives the inner and middle rings the same pair, making an edge two pixels
          // thick inside a black line. Style 4 below has only a one-pixel outer edge. Swapping
          // grey and white turns raised into sunken.
          c[1] = c[2] = c[5] = c[6] = down ? kGrey : kWhite;
          c[3] = c[4] = c[7] = c[8] = down ? kWhite : kGrey;
          for (int i = 9; i <= 12; ++i) c[i] = kBlack;
        } else {
          for (int i = 1; i <= 8; ++i) c[i] = -1;
          c[9] = c[10] = down ? kGrey : kWhite;
          c[11] = c[12] = down ? kWhite : kGrey;
        }
        break;
      }
      case 5: {
        for (int i = 1; i <= 8; ++i) c[i] = -1;
        // The edge shows only under the mouse or when checked. Otherwise user mode has no border
        // at all, and outside user mode a plain outline is drawn.
        if (mouse_over_ || value_) {
          const bool down = latched || bv.visualState == 2;
          c[9] = c[10] = down ? kGrey : kWhite;
          c[11] = c[12] = down ? kWhite : kGrey;
        } else if (user_mode_) {
          for (int i = 9; i <= 12; ++i) c[i] = -1;
        } else {
          int32_t d = ShiftColor(parent_back_color_, -64);
          // If the shifted parent colour comes out black, white is used so that the outline still
          // stands out on a dark parent.
          if (d == kBlack) d = kWhite;
          for (int i = 9; i <= 12; ++i) c[i] = d;
        }
        outer_style = user_mode_ ? 0 : 2;
        break;
      }
      case 6: {
        const int32_t light = ShiftColor(rgb(223, 223, 223), 8);
        for (int i = 1; i <= 4; ++i) c[i] = -1;
        bool down;
        if (latched) {
          f = kBlack;
          down = true;
        } else {
          down = pressed_and_over();
          if (slanted) f = ShiftColor(face, -48);
        }
        // Middle and outer rings share their colours, giving a two-pixel edge that swaps its light
        // and grey sides when down.
        c[5] = c[6] = c[9] = c[10] = down ? kGrey : light;
        c[7] = c[8] = c[11] = c[12] = down ? light : kGrey;
        break;
      }
      default:
        break;
    }
    DrawBevelLines(bv, outer_style);
  }
  // Set after the border lines, so this entry does not change them. Shapes 7 and 8, and shape 6
  // while hovered or pressed, keep their frame code and carry black as frame colour; everything
  // else gets frame code 1.
  if (button_shape_ == 7 || button_shape_ == 8 ||
      (button_shape_ == 6 && (hover_tracking_ || pressed_and_over()))) {
    c[12] = kBlack;
  } else {
    bv.frameCode = 1;
  }
  DrawFocusIndicator(f, value_, false, bv);
}

// Style 2: rounded, with blue and orange highlights.
void nxButtons_H::paint_style2(Bevel& bv) {
  // base stays the unmodified face from which the border shades are derived, while face may be
  // changed for the disabled or pressed look.
  int32_t base, face;
  if (mode_ == 0) {
    base = face_normal_;
    face = enabled() ? base : ShiftColor(base, -24, true);
    if (pressed_and_over() && gradient_mode_ == 0) face = face_pressed_;
  } else {
    base = face = value_ ? face_checked_ : face_normal_;
  }
  const int32_t gradient_end =
      gradient_mode_ != 0 ? ShiftColor(ResolveColor(gradient_color_), 48, true) : face;
  PaintFace(face, bv.visualState, bv.frameCode, gradient_end, face_hover_);
  if (bv.frameCode == 0) return;
  const int32_t t = enabled() ? -1 : ShiftColor(face, -104, true);
  DrawPictureAndCaption(face, t, value_, true);
  auto& c = bv.colors;
  // These shapes have no ring lines and no focus indicator here; the frame colour shows the state
  // instead. Hover orange wins over default blue, and hovering also leaves the frame code as it
  // was.
  if (button_shape_ >= 4) {
    if (default_look_ && !hover_tracking_) c[12] = rgb(107, 130, 239);
    if (!hover_tracking_) bv.frameCode = 1;
    if (hover_tracking_) c[12] = rgb(231, 150, 0);
    return;
  }
  int32_t o = rgb(0, 60, 115);
  if (enabled()) {
    // The order of these tests sets the priority. A checked default button starts as state 1,
    // hovering without a press overrides that with 3, and state 1 survives only while
    // show_focus_rect_ is set, else it becomes 0.
    if ((draw_pressed_ && mode_ > 0) || value_) bv.visualState = default_look_ ? 1 : 2;
    if (mouse_over_ && !pressed_) {
      bv.visualState = 3;
    } else if (bv.visualState == 1 && !show_focus_rect_) {
      bv.visualState = 0;
    }
    auto Sb = [&](int s) { return ShiftColor(base, s, true); };
    switch (bv.visualState) {
      case 0:
        c[1] = Sb(-10); c[2] = Sb(10); c[3] = Sb(-24); c[4] = Sb(-32);
        c[5] = Sb(-5); c[6] = Sb(16); c[7] = Sb(-36); c[8] = Sb(-48);
        break;
      case 1:
        c[1] = rgb(181, 209, 240); c[2] = rgb(189, 215, 247); c[3] = rgb(181, 209, 240);
        c[4] = rgb(140, 174, 231); c[5] = rgb(140, 174, 231); c[6] = rgb(191, 223, 255);
        c[7] = rgb(140, 174, 231); c[8] = rgb(107, 130, 239);
        break;
      case 2:
        c[1] = Sb(-22); c[2] = Sb(-24); c[3] = base; c[4] = Sb(10);
        c[5] = Sb(-32); c[6] = Sb(-32); c[7] = Sb(5); c[8] = Sb(16);
        break;
      default:
        c[1] = rgb(255, 203, 107); c[2] = rgb(255, 219, 140); c[3] = rgb(255, 203, 107);
        c[4] = rgb(255, 178, 49); c[5] = rgb(255, 178, 49); c[6] = rgb(255, 233, 166);
        c[7] = rgb(255, 178, 49); c[8] = rgb(231, 150, 0);
        break;
    }
  } else {
    // A disabled button keeps only its outer line, in a shade taken from the base colour.
    for (int i = 1; i <= 8; ++i) c[i] = -1;
    o = ShiftColor(base, -84, true);
  }
  for (int i = 9; i <= 12; ++i) c[i] = o;
  DrawBevelLines(bv, -1);
  const int W_ = W(), H_ = H();
  // A dot diagonally inside each corner makes it look rounded. The middle ring passes through
  // these same pixels, so they must be set after it. Only straight sides get them: shape_left_ is
  // 0 on the left, and shape_right_ equals the width on the right.
  if (shape_left_ == 0) {
    set_pixel(1, H_ - 2, o);
    set_pixel(1, 1, o);
  }
  if (W_ == shape_right_) {
    set_pixel(W_ - 2, H_ - 2, o);
    set_pixel(W_ - 2, 1, o);
  }
}

// Style 3: flat with a light inner edge.
void nxButtons_H::paint_style3(Bevel& bv) {
  int32_t face = face_normal_;
  if (mode_ == 0 && pressed_and_over()) face = face_pressed_;
  else if (mode_ > 0 && value_) face = face_checked_;
  PaintFace(face, bv.visualState, bv.frameCode, ResolveColor(gradient_color_), face_hover_);
  if (bv.frameCode == 0) return;
  const int32_t t = enabled() ? -1 : ShiftColor(kGrey, -16);
  DrawPictureAndCaption(face, t, false, true);
  auto& c = bv.colors;
  if (button_shape_ <= 3) {
    const int32_t dark = ShiftColor(kGrey, -26);
    int32_t hi = kWhite;
    if (enabled() || mode_ > 0) {
      for (int i = 1; i <= 4; ++i) c[i] = -1;
      // With mode_ above 0 the state comes from the button's own value, replacing the incoming
      // one. For mode 0, states 0 and 1 are treated alike.
      if (mode_ > 0) bv.visualState = (value_ || draw_pressed_) ? 2 : 3;
      if (bv.visualState < 2) bv.visualState = 1;
      // When pressed, the light inner edge takes the face colour and disappears.
      c[5] = c[6] = (bv.visualState == 2) ? face : kWhite;
      c[7] = c[8] = dark;
    } else {
      // Disabled in mode 0: the two inner rings blend into the face and the outer line is dark all
      // round.
      for (int i = 1; i <= 8; ++i) c[i] = face;
      hi = dark;
    }
    c[9] = c[10] = dark;
    c[11] = c[12] = hi;
    DrawBevelLines(bv, -1);
  }
  if (button_shape_ == 7 || button_shape_ == 8 ||
      (button_shape_ == 6 && (hover_tracking_ || pressed_and_over()))) {
    c[12] = kBlack;
  } else {
    bv.frameCode = 1;
  }
  DrawFocusIndicator(rgb(153, 153, 204), true, true, bv);
}

// Style 7: black outline, inverted when pressed.
void nxButtons_H::paint_style7(Bevel& bv) {
  const bool pao = pressed_and_over();
  int32_t face = face_normal_;
  if (mode_ == 0 && pao) face = face_pressed_;
  if (mode_ > 0 && value_) face = face_checked_;
  // With a gradient, an unchecked button keeps its normal face even while pressed.
  if (gradient_mode_ != 0 && !value_ && pao) face = face_normal_;
  const int32_t gradient_end =
      (gradient_mode_ != 0 && !value_) ? ShiftColor(ResolveColor(gradient_color_), 31) : face;
  PaintFace(face, bv.visualState, bv.frameCode, gradient_end, face_hover_);
  if (bv.frameCode == 0) return;
  int32_t f;
  if (mode_ == 0 && button_shape_ > 0) f = ShiftColor(face, -64);
  else if (mode_ > 0 && value_) f = ShiftColor(kGrey, -32);
  else f = kBlack;
  int32_t t;
  // Pressed or checked buttons write in the normal face colour on the changed face, which gives
  // the inverted look.
  if ((mode_ == 0 && pao) || value_) t = enabled() ? face_normal_ : ShiftColor(face, -32, true);
  else if (!enabled() && mode_ > 0) t = kGrey;
  else if (enabled()) t = ResolveColor(ForeColor());
  else t = -1;
  // If the hover colour is the same as the normal one, or the button is checked, the caption must
  // keep t under the mouse too. The member is replaced just for this call and restored straight
  // after, so the setting itself survives; do not return between the two.
  const bool swap = hover_fore_color_ == ForeColor() || value_;
  const OleColor saved_hover = hover_fore_color_;
  if (swap) hover_fore_color_ = t;
  DrawPictureAndCaption(face, t, value_, mode_ > 0);
  if (swap) hover_fore_color_ = saved_hover;
  auto& c = bv.colors;
  if (button_shape_ <= 3) {
    // Checked looks pressed, whereas draw_pressed_ alone falls back to the resting state.
    if ((draw_pressed_ && mode_ > 0) || value_) bv.visualState = value_ ? 2 : 0;
    int32_t mid = ShiftColor(face, 31, true);
    int32_t low = ShiftColor(face, -64, true);
    int32_t hi = kWhite;
    if (bv.visualState == 2) {
      // The pressed rings are all derived from one colour, so the white highlight gives way to a
      // darker shade. From here on face is only a ring and corner colour, as the face itself is
      // already painted.
      const int32_t u = gradient_mode_ != 0 ? face_normal_ : kGrey;
      face = u;
      hi = ShiftColor(u, -32);
      mid = ShiftColor(u, -64);
      low = ShiftColor(u, -16);
    }
    c[1] = c[2] = hi;
    c[3] = c[4] = face;
    c[5] = c[6] = mid;
    c[7] = c[8] = low;
    for (int i = 9; i <= 12; ++i) c[i] = kBlack;
    DrawBevelLines(bv, -1);
    const int W_ = W(), H_ = H();
    if (shape_left_ == 0) {
      // These pixels overwrite ring corners, so they must follow DrawBevelLines. Pixel (2,2), the
      // corner of the inner ring, takes the middle ring's colour, (3,3) carries the highlight one
      // step inwards, and the black dots round off the outline.
      set_pixel(3, 3, hi);
      set_pixel(1, H_ - 3, face);
      set_pixel(2, 2, mid);
      set_pixel(1, H_ - 2, kBlack);
      set_pixel(1, 1, kBlack);
    }
    if (W_ == shape_right_) {
      set_pixel(W_ - 4, H_ - 4, face);
      set_pixel(W_ - 3, 1, face);
      set_pixel(W_ - 3, H_ - 3, low);
      set_pixel(W_ - 2, H_ - 2, kBlack);
      set_pixel(W_ - 2, 1, kBlack);
    }
  }
  if (button_shape_ == 7 || button_shape_ == 8 ||
      (button_shape_ == 6 && (hover_tracking_ || pao))) {
    c[12] = kBlack;
  } else {
    bv.frameCode = 1;
  }
  DrawFocusIndicator(f, value_, true, bv);
}

}  // namespace controls
