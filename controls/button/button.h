#pragma once
// nxButtons_H, the owner-drawn skinned button of every screen of the
// player and the skin editor. Each instance is a child window of its
// container with its own off-screen surface (a QImage composed with
// QPainter and shown in one copy), its own window region (applied as the
// widget mask) and its own 50 ms hover tracking.
//
// It is a control of the forms layer: geometry, visibility, colours, font,
// pointer and the mouse/key events come from platform::ui::Control, and
// control arrays hold it like any other control. Properties read as
// Caption() and set as set_Caption(v). Setters refuse and ignore values the way the control
// always has: out-of-range values are dropped without a message, and in
// run mode (every program) refusals are silent.
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "controls/button/button_colors.h"
#include "platform/ui/core.h"

class QPainter;
class QShortcut;

namespace controls {

// A picture handed to the button. Nothing is "no picture object at all";
// Empty is a picture object without an image (natural size 0 x 0).
struct Picture {
  enum class Kind { Nothing, Empty, Bitmap, Icon };
  Kind kind = Kind::Nothing;
  QImage image;  // RGB for bitmaps, ARGB (with its mask as alpha) for icons

  static Picture bitmap(QImage img);
  static Picture icon(QImage img);
  static Picture empty() { return Picture{Kind::Empty, {}}; }
  // BMP, JPEG, GIF and PNG files are bitmaps, ".ico" and ".cur" icons;
  // a file that cannot be read gives Nothing.
  static Picture from_file(const std::string& path);

  bool is_nothing() const { return kind == Kind::Nothing; }
  bool operator==(const Picture& o) const { return kind == o.kind && image == o.image; }
};

// The host's settings store for one control: short text keys with typed
// values. A value equal to its default is left out; a missing key reads
// as its default.
class PropertyBag {
 public:
  using Value = std::variant<int32_t, std::string, platform::ui::Font, Picture>;

  void write(const std::string& key, const Value& value, const Value& dflt);
  void write_always(const std::string& key, const Value& value) { values_[key] = value; }
  int32_t read_int(const std::string& key, int32_t dflt) const;
  bool read_bool(const std::string& key, bool dflt) const { return read_int(key, dflt ? -1 : 0) != 0; }
  std::string read_text(const std::string& key, const std::string& dflt) const;
  platform::ui::Font read_font(const std::string& key, const platform::ui::Font& dflt) const;
  Picture read_picture(const std::string& key, const Picture& dflt) const;
  bool contains(const std::string& key) const { return values_.count(key) > 0; }
  void remove(const std::string& key) { values_.erase(key); }
  const std::map<std::string, Value>& values() const { return values_; }

 private:
  std::map<std::string, Value> values_;
};

class ButtonWindow;
class ButtonInput;

// While one lives, a button on a window not yet shown is not drawn when a
// value changes: a window being built sets each button's values one by
// one, and each would draw it again. When the last hold ends, every button
// put off so is drawn once, as its last value would have left it. Holds
// nest; the user-interface thread makes them.
class ButtonDrawingHold {
 public:
  ButtonDrawingHold();
  ~ButtonDrawingHold();
  ButtonDrawingHold(const ButtonDrawingHold&) = delete;
  ButtonDrawingHold& operator=(const ButtonDrawingHold&) = delete;
};

class nxButtons_H : public platform::ui::Control {
 public:
  // A new instance on its container, as a form designer places one:
  // caption = display_name, system face and text colours, the container's
  // font. user_mode false is design mode (refusals then show notices).
  explicit nxButtons_H(platform::ui::Container* parent, const std::string& display_name = {},
                       bool user_mode = true);
  ~nxButtons_H() override;

  // ---- properties, in interface order ----
  int32_t ButtonStyle() const { return button_style_; }
  void set_ButtonStyle(int32_t v);
  int32_t Mode() const { return mode_; }
  void set_Mode(int32_t v);
  // The system's single-byte text; "||" is a line break.
  const std::string& Caption() const { return caption_; }
  void set_Caption(const std::string& v);
  int32_t CaptionAlign() const { return caption_align_; }
  void set_CaptionAlign(int32_t v);
  int32_t CaptionStyle() const { return caption_style_; }
  void set_CaptionStyle(int32_t v);
  int32_t CustomClick() const { return custom_click_; }
  void set_CustomClick(int32_t v);
  int32_t ButtonShape() const { return button_shape_; }
  void set_ButtonShape(int32_t v);
  const controls::Picture& Picture() const { return picture_; }
  void set_Picture(const controls::Picture& v);
  // A picture from LoadPicture: a bitmap, or an empty picture when null.
  void set_Picture(const QImage& v);
  int32_t PictureAlign() const { return picture_align_; }
  void set_PictureAlign(int32_t v);
  // Enabled() comes from the control base.
  void set_Enabled(bool v) override;
  bool ShowFocusRect() const { return show_focus_rect_; }
  void set_ShowFocusRect(bool v);
  bool Value() const { return value_; }
  void set_Value(bool v);
  int32_t PictureSize() const;
  void set_PictureSize(int32_t v);
  // MousePointer and MouseIcon come from the control base; Font is the
  // base's font() / set_font() and its FontName, FontSize... setters.
  int32_t FontStyle() const;
  void set_FontStyle(int32_t v);
  // ForeColor() and BackColor() read the base's stored values.
  void set_ForeColor(int32_t v) override;
  void set_BackColor(int32_t v) override;
  OleColor GradientColor() const { return gradient_color_; }
  void set_GradientColor(OleColor v);
  int32_t GradientMode() const { return gradient_mode_; }
  void set_GradientMode(int32_t v);
  bool ResetDefaultColors() const { return false; }
  void set_ResetDefaultColors(bool v);
  int32_t HoverColorLocks() const { return hover_color_locks_; }
  void set_HoverColorLocks(int32_t v);
  OleColor HoverForeColor() const { return hover_fore_color_; }
  void set_HoverForeColor(OleColor v);
  OleColor HoverBackColor() const { return hover_back_color_; }
  void set_HoverBackColor(OleColor v);

  // ---- methods ----
  void Refresh();
  void DelayDrawing(bool bDelay);
  bool DrawingDelayed() const { return delay_drawing_; }
  // Buttons drawn by this process so far, for the benchmarks that count
  // the draws a load makes.
  static uint64_t draws();

  // ---- events ----
  // Click, MouseDown, MouseMove, MouseUp (pixels of the button), KeyDown,
  // KeyPress and KeyUp are the control base's; a control array passes
  // them on with the member's index.
  std::function<void(bool& OnButton)> MouseOnButton;
  // Shadows the base's DblClick: this one carries the mouse button.
  std::function<void(int& Button)> DblClick;

  // ---- the host's side ----
  void copy_properties_from(const platform::ui::Control& other) override;
  void WriteProperties(PropertyBag& bag) const;
  void ReadProperties(const PropertyBag& bag);
  // Store keys changed by setters since the host last saved.
  const std::set<std::string>& changed_keys() const { return changed_; }
  void clear_changed_keys() { changed_.clear(); }
  // Ambient values of the host form.
  void AmbientBackColor(OleColor c);
  void AmbientDisplayAsDefault(bool on);
  bool user_mode() const { return user_mode_; }
  // The access key taken from the caption (0 when none).
  char access_key() const { return access_key_; }
  // Notices that design mode shows; run mode shows none.
  static void set_notice_handler(std::function<void(const std::string& text, const std::string& title)> h);
  // Whether the pointer's screen position is over this button's window;
  // replaceable so tests can move a pointer that does not exist.
  static void set_pointer_probe(std::function<bool(const nxButtons_H&)> probe);
  // The screen size in pixels for the gradient band rule.
  static void set_screen_size_probe(std::function<QSize()> probe);

  // ---- input, as the platform delivers it to the window ----
  void HandleMouseDown(int Button, int Shift, float X, float Y);
  void HandleMouseMove(int Button, int Shift, float X, float Y);
  void HandleMouseUp(int Button, int Shift, float X, float Y);
  void HandleClick();
  void HandleDblClick();
  void HandleKeyDown(int KeyCode, int Shift);
  void HandleKeyPress(int KeyAscii);
  void HandleKeyUp(int KeyCode, int Shift);
  void HandleAccessKey(int KeyAscii);
  void HandleGotFocus();
  // One tick of the 50 ms hover timer.
  void CheckHoverEnd();
  bool hover_tracking() const { return hover_tracking_; }

  // ---- what is on screen, for the host and for tests ----
  // The window image (the surface plus any frame), before the mask.
  const QImage& window_image();
  // The off-screen surface as last composed.
  const QImage& surface();
  const QRegion& window_region();
  QRect caption_rect();
  QRect picture_rect();
  int shape_left();
  int shape_right();
  const QRegion& inset_region1();
  const QRegion& inset_region2();
  int32_t face_normal() const { return face_normal_; }
  int32_t face_pressed() const { return face_pressed_; }
  int32_t face_hover() const { return face_hover_; }
  int32_t face_checked() const { return face_checked_; }
  bool default_look() const { return default_look_; }
  bool pressed() const { return pressed_; }
  bool mouse_over() const { return mouse_over_; }
  // Repaints the button from its model.
  void RedrawButton();

 protected:
  void apply_colours() override {}
  void apply_font() override;

 private:
  friend class ButtonWindow;
  friend class ButtonInput;
  friend class ButtonDrawingHold;
  struct Bevel;  // per-repaint points and colours of the painters

  // model
  void mark(const std::string& key) { changed_.insert(key); }
  void notice(const std::string& text, const std::string& title = {});
  void resize_handling();
  void sync_size();
  void update_access_key();
  void set_window_size(int w, int h);
  int W() const;
  int H() const;
  // W x H, but no more than platform::ui::paint_limit() (at least 1 x 1).
  QSize surface_size() const;
  bool pressed_and_over() const { return pressed_ && mouse_over_; }
  bool enabled() const { return Enabled(); }

  // shapes and regions
  void CreateButtonRegion();
  void apply_side_trims(QRegion& rgn, bool left_side, bool right_side);
  int PrepareShapeFrame();
  bool ApplyCustomClick();
  void DrawGradient(int32_t start, int32_t end);
  void DrawRectangle(int left, int top, int right, int bottom, int32_t fill, int32_t frame,
                     int frame_width = 0, int frame_style = 0);
  void transparent_scan(QImage& copy, bool with_regions, QRegion* base);
  void frame_region_on_surface(const QRegion& rgn, int32_t color);

  // drawing pipeline
  QPainter& painter();
  void end_painting();
  void set_clip(const QRegion& rgn);
  void remove_clip();
  void FitSurface();
  void ShowSurface();
  void RefreshAttributes(const std::string& name);
  void PaintFace(int32_t face, int& visualState, int& frameCode, int32_t gradient_end,
                 int32_t hover_color);
  void frame_on_window(const QRegion& rgn, int32_t color);

  // caption and picture
  void LayoutCaptionAndPicture(bool rebuild);
  QSize FitPicture(double bw, double bh) const;
  void BuildPictureCache(int w, int h, bool region_flag, QRegion* base = nullptr);
  void DrawTransparentBitmap(QPainter& target, const QRect& rect, int w, int h);
  void DrawButtonPicture(QRect rect);
  void DrawPictureAndCaption(int32_t face, int32_t text_color, bool checked_look, bool single_pass);
  void draw_caption_text(const QRect& r, int32_t color);
  std::string drawn_caption() const;

  // painters
  void paint_style(Bevel& bv);
  void paint_common(Bevel& bv);
  void paint_style2(Bevel& bv);
  void paint_style3(Bevel& bv);
  void paint_style7(Bevel& bv);
  void DrawBevelLines(Bevel& bv, int outer_style);
  void DrawFocusIndicator(int32_t color, bool solid, bool around_caption, Bevel& bv);
  void draw_segment(int x0, int y0, int x1, int y1, int32_t color, bool dotted = false);
  void set_pixel(int x, int y, int32_t color);
  void dotted_focus_rect(const QRect& r);

  // behaviour
  bool UpdateOptionGroup(int action);
  void start_hover();
  void click_handling();
  QWidget* container_window() const;

  ButtonWindow* window_ = nullptr;  // owned by the control base
  ButtonInput* input_ = nullptr;
  bool user_mode_ = true;
  bool constructed_ = false;
  std::set<std::string> changed_;

  // public properties
  int32_t button_style_ = 0;
  int32_t mode_ = 0;
  std::string caption_;
  int32_t caption_align_ = 2;
  int32_t caption_style_ = 0;
  int32_t custom_click_ = 0;
  int32_t button_shape_ = 0;
  controls::Picture picture_;
  int32_t picture_align_ = 0;
  bool show_focus_rect_ = true;
  bool value_ = false;
  OleColor gradient_color_ = 0;
  int32_t gradient_mode_ = 0;
  int32_t hover_color_locks_ = 0;
  OleColor hover_fore_color_ = kSystemButtonText;
  OleColor hover_back_color_ = kSystemButtonFace;
  char access_key_ = 0;

  // private state shared by the parts of the control
  bool default_look_ = false;
  bool pressed_ = false;
  bool mouse_over_ = false;
  bool nudged_ = false;
  bool hover_tracking_ = false;
  bool draw_pressed_ = false;
  int last_button_ = 0;
  bool delay_drawing_ = false;
  // A drawing put off by a ButtonDrawingHold, owed until the hold ends, or,
  // for a button on a screen still hidden then, until it is first painted
  // or looked at.
  bool owed_ = false;
  bool owes_drawing();
  // Held, the caption and picture are placed once, when the button is
  // drawn; the picture's cache is made again then if a value asked it.
  void place_caption_and_picture(bool rebuild);
  bool picture_rebuild_owed_ = false;
  void forget_owed_drawing();
  // Whoever looks at the button sees it drawn, held or not.
  void pay_owed_drawing();
  // The outline and layout wait for the end of a delay that put them off.
  bool region_stale_ = false;
  int32_t parent_back_color_ = 0;
  OleColor ambient_back_color_ = kSystemButtonFace;
  QRegion inset_region1_, inset_region2_;
  bool has_insets_ = false;
  int shape_left_ = 0;
  int shape_right_ = 0;
  int picture_size_pixels_ = 0;
  int picture_width_ = 0;
  int picture_height_ = 0;
  int picture_type_ = 0;

  // drawing state
  QImage surface_;
  QImage window_image_;
  QRegion window_region_;
  bool has_window_region_ = false;
  std::unique_ptr<QPainter> painter_;
  QRegion clip_;
  bool clipped_ = false;
  QFont surface_font_;
  int32_t face_normal_ = 0, face_pressed_ = 0, face_hover_ = 0, face_checked_ = 0;
  QRect caption_rect_, picture_rect_;
  QImage picture_cache_;       // key colour made exact
  QImage picture_cache_argb_;  // the same with the key colour transparent
  int picture_cache_width_ = 0, picture_cache_height_ = 0;

  std::unique_ptr<QTimer> hover_timer_;
  std::unique_ptr<QShortcut> access_shortcut_;
};

}  // namespace controls
