#include <QApplication>

#include "player/heap_cap.h"

#ifdef CORVANE_HAVE_UI
#include "player/form1.h"
#else
#include <QWidget>
#endif

int main(int argc, char** argv) {
  player::cap_heaps();
  QApplication app(argc, argv);
#ifdef CORVANE_HAVE_UI
  player::Player player(player::default_services());
  player.form1->Show();
#else
  QWidget w;
  w.setWindowTitle("Corvane Player");
  w.show();
#endif
  return app.exec();
}
