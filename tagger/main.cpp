#include <QApplication>

#include "tagger/stampwell_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tagger_lib::MainWindow w;
  w.show();
  return app.exec();
}
