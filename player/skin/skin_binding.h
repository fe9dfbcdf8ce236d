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
#include "player/skin/skin_readers.h"
#include "skin/control_bindings.h"
#include "skin/controls.h"

namespace player {

// The bindings of the skin records over our controls, shared with the editor.
using skin::ButtonBinding;
using skin::ControlBinding;
using skin::PlacedBinding;
namespace skin_detail = skin::skin_detail;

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

}  // namespace player
