#include "player/skin/skin_binding.h"

#include <algorithm>

#include <QPainter>

#include "platform/files/paths.h"
#include "platform/ui/pictures.h"

namespace player {

AniGifBox::AniGifBox(platform::ui::Container* parent) : Control(parent) {
  gif_ = new controls::ucAniGIF();
  attach(gif_, false);
}

bool AniGifBox::LoadAnimatedGIF_File(const std::string& file_name) { return gif_->LoadAnimatedGIF_File(file_name); }

void ReflectionImage::set_Reflection(const QImage& cover) {
  if (cover.isNull()) {
    set_Picture(QImage());
    return;
  }
  QImage src = mirror_ == 2 ? cover.mirrored(false, true) : cover;
  QImage out(src.size(), QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  {
    QPainter painter(&out);
    painter.setOpacity(std::clamp(opacity_, 0, 100) / 100.0);
    painter.drawImage(0, 0, src);
  }
  // The box keeps the size the layout gave it.
  set_Stretch(true);
  set_Picture(out);
}

void ReflectionImage::copy_properties_from(const platform::ui::Control& other) {
  Image::copy_properties_from(other);
  if (auto* r = dynamic_cast<const ReflectionImage*>(&other)) {
    opacity_ = r->opacity_;
    mirror_ = r->mirror_;
  }
}

}  // namespace player
