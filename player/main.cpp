#include <QApplication>

#ifdef CORVANE_HAVE_UI
#include "player/form1.h"
#else
#include <QWidget>
#endif

int main(int argc, char** argv) {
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
