#include <QApplication>

#include "player/corvane_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  player_lib::MainWindow w;
  w.show();
  return app.exec();
}
