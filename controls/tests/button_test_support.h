#pragma once
// Small helpers for the button tests: a form measured in pixels to hold
// buttons, pixel reads as 0x00BBGGRR and pictures drawn on the spot.
#include <QImage>
#include <QPainter>
#include <memory>

#include "controls/button/button.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form.h"

namespace button_test {

using controls::nxButtons_H;

class Host : public platform::ui::Form {
 public:
  Host() {
    set_ScaleMode(platform::ui::vbPixels);
    Move(0, 0, 12000, 9000);
  }
};

inline std::unique_ptr<nxButtons_H> make_button(Host& host, int w, int h, const std::string& caption = {}) {
  auto b = std::make_unique<nxButtons_H>(&host, caption);
  b->Move(0, 0, static_cast<float>(w), static_cast<float>(h));
  return b;
}

inline int32_t px(const QImage& img, int x, int y) {
  const QRgb c = img.pixel(x, y);
  return controls::rgb(qRed(c), qGreen(c), qBlue(c));
}

inline QColor qc(int32_t c) { return QColor(controls::red_of(c), controls::green_of(c), controls::blue_of(c)); }

// A picture of w x h in the key colour with a filled block of another
// colour in the given rectangle.
inline QImage keyed_picture(int w, int h, int32_t key, QRect block, int32_t block_color) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(qc(key));
  QPainter p(&img);
  p.fillRect(block, qc(block_color));
  return img;
}

}  // namespace button_test
