#pragma once
#include <QWidget>

namespace builder_lib {

// The program's main window; its controls come with the windows' own code.
class MainWindow : public QWidget {
 public:
  MainWindow();
};

}  // namespace builder_lib
