#pragma once
// The picture slider: a track picture, a progress picture before the thumb
// and a thumb with normal, hover and pressed pictures, horizontal or
// vertical, holding a value between min and Max and raising Change for
// every value the user picks.
//
// Usage:
//   controls::Slider volume(parent);
//   volume.set_min(-4000); volume.set_Max(0); volume.set_Position(1);
//   volume.on_change = [](int32_t v) { set_volume(v); };
// Tests drive mouse_down / mouse_move / mouse_up and OverTimer_Timer.
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

namespace controls {

class Slider : public QWidget {
 public:
  explicit Slider(QWidget* parent = nullptr);

  void ResetPictures();
  // Sizes the control and its track at once, shown or not.
  void Resize(int width, int height) {
    resize(width, height);
    do_resize();
  }
  int32_t BackColor() const { return back_color_; }
  void set_BackColor(int32_t colour);
  int32_t Position() const { return position_; }
  void set_Position(int32_t value);
  QImage Bar() const { return bar_.picture; }
  void set_Bar(const QImage& picture);
  void set_BarDown(const QImage& picture);
  void set_BarOver(const QImage& picture);
  void set_PictureBack(const QImage& picture);
  void set_PictureProgress(const QImage& picture);
  int32_t Max() const { return max_; }
  void set_Max(int32_t value);
  int32_t min() const { return min_; }
  void set_min(int32_t value);
  int16_t LargeChange() const { return large_change_; }
  void set_LargeChange(int16_t value);
  int32_t Value() const { return value_; }
  void set_Value(int32_t value);

  int32_t BarOffset() const { return bar_offset_; }
  bool Hovering() const { return hovering_; }
  bool Pressed() const { return pressed_; }
  bool Dragging() const { return dragging_; }
  QSize thumb_size() const { return {bar_.w, bar_.h}; }
  // The track surface as last drawn.
  const QImage& surface() {
    if (surface_owed_) paint_surface();
    return surface_;
  }

  // Mouse input on the track: button 1 left, 2 right; pixels.
  void mouse_down(int button, int shift, float x, float y);
  void mouse_move(int button, int shift, float x, float y);
  void mouse_up(int button, int shift, float x, float y);
  void OverTimer_Timer();
  bool over_timer_enabled() const { return over_timer_.isActive(); }
  // Replaced by tests: whether the screen pointer is over the track.
  std::function<bool()> pointer_over_track;

  // Keys whose stored value is out of date ("Value", "Max", ...).
  std::function<void(const std::string&)> on_property_changed;
  std::function<void(int32_t)> on_change;
  std::function<void(int, int, float, float)> on_mouse_down, on_mouse_up, on_mouse_move;

  void DrawSlider(int thumb_state, bool recompute);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  struct Holder {
    QImage picture;
    int w = 0, h = 0;
    void take(const QImage& p) {
      picture = p;
      w = p.width();
      h = p.height();
    }
  };
  bool horizontal() const { return position_ != 0; }
  int track_length() const { return horizontal() ? back_.w : back_.h; }
  int thumb_length() const { return horizontal() ? bar_.w : bar_.h; }
  void CalcValue();
  void follow_pointer(float p);
  void do_resize();
  // Paints the track, the progress and the thumb of the last drawing.
  void paint_surface();
  void changed(const char* key) {
    if (on_property_changed) on_property_changed(key);
  }

  Holder back_, back1_, bar_, bar_down_, bar_over_;
  QImage surface_;
  // A slider nobody sees is drawn when it is next painted or looked at:
  // a window being built sets each value one by one.
  bool surface_owed_ = false;
  int thumb_state_ = 0;
  QTimer over_timer_;
  int32_t back_color_ = static_cast<int32_t>(0x8000000F);
  int32_t bar_offset_ = 0;
  bool dragging_ = false;
  int32_t min_ = 0;
  int32_t max_ = 100;
  int32_t value_ = 0;
  bool hovering_ = false;
  bool pressed_ = false;
  int16_t large_change_ = 0;
  int32_t position_ = 0;
};

}  // namespace controls
