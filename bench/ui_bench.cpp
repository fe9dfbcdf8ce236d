// Filling a report list view the size of a large track database.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <string>

#include "platform/ui/ui.h"

// Times whole passes: each builds a new form and list view, fills it row by row and destroys both,
// so setup and teardown count too.
static void BM_FillListView(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    platform::ui::Form f;
    platform::ui::ListView lv(&f);
    for (auto c : {"Path", "Artist", "Title", "Album", "Rating"}) lv.ColumnHeaders_Add(c);
    for (int i = 0; i < rows; ++i) {
      auto& it = lv.ListItems_Add("/music/album/track " + std::to_string(i) + ".mp3");
      // The added text fills Path, so sub-items 1 to 4 fall under Artist to Rating.
      it.set_SubItems(1, "Artist");
      it.set_SubItems(2, "Title " + std::to_string(i));
      it.set_SubItems(3, "Album");
      it.set_SubItems(4, "0");
    }
    benchmark::DoNotOptimize(lv.ListItems_Count());
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_FillListView)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Must precede the QApplication, which picks its platform plugin when constructed; this replaces
  // any value already set.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
