/*
 * Saves and loads the play options screen by line position. The save function and apply_values
 * must keep the same order, since no line says which control it belongs to. The background and
 * panel come last, so a file cut short in the labels or buttons leaves both as they were.
 */
#include "files/play_options_ini.h"

#include <string>

#include "files/loaded_skin.h"
#include "files/screen_background.h"
#include "shell/restyler.h"

namespace restyler {

namespace fs = std::filesystem;

namespace {

constexpr int kTextLabels = 4;   // Label33: artist, title, message, queue count
constexpr int kButtons = 5;
constexpr int kPriceLabels = 3;  // Label34
constexpr skin::ButtonForm kButton{false, skin::Geometry::place_first};

bool apply_values(Restyler& app, skin::ItemReader& in, const fs::path& folder) {
  auto& f = app.form1;
  if (!apply_geometry(in, f.Picture4)) return false;
  for (int j = 0; j < kTextLabels; ++j)
    if (!apply_label(in, f.Label33[j], skin::guard_all)) return false;
  for (int i = 0; i < kButtons; ++i)
    if (!apply_button(in, f.nxButtons_H41[i], kButton, folder, app.st.names.image_names_H41[size_t(i)])) return false;
  for (int j = 0; j < kPriceLabels; ++j)
    if (!apply_label(in, f.Label34[j], skin::guard_all)) return false;
  auto& panel = f.Picture1[play_options_screen];
  return apply_background(in, folder, app.st.backgrounds.background_play_options, panel, app.form5.Image9) &&
         apply_geometry(in, panel);
}

}  // namespace

// The lines are 4 + 4×8 + 5×12 + 3×8 + 1 + 4 = 125.
bool save_play_options_ini(Restyler& app, const fs::path& path) {
  auto& f = app.form1;
  skin::ValueWriter out;
  write_geometry(out, f.Picture4);
  for (int j = 0; j < kTextLabels; ++j) write_label(out, f.Label33[j]);
  for (int i = 0; i < kButtons; ++i) write_button(out, f.nxButtons_H41[i], kButton, "", app.st.names.image_names_H41[size_t(i)]);
  for (int j = 0; j < kPriceLabels; ++j) write_label(out, f.Label34[j]);
  out.text(app.st.backgrounds.background_play_options);
  write_geometry(out, f.Picture1[play_options_screen]);
  return out.save(path);
}

bool load_play_options_ini(Restyler& app, const fs::path& path) {
  auto in = open_skin_file(path);
  if (!in) return false;
  // The result is dropped on purpose: the caller learns whether the file was there, not whether it
  // was read to its end.
  apply_values(app, *in, loaded_skin_folder(app));
  return true;
}

}  // namespace restyler
