/*
 * Runs the editor's window; QApplication is constructed before Restyler and outlives it.
 */
#include <QApplication>

#include "shell/restyler.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  restyler::Restyler app;
  app.form1.Show();
  return qt.exec();
}
