#include <QApplication>

#include <iostream>

#include "library_builder/setlister_window.h"
#include "library_builder/unattended.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  setlister::CommandLine line = setlister::parse_command_line(args);
  // Help, a faulty line and the unattended builds end here, with no window.
  int status = setlister::run_without_window(line, std::cerr);
  if (status >= 0) return status;

  QApplication app(argc, argv);
  setlister::Form1 w(line);
  // exit(), not quit(): quit() asks every window to close again, and a
  // window that is closing (or hidden by its own unload) can turn that
  // down, which leaves the process running without a window.
  w.on_end = [] { QCoreApplication::exit(0); };
  w.Show();
  if (w.ended) return 0;
  return app.exec();
}
