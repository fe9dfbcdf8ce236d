// The button's drawing pipeline: one off-screen composition per repaint,
// then one copy to the window image and the frame of round and picture
// shapes on top, so hovering and pressing never flicker. Also the derived
// face colours of each style and the face painting every painter starts
// with.
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <atomic>
#include <cmath>
#include <utility>
#include <vector>

#include "controls/button/button.h"
#include "controls/button/button_painters.h"
#include "controls/button/button_window.h"
#include "platform/runtime/runtime.h"

namespace controls {

namespace {

// A pixel counts as inner when its four direct neighbours also belong to the region. Taking those
// away leaves an edge one pixel wide: of a 3x3 square, the ring of 8 around the centre.
QRegion frame_of(const QRegion& rgn) {
  QRegion inner = rgn.intersected(rgn.translated(1, 0))
                      .intersected(rgn.translated(-1, 0))
                      .intersected(rgn.translated(0, 1))
                      .intersected(rgn.translated(0, -1));
  return rgn.subtracted(inner);
}

double twips_per_pixel_y() { return platform::ui::twips_per_pixel_y(); }

}  // namespace

// Opened on first use and kept open across the drawing steps. It must be ended before surface_ is
// replaced, copied or written to directly; the next call then opens a new one with the same font
// and clip.
QPainter& nxButtons_H::painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&surface_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setFont(surface_font_);
    if (clipped_) painter_->setClipRegion(clip_);
  }
  return *painter_;
}

void nxButtons_H::end_painting() {
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

// The region is also remembered, because a painter opened later has to take it over and the greyed
// picture is clipped by hand.
void nxButtons_H::set_clip(const QRegion& rgn) {
  clip_ = rgn;
  clipped_ = true;
  if (painter_) painter_->setClipRegion(rgn);
}

void nxButtons_H::remove_clip() {
  clipped_ = false;
  clip_ = QRegion();
  if (painter_) painter_->setClipping(false);
}

// The painter has to go before the image is replaced, since it still draws on the old one.
void nxButtons_H::FitSurface() {
  RefreshAttributes("Font");
  const int w = surface_size().width(), h = surface_size().height();
  if (surface_.width() != w || surface_.height() != h) {
    end_painting();
    // A fresh bitmap for every size; its content is undefined until the
    // next paint, so it starts black like a new compatible bitmap.
    surface_ = QImage(w, h, QImage::Format_RGB32);
    surface_.fill(Qt::black);
  }
}

// The two images share their pixels until one of them is written to. The frame drawn on the window
// image afterwards therefore leaves surface_ without a frame.
void nxButtons_H::ShowSurface() {
  end_painting();
  window_image_ = surface_;
}

// Recomputes what is derived from one property: the surface font, the picture's type and size, or
// the four face colours. It neither lays out nor draws; that is left to the caller.
void nxButtons_H::RefreshAttributes(const std::string& name) {
  if (platform::iequals(name, "Font")) {
    // The font asked for by its character height in pixels, as a negative
    // height of -20 x size / twips-per-pixel asks for it.
    QFont f = platform::ui::qfont_of(font());
    const double size = font().Size > 0 ? font().Size : 8.25;
    // At 15 twips per pixel, a size of 8.25 gives -165 / 15 = -11 and so 11 pixels. The lower
    // bound is there because Qt refuses a pixel size of 0.
    f.setPixelSize(std::max(1, std::abs(platform::cint(-20.0 * size / twips_per_pixel_y()))));
    surface_font_ = f;
    if (painter_) painter_->setFont(f);
  } else if (platform::iequals(name, "Picture")) {
    if (picture_.is_nothing()) {
      picture_cache_ = QImage();
      picture_cache_argb_ = QImage();
      // A size of zero is how the layout and the drawing recognise that there is no picture.
      picture_width_ = picture_height_ = 0;
      return;
    }
    if (picture_.kind == controls::Picture::Kind::Bitmap && !picture_.image.isNull()) {
      picture_type_ = 0;
      picture_width_ = picture_.image.width();
      picture_height_ = picture_.image.height();
    } else if (picture_.kind == controls::Picture::Kind::Icon && !picture_.image.isNull()) {
      picture_type_ = 1;
      picture_width_ = picture_.image.width();
      picture_height_ = picture_.image.height();
    } else {
      picture_width_ = picture_height_ = 0;
    }
  } else if (platform::iequals(name, "BackColor")) {
    // The results depend on the style, the back colour and the hover colour, so a change to one of
    // these has to be followed by this refresh. In style 2 the pressed face is taken from the
    // normal one, which must be computed before it.
    const int32_t B = ResolveColor(BackColor());
    const int32_t HB = ResolveColor(hover_back_color_);
    switch (button_style_) {
      case 2:
        face_normal_ = ShiftColor(B, 48, true);
        face_pressed_ = ShiftColor(face_normal_, -32, true);
        face_hover_ = ShiftColor(HB, 48, true);
        face_checked_ = ShiftColor(kWhite, -32, true);
        break;
      case 3:
        face_normal_ = B;
        face_pressed_ = ShiftColor(kGrey, 12);
        face_hover_ = HB;
        face_checked_ = ShiftColor(face_pressed_, 31);
        break;
      case 7:
        face_normal_ = ShiftColor(B, 31);
        face_pressed_ = ShiftColor(kGrey, -16);
        face_hover_ = ShiftColor(HB, 31);
        face_checked_ = ShiftColor(kGrey, 16, true);
        break;
      default:
        face_normal_ = B;
        face_pressed_ = B;
        face_hover_ = HB;
        face_checked_ = ShiftColor(kWhite, -32);
        break;
    }
  }
}

// A frame code of 0 ends the painting here, and RedrawButton then leaves the window image as it
// was. Otherwise the state is 2 for pressed, 1 for the default look and 0 for neither.
void nxButtons_H::PaintFace(int32_t face, int& visualState, int& frameCode, int32_t gradient_end,
                            int32_t hover_color) {
  frameCode = PrepareShapeFrame();
  if (frameCode == 0) return;
  const bool pao = pressed_and_over();
  visualState = pao ? 2 : (default_look_ ? 1 : 0);
  int32_t fill = face;
  // A command button takes the hover colour while it is not pressed; in the other modes it is the
  // value that decides, and a set one keeps its own face.
  if (hover_tracking_ && ((mode_ == 0 && !pao) || (mode_ > 0 && !value_))) fill = hover_color;
  const int w = W(), h = H();
  if (gradient_mode_ != 0 && !value_ && button_shape_ < 7) {
    if (hover_tracking_ && !pao && gradient_color_ != hover_back_color_) {
      DrawRectangle(0, 0, w, h, hover_color, -1);
    } else {
      // A negative end colour means that none was given; the face then serves as both ends.
      if (gradient_end < 0) gradient_end = face;
      DrawGradient(face, gradient_end);
    }
  } else if (button_style_ == 2 && (enabled() || mode_ > 0)) {
    for (int y = 0; y <= h; ++y) {
      // Each row is a little darker than the one above: with h = 50, row 20 is moved by -10 and
      // the bottom by -25.
      const int step = platform::cint(-(25.0 / h) * y);
      DrawRectangle(0, y, w, y + 1, ShiftColor(fill, step, true), -1);
    }
  } else {
    DrawRectangle(0, 0, w, h, fill, -1);
  }
}

void nxButtons_H::frame_on_window(const QRegion& rgn, int32_t color) {
  QPainter p(&window_image_);
  const QColor c(red_of(color), green_of(color), blue_of(color));
  for (const QRect& r : frame_of(rgn)) p.fillRect(r, c);
}

namespace {
std::atomic<uint64_t> button_draws{0};

// Counts the holds that are alive, so they can be nested; only the end of the outermost one draws.
int hold_depth = 0;
// Holds plain pointers. Each button takes itself off the list in its destructor.
std::vector<nxButtons_H*>& owed_buttons() {
  static std::vector<nxButtons_H*> owed;
  return owed;
}
}  // namespace

ButtonDrawingHold::ButtonDrawingHold() { ++hold_depth; }

ButtonDrawingHold::~ButtonDrawingHold() {
  if (--hold_depth > 0) return;
  std::vector<nxButtons_H*> owed;
  // The list is emptied before the loop, because buttons that are still hidden are put back on it
  // while the loop runs.
  owed.swap(owed_buttons());
  for (nxButtons_H* b : owed) {
    // Most buttons lie on screens nobody has opened yet: each is drawn
    // when it is first painted or looked at.
    if (!b->window_->isVisibleTo(b->window_->window())) {
      owed_buttons().push_back(b);
      continue;
    }
    b->owed_ = false;
    b->RedrawButton();
  }
}

// Only a window nobody sees yet waits: one on screen shows every change.
bool nxButtons_H::owes_drawing() {
  if (hold_depth == 0 || window_->window()->isVisible()) return false;
  if (!owed_) {
    // The flag keeps a button from entering the list twice.
    owed_ = true;
    owed_buttons().push_back(this);
  }
  return true;
}

void nxButtons_H::pay_owed_drawing() {
  if (!owed_) return;
  forget_owed_drawing();
  // With the hold still in force, RedrawButton would only put the button back on the list. The
  // depth is restored afterwards, so other buttons go on waiting.
  const int depth = std::exchange(hold_depth, 0);
  RedrawButton();
  hold_depth = depth;
}

void nxButtons_H::forget_owed_drawing() {
  if (!owed_) return;
  std::erase(owed_buttons(), this);
  owed_ = false;
}

uint64_t nxButtons_H::draws() { return button_draws.load(std::memory_order_relaxed); }

// While held, only the wish is noted: the stale mark sends the next RedrawButton through
// resize_handling, which does the layout. A rebuild once asked for is not lost to a later call
// without one.
void nxButtons_H::place_caption_and_picture(bool rebuild) {
  if (owes_drawing()) {
    region_stale_ = true;
    picture_rebuild_owed_ = picture_rebuild_owed_ || rebuild;
    return;
  }
  LayoutCaptionAndPicture(rebuild);
}

// A stale region or a surface of the wrong size takes the way round through resize_handling, which
// fits both, clears the mark and calls back here. Only then is the face painted, copied to the
// window image and framed there.
void nxButtons_H::RedrawButton() {
  if (delay_drawing_ || owes_drawing()) return;
  forget_owed_drawing();  // drawn now: nothing is owed any more
  if (surface_.size() != surface_size() || region_stale_) {
    resize_handling();  // a size or shape set while drawing was put off
    return;
  }
  button_draws.fetch_add(1, std::memory_order_relaxed);
  Bevel bv;
  if (button_style_ >= 0 && button_style_ <= 7) paint_style(bv);
  int32_t frame_color = bv.colors[12];
  if (bv.frameCode == 0) {
    end_painting();
    return;
  }
  ShowSurface();
  const bool pao = pressed_and_over();
  // A frame is added only for round and custom shapes. Which region it follows depends on the
  // style, the hover and the default look; have stays false when that region was not made.
  if (bv.frameCode > 1) {
    const int shape = button_shape_;
    QRegion rgn;
    bool have = false;
    if (shape >= 4 && shape <= 6) {
      if (button_style_ == 2 && !pao) {
        rgn = inset_region1_;
        have = has_insets_;
      } else if (shape == 6) {
        rgn = window_region_;
        have = has_window_region_;
      }
    } else if ((shape == 7 || shape == 8) && hover_tracking_ && !pao) {
      if (button_style_ != 2) frame_color = face_hover_;
      // A frame in the button's own back colour would not be seen, so it is left out, except in
      // style 2.
      if (!(frame_color == ResolveColor(BackColor()) && button_style_ != 2)) {
        rgn = window_region_;
        have = has_window_region_;
      }
    } else if (shape == 7 || shape == 8) {
      if (default_look_) {
        rgn = shape == 8 ? inset_region2_ : inset_region1_;
        have = has_insets_;
        if (value_ && button_style_ != 2) frame_color = ShiftColor(face_pressed_, -32);
      }
    }
    if (have) frame_on_window(rgn, frame_color);
  }
  // Asking for a repaint from within a paint would lead to one repaint after another.
  if (!window_->in_paint()) window_->update();
}

}  // namespace controls
