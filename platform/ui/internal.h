#pragma once
// Shared between the layer's sources; not for the windows' code.
#include "platform/ui/core.h"

#include <QCursor>
#include <QObject>

class QKeyEvent;
class QMouseEvent;

namespace platform::ui::detail {

QCursor cursor_of(int pointer, const QImage& icon);
int button_bit(Qt::MouseButton b);
int buttons_bits(Qt::MouseButtons b);
// The form's own handling of a key that no control took: Return presses the
// Default button, Escape the Cancel button. Returns true when it acted.
bool form_default_keys(Form* form, QKeyEvent* e);
// Key delivery with key preview; returns true when the key was swallowed.
bool deliver_key_down(Form* form, std::function<void(int&, int)>* own, QKeyEvent* e);
// replaced: set to the character code a handler put in place of the typed one (0 when none).
bool deliver_key_press(Form* form, std::function<void(int&)>* own, QKeyEvent* e, int* replaced = nullptr);
void deliver_key_up(Form* form, std::function<void(int&, int)>* own, QKeyEvent* e);

// Watches a control's widget (and its scroll viewport) and raises the
// control's mouse, key and focus events by the runtime's rules.
class EventBridge : public QObject {
 public:
  EventBridge(Control* c, QWidget* w);
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  Control* c_;
  QWidget* w_;
  bool pressed_left_ = false, after_double_ = false;
};

}  // namespace platform::ui::detail
