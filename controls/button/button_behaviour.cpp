// The button's input side: mouse, keys, access keys and focus turned into
// the pressed look, Value changes and events; option groups kept as
// properties of the container window; and the 50 ms hover timer that
// notices the pointer has left.
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/button/button.h"
#include "controls/button/button_window.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"

namespace controls {

namespace {

// start_hover only stores this number on the window as the "nx_TimerID" property. The ticks come
// from hover_timer_, so changing it alters no timing.
constexpr int kHoverTimerId = 237;

// A function-local static, built on first use, holds the replaceable probe. While it is empty,
// pointer_is_over asks Qt or the window system instead.
std::function<bool(const nxButtons_H&)>& pointer_probe() {
  static std::function<bool(const nxButtons_H&)> probe;
  return probe;
}

bool pointer_is_over(const nxButtons_H& b, bool held) {
  if (pointer_probe()) return pointer_probe()(b);
  QWidget* w = b.widget();
  // While a press holds the mouse, Qt keeps the pointer's leaving to itself
  // until the release: the window system is asked where the pointer is.
  if (held) return QApplication::widgetAt(QCursor::pos()) == w;
  // Otherwise Qt's own record of the pointer's comings and goings, kept
  // from the window system's crossing events, answers without a question
  // to the X server: a pointer resting on a button for hours would ask it
  // three questions a tick.
  return w && w->isVisible() && w->underMouse();
}

// Slots count from 1 up to nx_OptCount, so index 3 gives "nx_Obj3".
QByteArray obj_key(int index) { return QByteArray("nx_Obj") + QByteArray::number(index); }

}  // namespace

void nxButtons_H::set_pointer_probe(std::function<bool(const nxButtons_H&)> probe) {
  pointer_probe() = std::move(probe);
}

// ------------------------------------------------------------------ mouse

void nxButtons_H::HandleMouseDown(int Button, int Shift, float X, float Y) {
  // A click carries no button of its own, so it is remembered here for click_handling, which acts
  // only on 1.
  last_button_ = Button;
  if (Button == 1) {
    pressed_ = true;
    draw_pressed_ = true;
    delay_drawing_ = false;
    RedrawButton();
    // The press keeps the mouse for this window until its release (the
    // window system's implicit grab), so moves outside keep arriving.
  }
  raise_MouseDown(Button, Shift, X, Y);
}

// Begins one stay of the pointer over the button; CheckHoverEnd ends it. MouseOnButton receives a
// local flag, and whatever a handler writes into it is not read back.
void nxButtons_H::start_hover() {
  mouse_over_ = true;
  bool on = true;
  if (MouseOnButton) MouseOnButton(on);
  window_->setProperty("nx_ClassID", QVariant::fromValue(reinterpret_cast<quintptr>(this)));
  window_->setProperty("nx_TimerID", kHoverTimerId);
  hover_timer_->start();
  hover_tracking_ = true;
}

void nxButtons_H::HandleMouseMove(int Button, int Shift, float X, float Y) {
  // Only the first move over the button starts hovering; later moves just raise MouseMove until
  // CheckHoverEnd clears hover_tracking_.
  if (!hover_tracking_ && pointer_is_over(*this, Button != 0)) {
    start_hover();
    delay_drawing_ = false;
    // Button is a mask of the buttons held during a move, so this means the left one alone.
    // Dragging back in with it held restores the pressed look that CheckHoverEnd took away; left
    // and right together give 3 and do not.
    if (Button == 1) draw_pressed_ = true;
    RedrawButton();
  }
  raise_MouseMove(Button, Shift, X, Y);
}

void nxButtons_H::HandleMouseUp(int Button, int Shift, float X, float Y) {
  draw_pressed_ = false;
  if (Button == 1) {
    pressed_ = false;
    delay_drawing_ = false;
    // In modes above 0 nothing is drawn here. A release inside the button goes on to
    // click_handling, which may change Value.
    if (mode_ == 0) RedrawButton();
  }
  raise_MouseUp(Button, Shift, X, Y);
  last_button_ = Button;
}

// Mode 0 only raises Click. Modes above 0 flip Value first, so a Click handler already reads the
// new one: in mode 1 a value of true becomes false, then Click follows. In mode 2 a button that is
// already on stays on and raises no Click.
void nxButtons_H::click_handling() {
  if (last_button_ != 1) return;
  if (mode_ > 0) {
    if (mode_ == 2 && value_) return;
    set_Value(!value_);
  }
  raise_Click();
}

void nxButtons_H::HandleClick() { click_handling(); }

// Qt sends a double-click event in place of the second press, so for the left button the press is
// replayed through HandleMouseDown after DblClick. The position is read from the cursor, since the
// event's own is not passed in.
void nxButtons_H::HandleDblClick() {
  const QPoint at = window_->mapFromGlobal(QCursor::pos());
  const float x = static_cast<float>(at.x()), y = static_cast<float>(at.y());
  int b = last_button_;
  if (DblClick) DblClick(b);
  if (last_button_ == 1) {
    HandleMouseDown(1, 0, x, y);
    // With -1 click_handling does nothing, until HandleMouseUp stores the released button again.
    last_button_ = -1;
  } else {
    raise_MouseDown(1, 0, x, y);
  }
}

// -------------------------------------------------------------------- keys

void nxButtons_H::HandleKeyDown(int KeyCode, int Shift) {
  if (KeyCode >= 37 && KeyCode <= 40) {
    // Arrow keys move the focus among the container's controls: they go
    // to the container as its own key-down and never reach the host.
    if (QWidget* c = container_window()) {
      // postEvent takes ownership of the heap-allocated event and delivers it later from the event
      // loop, so the container handles the arrow after this call has returned.
      QCoreApplication::postEvent(c, new QKeyEvent(QEvent::KeyPress, qt_key_of(KeyCode), Qt::NoModifier));
    }
    KeyCode = 0;
  }
  // A held space bar repeats its key-down; testing pressed_ draws the pressed look once, while
  // KeyDown is still raised for each repeat.
  if (KeyCode == 32 && !pressed_) {
    // The pressed look from the keyboard needs pressed_and_over() to hold during the redraw. The
    // flag is put back afterwards unless the pointer really is being tracked.
    mouse_over_ = true;
    pressed_ = true;
    draw_pressed_ = true;
    RedrawButton();
    if (!hover_tracking_) mouse_over_ = false;
  }
  if (KeyCode != 0 && KeyDown) KeyDown(KeyCode, Shift);
}

void nxButtons_H::HandleKeyPress(int KeyAscii) {
  if (KeyPress) KeyPress(KeyAscii);
}

void nxButtons_H::HandleKeyUp(int KeyCode, int Shift) {
  draw_pressed_ = false;
  if (KeyCode >= 37 && KeyCode <= 40) {
    KeyCode = 0;
    // An arrow key released on an unset mode 2 button turns it on as a left click would. KeyUp is
    // not raised for arrows.
    if (mode_ == 2 && !value_) {
      last_button_ = 1;
      click_handling();
    }
  }
  // The Shift key's own release raises no KeyUp, although its key-down does raise KeyDown.
  if (KeyCode == 16) KeyCode = 0;
  if (KeyCode == 32 && pressed_) {
    pressed_ = false;
    last_button_ = 1;
    if (mode_ == 0) {
      RedrawButton();
    } else {
      // In modes above 0 KeyUp comes before the value change and Click, and the code is then
      // zeroed so it is not raised twice. In mode 0 Click comes first and KeyUp last.
      if (KeyUp) KeyUp(KeyCode, Shift);
      KeyCode = 0;
    }
    click_handling();
  }
  if (KeyCode != 0 && KeyUp) KeyUp(KeyCode, Shift);
}

void nxButtons_H::HandleAccessKey(int KeyAscii) {
  // Enter (13) and Escape (27) work only a plain mode 0 button; they do not change the value of
  // the other modes.
  if ((KeyAscii == 13 || KeyAscii == 27) && mode_ > 0) return;
  if (!default_look_) RedrawButton();
  last_button_ = 1;
  click_handling();
}

void nxButtons_H::HandleGotFocus() {
  // When focus reaches a mode 2 button and no member of its group is on, that button turns itself
  // on. If one is already on, focus alone changes nothing.
  if (mode_ == 2 && !value_ && !UpdateOptionGroup(2)) {
    last_button_ = 1;
    click_handling();
  }
}

// ----------------------------------------------------------- option group

bool nxButtons_H::UpdateOptionGroup(int action) {
  QWidget* c = container_window();
  if (!c) return false;
  // The group lives on the container as a count and raw pointers to its members. A member must
  // therefore be taken out with action -1 before it is destroyed, or the other members would
  // follow a dead pointer. A missing count reads as 0.
  int count = c->property("nx_OptCount").toInt();
  auto member = [&](int i) {
    return reinterpret_cast<nxButtons_H*>(c->property(obj_key(i).constData()).value<quintptr>());
  };
  // A button that is on turns off the other members that are on, which keeps at most one set in
  // the group.
  if ((action == 1 || count > 0) && value_) {
    for (int i = 1; i <= count; ++i) {
      nxButtons_H* other = member(i);
      if (other && other != this && other->value_) other->set_Value(false);
    }
  }
  switch (action) {
    case -1: {
      int at = 0;
      for (int i = 1; i <= count; ++i)
        if (member(i) == this) { at = i; break; }
      if (at == 0) return false;
      // Later members move down one slot to keep the numbering unbroken: with three members and
      // this one second, nx_Obj3 is copied to nx_Obj2, nx_Obj3 is cleared and the count becomes 2.
      // Setting an invalid QVariant removes a dynamic property.
      for (int i = at; i < count; ++i) c->setProperty(obj_key(i).constData(), c->property(obj_key(i + 1).constData()));
      c->setProperty(obj_key(count).constData(), QVariant());
      if (count == 1) c->setProperty("nx_OptCount", QVariant());
      else c->setProperty("nx_OptCount", count - 1);
      return false;
    }
    case 1:
      c->setProperty("nx_OptCount", count + 1);
      c->setProperty(obj_key(count + 1).constData(), QVariant::fromValue(reinterpret_cast<quintptr>(this)));
      return false;
    case 2:
      for (int i = 1; i <= count; ++i) {
        nxButtons_H* other = member(i);
        if (other && other->value_) return true;
      }
      return false;
    default:
      return false;
  }
}

// ------------------------------------------------------------------ hover

void nxButtons_H::CheckHoverEnd() {
  // A space bar press also counts as held, through pressed_. While the pointer is still over, the
  // timer keeps running.
  if (pointer_is_over(*this, pressed_ || QGuiApplication::mouseButtons() != Qt::NoButton)) return;
  hover_timer_->stop();
  // The hover state is cleared before MouseOnButton is raised, so a handler sees mouse_over() and
  // hover_tracking() already false.
  mouse_over_ = false;
  hover_tracking_ = false;
  delay_drawing_ = false;
  bool on = false;
  if (MouseOnButton) MouseOnButton(on);
  draw_pressed_ = false;
  RedrawButton();
}

// ----------------------------------------------------------------- window

ButtonWindow::ButtonWindow(nxButtons_H* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
  // Qt erases nothing behind the widget, so paintEvent has to supply the pixels itself from the
  // retained image.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // Without tracking, Qt sends moves only while a button is held, and hovering would not start.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void ButtonWindow::paintEvent(QPaintEvent*) {
  if (!owner_) return;
  in_paint_ = true;
  owner_->pay_owed_drawing();
  // The paint request redraws only when the retained image is missing or
  // stale, so showing the image never composes it again.
  if (owner_->window_image_.size() != owner_->surface_size()) owner_->Refresh();
  in_paint_ = false;
  QPainter p(this);
  p.drawImage(0, 0, owner_->window_image_);
}

void ButtonWindow::resizeEvent(QResizeEvent*) {
  if (owner_) owner_->sync_size();
}

int shift_state_of(Qt::KeyboardModifiers m) { return platform::ui::shift_bits(m); }

int virtual_key_of(int k) { return platform::ui::vk_from_qt(k); }

// Covers just the four arrow codes that HandleKeyDown forwards; other codes give 0.
int qt_key_of(int vk) {
  switch (vk) {
    case 37: return Qt::Key_Left;
    case 38: return Qt::Key_Up;
    case 39: return Qt::Key_Right;
    case 40: return Qt::Key_Down;
    default: return 0;
  }
}

namespace {

int vb_button(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

// Unlike vb_button, which names the one button that changed, this adds up all those held: left and
// middle give 5.
int vb_buttons(Qt::MouseButtons b) {
  return ((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) | ((b & Qt::MiddleButton) ? 4 : 0);
}

}  // namespace

// Returning true keeps an event from the widget's own handlers; false lets Qt go on with it, as
// Tab and FocusIn need.
bool ButtonInput::eventFilter(QObject* obj, QEvent* e) {
  if (obj != owner_->window_) return false;
  nxButtons_H& b = *owner_;
  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(e);
      after_double_click_ = false;
      b.HandleMouseDown(vb_button(me->button()), shift_state_of(me->modifiers()), float(me->position().x()),
                        float(me->position().y()));
      return true;
    }
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(e);
      b.HandleMouseMove(vb_buttons(me->buttons()), shift_state_of(me->modifiers()), float(me->position().x()),
                        float(me->position().y()));
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(e);
      // The pointer turns null if a handler run by HandleMouseUp destroys the window, and the hit
      // test and click are then skipped.
      QPointer<QWidget> alive(b.window_);
      b.HandleMouseUp(vb_button(me->button()), shift_state_of(me->modifiers()), float(me->position().x()),
                      float(me->position().y()));
      if (!alive) return true;
      const QPoint p = me->position().toPoint();
      const QRegion mask = b.window_->mask();
      // A release counts as a click only inside the button's shape; an empty mask means the whole
      // rectangle.
      const bool inside = b.window_->rect().contains(p) && (mask.isEmpty() || mask.contains(p));
      // The release that ends a double click gives no second click.
      if (inside && !after_double_click_) b.HandleClick();
      after_double_click_ = false;
      return true;
    }
    case QEvent::MouseButtonDblClick:
      after_double_click_ = true;
      b.HandleDblClick();
      return true;
    case QEvent::KeyPress: {
      auto* ke = static_cast<QKeyEvent*>(e);
      if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) return false;  // focus moves
      platform::ui::Form* form = b.owner_form();
      int code = platform::ui::vk_from_qt(*ke);
      const int shift = platform::ui::shift_bits(ke->modifiers());
      // With KeyPreview on, the form gets the key before the button does, even when its code is 0.
      if (form && form->KeyPreview()) form->Form_KeyDown(code, shift);
      if (code != 0) b.HandleKeyDown(code, shift);
      int ascii = platform::ui::key_ascii_of(*ke);
      if (ascii != 0) {
        if (form && form->KeyPreview()) form->Form_KeyPress(ascii);
        if (ascii != 0) b.HandleKeyPress(ascii);
      }
      return true;
    }
    case QEvent::KeyRelease: {
      auto* ke = static_cast<QKeyEvent*>(e);
      if (ke->isAutoRepeat()) return true;  // a held key repeats its key-down only
      platform::ui::Form* form = b.owner_form();
      int code = platform::ui::vk_from_qt(*ke);
      const int shift = platform::ui::shift_bits(ke->modifiers());
      if (form && form->KeyPreview()) form->Form_KeyUp(code, shift);
      if (code != 0) b.HandleKeyUp(code, shift);
      return true;
    }
    case QEvent::FocusIn:
      b.HandleGotFocus();
      return false;
    default:
      return false;
  }
}

}  // namespace controls
