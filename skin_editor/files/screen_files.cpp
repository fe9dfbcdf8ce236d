/*
 * Saves and loads the screens whose file format is described by a shared layout rather than by
 * code of their own. A file name picks the layout, the layout code walks it, and PreviewScreen
 * turns the names it meets into the preview's controls, picture names and backgrounds. The named
 * save and load functions, and the function objects from screen_file_reader and
 * screen_file_writer, all end in save_with_layout or load_with_layout. A name the preview does not
 * know throws std::logic_error, so a layout and the tables here must be changed together.
 */
#include "files/screen_files.h"

#include <QImage>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>

#include "files/loaded_skin.h"
#include "files/screen_layouts.h"
#include "platform/ui/pictures.h"
#include "shell/restyler.h"

namespace restyler {

namespace fs = std::filesystem;
namespace ui = platform::ui;

namespace {

// The preview's controls and the picture-name globals by the names the
// layouts give them.
class PreviewScreen : public layouts::Screen {
 public:
  // Made anew for each load or save, so the wrappers it collects last for that one pass.
  explicit PreviewScreen(Restyler& app) : app_(app) {}

  skin::SkinButton& button(const std::string& group, int index) override {
    return buttons_.emplace_back(button_of(group, index));
  }
  skin::SkinLabel& control(const std::string& name, int index) override {
    return controls_.emplace_back(control_of(name, index));
  }
  std::string& picture_name(const std::string& names, int index) override;
  std::string& background(const std::string& which) override;
  void show_background(const std::string& which, const fs::path& file) override;

 private:
  Button& button_of(const std::string& group, int index);
  ui::Control& control_of(const std::string& name, int index);

  Restyler& app_;
  // These own the wrappers that button() and control() return by reference. A deque leaves
  // references to its elements valid when more are added at the end; a vector could move them and
  // break those handed out earlier.
  std::deque<ButtonRecord> buttons_;
  std::deque<ControlRecord> controls_;
};

// Looks among the groups first, then among the single buttons, where the index is not used. For
// example, "nxButtons_H7" with index 2 gives f.nxButtons_H7[2], while "nxButtons_H9" gives the
// same button for any index. The layout must name an index the group has.
Button& PreviewScreen::button_of(const std::string& group, int index) {
  auto& f = app_.form1;
  // nxButtons_H4 is here although nav.ini covers its buttons 0 to 4, because the sixth has a file
  // of its own.
  const std::pair<const char*, Buttons*> groups[] = {
      {"nxButtons_H4", &f.nxButtons_H4},   {"nxButtons_H6", &f.nxButtons_H6},   {"nxButtons_H7", &f.nxButtons_H7},
      {"nxButtons_H13", &f.nxButtons_H13}, {"nxButtons_H16", &f.nxButtons_H16}, {"nxButtons_H17", &f.nxButtons_H17},
      {"nxButtons_H22", &f.nxButtons_H22}, {"nxButtons_H23", &f.nxButtons_H23}, {"nxButtons_H24", &f.nxButtons_H24},
      {"nxButtons_H26", &f.nxButtons_H26}, {"nxButtons_H28", &f.nxButtons_H28}, {"nxButtons_H29", &f.nxButtons_H29},
      {"nxButtons_H30", &f.nxButtons_H30}, {"nxButtons_H36", &f.nxButtons_H36}, {"nxButtons_H38", &f.nxButtons_H38},
      {"nxButtons_H42", &f.nxButtons_H42}};
  for (const auto& [name, g] : groups)
    if (group == name) return (*g)[index];
  const std::pair<const char*, Button*> singles[] = {
      {"nxButtons_H9", &f.nxButtons_H9},   {"nxButtons_H19", &f.nxButtons_H19}, {"nxButtons_H27", &f.nxButtons_H27},
      {"nxButtons_H31", &f.nxButtons_H31}, {"nxButtons_H32", &f.nxButtons_H32}, {"nxButtons_H33", &f.nxButtons_H33},
      {"nxButtons_H40", &f.nxButtons_H40}};
  for (const auto& [name, b] : singles)
    if (group == name) return *b;
  throw std::logic_error("no preview button " + group);
}

// Labels, picture boxes and single controls are kept in separate tables because their types
// differ; each match is returned as the ui::Control they share. As with buttons, a single control
// ignores the index.
ui::Control& PreviewScreen::control_of(const std::string& name, int index) {
  auto& f = app_.form1;
  const std::pair<const char*, Labels*> labels[] = {
      {"Label8", &f.Label8},   {"Label11", &f.Label11}, {"Label14", &f.Label14}, {"Label15", &f.Label15},
      {"Label16", &f.Label16}, {"Label17", &f.Label17}, {"Label19", &f.Label19}, {"Label28", &f.Label28},
      {"Label30", &f.Label30}, {"Label31", &f.Label31}, {"Label35", &f.Label35}, {"Label36", &f.Label36},
      {"Label37", &f.Label37}};
  for (const auto& [n, g] : labels)
    if (name == n) return (*g)[index];
  const std::pair<const char*, Pictures*> pictures[] = {{"Picture1", &f.Picture1},
                                                        {"Picture5", &f.Picture5},
                                                        {"Picture7", &f.Picture7},
                                                        {"Picture11", &f.Picture11},
                                                        {"Picture15", &f.Picture15}};
  for (const auto& [n, g] : pictures)
    if (name == n) return (*g)[index];
  const std::pair<const char*, ui::Control*> singles[] = {{"Label12", &f.Label12}, {"Label18", &f.Label18},
                                                          {"Label29", &f.Label29}, {"Label32", &f.Label32},
                                                          {"Label42", &f.Label42}, {"Picture9", &f.Picture9}};
  for (const auto& [n, c] : singles)
    if (name == n) return *c;
  throw std::logic_error("no preview control " + name);
}

// Reduces an array to its first element and its length, so that arrays of different sizes fit in
// one table. The strings stay where they are, and changes through the pointer reach the editor's
// own names.
template <size_t N>
std::pair<std::string*, size_t> entries(std::array<std::string, N>& a) {
  return {a.data(), N};
}

// Returns the editor's own string, so a reader can store into it and a writer can take from it.
// The nxButtons_H23 and nxButtons_H19 buttons have no names in these tables; a layout that asks
// for one gets the exception.
std::string& PreviewScreen::picture_name(const std::string& names, int index) {
  auto& n = app_.st.names;
  const std::pair<const char*, std::pair<std::string*, size_t>> groups[] = {
      {"image_names_H4", entries(n.image_names_H4)},   {"image_names_H6", entries(n.image_names_H6)},
      {"image_names_H7", entries(n.image_names_H7)},   {"image_names_H13", entries(n.image_names_H13)},
      {"image_names_H16", entries(n.image_names_H16)}, {"image_names_H17", entries(n.image_names_H17)},
      {"image_names_H22", entries(n.image_names_H22)}, {"image_names_H24", entries(n.image_names_H24)},
      {"image_names_H26", entries(n.image_names_H26)}, {"image_names_H28", entries(n.image_names_H28)},
      {"image_names_H29", entries(n.image_names_H29)}, {"image_names_H30", entries(n.image_names_H30)},
      {"image_names_H36", entries(n.image_names_H36)}, {"image_names_H38", entries(n.image_names_H38)},
      {"image_names_H42", entries(n.image_names_H42)}};
  for (const auto& [name, g] : groups)
    if (names == name) {
      // An index outside the array, such as -1, leaves the loop; no single name matches a group's,
      // so it ends in the throw below.
      if (index < 0 || size_t(index) >= g.second) break;
      return g.first[index];
    }
  const std::pair<const char*, std::string*> singles[] = {
      {"image_names_H9", &n.image_names_H9},   {"image_names_H27", &n.image_names_H27},
      {"image_names_H31", &n.image_names_H31}, {"image_names_H32", &n.image_names_H32},
      {"image_names_H33", &n.image_names_H33}, {"image_names_H40", &n.image_names_H40}};
  for (const auto& [name, s] : singles)
    if (names == name) return *s;
  throw std::logic_error("no picture name " + names + " " + std::to_string(index));
}

// A further screen with a background needs its name both here and in show_background, which passes
// over names it does not know.
std::string& PreviewScreen::background(const std::string& which) {
  auto& bg = app_.st.backgrounds;
  if (which == "background_search_res") return bg.background_search_res;
  if (which == "background_jumptoletter") return bg.background_jumptoletter;
  throw std::logic_error("no background " + which);
}

// The screen's panel and its thumbnail in the Texture Viewer; a file that
// is no picture leaves both as they were.
void PreviewScreen::show_background(const std::string& which, const fs::path& file) {
  QImage pic = ui::LoadPicture(file.string());
  if (pic.isNull()) return;
  auto& f = app_.form1;
  if (which == "background_search_res") {
    // The thumbnail and the panel get the same image, so the Texture Viewer agrees with the
    // preview.
    app_.form5.Image7.set_Picture(pic);
    f.Picture1[search_results_screen].set_Picture(pic);
  } else if (which == "background_jumptoletter") {
    app_.form5.Image5.set_Picture(pic);
    f.Picture1[jump_screen].set_Picture(pic);
  }
}

bool load_with_layout(Restyler& app, std::string_view file, const fs::path& path) {
  const auto* layout = layouts::screen_layout(file);
  auto in = open_skin_file(path);
  // False means that the name has no layout or the file did not open; in both cases no control has
  // been touched.
  if (!layout || !in) return false;
  // Must outlive the read_layout call, as it owns the wrappers the layout code works through.
  PreviewScreen screen(app);
  layouts::read_layout(*layout, *in, screen, loaded_skin_folder(app));
  // True even if the reading stopped early, as with the readers written by hand.
  return true;
}

bool save_with_layout(Restyler& app, std::string_view file, const fs::path& path) {
  const auto* layout = layouts::screen_layout(file);
  // An unknown name ends here, before anything is written to the path.
  if (!layout) return false;
  PreviewScreen screen(app);
  skin::ValueWriter out;
  layouts::write_layout(*layout, out, screen);
  return out.save(path);
}

}  // namespace

SkinFileFunction screen_file_reader(std::string_view file) {
  // An unknown name gives an empty function, so a caller can test the result before calling it.
  if (!layouts::screen_layout(file)) return {};
  // The name is copied into a string because a string_view does not keep its text alive, and the
  // function may be called long after this one returns.
  return [name = std::string(file)](Restyler& app, const fs::path& p) { return load_with_layout(app, name, p); };
}

SkinFileFunction screen_file_writer(std::string_view file) {
  if (!layouts::screen_layout(file)) return {};
  return [name = std::string(file)](Restyler& app, const fs::path& p) { return save_with_layout(app, name, p); };
}

// In these pairs the fixed name chooses the layout and the path only says where the file is. A
// copy saved under another file name still gets the search.ini layout from this function. Both
// halves of a pair must give the same name, or a file would be read by a layout it was not written
// with.
bool save_search_ini(Restyler& app, const fs::path& path) { return save_with_layout(app, "search.ini", path); }
bool load_search_ini(Restyler& app, const fs::path& path) { return load_with_layout(app, "search.ini", path); }
bool save_top20_ini(Restyler& app, const fs::path& path) { return save_with_layout(app, "top20.ini", path); }
bool load_top20_ini(Restyler& app, const fs::path& path) { return load_with_layout(app, "top20.ini", path); }
bool save_decades2_ini(Restyler& app, const fs::path& path) { return save_with_layout(app, "decades2.ini", path); }
bool load_decades2_ini(Restyler& app, const fs::path& path) { return load_with_layout(app, "decades2.ini", path); }
bool save_search_res_ini(Restyler& app, const fs::path& path) {
  return save_with_layout(app, "search_res.ini", path);
}
bool load_search_res_ini(Restyler& app, const fs::path& path) {
  return load_with_layout(app, "search_res.ini", path);
}
bool save_jumptoletter_ini(Restyler& app, const fs::path& path) {
  return save_with_layout(app, "jumptoletter.ini", path);
}
bool load_jumptoletter_ini(Restyler& app, const fs::path& path) {
  return load_with_layout(app, "jumptoletter.ini", path);
}
bool save_jumptoletter2_ini(Restyler& app, const fs::path& path) {
  return save_with_layout(app, "jumptoletter2.ini", path);
}
bool load_jumptoletter2_ini(Restyler& app, const fs::path& path) {
  return load_with_layout(app, "jumptoletter2.ini", path);
}
bool save_history_ini(Restyler& app, const fs::path& path) { return save_with_layout(app, "history.ini", path); }
bool load_history_ini(Restyler& app, const fs::path& path) { return load_with_layout(app, "history.ini", path); }
bool save_options_ini(Restyler& app, const fs::path& path) { return save_with_layout(app, "options.ini", path); }
bool load_options_ini(Restyler& app, const fs::path& path) { return load_with_layout(app, "options.ini", path); }
bool save_search_tab_ini(Restyler& app, const fs::path& path) {
  return save_with_layout(app, "search_tab.ini", path);
}
bool load_search_tab_ini(Restyler& app, const fs::path& path) {
  return load_with_layout(app, "search_tab.ini", path);
}
bool save_spin_ini(Restyler& app, const fs::path& path) { return save_with_layout(app, "spin.ini", path); }
bool load_spin_ini(Restyler& app, const fs::path& path) { return load_with_layout(app, "spin.ini", path); }

}  // namespace restyler
