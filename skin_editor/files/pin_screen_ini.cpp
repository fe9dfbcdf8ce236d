/*
 * Saves and loads the PIN pad by line position, with apply_values reading in the order the save
 * function writes. A missing file takes another path, through clear_pictures, while a file that
 * stops early keeps its pictures and still counts as loaded.
 */
#include "files/pin_screen_ini.h"

#include <QImage>
#include <string>

#include "files/loaded_skin.h"
#include "files/screen_background.h"
#include "shell/restyler.h"

namespace restyler {

namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 10;
constexpr skin::ButtonForm kButton{false, skin::Geometry::place_first};

bool apply_values(Restyler& app, skin::ItemReader& in, const fs::path& folder) {
  auto& f = app.form1;
  auto& panel = f.Picture1[pin_screen];
  // The || chain fixes the reading order: background, panel geometry, label. A failure skips what
  // follows it.
  if (!apply_background(in, folder, app.st.backgrounds.background_pin_screen, panel, app.form5.Image10) ||
      !apply_geometry(in, panel) || !apply_label(in, f.Label38))
    return false;
  for (int i = 0; i < kKeys; ++i)
    if (!apply_button(in, f.nxButtons_H43[i], kButton, folder, app.st.names.image_names_H43[size_t(i)])) return false;
  return true;
}

void clear_pictures(Restyler& app) {
  // Names and pictures are emptied together; a name left behind would be saved again with no
  // picture showing.
  auto& f = app.form1;
  app.st.backgrounds.background_pin_screen.clear();
  f.Picture1[pin_screen].set_Picture(QImage());
  app.form5.Image10.set_Picture(QImage());
  for (int i = 0; i < kKeys; ++i) {
    app.st.names.image_names_H43[size_t(i)].clear();
    ButtonRecord(f.nxButtons_H43[i]).set_Picture(std::nullopt);
  }
}

}  // namespace

// The lines are 1 + 4 + 8 + 10×12 = 133.
bool save_pin_screen_ini(Restyler& app, const fs::path& path) {
  auto& f = app.form1;
  skin::ValueWriter out;
  out.text(app.st.backgrounds.background_pin_screen);
  write_geometry(out, f.Picture1[pin_screen]);
  write_label(out, f.Label38);
  for (int i = 0; i < kKeys; ++i) write_button(out, f.nxButtons_H43[i], kButton, "", app.st.names.image_names_H43[size_t(i)]);
  return out.save(path);
}

bool load_pin_screen_ini(Restyler& app, const fs::path& path) {
  auto in = open_skin_file(path);
  if (!in) {
    clear_pictures(app);
    return false;
  }
  apply_values(app, *in, loaded_skin_folder(app));
  return true;
}

}  // namespace restyler
