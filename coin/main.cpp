#include <QApplication>

#include "coin/form1.h"
#include "platform/system/process.h"
#include "platform/system/single_instance.h"

int main(int argc, char** argv) {
  // A second copy ends before it shows, reads or writes anything.
  platform::SingleInstance instance("coinwatch");
  if (!instance.is_first()) return 0;
  QApplication app(argc, argv);
  coin::Form1 form;
  form.Load();
  if (platform::start_hint() != platform::StartHint::Normal) form.set_WindowState(platform::ui::vbMinimized);
  form.Show();
  return app.exec();
}
