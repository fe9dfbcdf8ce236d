/*
 * Sets the main window's title and opening size.
 */
#include "skin_editor/restyler_window.h"

namespace skin_editor_lib {

MainWindow::MainWindow() { setWindowTitle("Corvane Skin Creator ALPHA"); resize(1024, 768); }

}  // namespace skin_editor_lib
