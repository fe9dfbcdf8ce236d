#pragma once
// The player's skinned controls: the skinned button, and the skinned
// slider (a track picture and a thumb picture from the skin) as a control
// of the forms layer.
#include <QImage>
#include <functional>

#include "controls/button/button.h"
#include "controls/slider/slider.h"
#include "platform/ui/controls.h"

namespace player {

using SkinButton = controls::nxButtons_H;

// The look of a button a skin dresses, for buttons of ours no skin file reaches.
void take_look(SkinButton& to, const SkinButton& from);

class SkinSlider : public platform::ui::Control {
 public:
  explicit SkinSlider(platform::ui::Container* parent);
  int Min() const { return slider().min(); }
  void set_Min(int v) { slider().set_min(v); }
  int Max() const { return slider().Max(); }
  void set_Max(int v) { slider().set_Max(v); }
  int Value() const { return slider().Value(); }
  // Outside min..Max the old value stays; set in code it raises nothing.
  void set_Value(int v) { slider().set_Value(v); }
  // The skin's pictures; without them the track is drawn plain.
  void ResetPictures() { slider().ResetPictures(); }
  // The track keeps the control's size, whatever the picture's.
  void set_PictureBack(const QImage& p);
  void set_Bar(const QImage& p);
  controls::Slider& slider() const { return *static_cast<controls::Slider*>(widget_); }
  void copy_properties_from(const platform::ui::Control& other) override;

  // Every value the user picks, once it is taken.
  std::function<void()> Change;
  // What a user's pick does: the value (kept within the range), then Change.
  void user_move(int value);
};

}  // namespace player
