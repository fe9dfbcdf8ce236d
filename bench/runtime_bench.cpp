// Reading a settings-sized line file and a track database's worth of records.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/files/line_file.h"
#include "platform/files/record_file.h"
#include "platform/runtime/runtime.h"

// Times line parsing and fixed-width field handling on data held in memory. The lines are written
// once before the loop, and each pass reads them through a new reader.
static void BM_ReadLineFile(benchmark::State& state) {
  platform::LineWriter w;
  for (int i = 0; i < 400; ++i) w.number(static_cast<long long>(i)).text("some text value");
  for (auto _ : state) {
    platform::LineReader r(w.contents());
    std::string s;
    double sum = 0;
    while (r.read_line(s)) sum += platform::val(s);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ReadLineFile);

static void BM_FixedWidthFields(benchmark::State& state) {
  std::string rec(447, ' ');
  for (auto _ : state) {
    platform::put_text(rec, 0, 255, "/music/Some Artist/Some Album/01 - Track.mp3");
    // The path fills bytes 0 to 254, so the artist starts at 255 and ends at 314.
    platform::put_text(rec, 255, 60, "Some Artist");
    benchmark::DoNotOptimize(platform::trim(platform::get_text(rec, 255, 60)));
  }
}
BENCHMARK(BM_FixedWidthFields);
