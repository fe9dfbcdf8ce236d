#pragma once
// The Texture Viewer: the thumbnails of the skin's background pictures. A
// click on one picks its picture; "Grab Player And Menu Image" makes the
// menu and player bars' pictures from the backdrop under them.
#include <QImage>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

namespace restyler {

struct Restyler;

class Form5 : public platform::ui::Form {
 public:
  explicit Form5(Restyler& app);
  Restyler& app;

  platform::ui::Frame Frame5{this};
  platform::ui::ControlArray<platform::ui::Image> Image1{&Frame5, 13};
  platform::ui::Image Image2{&Frame5}, Image3{&Frame5}, Image4{&Frame5}, Image5{&Frame5}, Image6{&Frame5},
      Image7{&Frame5}, Image8{&Frame5}, Image9{&Frame5}, Image10{&Frame5}, Image11{&Frame5}, Image12{&Frame5},
      Image13{&Frame5};
  platform::ui::ControlArray<platform::ui::Label> Label3{&Frame5, 25};
  platform::ui::CommandButton Command1{&Frame5};  // "Grab Player And Menu Image"
  platform::ui::CommonDialog CommonDialog1;

  // A thumbnail that picks a picture: where the picture's name is kept and
  // where else the picture shows.
  struct Pick {
    platform::ui::Image* thumbnail;
    std::string* name;
    std::function<void(const QImage&)> show;  // empty: nowhere else
    bool gif = false;                         // the dialog also lists GIF files
  };
  // The 24 thumbnails that pick (all but the menu's, Image6).
  std::vector<Pick> picks();

  void Image1_Click(int index);
  // Any thumbnail's click: the dialog, then the picture on the thumbnail
  // and on the preview, and its name for the next "Save Skin". Cancel, or
  // a file that is not a picture, changes nothing.
  void thumbnail_click(platform::ui::Image& thumbnail);
  void Command1_Click();

 private:
  void pick_picture(const Pick& p);
};

}  // namespace restyler
