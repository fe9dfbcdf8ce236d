/*
 * Reads and writes the three chooser screens as plain sequences of records. Each apply function
 * walks its file in order over the form's controls and gives up at the first record that fails;
 * the matching save function must print the same records in the same order, since a record is
 * known just by its position. The load functions open the file, pass on the Loaded Skin's folder
 * for finding pictures, and report whether a file was there, not whether it was read to the end.
 */
#include "files/decades_choosers_ini.h"

#include <string>

#include "files/loaded_skin.h"
#include "files/screen_background.h"
#include "shell/restyler.h"

namespace restyler {

namespace fs = std::filesystem;

namespace {

// Reader and writer loop by these same counts; changing one shifts the records after it and the
// line totals in the header.
constexpr int kYears = 57;
constexpr int kDecades = 6;
constexpr int kMonths = 12;
constexpr int kChartBoxes = 6;
// Size before place; the shape is set once, after the picture, and a
// button without a picture takes its record's size again then (a shape of
// 7 or 8 refused for want of a picture must not leave it another size).
constexpr skin::ButtonForm kChooserButton{false, skin::Geometry::size_first, false, true, true};
constexpr skin::ButtonForm kChoiceButton{true, skin::Geometry::place_first};
// Goes to the writer alone; the reader is given no prefix.
constexpr const char* kChoicePrefix = "Decade Choice Buttons ";

bool apply_year(Restyler& app, skin::ItemReader& in, const fs::path& folder) {
  auto& f = app.form1;
  auto& n = app.st.names;
  auto& panel = f.Picture1[decades_year_screen];
  if (!apply_background(in, folder, app.st.backgrounds.background_decades_year, panel, app.form5.Image11))
    return false;
  // The picture name lands in image_names_H44 even if the picture is missing, so a later save
  // prints it again.
  for (int i = 0; i < kYears; ++i)
    if (!apply_button(in, f.nxButtons_H44[i], kChooserButton, folder, n.image_names_H44[size_t(i)])) return false;
  for (int j = 0; j < kDecades; ++j)
    if (!apply_label(in, f.Label40[j])) return false;
  // The lines so far are 1 for the background, 57 buttons of 12 and 6 labels of 8: 1 + 684 + 48 =
  // 733. The panel's 4 make 737 and the back button's 12 make 749.
  if (in.at_end()) return true;
  if (!apply_geometry(in, panel)) return false;
  if (in.at_end()) return true;
  return apply_button(in, f.nxButtons_H45, kChooserButton, folder, n.image_names_H45);
}

bool apply_month(Restyler& app, skin::ItemReader& in, const fs::path& folder) {
  auto& f = app.form1;
  auto& n = app.st.names;
  auto& panel = f.Picture1[decades_month_screen];
  if (!apply_background(in, folder, app.st.backgrounds.background_decades_month, panel, app.form5.Image13))
    return false;
  for (int i = 0; i < kMonths; ++i)
    if (!apply_button(in, f.nxButtons_H48[i], kChooserButton, folder, n.image_names_H48[size_t(i)])) return false;
  // The && keeps the button from being read out of place when the panel fails. In lines: 1 + 12 x
  // 12 + 4 + 12 = 161.
  return apply_geometry(in, panel) && apply_button(in, f.nxButtons_H47, kChooserButton, folder, n.image_names_H47);
}

bool apply_selector(Restyler& app, skin::ItemReader& in, const fs::path& folder) {
  auto& f = app.form1;
  auto& panel = f.Picture1[decades_chart_screen];
  if (!apply_background(in, folder, app.st.backgrounds.background_decades_selector, panel, app.form5.Image12) ||
      !apply_geometry(in, panel))
    return false;
  for (int i = 0; i < kChartBoxes; ++i)
    if (!apply_geometry(in, f.Picture16[i])) return false;
  for (int j = 0; j < kDecades; ++j)
    if (!apply_label(in, f.Label43[j])) return false;
  // Here 1 + 4 + 6 x 4 + 6 x 8 = 77 lines are read; the button, with its caption line, takes 13
  // more and makes 90.
  if (in.at_end()) return true;
  return apply_button(in, f.nxButtons_H15, kChoiceButton, folder, app.st.names.image_names_H15);
}

}  // namespace

bool save_decades_year_ini(Restyler& app, const fs::path& path) {
  auto& f = app.form1;
  auto& n = app.st.names;
  skin::ValueWriter out;
  out.text(app.st.backgrounds.background_decades_year);
  for (int i = 0; i < kYears; ++i) write_button(out, f.nxButtons_H44[i], kChooserButton, "", n.image_names_H44[size_t(i)]);
  for (int j = 0; j < kDecades; ++j) write_label(out, f.Label40[j]);
  write_geometry(out, f.Picture1[decades_year_screen]);
  write_button(out, f.nxButtons_H45, kChooserButton, "", n.image_names_H45);
  return out.save(path);
}

bool load_decades_year_ini(Restyler& app, const fs::path& path) {
  auto in = open_skin_file(path);
  if (!in) return false;
  apply_year(app, *in, loaded_skin_folder(app));
  return true;
}

bool save_decades_month_ini(Restyler& app, const fs::path& path) {
  auto& f = app.form1;
  auto& n = app.st.names;
  skin::ValueWriter out;
  out.text(app.st.backgrounds.background_decades_month);
  for (int i = 0; i < kMonths; ++i) write_button(out, f.nxButtons_H48[i], kChooserButton, "", n.image_names_H48[size_t(i)]);
  write_geometry(out, f.Picture1[decades_month_screen]);
  write_button(out, f.nxButtons_H47, kChooserButton, "", n.image_names_H47);
  return out.save(path);
}

bool load_decades_month_ini(Restyler& app, const fs::path& path) {
  auto in = open_skin_file(path);
  if (!in) return false;
  apply_month(app, *in, loaded_skin_folder(app));
  return true;
}

bool save_decades_selector_ini(Restyler& app, const fs::path& path) {
  auto& f = app.form1;
  skin::ValueWriter out;
  out.text(app.st.backgrounds.background_decades_selector);
  // The panel goes right after the background here, unlike in the year and month files, because
  // apply_selector reads it there.
  write_geometry(out, f.Picture1[decades_chart_screen]);
  for (int i = 0; i < kChartBoxes; ++i) write_geometry(out, f.Picture16[i]);
  for (int j = 0; j < kDecades; ++j) write_label(out, f.Label43[j]);
  write_button(out, f.nxButtons_H15, kChoiceButton, kChoicePrefix, app.st.names.image_names_H15);
  return out.save(path);
}

bool load_decades_selector_ini(Restyler& app, const fs::path& path) {
  auto in = open_skin_file(path);
  if (!in) return false;
  apply_selector(app, *in, loaded_skin_folder(app));
  return true;
}

}  // namespace restyler
