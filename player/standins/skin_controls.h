#pragma once
// Stand-ins for the skinned controls until the player is moved onto them:
// the skinned button as a command button, and the skinned slider's value
// rule (a value outside min..Max is ignored) over the common slider.
#include "platform/ui/common_controls.h"
#include "platform/ui/controls.h"

namespace player {

using SkinButton = platform::ui::CommandButton;

class SkinSlider : public platform::ui::CommonSlider {
 public:
  using CommonSlider::CommonSlider;
  // Outside the range the old value stays, as the skinned slider does.
  void set_Value(int v) {
    if (v < Min() || v > Max()) return;
    CommonSlider::set_Value(v);
  }
};

}  // namespace player
