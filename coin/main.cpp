#include <QApplication>

#include "coin/form1.h"
#include "platform/system/process.h"
#include "platform/system/single_instance.h"
#include "platform/system/window_flags.h"

int main(int argc, char** argv) {
  // A second copy ends before it shows, reads or writes anything.
  platform::SingleInstance instance("coinwatch");
  if (!instance.is_first()) return 0;
  QApplication app(argc, argv);
  coin::Form1 form;
  form.Load();
  if (platform::start_hint() == platform::StartHint::Normal) {
    form.Show();
  } else if (platform::window_manager_running()) {
    // Started by the player: iconic, never above its full-screen window.
    // Not through Qt's minimised state, which writes the normal initial
    // state again as it maps the window.
    platform::start_iconic(form.window());
    form.Show();
  }
  // Without a window manager nothing would keep a mapped window iconic: the
  // window stays unmapped, and the hook and the timers work all the same.
  return app.exec();
}
