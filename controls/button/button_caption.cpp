// The caption and picture of the button: their layout on the face, the
// picture prepared once per size with its background colour made exactly
// transparent, its greyed look while disabled, and the caption in its
// state colour with the embossed, engraved and disabled effects.
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "controls/button/button.h"
#include "platform/files/ansi.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/pictures.h"

namespace controls {

namespace {

int rnd(double v) { return platform::clng(v); }
// One past the last column, unlike QRect::right(), which gives x + width - 1. The layout treats
// right and bottom edges as exclusive throughout.
int right_of(const QRect& r) { return r.x() + r.width(); }
int bottom_of(const QRect& r) { return r.y() + r.height(); }
// Takes exclusive right and bottom edges: ltrb(4, 4, 20, 20) is 16 pixels wide and high.
QRect ltrb(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }

// Measuring and drawing both use these flags, so the text wraps in the same way in both. It is
// top-aligned because the layout has already worked out the vertical position.
int text_flags(int align) {
  int f = Qt::TextWordWrap | Qt::TextShowMnemonic | Qt::AlignTop;
  if (align == 0) f |= Qt::AlignLeft;
  else if (align == 1) f |= Qt::AlignRight;
  else f |= Qt::AlignHCenter;
  return f;
}

}  // namespace

// The measuring and the drawing both take the text from here, so a "||" counts as a line break in
// the height as well.
std::string nxButtons_H::drawn_caption() const { return platform::replace_all(caption_, "||", "\n"); }

// The smaller of the two ratios keeps the proportions, and it enlarges as well as shrinks: a 32x16
// picture in a 60x60 box gets the factor 1.875 and becomes 60x30. The early return also keeps the
// divisions away from zero.
QSize nxButtons_H::FitPicture(double bw, double bh) const {
  if (picture_width_ <= 0 || picture_height_ <= 0) return QSize(0, 0);
  const double factor = std::min(bw / picture_width_, bh / picture_height_);
  return QSize(rnd(picture_width_ * factor), rnd(picture_height_ * factor));
}

// Works in a fixed order: the usable face, the room kept for the picture, the text size, the
// caption position, then the picture, whose place may depend on the caption's left edge. The
// results go to caption_rect_ and picture_rect_, which DrawPictureAndCaption reads.
void nxButtons_H::LayoutCaptionAndPicture(bool rebuild) {
  const int W_ = W(), H_ = H();
  const int L = shape_left_, Rs = shape_right_;
  // X0 is the left edge of the usable face, Wc its width and R its right edge. The cases below
  // narrow them for shapes whose sides are not straight.
  int X0 = 0, Wc = Rs, R = W_;
  switch (button_shape_) {
    case 1:
      // Gives up two thirds of the left slant plus 3 pixels: with L = 15 this is 15 - 5 + 3 = 13.
      X0 = L - L / 3 + 3;
      Wc = rnd(W_ - X0);
      R = W_;
      break;
    case 2:
      X0 = 0;
      // The usable face reaches a third of the way into the right slant. With W_ = 100 and Rs = 85
      // it ends at 15 / 3 + 85 = 90.
      Wc = rnd(W_ - Rs) / 3 + Rs;
      R = Wc;
      break;
    case 3:
      X0 = L - L / 3 + 3;
      Wc = rnd(W_ - Rs) / 3 + Rs - X0;
      R = rnd(W_ - Rs) / 3 + Rs;
      break;
    case 7:
    case 8:
      X0 = 3;
      Wc = Rs - 3;
      R = Rs - 3;
      break;
    default:
      break;
  }
  const int P = picture_size_pixels_;
  const bool loaded = picture_width_ + picture_height_ > 0;
  // Room kept at the left, right, top and bottom. Only pictures up to 32 pixels get any; larger
  // ones lie behind the text, so the caption is placed as if there were none.
  int lr = 0, rr = 0, tr = 0, br = 0;
  if (loaded && P <= 32) {
    switch (picture_align_) {
      case 0: case 1: lr = P; break;
      case 2: case 3: rr = P; break;
      case 4: tr = P; break;
      case 5: br = P; break;
      default: break;
    }
  }
  int tw = 0, th = 0;
  if (!caption_.empty()) {
    const bool beside = lr > 0 || rr > 0;
    const bool above_below = (picture_align_ == 4 || picture_align_ == 5) && (tr > 0 || br > 0);
    // The 8 is a margin of 4 pixels on each side. On a tiny button the result can fall below zero,
    // hence the lower bound of 1 when measuring.
    const int bw = Wc - 8 - (beside ? P : 0);
    const int bh = rnd(H_ - 8 - (above_below ? P : 0));
    const QFontMetrics fm(surface_font_);
    const QString text = QString::fromStdString(platform::display_text(drawn_caption()));
    const QRect m = fm.boundingRect(QRect(0, 0, std::max(bw, 1), std::max(bh, 1)), text_flags(caption_align_), text);
    tw = m.width();
    th = m.height();
    // The raised and sunken looks draw extra copies up to a pixel sideways and two pixels down, so
    // the text needs that much more room.
    if (caption_style_ != 0) {
      tw += 2;
      th += 2;
    }
  }
  int cl = 0, ct = 0;
  if (!caption_.empty()) {
    switch (caption_align_) {
      case 0:
        cl = X0 + 4 + lr + (lr > 0 ? 4 : 0);
        break;
      case 1:
        cl = R - 4 - rr - tw - (rr > 0 ? 4 : 0);
        break;
      default:
        // Picture, gap and text are centred as one group. With X0 = 0, Wc = 100, tw = 40 and lr =
        // 16 the text starts at 4 + 16 + 40 / 2 = 40 and the picture later at 40 - 4 - 16 = 20,
        // which leaves 20 pixels free on both sides.
        if (lr > 0 && picture_align_ == 1) cl = X0 + 4 + lr + (Wc - (tw + lr + 4)) / 2;
        else if (rr > 0 && picture_align_ == 3) cl = X0 + (Wc - (tw + rr + 4)) / 2;
        else cl = X0 + lr + (Wc - (lr + rr) - tw) / 2;
        break;
    }
  }
  QRect prect;
  if (!loaded) {
    ct += rnd(H_ - th) / 2;
  } else {
    int pl = 0, pt = 0;
    const bool empty = caption_.empty();
    // Alignments 1 and 3 hang the picture on the caption's edge, so cl must be final by now.
    // Without a caption they fall back to the button's margin.
    switch (picture_align_) {
      case 0: pl = X0 + 4; break;
      case 1: pl = empty ? X0 + 4 : cl - 4 - lr; break;
      case 2: pl = R - 4 - rr; break;
      case 3: pl = empty ? R - 4 - rr : cl + tw + 4; break;
      default: pl = X0 + (Wc - P) / 2; break;
    }
    if (picture_align_ == 4) {
      // With H_ = 60, th = 14 and tr = 16, c is 30: the picture starts at 15 and the text at 15 +
      // 2 + 16 = 33, two pixels below the picture.
      const int c = rnd(H_ - (th + tr));
      pt = c / 2;
      ct += c / 2 + 2 + tr;
    } else if (picture_align_ == 5) {
      const int c = rnd(H_ - (th + br));
      pt = c / 2 + th + 4;
      ct += c / 2 + 2;
    } else {
      ct += rnd(H_ - th) / 2;
      pt = rnd(H_ - P) / 2;
    }
    prect = QRect(pl, pt, P, P);
  }
  // Cuts the edges back to the margins instead of moving the rectangle, so something too large is
  // trimmed. The result can have no width or height left; DrawButtonPicture draws nothing for such
  // a rectangle.
  auto clamp = [&](int& l, int& t, int& r, int& b) {
    t = std::max(t, 4);
    l = std::max(l, X0 + 4);
    r = std::min(r, R - 4);
    b = std::min(b, rnd(H_ - 5.0));
  };
  {
    int l = cl, t = ct, r = cl + tw, b = ct + th;
    clamp(l, t, r, b);
    caption_rect_ = ltrb(l, t, r, b);
  }
  if (P <= 32) {
    if (loaded) {
      int l = prect.x(), t = prect.y(), r = right_of(prect), b = bottom_of(prect);
      clamp(l, t, r, b);
      prect = ltrb(l, t, r, b);
    }
  } else if (P == 40) {
    // This size fills the whole button apart from a thin border. The rectangle follows the
    // button's size, so the prepared picture has to be made again on each layout.
    const int i = button_shape_ == 6 ? 1 : 3;
    prect = ltrb(i, i, rnd(W_ - i), rnd(H_ - i));
    rebuild = true;
  } else if (button_shape_ == 7 || button_shape_ == 8) {
    prect = QRect(0, 0, W_, H_);
  } else if (loaded) {
    // Leaves 6 pixels free on each side and centres the picture in the usable face.
    const QSize fit = FitPicture(Wc - 12, rnd(H_ - 12.0));
    prect = QRect(X0 + (Wc - fit.width()) / 2, rnd(H_ - fit.height()) / 2, fit.width(), fit.height());
    rebuild = true;
  }
  picture_rect_ = prect;
  if (rebuild) BuildPictureCache(prect.width(), prect.height(), false);
}

// Without a picture the old cache stays as it is. Otherwise both copies are dropped first, so that
// an icon or an empty size leaves no stale bitmap behind; DrawButtonPicture tries again when it
// finds the cache null.
void nxButtons_H::BuildPictureCache(int w, int h, bool region_flag, QRegion* base) {
  if (picture_.is_nothing() || picture_.image.isNull()) return;
  picture_cache_ = QImage();
  picture_cache_argb_ = QImage();
  if (picture_type_ != 0) return;  // icons are drawn directly
  if (w <= 0 || h <= 0) return;
  // Stretched no further than a screen reaches.
  w = std::min(w, platform::ui::paint_limit().width());
  h = std::min(h, platform::ui::paint_limit().height());
  // Fast scaling picks existing pixels and does not blend them. Smooth scaling would mix the
  // background into its neighbours, and the exact comparison below would leave a fringe.
  QImage copy = picture_.image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .convertToFormat(QImage::Format_RGB32);
  transparent_scan(copy, region_flag, base);
  picture_cache_ = copy;
  QImage argb = copy.convertToFormat(QImage::Format_ARGB32);
  // The top left pixel names the background colour. Every pixel of that colour becomes
  // transparent, also inside the picture; the alpha byte is masked out of the comparison.
  const QRgb key = copy.pixel(0, 0);
  for (int y = 0; y < argb.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if ((line[x] | 0xFF000000u) == (key | 0xFF000000u)) line[x] = 0;
  }
  picture_cache_argb_ = argb;
  picture_cache_width_ = w;
  picture_cache_height_ = h;
}

// Shrinks to fit but does not enlarge: 48x24 in a 24x24 rectangle becomes 24x12, placed at the top
// left corner and not centred.
void nxButtons_H::DrawTransparentBitmap(QPainter& target, const QRect& rect, int w, int h) {
  if (picture_cache_argb_.isNull()) return;
  // A right or bottom edge of 0 counts as no limit, and the requested size is used.
  const int dw = right_of(rect) == 0 ? w : rect.width();
  const int dh = bottom_of(rect) == 0 ? h : rect.height();
  if ((w > dw || h > dh) && w > 0 && h > 0) {
    const double factor = std::min(static_cast<double>(dw) / w, static_cast<double>(dh) / h);
    w = rnd(w * factor);
    h = rnd(h * factor);
  }
  if (w <= 0 || h <= 0) return;
  target.drawImage(QRect(rect.x(), rect.y(), w, h), picture_cache_argb_);
}

void nxButtons_H::DrawButtonPicture(QRect rect) {
  if (picture_width_ + picture_height_ <= 0) return;
  // Covers a cache that was dropped or could not be built earlier. Only a missing cache is rebuilt
  // here; one of another size is stretched when drawn.
  if (picture_type_ == 0 && picture_cache_.isNull()) BuildPictureCache(rect.width(), rect.height(), false);
  if (button_shape_ == 7 || button_shape_ == 8) {
    rect = QRect(0, 0, W(), H());
    // Pressing a custom shape shrinks its picture by one pixel on each side.
    if (pressed_and_over()) rect.adjust(1, 1, -1, -1);
  }
  const int w = rect.width(), h = rect.height();
  if (w <= 0 || h <= 0) return;
  auto draw_into = [&](QPainter& p, const QRect& at) {
    if (picture_type_ == 1) {
      p.drawImage(QRect(at.x(), at.y(), w, h), picture_.image);
    } else {
      DrawTransparentBitmap(p, at, w, h);
    }
  };
  if (enabled()) {
    draw_into(painter(), rect);
    return;
  }
  // Disabled: the picture drawn on white, then combined so that white
  // leaves the face as it is and everything else takes the grey brush.
  QImage temp(w, h, QImage::Format_RGB32);
  temp.fill(Qt::white);
  {
    QPainter tp(&temp);
    draw_into(tp, QRect(0, 0, w, h));
  }
  // The pixels are written directly from here on, so the open painter must let go of the surface
  // first. Direct writing also bypasses the painter's clip, which is why the area is cut to the
  // surface and to clip_ by hand.
  end_painting();
  QRegion area = QRegion(rect).intersected(QRegion(surface_.rect()));
  if (clipped_) area = area.intersected(clip_);
  const uint32_t P = 0x808080;
  for (const QRect& r : area) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      QRgb* d = reinterpret_cast<QRgb*>(surface_.scanLine(y));
      const QRgb* s = reinterpret_cast<const QRgb*>(temp.constScanLine(y - rect.y()));
      for (int x = r.left(); x <= r.right(); ++x) {
        const uint32_t S = s[x - rect.x()] & 0xFFFFFF;
        const uint32_t D = d[x] & 0xFFFFFF;
        // Works bit by bit. A white S gives P ^ D ^ P = D, the face unchanged; a black S gives P,
        // the grey 0x808080; other colours mix the bits of both.
        d[x] = 0xFF000000u | (P ^ (S & (D ^ P)));
      }
    }
  }
}

void nxButtons_H::draw_caption_text(const QRect& r, int32_t color) {
  QPainter& p = painter();
  p.setPen(QColor(red_of(color), green_of(color), blue_of(color)));
  p.setFont(surface_font_);
  const QString text = QString::fromStdString(platform::display_text(drawn_caption()));
  p.drawText(r, text_flags(caption_align_), text);
}

// Shifts its own copies of the two rectangles, so the offsets for pressing and for the text
// effects do not add up from one repaint to the next.
void nxButtons_H::DrawPictureAndCaption(int32_t face, int32_t text_color, bool checked_look, bool single_pass) {
  QRect c = caption_rect_;
  QRect p = picture_rect_;
  const bool pao = pressed_and_over();
  if ((checked_look || pao) && button_style_ != 3) {
    const QPoint d = button_shape_ <= 3 ? QPoint(1, 1) : QPoint(0, 1);
    c.translate(d);
    p.translate(d);
  }
  if (!value_ || button_shape_ < 7) DrawButtonPicture(p);
  if (caption_.empty() || (button_shape_ > 4 && !value_)) return;
  int32_t color;
  if (enabled()) {
    if (hover_tracking_ && !pao) color = ResolveColor(hover_fore_color_);
    else if (button_style_ == 7 && (gradient_mode_ == 0 || value_)) color = text_color;
    else color = ResolveColor(ForeColor());
    if (caption_style_ != 0) {
      // Style 2 lightens the upper left copy and darkens the lower right one; style 1 does the
      // reverse. The caption is drawn last, one pixel down, so that it lies between the two
      // copies.
      const int s = caption_style_ == 2 ? 40 : -40;
      draw_caption_text(c.translated(-1, 0), ShiftColor(face, s));
      draw_caption_text(c.translated(1, 2), ShiftColor(face, -s));
      c.translate(0, 1);
    }
  } else if (text_color < 0 || gradient_mode_ != 0) {
    // White goes one pixel down and right, then grey over it at the original place, which makes
    // the text look etched. The second pass is needed for that, whatever the caller asked for.
    color = kWhite;
    c.translate(1, 1);
    single_pass = false;
  } else {
    color = text_color;
  }
  draw_caption_text(c, color);
  if (!enabled() && !single_pass) draw_caption_text(c.translated(-1, -1), kGrey);
}

}  // namespace controls
