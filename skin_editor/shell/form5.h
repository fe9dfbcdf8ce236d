#pragma once
// The Texture Viewer: the thumbnails of the skin's background pictures.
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
};

}  // namespace restyler
