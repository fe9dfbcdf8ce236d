#pragma once
// The player's skinned controls: the skinned button itself, and the
// skinned slider's value rule (a value outside min..Max is ignored) over
// the common slider until the player is moved onto the skinned slider.
#include "controls/button/button.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/controls.h"

namespace player {

using SkinButton = controls::nxButtons_H;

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
