/*
 * Gives a plain Qt widget its title and starting size.
 */
#include "tagger/stampwell_window.h"

namespace tagger_lib {

MainWindow::MainWindow() { setWindowTitle("Stampwell Tagger"); resize(1024, 768); }

}  // namespace tagger_lib
