#pragma once
// The pictures of one skin load. A skin names the same file for many
// controls (one background for several screens, one picture for a row of
// buttons): while a load runs, each file is read once and its picture
// shared; outside a load every call reads the file.
#include <QImage>
#include <string>
#include <vector>

#include "controls/button/button.h"

namespace player::skin_pictures {

// Keeps the pictures read until it goes out of scope. Loads do not nest:
// an inner scope leaves the outer one's pictures in place.
class LoadScope {
 public:
  LoadScope();
  ~LoadScope();
  LoadScope(const LoadScope&) = delete;
  LoadScope& operator=(const LoadScope&) = delete;

 private:
  bool owner_;
};

// Reads these files side by side ahead of their use, while a load runs;
// outside a load it does nothing.
void read_ahead(const std::vector<std::string>& paths);

// As platform::ui::LoadPicture.
QImage picture(const std::string& path);
// As controls::Picture::from_file (a button's picture: icons by extension).
controls::Picture button_picture(const std::string& path);

}  // namespace player::skin_pictures
