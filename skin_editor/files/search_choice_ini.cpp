/*
 * Reads and writes search_choice.ini as a fixed sequence of values without keys. apply_values and
 * save_search_choice_ini go through the same values in the same order, so a change to one needs
 * the same change in the other.
 */
#include "files/search_choice_ini.h"

#include <string>

#include "files/loaded_skin.h"
#include "files/screen_background.h"
#include "shell/restyler.h"

namespace restyler {

namespace fs = std::filesystem;

namespace {

constexpr int kChoices = 3;
constexpr skin::ButtonForm kWithCaptionLine{true, skin::Geometry::place_first};
// All four buttons of the file share it, the cancel button too.
constexpr const char* kPrefix = "search Buttons ";

// The two at_end checks accept a file that stops after 44 lines (1 for the background, 4 for the
// geometry, 3 buttons of 13) or after 52, with the label's 8. The last button's 13 lines make the
// full 65.
bool apply_values(Restyler& app, skin::ItemReader& in, const fs::path& folder) {
  auto& f = app.form1;
  auto& n = app.st.names;
  auto& panel = f.Picture1[search_choice_screen];
  if (!apply_background(in, folder, app.st.backgrounds.background_search_choice, panel, app.form5.Image1[12]))
    return false;
  if (!apply_geometry(in, panel)) return false;
  for (int i = 0; i < kChoices; ++i)
    if (!apply_button(in, f.nxButtons_H25[i], kWithCaptionLine, folder, n.image_names_H25[size_t(i)])) return false;
  if (in.at_end()) return true;
  if (!apply_label(in, f.Label39)) return false;
  if (in.at_end()) return true;
  return apply_button(in, f.nxButtons_H14, kWithCaptionLine, folder, n.image_names_H14);
}

}  // namespace

bool save_search_choice_ini(Restyler& app, const fs::path& path) {
  auto& f = app.form1;
  auto& n = app.st.names;
  skin::ValueWriter out;
  out.text(app.st.backgrounds.background_search_choice);
  write_geometry(out, f.Picture1[search_choice_screen]);
  for (int i = 0; i < kChoices; ++i)
    write_button(out, f.nxButtons_H25[i], kWithCaptionLine, kPrefix, n.image_names_H25[size_t(i)]);
  write_label(out, f.Label39);
  write_button(out, f.nxButtons_H14, kWithCaptionLine, kPrefix, n.image_names_H14);
  return out.save(path);
}

// True means only that the file was opened: the result of apply_values is not passed on, so a
// reader that stopped early still counts as loaded.
bool load_search_choice_ini(Restyler& app, const fs::path& path) {
  auto in = open_skin_file(path);
  if (!in) return false;
  apply_values(app, *in, loaded_skin_folder(app));
  return true;
}

}  // namespace restyler
