/*
 * Writes and reads two line-based skin files in which a value is known by its position alone. Each
 * save function and its load function walk the same controls in the same order with the same
 * button forms, so a change to one needs the same change in the other. The readers return true
 * once the file is open, even when they stop early.
 */
#include "files/nav_tab_ini.h"

#include <string>

#include "files/loaded_skin.h"
#include "shell/restyler.h"

namespace restyler {

namespace fs = std::filesystem;

namespace {

constexpr int kNavButtons = 3;
constexpr int kTabButtons = 5;  // the sixth, the spin button, has its own file
constexpr int kSliders = 2;
// A button takes 13 lines with its caption line and 12 without it.
constexpr skin::ButtonForm kWithCaptionLine{true, skin::Geometry::size_first};
constexpr skin::ButtonForm kSliderButton{false, skin::Geometry::size_first};

}  // namespace

// The lines add up to kNavIniLines: 1 + 3×13 + 2 + 8 for the label + 5×13 + 2×(1 + 6 + 12) = 153.
bool save_nav_ini(Restyler& app, const fs::path& path) {
  auto& f = app.form1;
  auto& names = app.st.names;
  skin::ValueWriter out;
  out.whole(app.form4.Combo2.ListIndex());
  for (int i = 0; i < kNavButtons; ++i)
    write_button(out, f.nxButtons_H3[i], kWithCaptionLine, "Nav Button ", names.image_names_H3[size_t(i)]);
  // The reader skips this line and the next unread, but both must be there to keep the label in
  // its place.
  out.empty();
  out.text("Current Position Label");
  write_label(out, f.Label5);
  for (int i = 0; i < kTabButtons; ++i)
    write_button(out, f.nxButtons_H4[i], kWithCaptionLine, "Tab Button ", names.image_names_H4[size_t(i)]);
  for (int i = 0; i < kSliders; ++i) {
    out.text("Slider Config");
    write_box(out, f.Picture13[i]);
    write_button(out, f.nxButtons_H5[i], kSliderButton, "", names.image_names_H5[size_t(i)]);
  }
  return out.save(path);
}

bool load_nav_ini(Restyler& app, const fs::path& path) {
  auto in = open_skin_file(path);
  if (!in) return false;
  auto& f = app.form1;
  auto& names = app.st.names;
  int16_t style;
  if (!in->int16(style)) return true;
  // The list holds four styles; another number is no style of a skin.
  if (style < -1 || style >= app.form4.Combo2.ListCount()) return true;
  // With four styles, -1 to 3 get here; 4 has already ended the reading with nothing changed.
  app.form4.Combo2.set_ListIndex(style);
  const fs::path folder = loaded_skin_folder(app);
  for (int i = 0; i < kNavButtons; ++i)
    if (!apply_button(*in, f.nxButtons_H3[i], kWithCaptionLine, folder, names.image_names_H3[size_t(i)])) return true;
  // The empty line and "Current Position Label".
  if (!in->skip(2) || !apply_label(*in, f.Label5)) return true;
  for (int i = 0; i < kTabButtons; ++i)
    if (!apply_button(*in, f.nxButtons_H4[i], kWithCaptionLine, folder, names.image_names_H4[size_t(i)])) return true;
  for (int i = 0; i < kSliders; ++i) {
    if (!in->skip() || !apply_box(*in, f.Picture13[i])) return true;
    if (!apply_button(*in, f.nxButtons_H5[i], kSliderButton, folder, names.image_names_H5[size_t(i)])) return true;
  }
  return true;
}

bool save_tab_ini(Restyler& app, const fs::path& path) {
  skin::ValueWriter out;
  for (int i = 0; i < kTabButtons; ++i)
    write_button(out, app.form1.nxButtons_H4[i], skin::short_button_form, "Menu Button ", "");
  return out.save(path);
}

bool load_tab_ini(Restyler& app, const fs::path& path) {
  auto in = open_skin_file(path);
  if (!in) return false;
  const fs::path folder = loaded_skin_folder(app);
  // Takes the place of image_names_H4, so the picture names from nav.ini are not overwritten here.
  std::string unused;
  for (int i = 0; i < kTabButtons; ++i)
    if (!apply_button(*in, app.form1.nxButtons_H4[i], skin::short_button_form, folder, unused)) break;
  return true;
}

}  // namespace restyler
