#pragma once
// The player's controls seen through the skin records' interfaces, and the
// few controls of the skin's own that the platform layer does not have
// (the logo animation, the cover reflections, the slider's pictures).
//
// Skin files give places and sizes in pixels of the element's container;
// a binding converts them to the container's own scale, so a container
// kept in twips and one in pixels both take a skin as it was designed.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <QImage>

#include "controls/button/button.h"
#include "controls/gif/ani_gif.h"
#include "platform/ui/controls.h"
#include "skin/controls.h"

namespace player {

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
class ControlBinding : public PlacedBinding<skin::SkinLabel> {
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
class ButtonBinding : public PlacedBinding<skin::SkinButton> {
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
  void Refresh() override { b_.Refresh(); }
  void set_PictureSize(int32_t v) override { b_.set_PictureSize(v); }

 private:
  controls::nxButtons_H& b_;
};

// The animated GIF box as a control of a window.
class AniGifBox : public platform::ui::Control {
 public:
  explicit AniGifBox(platform::ui::Container* parent);
  // True when the file was read and decoded; the animation then plays.
  bool LoadAnimatedGIF_File(const std::string& file_name);
  controls::ucAniGIF& gif() { return *gif_; }

 private:
  controls::ucAniGIF* gif_;
};

// The reflection under a cover: the cover mirrored upside down and faded,
// drawn stretched into the box the cover layout places under the cover.
class ReflectionImage : public platform::ui::Image {
 public:
  using Image::Image;
  // How strongly the mirrored cover shows, in percent.
  int Opacity() const { return opacity_; }
  void set_Opacity(int v) { opacity_ = v; }
  // 2 mirrors the picture top to bottom; other values draw it as it is.
  int Mirror() const { return mirror_; }
  void set_Mirror(int v) { mirror_ = v; }
  // Shows the reflection of this cover (a null picture clears it).
  void set_Reflection(const QImage& cover);
  void copy_properties_from(const platform::ui::Control& other) override;

 private:
  int opacity_ = 100, mirror_ = 0;
};

// The volume slider's track and thumb pictures.
struct SliderPictures {
  QImage PictureBack, Bar;
  void ResetPictures() {
    PictureBack = {};
    Bar = {};
  }
};

// A picture name that names a place outside its skin folder (".." or an
// absolute or drive name): the readers skip it and report the file.
bool picture_name_refused(const std::string& name);

}  // namespace player
