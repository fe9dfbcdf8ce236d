#include "player/skin/skin_controls.h"

#include <algorithm>

namespace player {

SkinSlider::SkinSlider(platform::ui::Container* parent) : Control(parent) {
  auto* s = new controls::Slider();
  // Lying down: the player's sliders are all horizontal.
  s->set_Position(1);
  s->on_change = [this](int32_t) {
    if (Change) Change();
  };
  attach(s, false);
}

void SkinSlider::set_PictureBack(const QImage& p) {
  auto& s = slider();
  // One track picture serves sliders of every length: it is drawn across
  // the whole control, so the thumb never runs past the track it shows.
  const QSize size = s.size();
  s.set_PictureBack(p.isNull() || size.isEmpty() || p.size() == size
                        ? p
                        : p.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  s.Resize(size.width(), size.height());
}

void SkinSlider::set_Bar(const QImage& p) {
  auto& s = slider();
  s.set_Bar(p);
  s.Resize(s.width(), s.height());
}

void SkinSlider::user_move(int value) {
  value = std::clamp(value, Min(), Max());
  if (value == Value()) return;
  set_Value(value);
  if (Change) Change();
}

void SkinSlider::copy_properties_from(const platform::ui::Control& other) {
  Control::copy_properties_from(other);
  if (auto* o = dynamic_cast<const SkinSlider*>(&other)) {
    // Min before Max: each keeps the value inside the range it sets.
    set_Min(o->Min());
    set_Max(o->Max());
    set_Value(o->Value());
  }
}

void take_look(SkinButton& to, const SkinButton& from) {
  to.set_ButtonShape(from.ButtonShape());
  to.set_ButtonStyle(from.ButtonStyle());
  to.set_BackColor(from.BackColor());
  to.set_ForeColor(from.ForeColor());
  to.set_GradientColor(from.GradientColor());
  to.set_GradientMode(from.GradientMode());
  to.set_font(from.font());
  to.set_Picture(from.Picture());
}

}  // namespace player
