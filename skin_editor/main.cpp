#include <QApplication>

#include "skin_editor/restyler_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  skin_editor_lib::MainWindow w;
  w.show();
  return app.exec();
}
