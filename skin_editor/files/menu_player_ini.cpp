#include "files/menu_player_ini.h"

#include <string>

#include "files/loaded_skin.h"
#include "shell/restyler.h"

namespace restyler {

namespace fs = std::filesystem;

namespace {

constexpr int kMenuButtons = 9;
constexpr int kPlayerButtons = 5;
constexpr skin::ButtonForm kWithCaptionLine{true, skin::Geometry::size_first};
constexpr skin::ButtonForm kOlderMenu{true, skin::Geometry::size_only};

}  // namespace

bool save_menu_ini(Restyler& app, const fs::path& path) {
  auto& f = app.form1;
  skin::ValueWriter out;
  out.text("INI Version").whole(2);
  out.single(ControlRecord(f.Picture2[0]).Height()).single(ControlRecord(f.Picture2[0]).Width());
  for (int i = 0; i < kMenuButtons; ++i)
    write_button(out, f.nxButtons_H1[i], kWithCaptionLine, "Menu Button ", app.st.names.image_names_H1[size_t(i)]);
  return out.save(path);
}

bool load_menu_ini(Restyler& app, const fs::path& path) {
  auto in = open_skin_file(path);
  if (!in) return false;
  auto& f = app.form1;
  double version;
  if (!in->skip() || !in->number(version)) return true;
  // Only 2 is the current layout; any other number is the older one,
  // without the bar's size and the buttons' places.
  const bool current = version == 2;
  if (current) {
    ControlRecord bar(f.Picture2[0]);
    float v;
    if (!in->single(v)) return true;
    bar.set_Height(v);
    if (!in->single(v)) return true;
    bar.set_Width(v);
  }
  const fs::path folder = loaded_skin_folder(app);
  for (int i = 0; i < kMenuButtons; ++i)
    if (!apply_button(*in, f.nxButtons_H1[i], current ? kWithCaptionLine : kOlderMenu, folder,
                      app.st.names.image_names_H1[size_t(i)]))
      break;
  return true;
}

bool save_player_ini(Restyler& app, const fs::path& path) {
  auto& f = app.form1;
  skin::ValueWriter out;
  out.whole(app.form4.Check2.Value());
  for (int i = 0; i < kPlayerButtons; ++i)
    write_button(out, f.nxButtons_H2[i], kWithCaptionLine, "Version 2 Player Button ",
                 app.st.names.image_names_H2[size_t(i)]);
  ControlRecord frame(f.Picture6);
  out.single(frame.Height()).single(frame.Width()).single(frame.Top()).single(frame.Left());
  return out.save(path);
}

bool load_player_ini(Restyler& app, const fs::path& path) {
  auto in = open_skin_file(path);
  if (!in) return false;
  auto& f = app.form1;
  int16_t buttons;
  if (!in->int16(buttons)) return true;
  // The box shows or hides the volume buttons and the slider frame by its
  // own click handling; a value it does not hold is not a skin's.
  if (buttons != 0 && buttons != 1) return true;
  app.form4.Check2.set_Value(buttons);
  const fs::path folder = loaded_skin_folder(app);
  std::string last_caption_line;
  for (int i = 0; i < kPlayerButtons; ++i) {
    // The caption line is read here, so the last one can be looked at.
    if (!in->text(last_caption_line)) return true;
    if (!apply_button(*in, f.nxButtons_H2[i], {false, skin::Geometry::size_first}, folder,
                      app.st.names.image_names_H2[size_t(i)]))
      return true;
  }
  if (last_caption_line.compare(0, 9, "Version 2") != 0) return true;
  ControlRecord frame(f.Picture6);
  float v;
  if (!in->single(v)) return true;
  frame.set_Height(v);
  if (!in->single(v)) return true;
  frame.set_Width(v);
  if (!in->single(v)) return true;
  frame.set_Top(v);
  if (in->single(v)) frame.set_Left(v);
  return true;
}

}  // namespace restyler
