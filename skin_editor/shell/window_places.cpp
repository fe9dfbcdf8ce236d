#include "shell/window_places.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/system/window_flags.h"
#include "platform/ui/core.h"
#include "shell/restyler.h"

namespace restyler {

namespace ui = platform::ui;

namespace {

// A press anywhere in one of the windows above the preview raises that
// window; the preview stays under them, as their owner.
class RaiseOnPress : public QObject {
 public:
  RaiseOnPress(QObject* parent, std::vector<ui::Form*> windows) : QObject(parent), windows_(std::move(windows)) {}

  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress) return false;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget) return false;
    QWidget* top = widget->window();
    for (ui::Form* f : windows_)
      if (f->top_level() == top && top->isVisible()) top->raise();
    return false;
  }

 private:
  std::vector<ui::Form*> windows_;
};

// Moved, when it would reach past an edge, back inside the screen.
void keep_inside(ui::Form& f, float width, float height) {
  f.Move(std::clamp(f.Left(), 0.0f, std::max(0.0f, width - f.Width())),
         std::clamp(f.Top(), 0.0f, std::max(0.0f, height - f.Height())));
}

}  // namespace

void place_windows_without_window_manager(Restyler& app) {
  // Kept by the preview, so it goes with the editor's windows.
  QWidget* preview = app.form1.window();
  const char* name = "raise_on_press";
  if (preview->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
  if (QGuiApplication::platformName() != "xcb" || platform::window_manager_running()) return;
  const float w = ui::screen_width(), h = ui::screen_height();
  // File Controls down the right edge, Tools beside it, Button Settings
  // along the bottom; the Texture Viewer keeps its own place where the
  // screen holds it. Where they still overlap each keeps a part in sight,
  // and a click on it brings it up.
  app.form4.Move(w - app.form4.Width(), 0);
  app.form6.Move(w - app.form4.Width() - app.form6.Width(), 0);
  app.form2.Move(0, h - app.form2.Height());
  for (ui::Form* f : {static_cast<ui::Form*>(&app.form2), static_cast<ui::Form*>(&app.form4),
                      static_cast<ui::Form*>(&app.form5), static_cast<ui::Form*>(&app.form6)})
    keep_inside(*f, w, h);
  auto* raise = new RaiseOnPress(preview, {&app.form2, &app.form4, &app.form5, &app.form6});
  raise->setObjectName(name);
  qApp->installEventFilter(raise);
}

}  // namespace restyler
