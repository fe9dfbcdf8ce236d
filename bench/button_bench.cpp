// Redraw cost of one skinned button: a screen holds about 60 of them and
// must redraw within one 60 Hz frame, so one redraw should stay under 1 ms.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "controls/button/button.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/scripted_responder.h"

namespace {

// Times controls::nxButtons_H when it redraws its face and when it cuts its outline from a
// picture. Each benchmark makes sure of an application object, builds a Host form with a button on
// it, and sets the button up outside the timed loop. The pointer probe belongs to the class rather
// than to one button, so the hover benchmark has to clear it afterwards.
class Host : public platform::ui::Form {
 public:
  Host() { set_ScaleMode(platform::ui::vbPixels); }
};

// The disc spans 4 to 60 of the 64 pixels, so the corners and a thin margin keep the flat
// background colour.
QImage cover_picture() {
  QImage img(64, 64, QImage::Format_RGB32);
  img.fill(QColor(255, 0, 255));
  QPainter p(&img);
  p.setBrush(QColor(30, 90, 160));
  p.drawEllipse(QRect(4, 4, 56, 56));
  return img;
}

void setup_button(controls::nxButtons_H& b, int style, int picture_size) {
  b.Move(0, 0, 200, 60);
  b.set_Caption("Play &Next");
  b.set_ButtonStyle(style);
  b.set_BackColor(controls::rgb(40, 60, 120));
  b.set_GradientColor(controls::rgb(180, 200, 240));
  b.set_GradientMode(3);
  b.set_Picture(cover_picture());
  b.set_PictureSize(picture_size);
  b.set_PictureAlign(1);
}

void BM_RedrawGradientAndPicture(benchmark::State& state) {
  platform::ui::testing::ensure_application();
  Host host;
  controls::nxButtons_H b(&host, "Play");
  setup_button(b, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    b.RedrawButton();
    benchmark::DoNotOptimize(b.window_image().constBits());
  }
}
// style 0 and style 2 (its row shading), a 32-pixel picture and a fitted one
BENCHMARK(BM_RedrawGradientAndPicture)->Args({0, 2})->Args({2, 2})->Args({7, 4})->Unit(benchmark::kMicrosecond);

void BM_RedrawHovered(benchmark::State& state) {
  platform::ui::testing::ensure_application();
  Host host;
  controls::nxButtons_H b(&host, "Play");
  setup_button(b, 0, 2);
  // Answers yes for whichever button asks, so the hover does not depend on where the real pointer
  // is. It is in place before the mouse move is handed in.
  controls::nxButtons_H::set_pointer_probe([](const controls::nxButtons_H&) { return true; });
  b.HandleMouseMove(0, 0, 5, 5);
  for (auto _ : state) {
    b.RedrawButton();
    benchmark::DoNotOptimize(b.window_image().constBits());
  }
  controls::nxButtons_H::set_pointer_probe({});
}
BENCHMARK(BM_RedrawHovered)->Unit(benchmark::kMicrosecond);

void BM_PictureShapeRegion(benchmark::State& state) {
  platform::ui::testing::ensure_application();
  Host host;
  controls::nxButtons_H b(&host, "Cover");
  b.Move(0, 0, 200, 200);
  b.set_Picture(cover_picture());
  b.set_ButtonShape(7);
  // Equal to the size set above, so the first pass already changes it, to 201.
  int size = 200;
  for (auto _ : state) {
    size = size == 200 ? 201 : 200;  // every resize cuts the outline anew
    b.Move(0, 0, static_cast<float>(size), static_cast<float>(size));
    benchmark::DoNotOptimize(b.window_region().rectCount());
  }
}
BENCHMARK(BM_PictureShapeRegion)->Unit(benchmark::kMicrosecond);

}  // namespace
