#include "library_builder/setlister_window.h"

namespace builder_lib {

MainWindow::MainWindow() { setWindowTitle("Corvane Config"); resize(1024, 768); }

}  // namespace builder_lib
