#pragma once
#include <QWidget>

namespace skin_editor_lib {

// The program's main window; its controls come with the windows' own code.
class MainWindow : public QWidget {
 public:
  MainWindow();
};

}  // namespace skin_editor_lib
