// The skin editor reading a complete skin (33 files into the preview, the
// tools and the file controls) and saving it (33 files written whole).
// Target: each under 300 ms. One drag step of a preview button (the
// pointer's move event until its panel is repainted): under 16 ms, one
// frame at 60 Hz, so a button keeps up with the hand.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <memory>

#include "controls/button/button.h"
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

// Also counts the button draws of one load: each button record draws its
// button once, when the record is applied.
void BM_LoadWholeSkin(benchmark::State& state) {
  auto& app = *editor().app;
  const uint64_t before = controls::nxButtons_H::draws();
  for (auto _ : state) benchmark::DoNotOptimize(restyler::load_skin(app, restyler::ReadingSequence::choice));
  state.counters["draws_per_load"] = double(controls::nxButtons_H::draws() - before) / double(state.iterations());
}
BENCHMARK(BM_LoadWholeSkin)->Unit(benchmark::kMillisecond);

void BM_SaveWholeSkin(benchmark::State& state) {
  auto& app = *editor().app;
  for (auto _ : state) benchmark::DoNotOptimize(restyler::save_skin(app));
}
BENCHMARK(BM_SaveWholeSkin)->Unit(benchmark::kMillisecond);

void send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// The search keyboard's keys repaint their whole panel at every step; the
// queue's buttons leave it to the next paint, which the loop runs.
void drag_step(benchmark::State& state, controls::nxButtons_H& b, ui::PictureBox& panel) {
  panel.set_Visible(true);
  panel.ZOrder(ui::vbBringToFront);
  b.Move(100, 100);
  QWidget* w = b.widget();
  send(w, QEvent::MouseButtonPress, {6, 5}, Qt::LeftButton, Qt::LeftButton);
  ui::do_events();
  int dx = 3;
  for (auto _ : state) {
    send(w, QEvent::MouseMove, {6 + dx, 5}, Qt::NoButton, Qt::LeftButton);
    ui::do_events();
    dx = -dx;
  }
  send(w, QEvent::MouseButtonRelease, {6, 5}, Qt::LeftButton, Qt::NoButton);
  panel.set_Visible(false);
  if (b.Left() != 100 && b.Left() != 103) state.SkipWithError("the button did not follow the pointer");
}

void BM_DragStepRepaintingPanel(benchmark::State& state) {
  auto& f = editor().app->form1;
  drag_step(state, f.nxButtons_H6[12], f.Picture1[restyler::search_screen]);
}
BENCHMARK(BM_DragStepRepaintingPanel)->Unit(benchmark::kMillisecond);

void BM_DragStep(benchmark::State& state) {
  auto& f = editor().app->form1;
  drag_step(state, f.nxButtons_H37[3], f.Picture1[restyler::queue_screen]);
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

}  // namespace
