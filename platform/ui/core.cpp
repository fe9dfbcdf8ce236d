/*
 * Keeps each control's logical state (position, colours, font, pointer, visibility) in its own
 * fields and pushes it into a Qt widget once one is attached; before that the setters only store.
 * Geometry is held in the units of the container that sets the scale and becomes pixels when
 * applied. Controls and containers point at each other, and either destructor undoes the link.
 * Going the other way, an event filter on the widget turns Qt mouse, key and focus events into
 * handler calls with scaled coordinates and button bits. Keys go to a previewing form, then the
 * control's handler, then the widget, and last to the form's Default or Cancel button.
 */
#include "platform/ui/core.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/files/ansi.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/internal.h"
#include "platform/ui/keys.h"

namespace platform::ui {

// ---- screen units --------------------------------------------------------

namespace {
// Falls back to 96 when there is no GUI application or no screen, so unit conversion also works
// without a display. 1440 / 96 then gives 15 twips per pixel.
double dpi_x() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->logicalDotsPerInchX();
  return 96.0;
}
double dpi_y() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->logicalDotsPerInchY();
  return 96.0;
}
bool modal_loops = true;
}  // namespace

double twips_per_pixel_x() { return 1440.0 / dpi_x(); }
double twips_per_pixel_y() { return 1440.0 / dpi_y(); }
float pixels_to_twips_x(float p) { return float(p * twips_per_pixel_x()); }
float pixels_to_twips_y(float p) { return float(p * twips_per_pixel_y()); }
float twips_to_pixels_x(float t) { return float(t / twips_per_pixel_x()); }
float twips_to_pixels_y(float t) { return float(t / twips_per_pixel_y()); }

// In twips. Without a screen a width of 1024 pixels is assumed, which is 15360 twips at 96 dpi.
float screen_width() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    if (QScreen* s = QGuiApplication::primaryScreen()) return pixels_to_twips_x(s->geometry().width());
  return pixels_to_twips_x(1024);
}
float screen_height() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    if (QScreen* s = QGuiApplication::primaryScreen()) return pixels_to_twips_y(s->geometry().height());
  return pixels_to_twips_y(768);
}

// ---- colours -------------------------------------------------------------

QColor qcolor_of(int32_t colour) {
  // Unsigned, so that the top-bit test and the shifts do not depend on the sign. With the top bit
  // set, the low byte picks a palette role: 0x80000011 is entry 17, grey text. Otherwise red is
  // the lowest byte, so 0x0000FF is pure red and 0xFF0000 pure blue.
  uint32_t u = uint32_t(colour);
  if (u & 0x80000000u) {
    QPalette p = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                     ? QGuiApplication::palette() : QPalette();
    switch (u & 0xFF) {
      case 0: return p.color(QPalette::Button);                 // scroll bars
      case 1: return p.color(QPalette::Dark);                   // desktop
      case 2: return p.color(QPalette::Highlight);              // active caption
      case 3: return p.color(QPalette::Mid);                    // inactive caption
      case 4: return p.color(QPalette::Window);                 // menu
      case 5: return p.color(QPalette::Base);                   // window background
      case 6: return p.color(QPalette::Shadow);                 // window frame
      case 7: return p.color(QPalette::WindowText);             // menu text
      case 8: return p.color(QPalette::Text);                   // window text
      case 9: return p.color(QPalette::HighlightedText);        // caption text
      case 10: case 11: return p.color(QPalette::Button);       // borders
      case 12: return p.color(QPalette::Dark);                  // application workspace
      case 13: return p.color(QPalette::Highlight);
      case 14: return p.color(QPalette::HighlightedText);
      case 15: return p.color(QPalette::Button);                // button face
      case 16: return p.color(QPalette::Dark);                  // button shadow
      case 17: return p.color(QPalette::Disabled, QPalette::Text);  // grey text
      case 18: return p.color(QPalette::ButtonText);
      case 19: return p.color(QPalette::Inactive, QPalette::WindowText);
      case 20: return p.color(QPalette::Light);                 // button highlight
      case 21: return p.color(QPalette::Shadow);                // 3D dark shadow
      case 22: return p.color(QPalette::Midlight);              // 3D light
      case 23: return p.color(QPalette::ToolTipText);
      case 24: return p.color(QPalette::ToolTipBase);
      default: return p.color(QPalette::Window);
    }
  }
  return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

// ---- texts ---------------------------------------------------------------

std::string caption_display(const std::string& c) {
  // "&&" yields one "&" and any other "&" is dropped, also at the very end: "Save && E&xit"
  // becomes "Save & Exit".
  std::string out;
  out.reserve(c.size());
  for (size_t i = 0; i < c.size(); ++i) {
    if (c[i] == '&') {
      if (i + 1 < c.size() && c[i + 1] == '&') {
        out.push_back('&');
        ++i;
      }
      // a lone "&" marks the access key and is not shown
      continue;
    }
    out.push_back(c[i]);
  }
  return out;
}

// Returns the lower-case character after the first single "&", skipping "&&" pairs: "A && &Big"
// gives 'b'. The bound i + 1 < size keeps the look-ahead inside the string, so a trailing "&" or
// an empty caption gives '\0'.
char caption_access_key(const std::string& c) {
  for (size_t i = 0; i + 1 < c.size(); ++i) {
    if (c[i] != '&') continue;
    if (c[i + 1] == '&') {
      ++i;
      continue;
    }
    return char(std::tolower(static_cast<unsigned char>(c[i + 1])));
  }
  return '\0';
}

QString to_qstring(const std::string& bytes) {
  return QString::fromStdString(platform::display_text(bytes));
}

std::string from_qstring(const QString& text) {
  // The choice is made for the whole text: a single character without an ANSI byte makes all of it
  // come back as UTF-8, so the two encodings are never mixed in one result.
  std::string utf8 = text.toStdString();
  for (char32_t cp : text.toStdU32String())
    if (platform::ansi_byte_of(cp) < 0) return utf8;
  return platform::utf8_to_ansi(utf8);
}

QFont qfont_of(const Font& f) {
  QFont q;
  q.setFamily(QString::fromStdString(platform::display_text(f.Name)));
  // Qt wants a point size above zero, so a zero or negative Size is replaced by 8.25.
  q.setPointSizeF(f.Size > 0 ? f.Size : 8.25);
  q.setBold(f.Bold);
  q.setItalic(f.Italic);
  q.setUnderline(f.Underline);
  q.setStrikeOut(f.Strikethrough);
  return q;
}

std::vector<std::string> screen_fonts() {
  std::vector<std::string> out;
  // The font database needs a GUI application; without one the list is empty. The sort below
  // compares bytes, so upper-case names come before lower-case ones.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return out;
  for (const QString& f : QFontDatabase::families()) out.push_back(f.toStdString());
  std::sort(out.begin(), out.end());
  return out;
}

// ---- containers ----------------------------------------------------------

Container::~Container() {
  // The children are not owned here. Clearing container_ keeps a child's own destructor, or a
  // later set_Container, from reaching into this list after it is gone.
  for (Control* c : children_) {
    // A control that outlives its container keeps its widget, parentless.
    c->container_ = nullptr;
    // Taking the widget out of its parent keeps Qt from deleting it together with the container's
    // widget. In a Frame or PictureBox the Container base is destroyed before the Control base, so
    // this runs before ~Control deletes the parent widget. guard_ is null when there is no live
    // widget to detach.
    if (c->guard_) {
      c->widget_->hide();
      c->widget_->setParent(nullptr);
    }
  }
}

namespace {
// How many units of the given scale one pixel spans, per axis since the two resolutions may
// differ. At 96 dpi that is 15 for twips, 0.75 for points, 1/96 for inches and about 0.26 for
// millimetres.
double units_per_pixel(int mode, bool x) {
  double tpp = x ? twips_per_pixel_x() : twips_per_pixel_y();
  switch (mode) {
    case vbPixels: return 1.0;
    case 2: return tpp / 20.0;       // points
    case 5: return tpp / 1440.0;     // inches
    case 6: return tpp / 56.6929;    // millimetres
    case 7: return tpp / 566.929;    // centimetres
    default: return tpp;             // twips (and user scales, kept in twips)
  }
}

// Children whose geometry is kept in c's scale: its own, and those of
// frames inside it, which pass the scale on.
void rescale_children(Container* c, const Container* source, double fx, double fy) {
  for (Control* ch : c->children()) {
    // Only the stored numbers change here; the widgets stay where they are on screen. Picture
    // boxes are rescaled themselves but not entered, because their children follow the box's own
    // scale.
    ch->rescale_for_scale_change(fx, fy);
    if (auto* inner = dynamic_cast<Frame*>(ch)) rescale_children(inner, source, fx, fy);
  }
}
}  // namespace

double Container::units_per_pixel_x() const {
  // Goes through scale_source(), so a frame answers with the scale its children really use rather
  // than with its own scale_mode_.
  return units_per_pixel(scale_source()->scale_mode_, true);
}
double Container::units_per_pixel_y() const { return units_per_pixel(scale_source()->scale_mode_, false); }

void Container::set_ScaleMode(int mode) {
  if (mode == scale_mode_) return;
  // Both factors need the old scale_mode_, so they are worked out before it is replaced. From
  // twips to pixels at 96 dpi the factor is 1/15, and a child's Left of 300 becomes 20.
  double fx = units_per_pixel(mode, true) / units_per_pixel(scale_mode_, true);
  double fy = units_per_pixel(mode, false) / units_per_pixel(scale_mode_, false);
  scale_mode_ = mode;
  rescale_children(this, this, fx, fy);
}

float Container::ScaleWidth() const {
  // Measures the client widget's contents rectangle, which leaves out its margins, and converts
  // with this container's own scale_mode_. The result is 0 while there is no client widget.
  QWidget* w = client_widget();
  double px = w ? w->contentsRect().width() : 0;
  return float(px * units_per_pixel(scale_mode_, true));
}
float Container::ScaleHeight() const {
  QWidget* w = client_widget();
  double px = w ? w->contentsRect().height() : 0;
  return float(px * units_per_pixel(scale_mode_, false));
}

// Depth first: each container comes directly before its contents, and siblings keep the order of
// the child list. The pointers are borrowed and go stale when a control is destroyed.
std::vector<Control*> all_controls(const Container& c) {
  std::vector<Control*> out;
  for (Control* ch : c.children()) {
    out.push_back(ch);
    if (auto* inner = dynamic_cast<const Container*>(ch)) {
      auto more = all_controls(*inner);
      out.insert(out.end(), more.begin(), more.end());
    }
  }
  return out;
}

// ---- controls ------------------------------------------------------------

Control::Control(Container* parent) : container_(parent) {
  // Only the list entry is made here. There is no widget until attach() runs, which is why the
  // methods below test widget_ first.
  if (container_) container_->children_.push_back(this);
}

Control::~Control() {
  // The control leaves the list first, so that a walk over the children cannot find it half
  // destroyed. The bridge goes before the widget, since events sent while the widget is torn down
  // would otherwise be delivered to this control. guard_ is asked instead of widget_ because Qt
  // may already have deleted the widget along with its parent.
  if (container_) {
    auto& v = container_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  delete bridge_;
  if (guard_) delete guard_.data();
}

// Ties the control to w, which it owns from here on, and brings the widget up to the stored state.
// click_on_release selects the controls whose Click and DblClick are produced by the event bridge;
// for the others the Qt widget handles the press itself.
void Control::attach(QWidget* w, bool click_on_release) {
  widget_ = w;
  guard_ = w;
  click_on_release_ = click_on_release;
  if (container_ && container_->client_widget()) w->setParent(container_->client_widget());
  // Without tracking, Qt reports moves only while a button is held down.
  w->setMouseTracking(true);
  bridge_ = new detail::EventBridge(this, w);
  // A fresh control is 100 x 25 pixels until it is placed.
  if (width_ == 0 && height_ == 0) {
    const Container* s = event_scale_container();
    // The default is converted into the container's units, because width_ and height_ are kept in
    // those: 1500 x 375 in twips at 96 dpi. Without a container one unit is one pixel.
    width_ = float(100 * (s ? s->units_per_pixel_x() : 1.0));
    height_ = float(25 * (s ? s->units_per_pixel_y() : 1.0));
  }
  apply_geometry();
  apply_font();
  apply_colours();
  w->setVisible(visible_);
}

// Lets events of a widget nested inside the control reach the same handlers, with mouse positions
// mapped back to the main widget. It does nothing before attach(), and must be called again after
// replace_widget(), which makes a new bridge.
void Control::watch_child(QWidget* child) {
  if (child && bridge_) {
    child->installEventFilter(bridge_);
    child->setMouseTracking(true);
  }
}

void Control::replace_widget(QWidget* w) {
  // The same order as in the destructor: bridge first, then widget. attach() puts back geometry,
  // font, colours and visibility from the fields; the pointer, the enabled state and the tooltip
  // are not part of attach() and are set again afterwards.
  delete bridge_;
  bridge_ = nullptr;
  if (guard_) delete guard_.data();
  widget_ = nullptr;
  attach(w, click_on_release_);
  set_MousePointer(mouse_pointer_);
  set_Enabled(enabled_);
  set_ToolTipText(tooltip_);
}

const Container* Control::event_scale_container() const {
  if (!container_) return nullptr;
  return container_->scale_source();
}

const Container* Control::event_scale() const { return event_scale_container(); }

void Control::apply_geometry() {
  if (!widget_) return;
  const Container* s = event_scale_container();
  double ux = s ? s->units_per_pixel_x() : 1.0, uy = s ? s->units_per_pixel_y() : 1.0;
  // Rounds to the nearest pixel while the fields keep the exact value: a Left of 1000 twips at 96
  // dpi is 66.67, so the widget goes to 67 and Left still reads 1000. The container's client
  // origin is then added, since Qt positions count from the parent widget's corner.
  int x = int(std::lround(left_ / ux)), y = int(std::lround(top_ / uy));
  int w = std::max(0, int(std::lround(width_ / ux))), h = std::max(0, int(std::lround(height_ / uy)));
  QPoint origin = container_ ? container_->client_origin() : QPoint();
  widget_->setGeometry(origin.x() + x, origin.y() + y, w, h);
  // Hook for subclasses whose contents depend on the box; it runs after the widget has its new
  // size.
  geometry_applied();
}

void Control::rescale_for_scale_change(double fx, double fy) {
  // Leaves the widget alone: the units and the numbers change together, so the pixel position
  // stays the same.
  left_ = float(left_ * fx);
  top_ = float(top_ * fy);
  width_ = float(width_ * fx);
  height_ = float(height_ * fy);
}

void Control::set_Left(float v) { left_ = v; apply_geometry(); }
void Control::set_Top(float v) { top_ = v; apply_geometry(); }
void Control::set_Width(float v) { width_ = std::max(0.0f, v); apply_geometry(); }
void Control::set_Height(float v) { height_ = std::max(0.0f, v); apply_geometry(); }
void Control::Move(float l) { left_ = l; apply_geometry(); }
void Control::Move(float l, float t) { left_ = l; top_ = t; apply_geometry(); }
void Control::Move(float l, float t, float w) { left_ = l; top_ = t; width_ = std::max(0.0f, w); apply_geometry(); }
void Control::Move(float l, float t, float w, float h) {
  left_ = l;
  top_ = t;
  width_ = std::max(0.0f, w);
  height_ = std::max(0.0f, h);
  apply_geometry();
}

void Control::set_Visible(bool v) {
  visible_ = v;
  // visible_ remembers what was asked for, even while an empty region keeps the widget hidden.
  if (widget_) widget_->setVisible(v && !region_empty_);
}
void Control::set_Enabled(bool v) {
  enabled_ = v;
  if (widget_) widget_->setEnabled(v);
}
void Control::set_ToolTipText(const std::string& v) {
  tooltip_ = v;
  if (widget_) widget_->setToolTip(to_qstring(v));
}

void Control::set_BackColor(int32_t c) { back_color_ = c; apply_colours(); }
void Control::set_ForeColor(int32_t c) { fore_color_ = c; apply_colours(); }

void Control::apply_colours() {
  if (!widget_) return;
  // Starts from the widget's current palette so that roles not set below keep their colours.
  QPalette p = widget_->palette();
  QColor back = qcolor_of(back_color_), fore = qcolor_of(fore_color_);
  // A disabled control is drawn in the system's grey text whatever its own
  // fore colour, so that it looks as dead as it is.
  const QColor grey = qcolor_of(int32_t(0x80000011));
  // Qt picks the group by whether the window is active and the widget enabled, so the back colour
  // goes into all three; otherwise it would change when the window loses focus. Window, Button and
  // Base are all set because different widgets paint their background from different roles.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const QColor text = group == QPalette::Disabled ? grey : fore;
    p.setColor(group, QPalette::Window, back);
    p.setColor(group, QPalette::Button, back);
    p.setColor(group, QPalette::Base, back);
    p.setColor(group, QPalette::WindowText, text);
    p.setColor(group, QPalette::ButtonText, text);
    p.setColor(group, QPalette::Text, text);
  }
  widget_->setPalette(p);
}

void Control::set_font(const Font& f) { font_ = f; apply_font(); }
void Control::set_FontName(const std::string& v) { font_.Name = v; apply_font(); }
void Control::set_FontSize(float v) { font_.Size = v; apply_font(); }
void Control::set_FontBold(bool v) { font_.Bold = v; apply_font(); }
void Control::set_FontItalic(bool v) { font_.Italic = v; apply_font(); }
void Control::set_FontUnderline(bool v) { font_.Underline = v; apply_font(); }
void Control::set_FontStrikethru(bool v) { font_.Strikethrough = v; apply_font(); }
void Control::apply_font() {
  if (widget_) widget_->setFont(qfont_of(font_));
}

void Control::set_MousePointer(int p) {
  mouse_pointer_ = p;
  if (widget_) {
    // Unsetting lets the parent widget's cursor show through, whereas an explicit arrow would hide
    // it.
    if (p == vbDefault) widget_->unsetCursor();
    else widget_->setCursor(detail::cursor_of(p, mouse_icon_));
  }
}
void Control::set_MouseIcon(const QImage& icon) {
  mouse_icon_ = icon;
  // The cursor is built from the icon when it is set, so a new icon shows only after setting the
  // pointer again.
  set_MousePointer(mouse_pointer_);
}

QCursor cursor_for_pointer(int pointer, const QImage& icon) {
  return detail::cursor_of(pointer, icon);
}

Form* Control::owner_form() const { return container_ ? container_->owner_form() : nullptr; }

void Control::set_Container(Container* c) {
  if (c == container_) return;
  if (container_) {
    auto& v = container_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  // The geometry numbers are carried over unconverted and are read in the new container's scale
  // from now on. The control goes to the end of the new child list.
  container_ = c;
  if (c) c->children_.push_back(this);
  if (widget_) {
    // Qt hides a widget when its parent changes, so visibility has to be set again after the move.
    widget_->setParent(c ? c->client_widget() : nullptr);
    apply_geometry();
    widget_->setVisible(visible_ && !region_empty_);
  }
}

void Control::ZOrder(int position) {
  if (!widget_) return;
  if (position == vbSendToBack) widget_->lower();
  else widget_->raise();
}
void Control::Refresh() {
  if (widget_) widget_->repaint();
}
void Control::SetFocus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}
// Asking for winId() makes Qt create a native window for the widget if it has none yet.
WId Control::hWnd() const { return widget_ ? widget_->winId() : 0; }

void Control::set_region(const QRegion& pixels) {
  if (!widget_) return;
  // An empty region hides the widget but leaves visible_ untouched, so clear_region() or a later
  // non-empty region brings back the state the caller chose.
  region_empty_ = pixels.isEmpty();
  if (region_empty_) {
    widget_->clearMask();
    widget_->setVisible(false);
  } else {
    widget_->setMask(pixels);
    widget_->setVisible(visible_);
  }
}
void Control::clear_region() {
  region_empty_ = false;
  if (!widget_) return;
  widget_->clearMask();
  widget_->setVisible(visible_);
}

void Control::copy_properties_from(const Control& o) {
  // Fields are assigned directly and applied once per group, instead of once per setter. The
  // geometry is copied as plain numbers, so it is read in this control's own container scale. The
  // container, the region and the event handlers are not copied here.
  left_ = o.left_;
  top_ = o.top_;
  width_ = o.width_;
  height_ = o.height_;
  apply_geometry();
  tag_ = o.tag_;
  set_ToolTipText(o.tooltip_);
  tab_index_ = o.tab_index_;
  back_color_ = o.back_color_;
  fore_color_ = o.fore_color_;
  apply_colours();
  font_ = o.font_;
  apply_font();
  // The icon must be in place before the pointer is set, because a custom pointer builds its
  // cursor from mouse_icon_.
  mouse_icon_ = o.mouse_icon_;
  set_MousePointer(o.mouse_pointer_);
  set_Enabled(o.enabled_);
  set_Visible(o.visible_);
}

// ---- the event loop ------------------------------------------------------

void do_events() {
  // Handlers can run inside this call, so a caller must expect controls and state to have changed,
  // or controls to be gone, when it returns.
  if (!QCoreApplication::instance()) return;
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Beep() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

// Only stores the choice; code that would start a modal loop has to ask modal_loops_enabled()
// itself.
void set_modal_loops_enabled(bool on) { modal_loops = on; }
bool modal_loops_enabled() { return modal_loops; }

// ---- event delivery ------------------------------------------------------

namespace detail {

QCursor cursor_of(int pointer, const QImage& icon) {
  switch (pointer) {
    case vbArrow: return QCursor(Qt::ArrowCursor);
    case vbCrosshair: return QCursor(Qt::CrossCursor);
    case vbIbeam: return QCursor(Qt::IBeamCursor);
    case vbSizePointer: case vbSizeAll: return QCursor(Qt::SizeAllCursor);
    case vbSizeNESW: return QCursor(Qt::SizeBDiagCursor);
    case vbSizeNS: return QCursor(Qt::SizeVerCursor);
    case vbSizeNWSE: return QCursor(Qt::SizeFDiagCursor);
    case vbSizeWE: return QCursor(Qt::SizeHorCursor);
    case vbUpArrow: return QCursor(Qt::UpArrowCursor);
    case vbHourglass: return QCursor(Qt::WaitCursor);
    case vbNoDrop: return QCursor(Qt::ForbiddenCursor);
    case vbArrowHourglass: return QCursor(Qt::BusyCursor);
    case vbArrowQuestion: return QCursor(Qt::WhatsThisCursor);
    case vbCustom:
      // A custom pointer without an icon shows no cursor at all. With one, Qt puts the hot spot at
      // the centre of the picture, as none is given.
      if (icon.isNull()) return QCursor(Qt::BlankCursor);
      return QCursor(QPixmap::fromImage(icon));
    default: return QCursor(Qt::ArrowCursor);
  }
}

int button_bit(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
  }
}
int buttons_bits(Qt::MouseButtons b) {
  // For moves, where several buttons may be held: left and right together give vbLeftButton |
  // vbRightButton. button_bit() above names the single button that caused a press or release.
  int r = 0;
  if (b & Qt::LeftButton) r |= vbLeftButton;
  if (b & Qt::RightButton) r |= vbRightButton;
  if (b & Qt::MiddleButton) r |= vbMiddleButton;
  return r;
}

namespace {
CommandButton* find_button(Container* c, bool want_default) {
  // Depth first in child order, so when several buttons qualify the earliest one found wins. A
  // button that is itself hidden or disabled is passed over and the search goes on.
  for (Control* ch : c->children()) {
    if (auto* b = dynamic_cast<CommandButton*>(ch))
      if ((want_default ? b->Default() : b->Cancel()) && b->Visible() && b->Enabled()) return b;
    if (auto* inner = dynamic_cast<Container*>(ch))
      if (CommandButton* b = find_button(inner, want_default)) return b;
  }
  return nullptr;
}
}  // namespace

bool form_default_keys(Form* form, QKeyEvent* e) {
  if (!form) return false;
  // Return and Enter look for the Default button, Escape for the Cancel button. The result is true
  // only when a button was found and clicked.
  bool ret = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (!ret && e->key() != Qt::Key_Escape) return false;
  if (CommandButton* b = find_button(form, ret)) {
    b->raise_Click();
    return true;
  }
  return false;
}

bool deliver_key_down(Form* form, std::function<void(int&, int)>* own, QKeyEvent* e) {
  // Handlers get the code by reference and swallow the key by setting it to 0, which makes this
  // return true. With KeyPreview the form comes first, and a key it swallows never reaches the
  // control's handler. Any other change is seen by the next handler but does not alter what the
  // widget receives.
  int code = vk_from_qt(*e);
  int shift = shift_bits(e->modifiers());
  if (form && form->KeyPreview()) {
    form->Form_KeyDown(code, shift);
    if (code == 0) return true;
  }
  if (own && *own) {
    (*own)(code, shift);
    if (code == 0) return true;
  }
  return false;
}

bool deliver_key_press(Form* form, std::function<void(int&)>* own, QKeyEvent* e, int* replaced) {
  int ascii = key_ascii_of(*e);
  if (replaced) *replaced = 0;
  if (ascii == 0) return false;
  // Kept to compare with the final value: typing "a" (97) with a handler that sets 65 reports 65
  // through replaced. It stays 0 when the character ends up as typed, even if the form changed it
  // and the control changed it back.
  const int typed = ascii;
  if (form && form->KeyPreview()) {
    form->Form_KeyPress(ascii);
    if (ascii == 0) return true;
  }
  if (own && *own) {
    (*own)(ascii);
    if (ascii == 0) return true;
  }
  if (replaced && ascii != typed) *replaced = ascii;
  return false;
}

void deliver_key_up(Form* form, std::function<void(int&, int)>* own, QKeyEvent* e) {
  // A release cannot be swallowed: code is a local copy, and what the handlers leave in it is
  // ignored.
  int code = vk_from_qt(*e);
  int shift = shift_bits(e->modifiers());
  if (form && form->KeyPreview()) form->Form_KeyUp(code, shift);
  if (own && *own) (*own)(code, shift);
}

EventBridge::EventBridge(Control* c, QWidget* w) : c_(c), w_(w) {
  w->installEventFilter(this);
  // A scroll area receives mouse input on its viewport, a separate widget, so that one needs the
  // filter as well.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
    area->viewport()->installEventFilter(this);
    area->viewport()->setMouseTracking(true);
  }
}

bool EventBridge::eventFilter(QObject* obj, QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(e);
      QWidget* from = qobject_cast<QWidget*>(obj);
      QPointF p = me->position();
      // Viewports and watched children report positions relative to themselves; handlers expect
      // them relative to the control's main widget.
      if (from && from != w_) p = from->mapTo(w_, p.toPoint());
      // A picture box measures from the inside of its border.
      if (auto* own = dynamic_cast<const Container*>(c_); own && own == c_->event_scale())
        p -= QPointF(own->client_origin());
      const Container* s = c_->event_scale();
      float x = float(p.x() * (s ? s->units_per_pixel_x() : 1.0));
      float y = float(p.y() * (s ? s->units_per_pixel_y() : 1.0));
      int shift = shift_bits(me->modifiers());
      if (e->type() == QEvent::MouseButtonPress) {
        // Remembers that the left press began on this control; a release without it raises no
        // Click.
        if (me->button() == Qt::LeftButton) pressed_left_ = true;
        after_double_ = false;
        c_->raise_MouseDown(button_bit(me->button()), shift, x, y);
      } else if (e->type() == QEvent::MouseButtonDblClick) {
        // The runtime's order: Down, Up, Click, DblClick, Up.
        after_double_ = true;
        // Qt sends this event in place of the second press, so no second MouseDown is raised, and
        // after_double_ keeps the release that follows from raising a second Click.
        if (c_->click_on_release_) c_->raise_DblClick();
        else if (c_->DblClick) {
          // buttons and lists handle the press themselves; report the double click too
          c_->raise_DblClick();
        }
      } else if (e->type() == QEvent::MouseButtonRelease) {
        c_->raise_MouseUp(button_bit(me->button()), shift, x, y);
        // A click needs the press and the release on the control: letting go outside its rectangle
        // raises only MouseUp.
        if (c_->click_on_release_ && me->button() == Qt::LeftButton && pressed_left_ &&
            !after_double_ && w_->rect().contains(p.toPoint()))
          c_->raise_Click();
        if (me->button() == Qt::LeftButton) pressed_left_ = false;
        after_double_ = false;
      } else {
        c_->raise_MouseMove(buttons_bits(me->buttons()), shift, x, y);
      }
      // Labels, images and picture boxes take the mouse themselves so that
      // their container does not see it again.
      if (c_->click_on_release_) {
        e->accept();
        return true;
      }
      // The other controls let the event through, because their Qt widget still has to react to
      // the press itself.
      return false;
    }
    case QEvent::KeyPress: {
      auto* target = qobject_cast<QWidget*>(obj);
      if (!target) return false;
      auto* ke = static_cast<QKeyEvent*>(e);
      Form* form = c_->owner_form();
      // A handler may destroy the very widget the key was sent to. The pointer then turns null and
      // the key counts as handled, so the dead widget is not touched.
      QPointer<QWidget> alive(target);
      // Accepted whatever happens, so that Qt does not hand it on to the containers.
      if (deliver_key_down(form, &c_->KeyDown, ke) || !alive) {
        e->accept();
        return true;
      }
      int replaced = 0;
      if (deliver_key_press(form, &c_->KeyPress, ke, &replaced) || !alive) {
        e->accept();
        return true;
      }
      if (replaced > 0 && replaced < 256) {
        // A handler changed the character (KeyAscii = Asc(UCase(...))): type that one instead.
        std::string byte(1, char(replaced));
        QKeyEvent other(QEvent::KeyPress, ke->key(), ke->modifiers(), to_qstring(byte), ke->isAutoRepeat());
        // Calling event() directly skips the event filters, so the handlers do not run a second
        // time for this key. The cast is needed because event() is protected in QWidget but public
        // in QObject.
        static_cast<QObject*>(target)->event(&other);
        e->accept();
        return true;
      }
      // Let the widget handle it; a key it leaves goes to the form's
      // Default/Cancel buttons, never to the containers.
      e->accept();
      static_cast<QObject*>(target)->event(e);
      // The event was marked accepted beforehand, so it is unaccepted here only if the widget
      // explicitly ignored the key.
      if (!e->isAccepted() && alive) form_default_keys(form, ke);
      e->accept();
      return true;
    }
    case QEvent::KeyRelease: {
      auto* target = qobject_cast<QWidget*>(obj);
      if (!target) return false;
      QPointer<QWidget> alive(target);
      deliver_key_up(c_->owner_form(), &c_->KeyUp, static_cast<QKeyEvent*>(e));
      // As with presses, the widget gets the event directly, and only if the handler left it
      // alive.
      if (alive) static_cast<QObject*>(target)->event(e);
      e->accept();
      return true;
    }
    case QEvent::FocusIn:
      // Only the main widget counts: focus changes on a viewport or watched child pass through the
      // same filter and raise nothing. Returning false lets the widget do its own focus handling.
      if (obj == w_ && c_->GotFocus) c_->GotFocus();
      return false;
    case QEvent::FocusOut:
      if (obj == w_ && c_->LostFocus) c_->LostFocus();
      return false;
    default:
      return false;
  }
}

}  // namespace detail

}  // namespace platform::ui
