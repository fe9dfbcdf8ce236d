#pragma once
// The base of every form and control: geometry in the container's scale,
// raw colours, fonts, the mouse and key events and the rules for raising them.
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCursor;
class QObject;

namespace platform::ui {

class Form;
class Control;
namespace detail { class EventBridge; }

// ---- constants the windows' code uses ------------------------------------
enum ScaleModes { vbUser = 0, vbTwips = 1, vbPixels = 3 };
enum MouseButtons { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftBits { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
enum MousePointers {
  vbDefault = 0, vbArrow = 1, vbCrosshair = 2, vbIbeam = 3, vbSizePointer = 5,
  vbSizeNESW = 6, vbSizeNS = 7, vbSizeNWSE = 8, vbSizeWE = 9, vbUpArrow = 10,
  vbHourglass = 11, vbNoDrop = 12, vbArrowHourglass = 13, vbArrowQuestion = 14,
  vbSizeAll = 15,
  // With no MouseIcon set (or an empty one) the pointer is hidden.
  vbCustom = 99
};
// The pointer shape a MousePointer value shows over a widget that is not a
// control of a form (a control's own setter applies it itself).
QCursor cursor_for_pointer(int pointer, const QImage& icon);
enum Alignments { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };
enum CheckValues { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };
enum ZOrderPositions { vbBringToFront = 0, vbSendToBack = 1 };

// ---- screen units --------------------------------------------------------
// 1440 / logical DPI of the primary screen (15 at 96 DPI, as offscreen).
double twips_per_pixel_x();
double twips_per_pixel_y();
float pixels_to_twips_x(float pixels);
float pixels_to_twips_y(float pixels);
float twips_to_pixels_x(float twips);
float twips_to_pixels_y(float twips);
// The primary screen's size in twips.
float screen_width();
float screen_height();

// ---- colours -------------------------------------------------------------
// Colours are 0x00BBGGRR; a negative value 0x800000nn is system colour nn.
QColor qcolor_of(int32_t colour);
constexpr int32_t RGB(int r, int g, int b) { return (b & 255) << 16 | (g & 255) << 8 | (r & 255); }
constexpr int32_t vbBlack = 0x000000, vbWhite = 0xFFFFFF, vbRed = 0x0000FF,
                  vbGreen = 0x00FF00, vbBlue = 0xFF0000, vbYellow = 0x00FFFF;
constexpr int32_t vbButtonFace = int32_t(0x8000000F), vbButtonText = int32_t(0x80000012),
                  vbWindowBackground = int32_t(0x80000005), vbWindowText = int32_t(0x80000008),
                  vbHighlight = int32_t(0x8000000D), vbHighlightText = int32_t(0x8000000E);

// ---- texts ---------------------------------------------------------------
// A caption as shown: "&&" becomes "&" and a single "&" (the access key
// mark) is dropped. For widgets without mnemonics of their own.
std::string caption_display(const std::string& caption_bytes);
// The access key of a caption ('\0' when none), lower case.
char caption_access_key(const std::string& caption_bytes);
// Bytes to a QString by platform::display_text; and text typed by the user
// back to bytes (Windows-1252 when every character fits, else UTF-8).
QString to_qstring(const std::string& bytes);
std::string from_qstring(const QString& text);

// ---- fonts ---------------------------------------------------------------
struct Font {
  std::string Name = "MS Sans Serif";  // kept verbatim; fontconfig substitutes
  float Size = 8.25f;                  // points
  bool Bold = false, Italic = false, Underline = false, Strikethrough = false;
  bool operator==(const Font&) const = default;
};
QFont qfont_of(const Font& f);
// The font families the screen offers, sorted.
std::vector<std::string> screen_fonts();

// ---- containers ----------------------------------------------------------
// Anything that holds controls: a form, a picture box, a frame. Its scale
// says in which units its children's geometry is kept.
class Container {
 public:
  virtual ~Container();
  virtual QWidget* client_widget() const = 0;  // where children live
  // Where the inside begins in client_widget's pixels (past a border).
  virtual QPoint client_origin() const { return {}; }
  virtual Form* owner_form() = 0;               // the top-level form

  // vbTwips or vbPixels. Changing it re-expresses the children's stored
  // geometry in the new units (their place on screen does not move).
  int ScaleMode() const { return scale_mode_; }
  virtual void set_ScaleMode(int mode);
  // The inside size in this container's own scale.
  float ScaleWidth() const;
  float ScaleHeight() const;
  // Units of this scale in one pixel.
  double units_per_pixel_x() const;
  double units_per_pixel_y() const;
  // The controls placed directly in this container, in creation order.
  const std::vector<Control*>& children() const { return children_; }

 protected:
  // The scale that children use (a frame passes on its own container's).
  virtual const Container* scale_source() const { return this; }
  int scale_mode_ = vbTwips;

 private:
  friend class Control;
  std::vector<Control*> children_;
};

// Every control inside c, its containers' controls too, depth first in
// creation order (the runtime's Controls collection).
std::vector<Control*> all_controls(const Container& c);

// ---- controls ------------------------------------------------------------
class Control {
 public:
  explicit Control(Container* parent);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Geometry in the container's scale, stored exactly as set.
  float Left() const { return left_; }
  float Top() const { return top_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  void set_Left(float v);
  void set_Top(float v);
  void set_Width(float v);
  void set_Height(float v);
  void Move(float left);
  void Move(float left, float top);
  void Move(float left, float top, float width);
  void Move(float left, float top, float width, float height);

  bool Visible() const { return visible_; }
  virtual void set_Visible(bool v);
  bool Enabled() const { return enabled_; }
  virtual void set_Enabled(bool v);
  const std::string& Tag() const { return tag_; }
  void set_Tag(const std::string& v) { tag_ = v; }
  const std::string& ToolTipText() const { return tooltip_; }
  void set_ToolTipText(const std::string& v);
  int TabIndex() const { return tab_index_; }
  void set_TabIndex(int v) { tab_index_ = v; }

  int32_t BackColor() const { return back_color_; }
  virtual void set_BackColor(int32_t c);
  int32_t ForeColor() const { return fore_color_; }
  virtual void set_ForeColor(int32_t c);

  const Font& font() const { return font_; }
  void set_font(const Font& f);
  const std::string& FontName() const { return font_.Name; }
  void set_FontName(const std::string& v);
  float FontSize() const { return font_.Size; }
  void set_FontSize(float v);
  bool FontBold() const { return font_.Bold; }
  void set_FontBold(bool v);
  bool FontItalic() const { return font_.Italic; }
  void set_FontItalic(bool v);
  bool FontUnderline() const { return font_.Underline; }
  void set_FontUnderline(bool v);
  bool FontStrikethru() const { return font_.Strikethrough; }
  void set_FontStrikethru(bool v);

  int MousePointer() const { return mouse_pointer_; }
  void set_MousePointer(int p);
  const QImage& MouseIcon() const { return mouse_icon_; }
  void set_MouseIcon(const QImage& icon);

  // The member's index in its control array, -1 when it is in none.
  int Index() const { return index_; }
  Container* container() const { return container_; }
  // Moves the control into another container (geometry kept as numbers).
  void set_Container(Container* c);
  Form* owner_form() const;

  void ZOrder(int position = vbBringToFront);
  void Refresh();
  void SetFocus();
  // The native window, for video overlay.
  WId hWnd() const;
  // The window region: only the pixels inside it are shown and take the mouse.
  void set_region(const QRegion& pixels);
  void clear_region();

  QWidget* widget() const { return widget_; }

  // Copies the properties a run-time member of a control array takes from
  // its template member (not the events, not the index).
  virtual void copy_properties_from(const Control& other);

  // ---- events ----
  std::function<void()> Click;
  std::function<void()> DblClick;
  std::function<void(int button, int shift, float x, float y)> MouseDown;
  std::function<void(int button, int shift, float x, float y)> MouseMove;
  std::function<void(int button, int shift, float x, float y)> MouseUp;
  // key_code is a Windows virtual-key code; set it to 0 to swallow the key.
  std::function<void(int& key_code, int shift)> KeyDown;
  std::function<void(int& key_ascii)> KeyPress;
  std::function<void(int& key_code, int shift)> KeyUp;
  std::function<void()> GotFocus;
  std::function<void()> LostFocus;

  // Raise an event as the platform does (also what tests call to act as the user).
  void raise_Click() { if (Click) Click(); }
  void raise_DblClick() { if (DblClick) DblClick(); }
  void raise_MouseDown(int button, int shift, float x, float y) { if (MouseDown) MouseDown(button, shift, x, y); }
  void raise_MouseMove(int button, int shift, float x, float y) { if (MouseMove) MouseMove(button, shift, x, y); }
  void raise_MouseUp(int button, int shift, float x, float y) { if (MouseUp) MouseUp(button, shift, x, y); }

  // ---- internals shared with the platform ----
  void set_index_(int i) { index_ = i; }
  // The scale mouse coordinates are reported in (own for containers).
  virtual const Container* event_scale() const;
  // The scale its own geometry is kept in (its container's).
  const Container* event_scale_container() const;
  // Puts the widget where the stored geometry says.
  void apply_geometry();
  // The container's scale changed: re-express the geometry by these factors.
  void rescale_for_scale_change(double fx, double fy);

 protected:
  // Derived constructors create their widget and hand it over here.
  void attach(QWidget* w, bool click_on_release);
  // Raises this control's events for a child widget too (a combo's edit field).
  void watch_child(QWidget* child);
  // Swaps in a new widget (the old one and its children go).
  void replace_widget(QWidget* w);
  virtual void apply_colours();
  virtual void apply_font();
  // The widget has just been put where the stored geometry says.
  virtual void geometry_applied() {}
  friend class detail::EventBridge;
  QWidget* widget_ = nullptr;
  Container* container_ = nullptr;
  bool click_on_release_ = false;

 private:
  float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true, enabled_ = true;
  std::string tag_, tooltip_;
  int tab_index_ = 0;
  int32_t back_color_ = vbButtonFace, fore_color_ = vbButtonText;
  Font font_;
  int mouse_pointer_ = vbDefault;
  QImage mouse_icon_;
  int index_ = -1;
  QObject* bridge_ = nullptr;
  QPointer<QWidget> guard_;  // the widget may go with a container destroyed first
  bool region_empty_ = false;
  friend class Container;
};

// ---- the event loop ------------------------------------------------------
// Runs the window messages that are waiting (timers, paints, input).
void do_events();
// The system's beep (nothing without a screen).
void Beep();
// Modal forms and dialogs run a nested loop unless this is turned off
// (tests and unattended runs), in which case Show(vbModal) returns at once.
void set_modal_loops_enabled(bool on);
bool modal_loops_enabled();

}  // namespace platform::ui
