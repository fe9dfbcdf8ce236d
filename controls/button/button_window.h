#pragma once
// The child window of one button: it keeps the composed image between
// paints; ButtonInput hands the platform's input to the control's own
// handlers before the forms layer's generic event rules see it.
#include <QObject>
#include <QWidget>

namespace controls {

class nxButtons_H;

class ButtonWindow : public QWidget {
 public:
  ButtonWindow(nxButtons_H* owner, QWidget* parent);
  bool in_paint() const { return in_paint_; }
  // The control is going: later events find no owner.
  void detach_owner() { owner_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  nxButtons_H* owner_;
  bool in_paint_ = false;
};

class ButtonInput : public QObject {
 public:
  explicit ButtonInput(nxButtons_H* owner) : owner_(owner) {}
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  nxButtons_H* owner_;
  bool after_double_click_ = false;
};

// Windows virtual-key code of a Qt key, the Qt key of an arrow key's
// code, and the Shift argument (1 Shift, 2 Ctrl, 4 Alt).
int virtual_key_of(int qt_key);
int qt_key_of(int virtual_key);
int shift_state_of(Qt::KeyboardModifiers m);

}  // namespace controls
