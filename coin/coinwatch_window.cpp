/*
 * Gives a bare Qt widget its title and starting size.
 */
#include "coin/coinwatch_window.h"

namespace coin_lib {

// No parent is passed, so the widget is top-level; resize() fixes no limits.
MainWindow::MainWindow() { setWindowTitle("Coin Watch"); resize(1024, 768); }

}  // namespace coin_lib
