/*
 * Moves the settings of the genre screen and the genre bar between two skin files and the form's
 * controls, record by record and by position alone. Each file opens with a list index, which the
 * bar's reader applies and the genre screen's reader passes over. The save functions must print
 * records in the order the readers take them. The load functions return true once a file was
 * opened, even if reading then stops early.
 */
#include "files/genre_ini.h"

#include <string>

#include "files/loaded_skin.h"
#include "files/screen_background.h"
#include "shell/restyler.h"

namespace restyler {

namespace fs = std::filesystem;

namespace {

constexpr int kGenreLabels = 28;
constexpr int kChoices = 3;     // nxButtons_H46: genres, artists, years
constexpr int kBarButtons = 10;
constexpr skin::ButtonForm kPlain{false, skin::Geometry::place_first};
constexpr skin::ButtonForm kWithCaptionLine{true, skin::Geometry::place_first};
constexpr const char* kChoicePrefix = "Genre Buttons ";
constexpr const char* kBarPrefix = "Genre Bar Buttons ";

// The values of genre.ini after its first line; false where one could not
// be read.
bool apply_genre(Restyler& app, skin::ItemReader& in, const fs::path& folder) {
  // Counting the skipped first line, the lines run 1 + 1 + 28 x 8 + 2 x 12 = 250 to the first two
  // buttons; three choices of 13 lines reach 289, and the last button's 12 reach 301.
  auto& f = app.form1;
  auto& n = app.st.names;
  if (!apply_background(in, folder, app.st.backgrounds.background_genre, f.Picture1[genre_screen], app.form5.Image8))
    return false;
  for (int i = 0; i < kGenreLabels; ++i)
    if (!apply_label(in, f.Label20[i])) return false;
  for (int i = 0; i < 2; ++i)
    if (!apply_button(in, f.nxButtons_H35[i], kPlain, folder, n.image_names_H35[size_t(i)])) return false;
  // An older file ends here, and one only a little newer after the choices.
  if (in.at_end()) return true;
  for (int i = 0; i < kChoices; ++i)
    if (!apply_button(in, f.nxButtons_H46[i], kWithCaptionLine, folder, n.image_names_H46[size_t(i)])) return false;
  if (in.at_end()) return true;
  // The third H35 button stands apart from the other two because its record follows the choices;
  // folding it into the loop above would shift the choice records.
  return apply_button(in, f.nxButtons_H35[2], kPlain, folder, n.image_names_H35[2]);
}

}  // namespace

bool save_genre_ini(Restyler& app, const fs::path& path) {
  auto& f = app.form1;
  auto& n = app.st.names;
  skin::ValueWriter out;
  // Printed although load_genre_ini skips it: without this line the later records would all move
  // up by one.
  out.whole(app.form4.Combo2.ListIndex());
  out.text(app.st.backgrounds.background_genre);
  for (int i = 0; i < kGenreLabels; ++i) write_label(out, f.Label20[i]);
  for (int i = 0; i < 2; ++i) write_button(out, f.nxButtons_H35[i], kPlain, "", n.image_names_H35[size_t(i)]);
  for (int i = 0; i < kChoices; ++i)
    write_button(out, f.nxButtons_H46[i], kWithCaptionLine, kChoicePrefix, n.image_names_H46[size_t(i)]);
  write_button(out, f.nxButtons_H35[2], kPlain, "", n.image_names_H35[2]);
  return out.save(path);
}

bool load_genre_ini(Restyler& app, const fs::path& path) {
  auto in = open_skin_file(path);
  if (!in) return false;
  if (in->skip()) apply_genre(app, *in, loaded_skin_folder(app));
  return true;
}

bool save_genre_bar_ini(Restyler& app, const fs::path& path) {
  auto& f = app.form1;
  skin::ValueWriter out;
  out.whole(app.form4.Combo5.ListIndex());
  write_geometry(out, f.Picture12[0]);
  for (int i = 0; i < kBarButtons; ++i)
    write_button(out, f.nxButtons_H39[i], kWithCaptionLine, kBarPrefix, app.st.names.image_names_H39[size_t(i)]);
  return out.save(path);
}

bool load_genre_bar_ini(Restyler& app, const fs::path& path) {
  auto in = open_skin_file(path);
  if (!in) return false;
  auto& f = app.form1;
  int16_t style;
  if (!in->int16(style)) return true;
  if (style == 0 || style == 1) app.form4.Combo5.set_ListIndex(style);
  if (!apply_geometry(*in, f.Picture12[0])) return true;
  const fs::path folder = loaded_skin_folder(app);
  // Stops at the first button that fails, since later values could no longer be matched to their
  // controls; buttons already read keep what they got. A whole file is 1 + 4 + 10 x 13 = 135
  // lines.
  for (int i = 0; i < kBarButtons; ++i)
    if (!apply_button(*in, f.nxButtons_H39[i], kWithCaptionLine, folder, app.st.names.image_names_H39[size_t(i)]))
      break;
  return true;
}

}  // namespace restyler
