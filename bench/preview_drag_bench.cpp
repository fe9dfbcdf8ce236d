// One drag step of a preview button: the pointer's move event delivered to
// the button until its screen panel is repainted. Target: under 16 ms (one
// frame at 60 Hz), so a button keeps up with the hand.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <memory>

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
    restyler::hide_all_screens(*app);
  }
};

Editor& editor() {
  static Editor e;
  return e;
}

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
