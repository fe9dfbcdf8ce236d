/*
 * Turns a skin file's name into one list of steps and walks that list both to save and to load, so
 * the two directions keep the same order of lines. layout_of fills a Layout by appending a step
 * per record; each step pairs a printing closure with a reading one, both bound to the live
 * controls and picture names of the app. The list is built afresh at every call, and the Loaded
 * Skin's name must already be set before a load, because pictures resolve against that skin's
 * folder.
 */
#include "files/standin_layouts.h"

#include <functional>
#include <string>
#include <vector>

#include "files/record_bindings.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/pictures.h"
#include "shell/restyler.h"
#include "shell/skin_paths.h"
#include "skin/records.h"

namespace restyler {

namespace ui = platform::ui;
namespace fs = std::filesystem;

namespace {

// One value or record of a file: how it is printed and how it is applied.
struct Step {
  // Both closures refer to controls and names inside the app, so a step must not outlive it.
  std::function<void(skin::ValueWriter&)> write;
  std::function<bool(skin::ItemReader&)> read;
};

// Writing and reading share this one form; changing a flag changes how both sides treat the
// record, and files saved before the change may no longer match.
constexpr skin::ButtonForm kButton{false, skin::Geometry::place_first, false, false, false, false, true};

class Layout {
 public:
  // When the skin name gives no folder, folder_ stays an empty path. It has to be set before the
  // first step is added, because the steps copy it as they are made.
  explicit Layout(Restyler& app) {
    if (auto f = skin_folder_of(app.form4.Combo3.Text())) folder_ = *f;
  }
  std::vector<Step> steps;

  void button(Button& b, std::string& name) {
    steps.push_back({[&b, &name](skin::ValueWriter& out) {
                       ButtonRecord r(b);
                       skin::write_button_record(out, r, kButton, "", name);
                     },
                     [folder = folder_, &b, &name](skin::ItemReader& in) {
                       ButtonRecord r(b);
                       return skin::apply_button_record(in, r, kButton, folder, &name);
                     }});
  }
  // A negative last means up to the group's UBound. Control i uses names[i + offset], so the array
  // must reach last + offset; nothing checks that here.
  template <size_t N>
  void buttons(Buttons& group, std::array<std::string, N>& names, int first = 0, int last = -1, int offset = 0) {
    if (last < 0) last = group.UBound();
    for (int i = first; i <= last; ++i) button(group[i], names[size_t(i + offset)]);
  }
  // A record of one label, picture box or image through the shared records.
  template <class Write, class Apply>
  void record(ui::Control& c, Write write, Apply apply) {
    // The ControlRecord is made when the step runs, not when the layout is built. The reading side
    // needs a named one because apply takes it by non-const reference.
    steps.push_back({[&c, write](skin::ValueWriter& out) { write(out, ControlRecord(c)); },
                     [&c, apply](skin::ItemReader& in) {
                       ControlRecord r(c);
                       return apply(in, r);
                     }});
  }
  void label(ui::Control& c) {
    record(c, [](skin::ValueWriter& out, const ControlRecord& r) { skin::write_label_record(out, r); },
           [](skin::ItemReader& in, ControlRecord& r) { return skin::apply_label_record(in, r); });
  }
  // Walks the indexes the group itself reports, where buttons counts from first to last and so
  // needs every number between them to exist.
  void labels(Labels& group) {
    for (int i : group.indexes()) label(group[i]);
  }
  void box(ui::Control& c) {
    record(c, [](skin::ValueWriter& out, const ControlRecord& r) { skin::write_box_record(out, r); },
           [](skin::ItemReader& in, ControlRecord& r) { return skin::apply_box_record(in, r); });
  }
  void boxes(Pictures& group) {
    for (int i : group.indexes()) box(group[i]);
  }
  void geometry(ui::Control& c) {
    record(c, [](skin::ValueWriter& out, const ControlRecord& r) { skin::write_geometry(out, r); },
           [](skin::ItemReader& in, ControlRecord& r) { return skin::apply_geometry(in, r); });
  }
  void whole(std::function<int32_t()> get, std::function<void(int32_t)> set) {
    steps.push_back({[get](skin::ValueWriter& out) { out.whole(get()); },
                     [set](skin::ItemReader& in) {
                       int32_t v;
                       if (!in.int32(v)) return false;
                       set(v);
                       return true;
                     }});
  }
  void list_index(ui::ComboBox& combo) {
    whole([&combo] { return combo.ListIndex(); }, [&combo](int32_t v) { combo.set_ListIndex(v); });
  }
  // A picture name; when it names a file of the skin, that picture is
  // shown on the panel.
  void picture_name(std::string& name, ui::PictureBox* panel) {
    steps.push_back({[&name](skin::ValueWriter& out) { out.text(name); },
                     [folder = folder_, &name, panel](skin::ItemReader& in) {
                       std::string v;
                       if (!in.text(v)) return false;
                       // The name is taken before the picture is looked for, so a name that finds
                       // no file is still there for the next save.
                       name = v;
                       if (panel)
                         if (auto file = skin::picture_file(folder, name))
                           if (QImage pic = ui::LoadPicture(file->string()); !pic.isNull()) panel->set_Picture(pic);
                       // A missing or unreadable picture is no reading failure: the panel keeps
                       // what it shows and the following steps still run.
                       return true;
                     }});
  }

 private:
  fs::path folder_;  // of the Loaded Skin: picture names resolve there
};

// What each file holds, in its order.
std::vector<Step> layout_of(Restyler& app, std::string_view file) {
  Layout l(app);
  auto& f = app.form1;
  auto& n = app.st.names;
  auto& bg = app.st.backgrounds;
  // Callers may spell the file name in any case; the comparisons below are all in lower case. A
  // name that matches none of them gives an empty list.
  const std::string name = platform::lcase(file);

  if (name == "search.ini") {
    l.buttons(f.nxButtons_H6, n.image_names_H6);
    l.buttons(f.nxButtons_H7, n.image_names_H7);
    l.button(f.nxButtons_H9, n.image_names_H9);
    l.box(f.Label32);
    l.labels(f.Label19);
    l.buttons(f.nxButtons_H36, n.image_names_H36);
  } else if (name == "search_res.ini") {
    l.picture_name(bg.background_search_res, &f.Picture1[search_results_screen]);
    for (auto* g : {&f.Label14, &f.Label15, &f.Label16, &f.Label17}) l.labels(*g);
    l.label(f.Label18);
    l.buttons(f.nxButtons_H26, n.image_names_H26);
    l.button(f.nxButtons_H27, n.image_names_H27);
    l.buttons(f.nxButtons_H28, n.image_names_H28);
    l.boxes(f.Picture7);
  } else if (name == "top20.ini") {
    l.buttons(f.nxButtons_H13, n.image_names_H13, 0, 1);
    l.boxes(f.Picture11);
    l.labels(f.Label8);
    // This single button uses entry 2 of the H13 names, which is why the group above is limited to
    // controls 0 and 1.
    l.button(f.nxButtons_H19, n.image_names_H13[2]);
    l.buttons(f.nxButtons_H29, n.image_names_H29);
    for (auto* g : {&f.Label35, &f.Label36, &f.Label37}) l.labels(*g);
  } else if (name == "decades2.ini") {
    l.buttons(f.nxButtons_H16, n.image_names_H16);
    l.buttons(f.nxButtons_H17, n.image_names_H17);
    l.labels(f.Label30);
    l.labels(f.Label28);
    for (int i : f.Picture15.indexes()) l.geometry(f.Picture15[i]);
    l.labels(f.Label31);
    l.button(f.nxButtons_H40, n.image_names_H40);
    l.label(f.Label42);
  } else if (name == "jumptoletter.ini") {
    l.picture_name(bg.background_jumptoletter, &f.Picture1[jump_screen]);
    l.geometry(f.Picture1[jump_screen]);
    l.buttons(f.nxButtons_H22, n.image_names_H22);
    // Both groups share one name array: nxButtons_H23(0) and (1) use entries 26 and 27, after
    // those of nxButtons_H22.
    l.buttons(f.nxButtons_H23, n.image_names_H22, 0, 1, 26);
  } else if (name == "jumptoletter2.ini") {
    l.buttons(f.nxButtons_H38, n.image_names_H38);
  } else if (name == "history.ini") {
    l.buttons(f.nxButtons_H24, n.image_names_H24);
    l.labels(f.Label11);
    l.label(f.Label12);
    l.boxes(f.Picture5);
  } else if (name == "options.ini") {
    l.buttons(f.nxButtons_H30, n.image_names_H30);
    l.button(f.nxButtons_H31, n.image_names_H31);
    l.button(f.nxButtons_H32, n.image_names_H32);
    l.button(f.nxButtons_H33, n.image_names_H33);
    l.box(f.Picture9);
    l.label(f.Label29);
  } else if (name == "spin.ini") {
    // Only button 5 of this group belongs to the file, with the name entry of the same number.
    l.button(f.nxButtons_H4[5], n.image_names_H4[5]);
  } else if (name == "search_tab.ini") {
    l.buttons(f.nxButtons_H42, n.image_names_H42);
  }
  // A member of a local object is not moved by a plain return, hence the std::move. The steps
  // remain valid once the Layout is gone because they hold copies of its folder, not a pointer to
  // it.
  return std::move(l.steps);
}

}  // namespace

bool standin_load(Restyler& app, std::string_view file, const fs::path& path) {
  if (!platform::file_exists(path)) return false;
  auto in = skin::ItemReader::open(path);
  if (!in) return false;
  // A short or damaged file stops at its first bad value and keeps the rest.
  for (auto& step : layout_of(app, file))
    if (!step.read(*in)) break;
  // True says that the file was there and could be opened, even when a bad value ended the reading
  // early.
  return true;
}

// Every step prints into the writer first; the path is touched only by the final save.
bool standin_save(Restyler& app, std::string_view file, const fs::path& path) {
  skin::ValueWriter out;
  for (auto& step : layout_of(app, file)) step.write(out);
  return out.save(path);
}

}  // namespace restyler
