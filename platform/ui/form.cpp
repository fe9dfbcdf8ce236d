#include "platform/ui/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cmath>
#include <functional>

#include <xcb/xcb.h>

#include "platform/ui/internal.h"
#include "platform/ui/keys.h"

namespace platform::ui {

// The top-level widget of a form.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(Form* f) : f_(f) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
  }
  Form* f_;
  QEventLoop* modal_loop = nullptr;
  bool pressed_left = false, after_double = false;

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (!f_) return;  // the form is going
    if (f_->user_close()) e->accept();
    else e->ignore();
  }
  void hideEvent(QHideEvent* e) override {
    QWidget::hideEvent(e);
    if (modal_loop) modal_loop->quit();
  }
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    if (!f_) return;  // the form is going
    f_->Form_Resize();
  }
  void paintEvent(QPaintEvent*) override {
    if (!f_) return;  // the form is going
    QPainter p(this);
    if (!f_->Picture().isNull()) p.drawImage(0, 0, f_->Picture());
    p.end();
    f_->Form_Paint();
  }
  void changeEvent(QEvent* e) override {
    QWidget::changeEvent(e);
    if (!f_) return;  // the form is going
    if (e->type() == QEvent::ActivationChange && isWindow()) {
      if (isActiveWindow()) f_->Form_Activate();
      else f_->Form_Deactivate();
    }
  }
  QPointF scaled(QMouseEvent* e) const {
    return {e->position().x() * f_->units_per_pixel_x(), e->position().y() * f_->units_per_pixel_y()};
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (!f_) return;  // the form is going
    QPointF p = scaled(e);
    if (e->button() == Qt::LeftButton) pressed_left = true;
    after_double = false;
    f_->Form_MouseDown(detail::button_bit(e->button()), shift_bits(e->modifiers()), float(p.x()), float(p.y()));
  }
  void mouseDoubleClickEvent(QMouseEvent*) override {
    if (!f_) return;  // the form is going
    after_double = true;
    f_->Form_DblClick();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (!f_) return;  // the form is going
    QPointF p = scaled(e);
    f_->Form_MouseUp(detail::button_bit(e->button()), shift_bits(e->modifiers()), float(p.x()), float(p.y()));
    if (e->button() == Qt::LeftButton && pressed_left && !after_double && rect().contains(e->position().toPoint()))
      f_->Form_Click();
    if (e->button() == Qt::LeftButton) pressed_left = false;
    after_double = false;
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!f_) return;  // the form is going
    QPointF p = scaled(e);
    f_->Form_MouseMove(detail::buttons_bits(e->buttons()), shift_bits(e->modifiers()), float(p.x()), float(p.y()));
  }
  // Keys reach here when the form itself has the focus.
  void keyPressEvent(QKeyEvent* e) override {
    if (!f_) return;  // the form is going
    int code = vk_from_qt(*e), shift = shift_bits(e->modifiers());
    f_->Form_KeyDown(code, shift);
    if (code == 0) return;
    int ascii = key_ascii_of(*e);
    if (ascii) f_->Form_KeyPress(ascii);
    if (ascii == 0 && key_ascii_of(*e)) return;
    detail::form_default_keys(f_, e);
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    if (!f_) return;  // the form is going
    int code = vk_from_qt(*e), shift = shift_bits(e->modifiers());
    f_->Form_KeyUp(code, shift);
  }
};

// The scrolling frame of a form larger than the screen: the window the
// window manager sees, with the form's own window inside it.
class FormFrame : public QScrollArea {
 public:
  explicit FormFrame(Form* f) : f_(f) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
  }
  Form* f_;

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (!f_) return;  // the form is going
    if (f_->user_close()) e->accept();
    else e->ignore();
  }
  void changeEvent(QEvent* e) override {
    QScrollArea::changeEvent(e);
    if (!f_) return;  // the form is going
    if (e->type() == QEvent::ActivationChange) {
      if (isActiveWindow()) f_->Form_Activate();
      else f_->Form_Deactivate();
    }
  }
  // The window manager's frame is known only once it has taken the window.
  void showEvent(QShowEvent* e) override {
    QScrollArea::showEvent(e);
    if (f_) f_->fit_frame();
  }
  void moveEvent(QMoveEvent* e) override {
    QScrollArea::moveEvent(e);
    if (f_ && isVisible()) f_->fit_frame();
  }
};

Form::Form() {
  window_ = new FormWindow(this);
  window_->setAutoFillBackground(true);
  apply_flags();
  apply_geometry();
  apply_palette();
  window_->setFont(qfont_of(font_));
}

Form::~Form() {
  auto* w = static_cast<FormWindow*>(window_);
  if (w->modal_loop) w->modal_loop->quit();
  w->f_ = nullptr;
  if (frame_) static_cast<FormFrame*>(frame_)->f_ = nullptr;
  // Owned forms are destroyed before their owner.
  if (owner_) std::erase(owner_->owned_, this);
  for (Form* o : owned_) o->owner_ = nullptr;
  QWidget* dying = window_;
  window_ = nullptr;
  delete dying;
  delete frame_;
}

QWidget* Form::client_widget() const { return window_; }
QWidget* Form::window() const { return window_; }
QWidget* Form::top_level() const { return frame_ ? frame_ : window_; }

void Form::Load() {
  if (loaded_) return;
  loaded_ = true;
  Form_Load();
}

bool Form::Unload(int mode) {
  if (in_unload_) return false;
  if (!loaded_ && !top_level()->isVisible()) return true;
  in_unload_ = true;
  int cancel = 0;
  Form_QueryUnload(cancel, mode);
  if (cancel == 0) Form_Unload(cancel);
  in_unload_ = false;
  if (cancel != 0) return false;
  loaded_ = false;
  top_level()->hide();
  return true;
}

bool Form::user_close() { return Unload(vbFormControlMenu); }

void Form::Show(int modal) {
  Load();
  if (!loaded_) return;  // Form_Load unloaded it
  if (startup_position_ == vbStartUpScreen && !centred_) {
    CenterOnScreen();
    centred_ = true;
  }
  auto* w = static_cast<FormWindow*>(window_);
  const bool was_shown = top_level()->isVisible();
  switch (WindowState()) {
    case vbMinimized: top_level()->showMinimized(); break;
    case vbMaximized: top_level()->showMaximized(); break;
    default: top_level()->show(); break;
  }
  // A raise asks the window manager to show an iconic window again.
  if (QGuiApplication::platformName() != "offscreen" && WindowState() != vbMinimized) top_level()->raise();
  // Without a window manager owned windows are raised over their owner
  // here; a window manager keeps them over it once it has linked them.
  if (QGuiApplication::platformName() != "offscreen") {
    bool any_shown = false;
    for (Form* o : owned_)
      if (o->top_level()->isVisible()) {
        o->top_level()->raise();
        any_shown = true;
      }
    if (!was_shown && any_shown) relink_owned_once_exposed();
  }
  if (modal == vbModal && modal_loops_enabled() && !w->modal_loop) {
    top_level()->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    w->modal_loop = &loop;
    if (top_level()->isVisible()) loop.exec();
    w->modal_loop = nullptr;
    top_level()->setWindowModality(Qt::NonModal);
  }
}

void Form::Hide() { top_level()->hide(); }
bool Form::Visible() const { return top_level()->isVisible(); }
void Form::set_Visible(bool v) {
  if (v) Show();
  else Hide();
}
bool Form::Enabled() const { return window_->isEnabled(); }
void Form::set_Enabled(bool v) { window_->setEnabled(v); }

void Form::set_Caption(const std::string& v) {
  caption_ = v;
  top_level()->setWindowTitle(to_qstring(v));
}

void Form::set_BorderStyle(int v) { border_style_ = v; apply_flags(); apply_geometry(); }
void Form::set_ShowInTaskbar(bool v) { show_in_taskbar_ = v; apply_flags(); }
void Form::set_TopMost(bool v) { top_most_ = v; apply_flags(); }
void Form::set_ControlBox(bool v) { control_box_ = v; apply_flags(); }
void Form::set_MaxButton(bool v) { max_button_ = v; apply_flags(); }
void Form::set_MinButton(bool v) { min_button_ = v; apply_flags(); }

void Form::apply_flags() {
  QWidget* top = top_level();
  bool was_visible = top->isVisible();
  Qt::WindowFlags f = Qt::Window;
  bool tool = border_style_ == vbFixedToolWindow || border_style_ == vbSizableToolWindow || !show_in_taskbar_;
  if (tool) f = Qt::Tool;
  // The window manager keeps only dialogs and tool windows above the window they belong to.
  else if (owner_) f = Qt::Dialog;
  if (border_style_ == vbBSNone) f |= Qt::FramelessWindowHint;
  if (top_most_) f |= Qt::WindowStaysOnTopHint;
  if (border_style_ != vbBSNone) {
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (control_box_) {
      f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      bool sizable = border_style_ == vbSizable;
      if (min_button_ && sizable) f |= Qt::WindowMinimizeButtonHint;
      if (max_button_ && sizable) f |= Qt::WindowMaximizeButtonHint;
    }
  }
  top->setWindowFlags(f);
  apply_owner();
  if (was_visible) top->show();
}

void Form::set_Owner(Form* owner) {
  if (owner_) std::erase(owner_->owned_, this);
  owner_ = owner;
  if (owner_) owner_->owned_.push_back(this);
  apply_flags();
}

void Form::apply_owner() {
  if (!owner_ || QGuiApplication::platformName() == "offscreen") return;
  QWidget* top = top_level();
  QWidget* above = owner_->top_level();
  top->winId();  // the native windows exist from here on
  above->winId();
  if (top->windowHandle()) top->windowHandle()->setTransientParent(above->windowHandle());
}

namespace {

// Waits for the owner's first exposure, which comes once a window manager
// has mapped it, and then names the owner again on its owned windows.
class RelinkWhenExposed : public QObject {
 public:
  RelinkWhenExposed(QWindow* owner, std::function<void()> relink) : QObject(owner), relink_(std::move(relink)) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Expose && static_cast<QWindow*>(o)->isExposed()) {
      o->removeEventFilter(this);
      relink_();
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> relink_;
};

}  // namespace

// A window manager links a window to its owner when it maps the window or
// when the window's WM_TRANSIENT_FOR changes, and only if it has mapped
// the owner by then. An owned window shown before its owner is therefore
// told its owner again once the owner is on screen. Unmapping and mapping
// it again at once, as a hide and a show do, could lose it: the manager may
// still be withdrawing it when the new map comes, and leave it withdrawn.
void Form::relink_owned_once_exposed() {
  if (QGuiApplication::platformName() != "xcb") return;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  QWindow* handle = top_level()->windowHandle();
  if (!x11 || !handle) return;
  handle->installEventFilter(new RelinkWhenExposed(handle, [this, x11] {
    xcb_connection_t* c = x11->connection();
    const xcb_window_t owner = xcb_window_t(top_level()->winId());
    for (Form* o : owned_) {
      QWidget* w = o->top_level();
      if (!w->isVisible()) continue;
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(w->winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                          XCB_ATOM_WINDOW, 32, 1, &owner);
      w->raise();
    }
    xcb_flush(c);
  }));
}

void Form::set_ScrollsToFitScreen(bool v) {
  if (!v || frame_) return;  // a form once framed keeps its frame
  auto* f = new FormFrame(this);
  frame_ = f;
  const QString title = window_->windowTitle();
  f->setWidget(window_);  // the form's window becomes the frame's inside
  f->setWindowTitle(title);
  f->setWindowIcon(window_->windowIcon());
  apply_flags();
  apply_geometry();
}

void Form::fit_frame() {
  if (!frame_) return;
  const QSize inside = window_->size();
  QScreen* screen = frame_->screen() ? frame_->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // The window manager's frame around the window, once it has one.
  const QRect outer = frame_->frameGeometry(), in = frame_->geometry();
  const int extra_w = std::max(0, outer.width() - in.width()), extra_h = std::max(0, outer.height() - in.height());
  const int room_w = std::max(1, area.width() - extra_w), room_h = std::max(1, area.height() - extra_h);
  const int bar = frame_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, frame_);
  bool across = inside.width() > room_w, down = inside.height() > room_h;
  across = across || (down && inside.width() + bar > room_w);
  down = down || (across && inside.height() + bar > room_h);
  const int w = std::min(inside.width() + (down ? bar : 0), room_w);
  const int h = std::min(inside.height() + (across ? bar : 0), room_h);
  if (frame_->size() != QSize(w, h)) frame_->setFixedSize(w, h);
  if (!placed_) return;
  // Where the form was put, kept inside the free area.
  int x = int(std::lround(left_ / twips_per_pixel_x())), y = int(std::lround(top_ / twips_per_pixel_y()));
  x = std::max(area.left(), std::min(x, area.left() + area.width() - (w + extra_w)));
  y = std::max(area.top(), std::min(y, area.top() + area.height() - (h + extra_h)));
  if (frame_->pos() != QPoint(x, y)) frame_->move(x, y);
}

int Form::WindowState() const {
  Qt::WindowStates s = top_level()->windowState();
  if (s & Qt::WindowMinimized) return vbMinimized;
  if (s & Qt::WindowMaximized) return vbMaximized;
  return vbNormal;
}
void Form::set_WindowState(int v) {
  Qt::WindowStates s = top_level()->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (v == vbMinimized) s |= Qt::WindowMinimized;
  if (v == vbMaximized) s |= Qt::WindowMaximized;
  top_level()->setWindowState(s);
}

void Form::set_StartUpPosition(int v) {
  startup_position_ = v;
  centred_ = false;
}

void Form::CenterOnScreen() {
  float sw = screen_width(), sh = screen_height();
  left_ = std::round((sw - width_) / 2);
  top_ = std::round((sh - height_) / 2);
  placed_ = true;
  apply_geometry();
}

void Form::apply_geometry() {
  int x = int(std::lround(left_ / twips_per_pixel_x())), y = int(std::lround(top_ / twips_per_pixel_y()));
  int w = std::max(1, int(std::lround(width_ / twips_per_pixel_x())));
  int h = std::max(1, int(std::lround(height_ / twips_per_pixel_y())));
  bool fixed = border_style_ == vbFixedSingle || border_style_ == vbFixedDialog || border_style_ == vbFixedToolWindow;
  if (fixed) {
    window_->setFixedSize(w, h);
  } else {
    window_->setMinimumSize(0, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_->resize(w, h);
  }
  // A form the program never placed is left where the window manager puts it.
  if (frame_) fit_frame();
  else if (placed_) window_->move(x, y);
}

void Form::set_Left(float v) { left_ = v; placed_ = true; apply_geometry(); }
void Form::set_Top(float v) { top_ = v; placed_ = true; apply_geometry(); }
void Form::set_Width(float v) { width_ = std::max(0.0f, v); apply_geometry(); }
void Form::set_Height(float v) { height_ = std::max(0.0f, v); apply_geometry(); }
void Form::Move(float l) { left_ = l; placed_ = true; apply_geometry(); }
void Form::Move(float l, float t) { left_ = l; top_ = t; placed_ = true; apply_geometry(); }
void Form::Move(float l, float t, float w) { left_ = l; top_ = t; width_ = w; placed_ = true; apply_geometry(); }
void Form::Move(float l, float t, float w, float h) {
  left_ = l;
  top_ = t;
  width_ = w;
  height_ = h;
  placed_ = true;
  apply_geometry();
}

void Form::apply_palette() {
  QPalette p = window_->palette();
  p.setColor(QPalette::Window, qcolor_of(back_color_));
  p.setColor(QPalette::WindowText, qcolor_of(fore_color_));
  window_->setPalette(p);
}
void Form::set_BackColor(int32_t c) { back_color_ = c; apply_palette(); }
void Form::set_ForeColor(int32_t c) { fore_color_ = c; apply_palette(); }
void Form::set_font(const Font& f) {
  font_ = f;
  window_->setFont(qfont_of(f));
}
void Form::set_Picture(const QImage& p) {
  picture_ = p;
  window_->update();
}
void Form::set_Icon(const QImage& p) {
  icon_ = p;
  top_level()->setWindowIcon(p.isNull() ? QIcon() : QIcon(QPixmap::fromImage(p)));
}

void Form::apply_pointer() {
  if (mouse_pointer_ == vbDefault) window_->unsetCursor();
  else window_->setCursor(detail::cursor_of(mouse_pointer_, mouse_icon_));
}
void Form::set_MousePointer(int p) { mouse_pointer_ = p; apply_pointer(); }
void Form::set_MouseIcon(const QImage& icon) { mouse_icon_ = icon; apply_pointer(); }

void Form::Refresh() { window_->repaint(); }
void Form::ZOrder(int position) {
  if (position == vbSendToBack) top_level()->lower();
  else top_level()->raise();
}
void Form::SetFocus() {
  top_level()->activateWindow();
  window_->setFocus(Qt::OtherFocusReason);
}
WId Form::hWnd() const { return top_level()->winId(); }
void Form::set_region(const QRegion& pixels) { window_->setMask(pixels); }
void Form::clear_region() { window_->clearMask(); }

}  // namespace platform::ui
