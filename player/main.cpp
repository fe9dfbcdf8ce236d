#include <QApplication>

#include "player/form1.h"
#include "player/heap_cap.h"

int main(int argc, char** argv) {
  player::cap_heaps();
  QApplication app(argc, argv);
  player::Player player(player::default_services());
  player.form1->Show();
  return app.exec();
}
