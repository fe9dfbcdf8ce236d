/*
 * Turns OLE colours into plain 0x00BBGGRR values and derives from them the shades and ramps the
 * button is painted with. ResolveColor comes first: ShiftColor and BuildGradientTable only take
 * channels apart, so an unresolved system colour would be read as a dark red. Nothing is kept
 * between calls, and the palette is read each time, so a changed palette takes effect at the next
 * lookup.
 */
#include "controls/button/button_colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "platform/runtime/runtime.h"

namespace controls {

namespace {

int32_t from_qcolor(const QColor& q) { return rgb(q.red(), q.green(), q.blue()); }

}  // namespace

int32_t system_color(int index) {
  const QPalette pal = QGuiApplication::palette();
  switch (index) {
    case 4:  return from_qcolor(pal.color(QPalette::Window));            // menu
    case 5:  return from_qcolor(pal.color(QPalette::Base));              // window
    case 7:  return from_qcolor(pal.color(QPalette::WindowText));        // menu text
    case 8:  return from_qcolor(pal.color(QPalette::Text));              // window text
    case 13: return from_qcolor(pal.color(QPalette::Highlight));
    case 14: return from_qcolor(pal.color(QPalette::HighlightedText));
    case 15: return from_qcolor(pal.color(QPalette::Button));            // button face
    case 16: return from_qcolor(pal.color(QPalette::Dark));              // button shadow
    case 17: return from_qcolor(pal.color(QPalette::Disabled, QPalette::Text));
    case 18: return from_qcolor(pal.color(QPalette::ButtonText));
    case 20: return from_qcolor(pal.color(QPalette::Light));             // button highlight
    case 21: return from_qcolor(pal.color(QPalette::Shadow));
    case 22: return from_qcolor(pal.color(QPalette::Midlight));
    case 23: return from_qcolor(pal.color(QPalette::ToolTipText));
    case 24: return from_qcolor(pal.color(QPalette::ToolTipBase));
    case 6: case 9: case 19:
      return from_qcolor(pal.color(QPalette::WindowText));
    default:
      return from_qcolor(pal.color(QPalette::Window));
  }
}

// 0x80000012 is negative as a signed number; its low byte 0x12 is 18, which gives the button text
// colour.
int32_t ResolveColor(OleColor c) {
  if (c < 0) return system_color(c & 0xFF);
  return c;
}

// White moved by -32 gives red 255 - 32 = 223, but green 65280 / 255.0 - 32 = 224, and blue
// likewise 224. Clamping comes last, so the 256 cannot spill into the next channel.
int32_t ShiftColor(int32_t c, int step, bool blue_variant) {
  const int r = (c & 0xFF) + step;
  const int g = platform::cint((c & 0xFF00) / 255.0 + step);
  int b;
  // For white moved by -32, b0 is 256 and the change is -8192 / 192 = -42, so blue becomes 214.
  if (blue_variant) {
    const int b0 = platform::cint((c & 0xFF0000) / 65280.0);
    b = b0 + (step * b0) / 192;  // C++ division truncates toward zero
  } else {
    b = platform::cint((c & 0xFF0000) / 65280.0 + step);
  }
  return std::clamp(r, 0, 255) + 256 * std::clamp(g, 0, 255) + 65536 * std::clamp(b, 0, 255);
}

void BuildGradientTable(std::vector<int32_t>& table, int32_t start, int32_t end) {
  const int count = static_cast<int>(table.size());
  if (count < 2) return;  // no step for a single entry: it stays as it is
  const int last = count - 1;
  float sr = static_cast<float>(start & 0xFF);
  float sg = static_cast<float>((start & 0xFF00) / 255.0);
  float sb = static_cast<float>((start & 0xFF0000) / 65280.0);
  const int er = end & 0xFF;
  const int eg = platform::cint((end & 0xFF00) / 255.0);
  const int eb = platform::cint((end & 0xFF0000) / 65280.0);
  const float dr = (er - sr) / last;
  const float dg = (eg - sg) / last;
  const float db = (eb - sb) / last;
  table[0] = start;
  // The running sums keep their fractions and only the stored entry is rounded down: red from 0 to
  // 10 over five entries gives 0, 2, 5, 7, 10. The clamp also brings a starting blue or green of
  // 256 back into range.
  for (int i = 1; i <= last; ++i) {
    sr = std::clamp(sr + dr, 0.0f, 255.0f);
    sg = std::clamp(sg + dg, 0.0f, 255.0f);
    sb = std::clamp(sb + db, 0.0f, 255.0f);
    table[i] = static_cast<int32_t>(std::floor(sb)) * 65536 + static_cast<int32_t>(std::floor(sr)) +
               static_cast<int32_t>(std::floor(sg)) * 256;
  }
}

}  // namespace controls
