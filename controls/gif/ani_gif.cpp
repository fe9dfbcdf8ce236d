/*
 * Plays an animated GIF in a widget, with the bytes coming from a file, an array, a web read or a
 * property bag. These sources lead to load(), which decodes frame 1 at once and leaves the rest to
 * a short decode timer or, for some settings, completes them immediately. finish() then mirrors
 * the frames, drops the raw bytes and may start play, after which OnFrameTimer moves current_ on
 * and draw() paints it. current_ counts from 1 and is 0 with nothing loaded. action_ is 0 when
 * stopped, 1 while the timer is in use and 2 when paused; timer_mode_ tells a decode wait from a
 * frame wait.
 */
#include "controls/gif/ani_gif.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "controls/button/button.h"
#include "controls/gif/gif_encoder.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/core.h"

namespace controls {

using namespace controls::gif;

ucAniGIF::ucAniGIF(QWidget* parent) : QWidget(parent) {
  // MouseMove is raised with no button held too.
  setMouseTracking(true);
  // Each tick arms the next one itself, because frames can have different delays.
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (timer_mode_ == 2)
      OnDecodeTimer();
    else
      OnFrameTimer();
  });
}

ucAniGIF::~ucAniGIF() {
  // The read's callback captures this object and must not run after it is gone.
  if (remote_) remote_->abandon();
}

// draw() reuses the composed picture while its frame number equals current_; 0 matches no frame.
// Call this after a change to pixels or colours, or the old picture stays on screen.
void ucAniGIF::forget_shown() {
  shown_image_ = QImage();
  shown_canvas_frame_ = 0;
}

// bytes_ is left alone on purpose: load() calls this first and parses those bytes next.
void ucAniGIF::ClearGif() {
  stop_timer();
  gif_ = GifData{};
  action_ = 0;
  current_ = 0;
  canvas_.clear();
  table_cache_.reset();
  decode_pending_ = false;
  mirrored_first_ = false;
  loops_done_ = 0;
  forget_shown();
}

bool ucAniGIF::LoadAnimatedGIF_File(const std::string& FileName) {
  std::ifstream in(FileName, std::ios::binary);
  if (in) {
    std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!b.empty()) bytes_ = std::move(b);
  } else {
    bytes_.clear();
  }
  return load_and_fit();
}

bool ucAniGIF::LoadAnimatedGIF_Array(const std::vector<uint8_t>& GifBytes) {
  bytes_ = GifBytes;
  return load_and_fit();
}

// Stretch modes 1, 3 and 4 also resize the widget after a load; in the others the ratios set by
// load() are enough.
bool ucAniGIF::load_and_fit() {
  if (!load()) return false;
  if (stretch_ == 1 || stretch_ == 3 || stretch_ == 4) do_resize();
  return true;
}

// The GIF on show stays in place while the read runs and is replaced only when the new bytes have
// passed the checks in remote_read_done().
void ucAniGIF::LoadAnimatedGIF_Remote(const std::string& RemotePath) {
  if (RemotePath.empty()) return;
  if (remote_) remote_->abandon();
  const QUrl url(QString::fromStdString(RemotePath));
  // Only web addresses are read: a file or other scheme named by a skin or
  // a page is refused as a read that could not start.
  if (!RemoteRead::allowed(url) || !QCoreApplication::instance()) return remote_failure();
  remote_ = new RemoteRead(url, remote_timeout_ms, [this](bool ok, const QByteArray& bytes) {
    remote_read_done(ok, bytes);
  });
}

void ucAniGIF::remote_failure() {
  if (on_remote_load_failure) on_remote_load_failure();
}

void ucAniGIF::remote_read_done(bool ok, const QByteArray& bytes) {
  // Cleared before any handler is called, so a handler may start the next read without this
  // finished one being abandoned or the new pointer being lost.
  remote_ = nullptr;
  // The length check also covers the size words read below, which end at byte 9.
  if (!ok || bytes.size() < 15) return remote_failure();
  const QByteArray signature = bytes.left(6).toLower();
  if (signature != "gif89a" && signature != "gif87a") return remote_failure();
  // Sizes are stored low byte first: the bytes 0x40 0x01 give 64 + 256 = 320.
  auto word = [&](int at) {
    return int32_t(uint8_t(bytes[at])) | int32_t(uint8_t(bytes[at + 1])) << 8;
  };
  // The handler learns the size before anything is replaced; setting cancel keeps the present GIF.
  bool cancel = false;
  if (on_remote_load_complete)
    on_remote_load_complete(float(to_container_units(word(6), false)),
                            float(to_container_units(word(8), true)), cancel);
  if (cancel) return;
  bytes_.assign(bytes.begin(), bytes.end());
  load_and_fit();
}

// Without a units_per_pixel function one unit is one pixel. Fractions round down: 101 pixels at
// 0.75 units give 75.
int32_t ucAniGIF::to_container_units(int32_t pixels, bool vertical) const {
  const double per_pixel = units_per_pixel ? units_per_pixel(vertical) : 1.0;
  return static_cast<int32_t>(std::floor(pixels * per_pixel));
}

int32_t ucAniGIF::ActualWidth() const { return to_container_units(gif_.info.canvasWidth, false); }
int32_t ucAniGIF::ActualHeight() const { return to_container_units(gif_.info.canvasHeight, true); }

// Any failure in parsing or in creating the strip empties the control, so current_ stays 0 and the
// other methods see nothing loaded.
bool ucAniGIF::load() {
  ClearGif();
  int n = bytes_.empty() ? 0 : ParseGif(bytes_, gif_);
  bool ok = n > 0;
  CanvasPlan plan = ok ? canvas_decision(gif_, false) : CanvasPlan{};
  if (ok) ok = create_strip(gif_, n);
  if (!ok) {
    bytes_.clear();
    ClearGif();
    return false;
  }
  canvas_.reset(gif_, plan);
  DecodeFrames(bytes_, gif_, 1, 1);
  current_ = 1;
  Scale s =
      ComputeScale(stretch_, width(), height(), gif_.info.canvasWidth, gif_.info.canvasHeight);
  gif_.info.ratioX = s.ratioX;
  gif_.info.ratioY = s.ratioY;
  if (n == 1 || delay_animation_ == 0) {
    finish_decoding();
    finish();
  } else {
    // Frame 1 is shown before finish() mirrors the strip, so it is mirrored now. mirrored_first_
    // makes the later pass begin at frame 2, since a second mirroring would turn frame 1 back.
    flip(0, mirrored_, true);
    mirrored_first_ = mirrored_ != 0;
    decode_pending_ = true;
    start_timer(2);
  }
  // A single frame never gets a frame timer, so no tick would bring it to the screen.
  if (n == 1) update();
  return true;
}

// Frames 2..n are decoded before anything plays, flips or stretches them.
void ucAniGIF::finish_decoding() {
  if (gif_.decoded < gif_.frame_count())
    DecodeFrames(bytes_, gif_, gif_.decoded + 1, gif_.frame_count());
}

// Needs finish_decoding() to have run, because the mirroring covers all frames and bytes_, the
// source of the decode, is cleared here. Bit 2 of delay_animation_ holds play back.
void ucAniGIF::finish() {
  decode_pending_ = false;
  int first = 1;
  if (mirrored_first_) {
    mirrored_first_ = false;
    first = 2;
  }
  mirror_frames(gif_, first, gif_.frame_count(), mirrored_ & 1, mirrored_ & 2);
  if (mirrored_ & 1 || mirrored_ & 2) canvas_.mirror(mirrored_ & 1, mirrored_ & 2);
  bytes_.clear();
  if (!(delay_animation_ & 2)) start_timer(1);
}

void ucAniGIF::OnDecodeTimer() {
  stop_timer();
  // start_timer() takes action_ 1 to mean a running timer and returns early, so it must be 0
  // before finish() asks for play.
  action_ = 0;
  if (!decode_pending_) return;
  finish_decoding();
  finish();
}

void ucAniGIF::stop_timer() {
  timer_.stop();
  timer_mode_ = 0;
}

// min_delay_ is a floor: at 50, a frame delay of 20 becomes 50 and one of 100 stays. A frame
// number out of range gives the floor itself.
int ucAniGIF::period_of(int frame) const {
  if (frame < 1 || frame > gif_.frame_count()) return min_delay_;
  return std::max(gif_.frames[frame - 1].frameDelay, min_delay_);
}

// Mode 0 stops, 1 waits for the next frame and 2 waits 20 ms for the decode. The result tells
// whether the timer is in use; a request made while action_ is 1 changes nothing.
bool ucAniGIF::start_timer(int mode) {
  if (mode == 0) {
    stop_timer();
    action_ = 0;
    return false;
  }
  if (action_ == 1) return true;
  action_ = 0;
  if (current_ == 0) return false;
  if (mode == 1 && gif_.frame_count() <= 1) return false;
  timer_mode_ = mode;
  timer_.start(mode == 2 ? 20 : period_of(current_));
  action_ = 1;
  return true;
}

void ucAniGIF::OnFrameTimer() {
  stop_timer();
  if (current_ == 0) return;
  bool wrapped = false;
  if (++current_ > gif_.frame_count()) {
    current_ = 1;
    wrapped = true;
  }
  bool stopping = false;
  if (gif_.frame_count() == 1) {
    loops_done_ = 1;
    action_ = 0;
    // A pass is counted on the wrap back to frame 1. With three frames and loops 2, the second
    // wrap stops play with frame 1 showing; loops 0 goes on without end.
    stopping = true;
  } else if (wrapped && gif_.info.loops != 0) {
    ++loops_done_;
    if (loops_done_ >= gif_.info.loops) {
      action_ = 0;
      loops_done_ = 0;
      stopping = true;
    }
  }
  // repaint() paints before it returns, so a visible frame is on screen before its delay starts or
  // on_loops_ended is raised.
  repaint();
  if (!stopping) {
    timer_mode_ = 1;
    timer_.start(period_of(current_));
  } else if (on_loops_ended) {
    on_loops_ended();
  }
}

void ucAniGIF::set_Action(int value) {
  if (current_ == 0) return;
  if (value != 0 && value != 2 && decode_pending_) {
    stop_timer();
    finish_decoding();
    decode_pending_ = false;
    finish();
    if (value == 1) return;
  }
  switch (value) {
    case 0:
      start_timer(0);
      loops_done_ = 0;
      current_ = 1;
      repaint();
      break;
    case 1:
      start_timer(1);
      break;
    case 2:
      // A stopped GIF is not turned into a paused one, so hiding and showing the widget does not
      // set it playing.
      if (action_ != 0) {
        bool decoding = decode_pending_;
        start_timer(0);
        if (decoding) {
          // Pausing during the decode still decodes, without playing.
          finish_decoding();
          // finish() would start play, so bit 2 is lent for this one call and the setting put
          // back.
          int keep = delay_animation_;
          delay_animation_ |= 2;
          finish();
          delay_animation_ = keep;
        }
        action_ = 2;
      }
      break;
    case 3:
      start_timer(0);
      if (++current_ > gif_.frame_count()) current_ = 1;
      action_ = 2;
      repaint();
      break;
    case 4:
      // The stop has to come first: start_timer(1) ignores the request while action_ is 1, and the
      // first frame would keep the old delay.
      start_timer(0);
      loops_done_ = 0;
      current_ = 1;
      repaint();
      start_timer(1);
      break;
    default:
      break;
  }
}

void ucAniGIF::set_Stretch(int value) {
  if (value < 0 || value > 4 || value == stretch_) return;
  int was = action_;
  // The pause keeps frames from advancing during the resize. It also completes a decode still
  // waiting on the timer, so the action put back below works on a full strip.
  set_Action(2);
  stretch_ = value;
  do_resize();
  if (current_) set_Action(was == 2 ? 2 : was);
  if (was != 1) repaint();
  changed_.insert("Stretch");
}

void ucAniGIF::set_MinFrameDelay(int value) {
  // The comparison uses the clamped value, so asking for 5 when the delay is already 10 records no
  // change. The upper limit fits the 16-bit cast in WriteProperties().
  const int clamped = std::clamp(value, 10, 32700);
  if (clamped == min_delay_) return;
  min_delay_ = clamped;
  changed_.insert("Delay");
}

void ucAniGIF::set_Loops(int32_t value) {
  if (value == gif_.info.loops) return;
  // The absolute value of the most negative count does not fit: the largest does.
  gif_.info.loops = value == INT32_MIN ? INT32_MAX : std::abs(value);
  changed_.insert("Loops");
}

// Gives -1 with nothing loaded and 0 for endless play; 5 loops with 2 done give 3.
int32_t ucAniGIF::LoopsRemaining() const {
  if (current_ == 0) return -1;
  if (gif_.info.loops == 0) return 0;
  return gif_.info.loops - loops_done_;
}

void ucAniGIF::flip(int from, int to, bool first_only) {
  // Mirroring twice restores a picture, so only the bits that differ are applied: going from 1 to
  // 3 leaves 2, and just that direction is flipped.
  int d = from ^ to;
  if (!d) return;
  int first = 1;
  if (mirrored_first_) {
    mirrored_first_ = false;
    first = 2;
  }
  mirror_frames(gif_, first, first_only ? 1 : gif_.frame_count(), d & 1, d & 2);
  if (!first_only) canvas_.mirror(d & 1, d & 2);
}

void ucAniGIF::set_Mirrored(int value) {
  if (value < 0 || value > 3) return;
  // With nothing loaded the value is only kept; the next load applies it to the frames.
  if (current_ == 0) {
    mirrored_ = value;
    changed_.insert("Mirrored");
    return;
  }
  if (value == mirrored_) return;
  changed_.insert("Mirrored");
  int was = action_;
  set_Action(2);
  flip(mirrored_, value, false);
  mirrored_ = value;
  // The frame number has not changed, so without this draw() would reuse the picture in its old
  // orientation.
  forget_shown();
  if (was == 1)
    set_Action(1);
  else
    repaint();
}

void ucAniGIF::set_DelayAnimation(int value) {
  if (value < 0 || value > 3 || value == delay_animation_) return;
  delay_animation_ = value;
  changed_.insert("DelayAnimation");
}

void ucAniGIF::set_MouseIcon(const QImage& icon) {
  mouse_icon_ = icon;
  if (icon.isNull()) mouse_pointer_ = 0;
  // Applied again even when the number is the same, so that the cursor picks up the new icon.
  set_MousePointer(mouse_pointer_);
  changed_.insert("MouseIcon");
}

void ucAniGIF::set_MousePointer(int16_t pointer) {
  mouse_pointer_ = pointer;
  if (pointer == 0)
    unsetCursor();
  else
    setCursor(platform::ui::cursor_for_pointer(pointer, mouse_icon_));
}

void ucAniGIF::set_OffsetX(int v) {
  offset_x_ = v;
  if (action_ != 1) repaint();
}
void ucAniGIF::set_OffsetY(int v) {
  offset_y_ = v;
  if (action_ != 1) repaint();
}

// n = 0 reads table 0 and n from 1 the table of frame n. A frame whose index is 0 has no table of
// its own and gives false. On failure out is left as it was.
bool ucAniGIF::GetPalette(int n, std::vector<int32_t>& out) {
  if (current_ == 0 || n < 0) return false;
  finish_decoding();
  int table = 0;
  if (n > 0) {
    if (n > gif_.frame_count() || gif_.frames[n - 1].colorTableIndex == 0) return false;
    table = gif_.frames[n - 1].colorTableIndex;
  }
  const ColorTable& t = gif_.colorTables[table];
  if (t.count == 0) return false;
  out.assign(t.entries.begin(), t.entries.begin() + t.count);
  return true;
}

bool ucAniGIF::SetPalette(int n, const std::vector<int32_t>& in) {
  if (current_ == 0 || n < 0 || in.empty()) return false;
  int table = 0;
  if (n > 0) {
    if (n > gif_.frame_count() || gif_.frames[n - 1].colorTableIndex == 0) return false;
    table = gif_.frames[n - 1].colorTableIndex;
  }
  ColorTable& t = gif_.colorTables[table];
  // The input must fill the whole table and surplus entries are ignored: for a table of 16, a list
  // of 20 gives its first 16. The table's count does not change.
  if (static_cast<int>(in.size()) < t.count) return false;
  std::copy(in.begin(), in.begin() + t.count, t.entries.begin());
  forget_shown();
  if (action_ != 1) repaint();
  return true;
}

// Holds one copy: further calls fail until a restore with release, or a new load, drops it, so the
// first saved colours are not overwritten.
bool ucAniGIF::CacheColorTables() {
  if (table_cache_) return false;
  table_cache_ = gif_.colorTables;
  return true;
}

// Does not repaint; the restored colours appear with the next paint. Without release the copy can
// be restored again.
bool ucAniGIF::RestoreColorTables(bool release) {
  if (!table_cache_) return false;
  gif_.colorTables = *table_cache_;
  if (release) table_cache_.reset();
  forget_shown();
  return true;
}

std::vector<uint8_t> ucAniGIF::AnimatedGIF() {
  if (current_ == 0) return {};
  // Frames still waiting for their decode are left to it: only frames
  // already in the strip are written.
  return EncodeFrame(gif_, current_);
}

void ucAniGIF::do_resize() {
  // resize() raises resizeEvent, which calls back into this method; the flag stops that second
  // entry.
  if (current_ == 0 || resizing_) return;
  resizing_ = true;
  Scale s =
      ComputeScale(stretch_, width(), height(), gif_.info.canvasWidth, gif_.info.canvasHeight);
  gif_.info.ratioX = s.ratioX;
  gif_.info.ratioY = s.ratioY;
  resize(s.width, s.height);
  resizing_ = false;
}

void ucAniGIF::draw(QPainter& p) {
  // A frame not decoded yet is skipped, together with its on_frame_changed.
  if (current_ == 0 || current_ > gif_.decoded) return;
  const FrameInfo& f = gif_.frames[current_ - 1];
  const bool halftone = gif_.info.ratioX != 1 || gif_.info.ratioY != 1;
  p.setRenderHint(QPainter::SmoothPixmapTransform, halftone);
  if (canvas_.exists()) {
    // The canvas moves on once per frame shown; repaints reuse its picture.
    if (shown_canvas_frame_ != current_ || shown_image_.isNull()) {
      canvas_.before(gif_, current_);
      canvas_.draw(gif_, current_);
      // Taken between draw() and after(), so repaints show the frame as composed, whatever after()
      // does to the canvas for the next one.
      shown_image_ = canvas_.image();
      shown_canvas_frame_ = current_;
      canvas_.after(gif_, current_);
    }
    if (halftone)
      p.drawImage(QRect(offset_x_, offset_y_, width(), height()), shown_image_);
    else
      p.drawImage(QPoint(offset_x_, offset_y_), shown_image_, QRect(0, 0, width(), height()));
  } else {
    // Offsets are scaled along with the frame here, unlike in the canvas branch. With ratio 2,
    // offset 5, left 10 and width 30 the target starts at 30 and is 60 wide.
    QRect target(platform::clng(gif_.info.ratioX * (offset_x_ + f.frameLeft)),
                 platform::clng(gif_.info.ratioY * (offset_y_ + f.frameTop)),
                 platform::clng(gif_.info.ratioX * f.frameWidth),
                 platform::clng(gif_.info.ratioY * f.frameHeight));
    if (target.width() >= 1 && target.height() >= 1)
      p.drawImage(target, frame_image(gif_, current_));
  }
  // Raised for each paint that gets here, including repaints of the same frame and calls from
  // render().
  if (on_frame_changed) on_frame_changed(current_);
}

QImage ucAniGIF::render() {
  // At least one pixel each way, since an image of zero size is null and cannot be painted on.
  QImage img(std::max(width(), 1), std::max(height(), 1), QImage::Format_ARGB32);
  img.fill(0);
  QPainter p(&img);
  draw(p);
  return img;
}

void ucAniGIF::paintEvent(QPaintEvent*) {
  QPainter p(this);
  draw(p);
}

void ucAniGIF::resizeEvent(QResizeEvent*) { do_resize(); }

float ucAniGIF::to_container_position(double pixels, bool vertical) const {
  const double per_pixel = units_per_pixel ? units_per_pixel(vertical) : 1.0;
  return static_cast<float>(std::floor(pixels * per_pixel));
}

namespace {

// The bits add up: left and middle together give 5.
int16_t button_bits(Qt::MouseButtons b) {
  return int16_t((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
                 (b & Qt::MiddleButton ? 4 : 0));
}

int16_t shift_bits(Qt::KeyboardModifiers m) {
  return int16_t((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                 (m & Qt::AltModifier ? 4 : 0));
}

}  // namespace

void ucAniGIF::raise_mouse(const std::function<void(int16_t, int16_t, float, float)>& event,
                           QMouseEvent* e, int buttons) {
  if (!event) return;
  const QPointF at = e->position();
  event(int16_t(buttons), shift_bits(e->modifiers()), to_container_position(at.x(), false),
        to_container_position(at.y(), true));
}

void ucAniGIF::mousePressEvent(QMouseEvent* e) {
  raise_mouse(MouseDown, e, button_bits(e->button()));
}

void ucAniGIF::mouseMoveEvent(QMouseEvent* e) {
  // A move has no button of its own, so all buttons held are passed, while press and release pass
  // the one that changed.
  raise_mouse(MouseMove, e, button_bits(e->buttons()));
}

void ucAniGIF::mouseReleaseEvent(QMouseEvent* e) {
  raise_mouse(MouseUp, e, button_bits(e->button()));
  // A click follows MouseUp, and only if the left button is released inside the widget.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && on_click)
    on_click();
}

void ucAniGIF::WriteProperties(PropertyBag& bag) const {
  bag.write_always("GIF", std::string(bytes_.begin(), bytes_.end()));
  bag.write("Delay", int32_t(int16_t(min_delay_)), 50);
  bag.write("Stretch", int32_t(stretch_), 1);
  bag.write("Loops", gif_.info.loops, 0);
  bag.write("DelayLoad", int32_t(delay_animation_), 1);
  bag.write("Mirror", int32_t(mirrored_), 0);
  if (mouse_icon_.isNull())
    bag.remove("MouseIcon");
  else
    bag.write_always("MouseIcon", Picture::icon(mouse_icon_));
  bag.write("MousePointer", int32_t(mouse_pointer_), 0);
  bag.write("Enabled", int32_t(isEnabled() ? -1 : 0), -1);
  bag.write("OffsetX", int32_t(offset_x_), 0);
  bag.write("OffsetY", int32_t(offset_y_), 0);
}

void ucAniGIF::ReadProperties(const PropertyBag& bag) {
  if (bag.contains("GIF")) {
    const std::string b = bag.read_text("GIF", {});
    bytes_.assign(b.begin(), b.end());
  }
  // As stored: the setters' checks are for values set in code.
  min_delay_ = bag.read_int("Delay", min_delay_);
  stretch_ = bag.read_int("Stretch", 1);
  const int32_t delay_load = bag.read_int("DelayLoad", 1);
  delay_animation_ = delay_load == -1 ? 1 : delay_load;
  mirrored_ = bag.read_int("Mirror", 0);
  setEnabled(bag.read_bool("Enabled", true));
  const Picture icon = bag.read_picture("MouseIcon", {});
  mouse_icon_ = icon.is_nothing() ? QImage() : icon.image;
  set_MousePointer(int16_t(bag.read_int("MousePointer", 0)));
  offset_x_ = bag.read_int("OffsetX", 0);
  offset_y_ = bag.read_int("OffsetY", 0);
  // Loading comes after the settings it reads, such as stretch_, mirrored_ and delay_animation_.
  // Loops comes last because load() replaces gif_.info, and the file's own count is the fallback.
  if (load()) gif_.info.loops = bag.read_int("Loops", gif_.info.loops);
}

// Play goes on only from the paused state, which is where hideEvent() leaves a running GIF.
void ucAniGIF::showEvent(QShowEvent*) {
  if (action_ == 2) set_Action(1);
}

void ucAniGIF::hideEvent(QHideEvent*) { set_Action(2); }

}  // namespace controls
