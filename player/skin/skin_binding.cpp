#include "player/skin/skin_binding.h"

#include <algorithm>
#include <cstdint>

#include "platform/files/paths.h"
#include "platform/ui/pictures.h"

namespace player {

AniGifBox::AniGifBox(platform::ui::Container* parent) : Control(parent) {
  gif_ = new controls::ucAniGIF();
  attach(gif_, false);
}

bool AniGifBox::LoadAnimatedGIF_File(const std::string& file_name) { return gif_->LoadAnimatedGIF_File(file_name); }

namespace {

// Each byte of a premultiplied pixel times a / 255, rounded as Qt's raster
// painter rounds, two bytes at a time.
inline uint32_t byte_mul(uint32_t x, uint32_t a) {
  uint32_t t = (x & 0xff00ffu) * a;
  t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
  x = ((x >> 8) & 0xff00ffu) * a;
  x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
  return x | t;
}

}  // namespace

void ReflectionImage::set_Reflection(const QImage& cover) {
  if (cover.isNull()) {
    set_Picture(QImage());
    return;
  }
  // One pass giving the pixels a painter at this opacity leaves when it
  // draws the (mirrored) cover onto a clear picture: the raster painter
  // keeps opacity in 256ths, cut down, and blends with it in 255ths.
  const int in_256ths = int(std::clamp(opacity_, 0, 100) / 100.0 * 256);
  const uint32_t alpha = uint32_t(in_256ths * 255) >> 8;
  const bool opaque = cover.format() == QImage::Format_RGB32;
  const QImage src = opaque || cover.format() == QImage::Format_ARGB32_Premultiplied
                         ? cover
                         : cover.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const uint32_t fill_alpha = opaque ? 0xff000000u : 0;
  const int w = src.width(), h = src.height();
  QImage out(src.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < h; ++y) {
    const auto* from = reinterpret_cast<const uint32_t*>(src.constScanLine(mirror_ == 2 ? h - 1 - y : y));
    auto* to = reinterpret_cast<uint32_t*>(out.scanLine(y));
    if (in_256ths >= 256) {
      for (int x = 0; x < w; ++x) to[x] = from[x] | fill_alpha;
    } else if (in_256ths <= 0) {
      std::fill(to, to + w, 0u);
    } else {
      for (int x = 0; x < w; ++x) to[x] = byte_mul(from[x] | fill_alpha, alpha);
    }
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
