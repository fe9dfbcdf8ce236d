/*
 * Saves and loads the track-list screen's settings through one ordered list of element records.
 * Both directions rebuild that list from form1's controls and the picture names in app.st.names,
 * then hand it to the shared element writer or reader. Since elements() is the one place that sets
 * the sequence, saving and loading agree on it.
 */
#include "files/tracklist_ini.h"

#include <string>
#include <vector>

#include "files/loaded_skin.h"
#include "shell/restyler.h"

namespace restyler {

namespace fs = std::filesystem;
namespace ui = platform::ui;

namespace {

constexpr skin::ButtonForm kButton{false, skin::Geometry::place_first};

// The file's elements in order: each one read or written by its record.
std::vector<SkinElement> elements(Restyler& app, const fs::path& folder) {
  auto& f = app.form1;
  auto& n = app.st.names;
  std::vector<SkinElement> v;
  auto button = [&](controls::nxButtons_H& b, std::string& name) { v.push_back(button_element(b, name, kButton, folder)); };
  auto geometry = [&](ui::Control& c) { v.push_back(geometry_element(c)); };
  auto labels = [&](Labels& group, int count) {
    for (int i = 0; i < count; ++i) v.push_back(label_element(group[i]));
  };
  // The calls from here on fix the order of the records, so an entry added or moved shifts those
  // behind it.
  for (int i = 0; i < 2; ++i) button(f.nxButtons_H8[i], n.image_names_H8[size_t(i)]);
  for (int i = 0; i < 2; ++i) button(f.nxButtons_H10[i], n.image_names_H10[size_t(i)]);
  for (int i = 0; i < 5; ++i) button(f.nxButtons_H12[i], n.image_names_H12[size_t(i)]);
  button(f.nxButtons_H11, n.image_names_H11);
  geometry(f.Picture8);
  labels(f.Label2, 3);
  for (int i = 0; i < 4; ++i) geometry(f.Picture14[i]);
  labels(f.Label1, 13);
  labels(f.Label3, 13);
  // H34 stands last although its number is higher than none before it requires; sorting by control
  // would change the layout of the file.
  for (int i = 0; i < 2; ++i) button(f.nxButtons_H34[i], n.image_names_H34[size_t(i)]);
  return v;
}

}  // namespace

bool save_tracklist_ini(Restyler& app, const fs::path& path) {
  return save_skin_elements(elements(app, loaded_skin_folder(app)), path);
}

bool load_tracklist_ini(Restyler& app, const fs::path& path) {
  return load_skin_elements(elements(app, loaded_skin_folder(app)), path);
}

}  // namespace restyler
