#pragma once
// The programs' controls seen through the skin records' interfaces, shared
// by the player and the skin editor so both read and write a skin's places,
// colours, fonts and button looks the same way.
//
// Skin files give places and sizes in pixels of the element's container;
// a binding converts them to the container's own scale, so a container
// kept in twips and one in pixels both take a skin as it was designed.
#include <filesystem>
#include <optional>
#include <string>

#include "controls/button/button.h"
#include "platform/ui/controls.h"
#include "skin/controls.h"

namespace skin {

namespace skin_detail {
double units_per_pixel_x(const platform::ui::Control& c);
double units_per_pixel_y(const platform::ui::Control& c);
}  // namespace skin_detail

// Place and size in pixels of the container, over any control.
template <class Base>
class PlacedBinding : public Base {
 public:
  explicit PlacedBinding(platform::ui::Control& c) : c_(c) {}
  float Top() const override { return float(c_.Top() / skin_detail::units_per_pixel_y(c_)); }
  float Left() const override { return float(c_.Left() / skin_detail::units_per_pixel_x(c_)); }
  float Height() const override { return float(c_.Height() / skin_detail::units_per_pixel_y(c_)); }
  float Width() const override { return float(c_.Width() / skin_detail::units_per_pixel_x(c_)); }
  void set_Top(float v) override { c_.set_Top(float(v * skin_detail::units_per_pixel_y(c_))); }
  void set_Left(float v) override { c_.set_Left(float(v * skin_detail::units_per_pixel_x(c_))); }
  void set_Height(float v) override { c_.set_Height(float(v * skin_detail::units_per_pixel_y(c_))); }
  void set_Width(float v) override { c_.set_Width(float(v * skin_detail::units_per_pixel_x(c_))); }

 protected:
  platform::ui::Control& c_;
};

// A label, picture box, image or panel: place, colours and font.
class ControlBinding : public PlacedBinding<SkinLabel> {
 public:
  using PlacedBinding::PlacedBinding;
  int32_t BackColor() const override { return c_.BackColor(); }
  int32_t ForeColor() const override { return c_.ForeColor(); }
  void set_BackColor(int32_t c) override { c_.set_BackColor(c); }
  void set_ForeColor(int32_t c) override { c_.set_ForeColor(c); }
  std::string FontName() const override { return c_.FontName(); }
  float FontSize() const override { return c_.FontSize(); }
  void set_FontName(const std::string& name) override { c_.set_FontName(name); }
  void set_FontSize(float points) override { c_.set_FontSize(points); }
};

// The skinned button.
class ButtonBinding : public PlacedBinding<SkinButton> {
 public:
  explicit ButtonBinding(controls::nxButtons_H& b) : PlacedBinding(b), b_(b) {}
  std::string Caption() const override { return b_.Caption(); }
  int32_t ButtonShape() const override { return b_.ButtonShape(); }
  int32_t ButtonStyle() const override { return b_.ButtonStyle(); }
  int32_t BackColor() const override { return b_.BackColor(); }
  int32_t ForeColor() const override { return b_.ForeColor(); }
  int32_t GradientColor() const override { return b_.GradientColor(); }
  int32_t GradientMode() const override { return b_.GradientMode(); }
  void set_Caption(const std::string& text) override { b_.set_Caption(text); }
  void set_ButtonShape(int32_t v) override { b_.set_ButtonShape(v); }
  void set_ButtonStyle(int32_t v) override { b_.set_ButtonStyle(v); }
  void set_BackColor(int32_t c) override { b_.set_BackColor(c); }
  void set_ForeColor(int32_t c) override { b_.set_ForeColor(c); }
  void set_GradientColor(int32_t c) override { b_.set_GradientColor(c); }
  void set_GradientMode(int32_t v) override { b_.set_GradientMode(v); }
  // A file that cannot be read as a picture leaves the button without one.
  void set_Picture(const std::optional<std::filesystem::path>& file) override;
  // While the drawing is held, the drawing at its end is the refresh.
  void Refresh() override {
    if (!held_) b_.Refresh();
  }
  void set_PictureSize(int32_t v) override { b_.set_PictureSize(v); }
  void hold_drawing(bool hold) override;

 private:
  controls::nxButtons_H& b_;
  bool held_ = false;
};

}  // namespace skin
