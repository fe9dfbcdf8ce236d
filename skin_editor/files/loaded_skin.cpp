/*
 * Joins the skin library's record functions to the editor's own controls. The apply and write
 * functions wrap a control in a short-lived record object and hand it to the matching skin
 * function. The element functions bind such a pair to one control, so that a file can be described
 * once as a list and both saved and loaded from it in the same order.
 */
#include "files/loaded_skin.h"

#include "platform/files/paths.h"
#include "shell/restyler.h"
#include "shell/skin_paths.h"

namespace restyler {

namespace fs = std::filesystem;
namespace ui = platform::ui;

fs::path loaded_skin_folder(const Restyler& app) {
  // The fallback covers a name skin_folder_of refuses, so callers get a path in either case and
  // need no check of their own.
  return skin_folder_of(app.form4.Combo3.Text()).value_or(skins_root());
}

std::optional<skin::ItemReader> open_skin_file(const fs::path& path) {
  if (!platform::file_exists(path)) return std::nullopt;
  return skin::ItemReader::open(path);
}

SkinElement button_element(controls::nxButtons_H& b, std::string& name, const skin::ButtonForm& form,
                           const fs::path& folder) {
  // The button and its name are held by reference and must outlive the element; form and folder
  // are copied. The folder is therefore fixed when the element is made, and a list kept while
  // another skin is loaded would still look for pictures in the former one.
  return {[&b, &name, form, folder](skin::ItemReader& in) { return apply_button(in, b, form, folder, name); },
          [&b, &name, form](skin::ValueWriter& out) { write_button(out, b, form, "", name); }};
}

SkinElement label_element(ui::Control& c) {
  return {[&c](skin::ItemReader& in) { return apply_label(in, c); },
          [&c](skin::ValueWriter& out) { write_label(out, c); }};
}

SkinElement geometry_element(ui::Control& c) {
  return {[&c](skin::ItemReader& in) { return apply_geometry(in, c); },
          [&c](skin::ValueWriter& out) { write_geometry(out, c); }};
}

bool save_skin_elements(const std::vector<SkinElement>& elements, const fs::path& path) {
  skin::ValueWriter out;
  // The values gather in the writer first; the file at path is not touched until save, after the
  // last element has printed.
  for (const auto& e : elements) e.write(out);
  return out.save(path);
}

bool load_skin_elements(const std::vector<SkinElement>& elements, const fs::path& path) {
  auto in = open_skin_file(path);
  if (!in) return false;
  // Records carry no marks of their own, so after a failure the next element would take values
  // from the wrong place. Elements already read stay applied.
  for (const auto& e : elements)
    if (!e.read(*in)) break;
  return true;
}

bool apply_button(skin::ItemReader& in, controls::nxButtons_H& b, const skin::ButtonForm& form,
                  const fs::path& folder, std::string& name) {
  ButtonRecord r(b);
  return skin::apply_button_record(in, r, form, folder, &name);
}

void write_button(skin::ValueWriter& out, controls::nxButtons_H& b, const skin::ButtonForm& form,
                  const std::string& caption_prefix, const std::string& name) {
  ButtonRecord r(b);
  skin::write_button_record(out, r, form, caption_prefix, name);
}

bool apply_label(skin::ItemReader& in, platform::ui::Control& c, unsigned guard) {
  ControlRecord r(c);
  return skin::apply_label_record(in, r, {false, guard});
}

void write_label(skin::ValueWriter& out, platform::ui::Control& c) {
  skin::write_label_record(out, ControlRecord(c));
}

bool apply_box(skin::ItemReader& in, platform::ui::Control& c, unsigned guard) {
  ControlRecord r(c);
  return skin::apply_box_record(in, r, {false, guard});
}

void write_box(skin::ValueWriter& out, platform::ui::Control& c) {
  skin::write_box_record(out, ControlRecord(c));
}

bool apply_geometry(skin::ItemReader& in, platform::ui::Control& c, unsigned guard) {
  ControlRecord r(c);
  return skin::apply_geometry(in, r, guard);
}

void write_geometry(skin::ValueWriter& out, platform::ui::Control& c) {
  skin::write_geometry(out, ControlRecord(c));
}

}  // namespace restyler
