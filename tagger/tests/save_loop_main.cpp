// The tag editor on a program folder, for the kill test: "start FOLDER"
// starts it and shows that folder in its lists; "once MEDIA ARTIST" saves
// the media file's side file once with that artist; "loop MEDIA A B" saves
// it over and over, the artist A and B in turn, until killed.
#include <QApplication>
#include <string>

#include "platform/ui/testing/scripted_responder.h"
#include "tagger/form1.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  platform::ui::testing::install_scripted_responder();
  tagger::Form1 form;
  form.Load();
  const std::string mode = argc > 2 ? argv[1] : "";
  if (mode == "start") return form.Dir1.set_Path(argv[2]) ? 0 : 1;
  if (argc < 4) return 2;
  form.Text1.set_Text(argv[2]);
  form.Text3.set_Text("Title");
  auto save_as = [&](const char* artist) {
    form.Text2.set_Text(artist);
    return form.save_tag();
  };
  if (mode == "once") return save_as(argv[3]) ? 0 : 1;
  if (argc < 5) return 2;
  for (int i = 0;; ++i)
    if (!save_as(argv[3 + (i % 2)])) return 1;
}
