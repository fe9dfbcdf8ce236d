#include <QApplication>

#include "coin/coinwatch_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  coin_lib::MainWindow w;
  w.show();
  return app.exec();
}
