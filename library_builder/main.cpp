#include <QApplication>

#include <cstdlib>
#include <iostream>

#include "library_builder/setlister_window.h"
#include "library_builder/unattended.h"
#include "platform/ui/dialogs.h"

namespace {

bool display_there() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  setlister::CommandLine line = setlister::parse_command_line(args);
  // A build asked for on the line runs in its window where there is a
  // display to show it on; without one it runs with no window at all.
  const bool windowed_build = line.build != setlister::BuildKind::None && display_there();
  // Help and a faulty line end here, with no window.
  int status = windowed_build ? setlister::command_line_fault(line, std::cerr)
                              : setlister::run_without_window(line, std::cerr);
  if (status >= 0) return status;

  QApplication app(argc, argv);
  if (windowed_build) platform::ui::set_unattended();  // no box waits for anyone
  setlister::Form1 w(line);
  // exit(), not quit(): quit() asks every window to close again, and a
  // window that is closing (or hidden by its own unload) can turn that
  // down, which leaves the process running without a window.
  w.on_end = [] { QCoreApplication::exit(0); };
  w.Show();
  if (windowed_build) return w.run_command_line_build();
  if (w.ended) return 0;
  return app.exec();
}
