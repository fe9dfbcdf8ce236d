/*
 * Turns a value into a thumb position and mouse input back into a value. Setters, resizing and the
 * mouse handlers meet in DrawSlider, which derives the thumb offset when asked to and paints an
 * off-screen image; for a hidden widget the painting stays owed until paintEvent or surface()
 * settles it. A drag runs the other way: follow_pointer sets the offset and CalcValue reads the
 * value out of it. Only mouse input raises on_change.
 */
#include "controls/slider/slider.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/runtime.h"
#include "platform/ui/pictures.h"

namespace controls {
namespace {

// Throws for NaN, infinity and results beyond int32; the callers catch it and keep the number they
// had.
int32_t round_even(double v) {
  if (!std::isfinite(v) || v > std::numeric_limits<int32_t>::max() ||
      v < std::numeric_limits<int32_t>::min())
    throw std::overflow_error("out of range");
  return platform::clng(v);
}

// Any negative value, such as the default 0x8000000F, means the palette's button colour; otherwise
// red is the low byte, so 0x0000FF is pure red.
QColor colour_of(int32_t c, const QWidget* w) {
  if (c < 0) return w->palette().color(QPalette::Button);
  return QColor(c & 255, (c >> 8) & 255, (c >> 16) & 255);
}

int button_of(Qt::MouseButton b) { return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : 4; }

}  // namespace

Slider::Slider(QWidget* parent) : QWidget(parent) {
  over_timer_.setInterval(10);
  connect(&over_timer_, &QTimer::timeout, this, [this] { OverTimer_Timer(); });
  pointer_over_track = [this] {
    // A press holds the mouse, and Qt tells of the pointer's leaving only
    // at the release: the window system is asked then. Otherwise Qt's own
    // record of the crossings answers, without a question to the X server
    // every 10 ms while the pointer rests on the track, and a slider hidden
    // under a resting pointer is left.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
      QWidget* at = QApplication::widgetAt(QCursor::pos());
      return at == this || isAncestorOf(at);
    }
    return isVisible() && underMouse();
  };
  bar_.w = bar_.h = bar_down_.w = bar_down_.h = bar_over_.w = bar_over_.h = 9;
  // Without tracking Qt sends moves only while a button is held, and hovering would never start.
  setMouseTracking(true);
  if (max_ == 0) max_ = 100;
  DrawSlider(0, true);
}

void Slider::ResetPictures() {
  for (Holder* h : {&back_, &back1_, &bar_, &bar_down_, &bar_over_}) h->picture = QImage();
  unsetCursor();
}

void Slider::set_BackColor(int32_t colour) {
  back_color_ = colour;
  changed("BackColor");
}

// Non-zero is horizontal. The thumb first gets its own size back, since do_resize stretched it
// across the old direction; then the sides swap on each call, 100 x 20 becoming 20 x 100.
void Slider::set_Position(int32_t value) {
  position_ = value;
  if (!bar_.picture.isNull()) {
    bar_.w = bar_.picture.width();
    bar_.h = bar_.picture.height();
  } else {
    bar_.w = bar_.h = 9;
  }
  bar_over_.w = bar_down_.w = bar_.w;
  bar_over_.h = bar_down_.h = bar_.h;
  QSize old = size();
  resize(old.height(), old.width());
  // Called directly because Qt puts off the resize event of a hidden widget.
  do_resize();
  changed("Position");
}

// The first picture also serves as pressed and hover picture while those are empty; a later one
// leaves them alone.
void Slider::set_Bar(const QImage& p) {
  bar_.take(p);
  if (bar_down_.picture.isNull()) bar_down_.take(p);
  if (bar_over_.picture.isNull()) bar_over_.take(p);
  DrawSlider(0, true);
  changed("Bar");
}

void Slider::set_BarDown(const QImage& p) {
  bar_down_.take(p);
  changed("BarDown");
}

void Slider::set_BarOver(const QImage& p) {
  bar_over_.take(p);
  changed("BarOver");
}

void Slider::set_PictureBack(const QImage& p) {
  back_.take(p);
  if (back1_.picture.isNull()) back1_.take(p);
  DrawSlider(0, true);
  changed("PictureBack");
}

void Slider::set_PictureProgress(const QImage& p) {
  back1_.take(p);
  DrawSlider(0, true);
  changed("PictureProgress");
}

void Slider::set_Max(int32_t v) {
  // Pulls the value down with the bound: 50 becomes 30 when the maximum drops to 30.
  if (v < value_) value_ = v;
  max_ = v;
  DrawSlider(0, true);
  changed("Max");
}

void Slider::set_min(int32_t v) {
  if (value_ < v) value_ = v;
  min_ = v;
  DrawSlider(0, true);
  changed("Min");
}

// Steps as wide as the range are ignored, so 0 to 100 takes 99 but not 100. Set the bounds first.
// Zero makes a click beside the thumb move it to the pointer.
void Slider::set_LargeChange(int16_t v) {
  // Against the range, so that a slider ending at 0 (the volume) can step.
  if (int64_t(v) < int64_t(max_) - min_) {
    large_change_ = v;
    changed("LargeChange");
  }
}

void Slider::set_Value(int32_t v) {
  // Out-of-range values are dropped, not clamped, and a pressed thumb is not pulled from under the
  // user.
  if (v > max_ || v < min_ || pressed_) return;
  value_ = v;
  DrawSlider(0, true);
  changed("Value");
}

// State 0 is rest, 1 pressed, 2 hover. Without recompute the offset set by follow_pointer stands,
// so a dragged thumb keeps to the pointer.
void Slider::DrawSlider(int state, bool recompute) {
  if (recompute) {
    try {
      // Leaves the old offset in place instead of dividing by zero.
      if (max_ == min_) throw std::domain_error("empty range");
      if (horizontal()) {
        bar_offset_ =
            round_even(double(value_ - min_) / (double(max_) - min_) * (back_.w - bar_.w));
      } else {
        // Vertical sliders have the maximum at the top: the value is mirrored, so 100 in 0 to 100
        // gives offset 0.
        double v = double(max_) + min_ - value_;
        bar_offset_ = round_even((v - min_) / (double(max_) - min_) * (back_.h - bar_.h));
      }
    } catch (const std::exception&) {
    }
  }
  thumb_state_ = state;
  if (!isVisible()) {
    surface_owed_ = true;
    return;
  }
  paint_surface();
  update();
}

void Slider::paint_surface() {
  surface_owed_ = false;
  const int state = thumb_state_;
  const int16_t offset = static_cast<int16_t>(bar_offset_);
  const int x = horizontal() ? offset : 0, y = horizontal() ? 0 : offset;
  const QSize most = platform::ui::paint_limit();
  // At least one pixel each way, as a QImage without area is null and cannot be painted on.
  surface_ = QImage(std::clamp(back_.w, 1, most.width()), std::clamp(back_.h, 1, most.height()),
                    QImage::Format_RGB32);
  surface_.fill(colour_of(back_color_, this));
  QPainter p(&surface_);
  if (!back_.picture.isNull()) p.drawImage(0, 0, back_.picture);
  if (!back1_.picture.isNull()) {
    if (horizontal())
      p.drawImage(QPoint(0, 0), back1_.picture, QRect(0, 0, x, back1_.h));
    else
      p.drawImage(QPoint(0, y), back1_.picture, QRect(0, y, back1_.w, back1_.h - y));
  }
  const Holder* thumb = &bar_;
  if (hovering_)
    thumb = pressed_ ? &bar_down_ : &bar_over_;
  else if (state == 1)
    thumb = &bar_down_;
  else if (state == 2)
    thumb = &bar_over_;
  if (!thumb->picture.isNull())
    p.drawImage(QPoint(x, y), thumb->picture, QRect(0, 0, bar_.w, bar_.h));
}

// Inverse of the offset formula: offset 50 of 200 free pixels in 0 to 100 gives 25, or 75 when
// vertical.
void Slider::CalcValue() {
  try {
    int free = track_length() - thumb_length();
    if (free == 0) return;
    int32_t v = round_even(double(bar_offset_) / free * (double(max_) - min_) + min_);
    value_ = horizontal() ? v : static_cast<int32_t>(int64_t(max_) + min_ - v);
  } catch (const std::exception&) {
  }
}

// Centres the thumb on the pointer within the track. With track 210 and thumb 10, p = 50 gives 45,
// p = 2 gives 0 and p = 300 gives 200.
void Slider::follow_pointer(float p) {
  const double t = track_length(), b = thumb_length();
  try {
    bar_offset_ = round_even(p);
    if (bar_offset_ > t - b / 2) bar_offset_ = round_even(t - b / 2);
    if (b / 2 > bar_offset_) bar_offset_ = round_even(b / 2);
    bar_offset_ = round_even(bar_offset_ - b / 2);
  } catch (const std::exception&) {
  }
}

void Slider::mouse_down(int button, int shift, float x, float y) {
  if (button != 1) return;
  const float p = horizontal() ? x : y;
  if (bar_offset_ <= p && p <= bar_offset_ + thumb_length()) {
    dragging_ = pressed_ = true;
    DrawSlider(1, false);
  } else if (large_change_ != 0) {
    int64_t next =
        p > bar_offset_ ? int64_t(value_) + large_change_ : int64_t(value_) - large_change_;
    // A step past either bound is dropped whole: 95 plus 10 stays 95 when the maximum is 100.
    if (next >= min_ && next <= max_) set_Value(static_cast<int32_t>(next));
  } else {
    // Moves the offset only; mouse_up derives the value from it and reports.
    follow_pointer(p);
  }
  if (on_mouse_down) on_mouse_down(button, shift, x, y);
}

void Slider::mouse_move(int button, int shift, float x, float y) {
  if (dragging_) {
    follow_pointer(horizontal() ? x : y);
    CalcValue();
    DrawSlider(1, false);
    if (on_change) on_change(value_);
  } else if (!hovering_) {
    hovering_ = true;
    DrawSlider(2, false);
    over_timer_.start();
  }
  if (on_mouse_move) on_mouse_move(button, shift, x, y);
}

void Slider::mouse_up(int button, int shift, float x, float y) {
  if (!dragging_) {
    CalcValue();
    if (on_change) on_change(value_);
  }
  // Cleared before drawing so that the thumb is not painted pressed. Recomputing then snaps it to
  // the rounded value: in 0 to 10 over 200 free pixels, offset 47 gives 2 and settles at 40.
  pressed_ = false;
  DrawSlider(0, true);
  dragging_ = false;
  if (on_mouse_up) on_mouse_up(button, shift, x, y);
}

// Ends the hover by polling; mouse_move starts the timer and this tick stops it.
void Slider::OverTimer_Timer() {
  if (pointer_over_track && pointer_over_track()) return;
  over_timer_.stop();
  hovering_ = false;
  DrawSlider(0, false);
}

void Slider::do_resize() {
  back_.w = width();
  back_.h = height();
  back1_.w = back_.w;
  back1_.h = back_.h;
  // Only the side across the track is fitted; the thumb keeps its length along it.
  for (Holder* h : {&bar_, &bar_down_, &bar_over_}) {
    if (horizontal())
      h->h = height();
    else
      h->w = width();
  }
  DrawSlider(0, true);
}

void Slider::resizeEvent(QResizeEvent*) { do_resize(); }

void Slider::paintEvent(QPaintEvent*) {
  if (surface_owed_) paint_surface();
  QPainter p(this);
  p.drawImage(0, 0, surface_);
}

void Slider::mousePressEvent(QMouseEvent* e) {
  mouse_down(button_of(e->button()), 0, e->position().x(), e->position().y());
}
void Slider::mouseMoveEvent(QMouseEvent* e) {
  mouse_move(0, 0, e->position().x(), e->position().y());
}
void Slider::mouseReleaseEvent(QMouseEvent* e) {
  mouse_up(button_of(e->button()), 0, e->position().x(), e->position().y());
}

}  // namespace controls
