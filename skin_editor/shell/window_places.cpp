#include "shell/window_places.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPoint>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>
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

// File Controls down the left edge, Button Settings beside it along the
// top, Tools at the right edge; the Texture Viewer at its own left and top
// as far as the screen holds it, clear of File Controls where there is
// room, raised as far as the screen's foot asks. Where the screen cannot
// hold them apart the Texture Viewer lies under the others (it is owned
// first) and a click on it brings it up. Sizes are the windows' frames
// once a window manager has framed them (until then their own); a
// top-level window's move places its frame.
void arrange(Restyler& app, QPoint textures_own_place) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  auto size = [](ui::Form& f) { return f.top_level()->frameGeometry().size(); };
  auto put = [&](ui::Form& f, int x, int y) {
    const QSize s = size(f);
    f.top_level()->move(std::clamp(x, 0, std::max(0, screen.width() - s.width())),
                        std::clamp(y, 0, std::max(0, screen.height() - s.height())));
  };
  const QSize files = size(app.form4), textures = size(app.form5);
  put(app.form4, 0, 0);
  put(app.form2, files.width(), 0);
  put(app.form6, screen.width() - size(app.form6).width(), 0);
  int left = std::max(textures_own_place.x(), files.width());
  if (left + textures.width() > screen.width()) left = screen.width() - textures.width();
  put(app.form5, left, std::min(textures_own_place.y(), screen.height() - textures.height()));
}

QPoint& textures_own_place() {
  static QPoint p;
  return p;
}

}  // namespace

void place_windows(Restyler& app) {
  // Kept by the preview, so it goes with the editor's windows.
  QWidget* preview = app.form1.window();
  const char* name = "windows_placed";
  // Off screen (the tests' windows) there is no screen to keep them on.
  if (QGuiApplication::platformName() != "xcb") return;
  if (preview->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
  auto* placed = new QObject(preview);
  placed->setObjectName(name);
  textures_own_place() = app.form5.top_level()->pos();
  arrange(app, textures_own_place());
  if (platform::window_manager_running()) return;
  auto* raise = new RaiseOnPress(preview, {&app.form2, &app.form4, &app.form5, &app.form6});
  raise->setObjectName("raise_on_press");
  qApp->installEventFilter(raise);
}

void keep_windows_placed(Restyler& app) {
  if (QGuiApplication::platformName() != "xcb" || !platform::window_manager_running()) return;
  // Once mapped and framed: a window manager places a new owned window
  // where it likes, but moves one the program moves.
  QTimer::singleShot(300, app.form1.window(), [&app] { arrange(app, textures_own_place()); });
}

}  // namespace restyler
