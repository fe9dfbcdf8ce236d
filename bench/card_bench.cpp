// The JPEG encoder beside libjpeg-turbo on the same generated picture in the
// same run (target: at most 3 times its time at 1024x768, quality 75), the
// 242x87 card's encoding (target: under 2 ms), and the whole card.
#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <QImage>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "player/card/jpeg_encoder.h"
#include "player/side_windows.h"
#include "testing/temp_folder.h"

namespace {

// Measures the player's cJpeg encoder against libjpeg-turbo on a generated picture, and then the
// making of the card. ours and turbo each compress a whole QImage in memory at quality 75 and
// return the byte count; they are timed apart, then one after the other within each pass for the
// ratio. The last benchmark runs Form2::form_image with a program folder in a temporary directory.
QImage picture(int w, int h) {
  QImage img(w, h, QImage::Format_RGB888);
  for (int y = 0; y < h; ++y) {
    // QImage pads rows to a multiple of 4 bytes: at width 242 a row holds 726 bytes but takes 728,
    // so each row's start is asked for.
    uint8_t* row = img.scanLine(y);
    for (int x = 0; x < w; ++x) {
      double u = double(x) / w, v = double(y) / h;
      // The three channels stay within 28 to 228, 38 to 218 and 0 to 160, so none wraps when cast
      // to a byte.
      row[3 * x] = uint8_t(128 + 100 * std::sin(7 * u + 3 * v));
      row[3 * x + 1] = uint8_t(128 + 90 * std::cos(5 * v - 4 * u * v));
      row[3 * x + 2] = uint8_t((x * 7 + y * 13) % 61 + 100 * u);
    }
  }
  return img;
}

size_t ours(QImage& img) {
  player::cJpeg j;
  j.set_Quality(75);
  // Colour at half resolution both ways, which is also what jpeg_set_defaults picks for turbo, so
  // the two encoders do comparable work.
  j.SetSamplingFrequencies(2, 2, 1, 1, 1, 1);
  j.SampleHDC(&img, img.width(), img.height(), 0, 0);
  return j.encode().size();
}

size_t turbo(const QImage& img) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0 the library allocates and grows the output itself; the caller
  // frees it, and size is final only after jpeg_finish_compress.
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = JDIMENSION(img.width());
  c.image_height = JDIMENSION(img.height());
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  // Has to follow jpeg_set_defaults, which would put the quality back to its default.
  jpeg_set_quality(&c, 75, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(img.constScanLine(int(c.next_scanline)));
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  free(out);
  return size;
}

void BM_Ours_1024x768_q75(benchmark::State& state) {
  QImage img = picture(1024, 768);
  size_t bytes = 0;
  for (auto _ : state) benchmark::DoNotOptimize(bytes = ours(img));
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_Ours_1024x768_q75)->Unit(benchmark::kMillisecond);

void BM_LibjpegTurbo_1024x768_q75(benchmark::State& state) {
  QImage img = picture(1024, 768);
  size_t bytes = 0;
  for (auto _ : state) benchmark::DoNotOptimize(bytes = turbo(img));
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_LibjpegTurbo_1024x768_q75)->Unit(benchmark::kMillisecond);

// Both in turn on one picture; "ratio" is our time over libjpeg-turbo's.
void BM_Ratio_1024x768_q75(benchmark::State& state) {
  using clock = std::chrono::steady_clock;
  QImage img = picture(1024, 768);
  double a = 0, b = 0;
  for (auto _ : state) {
    auto t0 = clock::now();
    benchmark::DoNotOptimize(ours(img));
    auto t1 = clock::now();
    benchmark::DoNotOptimize(turbo(img));
    auto t2 = clock::now();
    a += std::chrono::duration<double>(t1 - t0).count();
    b += std::chrono::duration<double>(t2 - t1).count();
  }
  // A ratio of summed times, so slow passes weigh more than in a mean of the passes' ratios.
  state.counters["ratio"] = a / b;
}
BENCHMARK(BM_Ratio_1024x768_q75)->Unit(benchmark::kMillisecond);

void BM_Ours_Card_242x87(benchmark::State& state) {
  QImage img = picture(242, 87);
  for (auto _ : state) benchmark::DoNotOptimize(ours(img));
}
BENCHMARK(BM_Ours_Card_242x87)->Unit(benchmark::kMicrosecond);

// The whole card: the panel drawn, forum.bmp written and read back,
// forum.jpg encoded and put in place.
void BM_FormImage(benchmark::State& state) {
  testing_support::TempFolder dir;
  dir.make_program_folder();
  player::Form2 form2;
  form2.Label1.set_Caption("Artist");
  form2.Label2.set_Caption("Title");
  form2.Label3.set_Caption("Album");
  form2.Image1.set_Picture(picture(300, 300));
  for (auto _ : state) form2.form_image();
}
BENCHMARK(BM_FormImage)->Unit(benchmark::kMillisecond);

}  // namespace
