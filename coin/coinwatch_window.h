#pragma once
#include <QWidget>

namespace coin_lib {

// The program's main window; its controls come with the windows' own code.
class MainWindow : public QWidget {
 public:
  MainWindow();
};

}  // namespace coin_lib
