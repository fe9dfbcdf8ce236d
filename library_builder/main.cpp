#include <QApplication>

#include "library_builder/setlister_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  builder_lib::MainWindow w;
  w.show();
  return app.exec();
}
