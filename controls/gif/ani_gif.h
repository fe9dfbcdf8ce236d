#pragma once
// The animated GIF control: loads a GIF from a file, bytes or a web
// address, decodes its frames, plays them on its own timer at each frame's
// delay (never below MinFrameDelay), counts loops and draws the frame on show.
//
// Usage:
//   controls::ucAniGIF gif(parent);
//   gif.LoadAnimatedGIF_File("/skins/x/anim.gif");  // plays (DelayAnimation 1)
//   gif.on_loops_ended = [] { ... };
//   gif.set_Action(2);                               // pause
//   gif.on_remote_load_failure = [] { ... };
//   gif.LoadAnimatedGIF_Remote("http://host/a.gif");  // returns at once
// Tests call OnFrameTimer() / OnDecodeTimer() directly instead of waiting.
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "controls/gif/gif_compose.h"
#include "controls/gif/gif_decoder.h"
#include "controls/gif/remote_read.h"

namespace controls {

class PropertyBag;

class ucAniGIF : public QWidget {
 public:
  explicit ucAniGIF(QWidget* parent = nullptr);
  ~ucAniGIF() override;

  bool LoadAnimatedGIF_File(const std::string& FileName);
  bool LoadAnimatedGIF_Array(const std::vector<uint8_t>& GifBytes);
  // Reads an http or https address without waiting for it; the read's end
  // raises on_remote_load_complete (then loads unless cancelled) or
  // on_remote_load_failure. A new call replaces a read still under way.
  void LoadAnimatedGIF_Remote(const std::string& RemotePath);

  // The frame on show as a one-image GIF file; empty when nothing is loaded.
  std::vector<uint8_t> AnimatedGIF();

  int FrameCount() const { return gif_.frame_count(); }
  // The canvas size in the container's size units, rounded down.
  int32_t ActualWidth() const;
  int32_t ActualHeight() const;
  int currentFrame() const { return current_; }
  int Action() const { return action_; }
  void set_Action(int value);
  int Stretch() const { return stretch_; }
  void set_Stretch(int value);
  int MinFrameDelay() const { return min_delay_; }
  void set_MinFrameDelay(int value);
  int32_t Loops() const { return gif_.info.loops; }
  void set_Loops(int32_t value);
  int32_t LoopsRemaining() const;
  int Mirrored() const { return mirrored_; }
  void set_Mirrored(int value);
  int DelayAnimation() const { return delay_animation_; }
  void set_DelayAnimation(int value);
  // The pointer over the control: MousePointer 99 shows MouseIcon (none
  // hides the pointer); a null icon also sets MousePointer 0.
  const QImage& MouseIcon() const { return mouse_icon_; }
  void set_MouseIcon(const QImage& icon);
  int16_t MousePointer() const { return mouse_pointer_; }
  void set_MousePointer(int16_t pointer);
  int OffsetX() const { return offset_x_; }
  void set_OffsetX(int v);
  int OffsetY() const { return offset_y_; }
  void set_OffsetY(int v);

  bool GetPalette(int FrameIndex, std::vector<int32_t>& PaletteEntries);
  bool SetPalette(int FrameIndex, const std::vector<int32_t>& PaletteEntries);
  bool CacheColorTables();
  bool RestoreColorTables(bool ReleaseCache);
  void Refresh() { repaint(); }

  // The period the frame timer runs with, 0 when it is stopped.
  int timer_period() const { return timer_.isActive() ? timer_.interval() : 0; }
  bool decode_pending() const { return decode_pending_; }
  void OnFrameTimer();
  void OnDecodeTimer();
  void ClearGif();

  // Draws the frame on show as the paint handler does (for tests).
  QImage render();

  std::function<void()> on_click;
  // Button and Shift as the platform gives them (1 left, 2 right, 4 middle;
  // 1 Shift, 2 Ctrl, 4 Alt); X and Y in the container's position units.
  std::function<void(int16_t Button, int16_t Shift, float X, float Y)> MouseDown;
  std::function<void(int16_t Button, int16_t Shift, float X, float Y)> MouseUp;
  std::function<void(int16_t Button, int16_t Shift, float X, float Y)> MouseMove;
  std::function<void(int)> on_frame_changed;
  std::function<void()> on_loops_ended;
  // The logical screen size of the GIF read, in the container's size units.
  std::function<void(float GifWidth, float GifHeight, bool& Cancel)> on_remote_load_complete;
  std::function<void()> on_remote_load_failure;

  // ---- the host's side ----
  // "GIF" holds the GIF file's bytes; a load at run time forgets them, so
  // a write after it stores none. Reading loads the bytes read.
  void WriteProperties(PropertyBag& bag) const;
  void ReadProperties(const PropertyBag& bag);
  // Store keys changed by setters since the host last saved.
  const std::set<std::string>& changed_keys() const { return changed_; }
  void clear_changed_keys() { changed_.clear(); }

  // The container's size units in one pixel; pixels when the host sets none.
  std::function<double(bool vertical)> units_per_pixel;
  // How long a remote read may go without a byte before the network counts
  // as failed.
  int remote_timeout_ms = 30000;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;

 private:
  bool load();
  bool load_and_fit();
  void remote_read_done(bool ok, const QByteArray& bytes);
  void remote_failure();
  int32_t to_container_units(int32_t pixels, bool vertical) const;
  float to_container_position(double pixels, bool vertical) const;
  void raise_mouse(const std::function<void(int16_t, int16_t, float, float)>& event, QMouseEvent* e,
                   int buttons);
  void finish();
  void finish_decoding();
  bool start_timer(int mode);
  void stop_timer();
  void do_resize();
  void flip(int from, int to, bool first_only);
  int period_of(int frame) const;
  void draw(QPainter& p);

  gif::GifData gif_;
  gif::GifComposer canvas_;
  std::vector<uint8_t> bytes_;
  std::optional<std::vector<gif::ColorTable>> table_cache_;
  QTimer timer_;
  QPointer<gif::RemoteRead> remote_;
  int timer_mode_ = 0;
  int current_ = 0;
  int action_ = 0;
  int stretch_ = 1;
  int min_delay_ = 50;
  int mirrored_ = 0;
  int delay_animation_ = 1;
  int offset_x_ = 0, offset_y_ = 0;
  QImage mouse_icon_;
  int16_t mouse_pointer_ = 0;
  std::set<std::string> changed_;
  int32_t loops_done_ = 0;
  bool decode_pending_ = false;
  bool mirrored_first_ = false;
  bool resizing_ = false;
  void forget_shown();
  int shown_canvas_frame_ = 0;
  QImage shown_image_;
};

}  // namespace controls
