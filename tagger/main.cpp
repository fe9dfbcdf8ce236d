#include <QApplication>

#include "tagger/form1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tagger::Form1 window;
  window.Show();
  // The window's close box unloads it; the program ends with it.
  return app.exec();
}
