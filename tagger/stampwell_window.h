#pragma once
#include <QWidget>

namespace tagger_lib {

// The program's main window; its controls come with the windows' own code.
class MainWindow : public QWidget {
 public:
  MainWindow();
};

}  // namespace tagger_lib
