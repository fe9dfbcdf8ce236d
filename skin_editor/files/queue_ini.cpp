/*
 * Describes the queue screen once, as an ordered list of elements, and hands that list to shared
 * code for both saving and loading. Reordering the list therefore changes the file format in both
 * directions at once, and files saved earlier would be read into the wrong controls.
 */
#include "files/queue_ini.h"

#include <string>
#include <utility>
#include <vector>

#include "files/loaded_skin.h"
#include "shell/restyler.h"

namespace restyler {

namespace fs = std::filesystem;
namespace ui = platform::ui;

namespace {

constexpr skin::ButtonForm kButton{false, skin::Geometry::place_first};
constexpr int kCoverBoxes = 5;

// The file's elements in its order.
std::vector<SkinElement> elements(Restyler& app, const fs::path& folder) {
  auto& f = app.form1;
  auto& n = app.st.names;
  std::vector<SkinElement> v;
  auto button = [&](controls::nxButtons_H& b, std::string& name) { v.push_back(button_element(b, name, kButton, folder)); };
  auto label = [&](ui::Control& c) { v.push_back(label_element(c)); };
  for (int i = 0; i < 2; ++i) button(f.nxButtons_H18[i], n.image_names_H18[size_t(i)]);
  for (int i = 0; i < 8; ++i) button(f.nxButtons_H37[i], n.image_names_H37[size_t(i)]);
  label(f.Label13);
  for (int i = 0; i < kCoverBoxes; ++i) v.push_back(geometry_element(f.Picture10[i]));
  // The labels go group by group, both of Label22 before the first of Label23: 4 + 2 + 5 + 5 + 5 +
  // 5 = 26 labels, or 208 of the file's 356 lines.
  const std::pair<Labels*, int> rows[] = {{&f.Label21, 4}, {&f.Label22, 2}, {&f.Label23, 5},
                                          {&f.Label24, 5}, {&f.Label25, 5}, {&f.Label26, 5}};
  for (auto [group, count] : rows)
    for (int i = 0; i < count; ++i) label((*group)[i]);
  return v;
}

}  // namespace

bool save_queue_ini(Restyler& app, const fs::path& path) {
  return save_skin_elements(elements(app, loaded_skin_folder(app)), path);
}

bool load_queue_ini(Restyler& app, const fs::path& path) {
  return load_skin_elements(elements(app, loaded_skin_folder(app)), path);
}

}  // namespace restyler
