// The skin editor reading a complete skin (33 files into the preview, the
// tools and the file controls) and saving it (33 files written whole).
// Target: each under 300 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "files/skin_files.h"
#include "platform/ui/testing/scripted_responder.h"
#include "shell/restyler.h"
#include "testing/temp_folder.h"

namespace {

namespace ui = platform::ui;

struct Editor {
  testing_support::TempFolder dir;
  std::unique_ptr<restyler::Restyler> app;
  Editor() {
    dir.make_program_folder();
    ui::testing::install_scripted_responder().answer(ui::vbCancel);
    app = std::make_unique<restyler::Restyler>();
    app->end_program = [] {};
    app->form1.Show();
    app->form4.Combo3.set_Text("Bench");
    // Every picture name set, so the readers look each one up.
    for (auto& name : app->st.names.image_names_H44) name = "\\images\\year.bmp";
    restyler::save_skin(*app);
  }
};

Editor& editor() {
  static Editor e;
  return e;
}

void BM_LoadWholeSkin(benchmark::State& state) {
  auto& app = *editor().app;
  for (auto _ : state) benchmark::DoNotOptimize(restyler::load_skin(app, restyler::ReadingSequence::choice));
}
BENCHMARK(BM_LoadWholeSkin)->Unit(benchmark::kMillisecond);

void BM_SaveWholeSkin(benchmark::State& state) {
  auto& app = *editor().app;
  for (auto _ : state) benchmark::DoNotOptimize(restyler::save_skin(app));
}
BENCHMARK(BM_SaveWholeSkin)->Unit(benchmark::kMillisecond);

}  // namespace
