// The editor on a program folder, for the kill test: "start" only starts
// it (its start-up tidies what killed saves left); "once SKIN CAPTION"
// saves the skin once with the first menu button so captioned; "loop SKIN
// A B" saves it over and over, the caption A and B in turn, until killed.
#include <QApplication>
#include <string>

#include "files/skin_files.h"
#include "platform/ui/testing/scripted_responder.h"
#include "shell/restyler.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  auto& responder = platform::ui::testing::install_scripted_responder();
  responder.answer(platform::ui::vbCancel);  // "Load Current Skin": start blank
  restyler::Restyler app;
  app.end_program = [] {};
  app.form1.Show();
  const std::string mode = argc > 1 ? argv[1] : "start";
  if (mode == "start" || argc < 4) return 0;
  app.form4.Combo3.set_Text(argv[2]);
  auto save_as = [&](const char* caption) {
    app.form1.nxButtons_H1[0].set_Caption(caption);
    return restyler::save_skin(app).failed.empty();
  };
  if (mode == "once") return save_as(argv[3]) ? 0 : 1;
  if (argc < 5) return 2;
  for (int i = 0;; ++i)
    if (!save_as(argv[3 + (i % 2)])) return 1;
}
