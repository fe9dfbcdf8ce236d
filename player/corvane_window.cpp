/*
 * Titles and sizes the main window on construction, without showing it.
 */
#include "player/corvane_window.h"

namespace player_lib {

MainWindow::MainWindow() { setWindowTitle("Corvane Player"); resize(1024, 768); }

}  // namespace player_lib
