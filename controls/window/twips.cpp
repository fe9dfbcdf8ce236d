/*
 * Turns pixels into twips by the primary screen's logical dpi, or 96 without an application or
 * screen, and passes topmost requests on for a non-null window.
 */
#include "controls/window/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "platform/runtime/runtime.h"
#include "platform/system/window_flags.h"

namespace controls {

int32_t pixels_to_twips_at(int32_t pixels, double dpi) {
  // Keeps the divisor above zero: 10 pixels at dpi 0 give 150.
  if (dpi <= 0) dpi = 96;
  return platform::clng(pixels * 1440.0 / dpi);
}

int32_t pixels_to_twips(int32_t pixels, int32_t vertical) {
  double dpi = 96;
  if (QGuiApplication::instance()) {
    if (QScreen* s = QGuiApplication::primaryScreen())
      dpi = vertical ? s->logicalDotsPerInchY() : s->logicalDotsPerInchX();
  }
  return pixels_to_twips_at(pixels, dpi);
}

void make_topmost(QWidget* window, bool on) {
  if (window) platform::set_topmost(window, on);
}

}  // namespace controls
