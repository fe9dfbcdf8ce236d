#pragma once
// What every skin-file reader and writer of the editor shares: the folder
// of the Loaded Skin, where the picture names of any file resolve, and the
// records over the editor's controls.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/record_bindings.h"
#include "skin/item_reader.h"
#include "skin/records.h"
#include "skin/value_writer.h"

namespace restyler {

struct Restyler;

// The Loaded Skin's folder; a refused name resolves in the Skins folder,
// which holds no pictures of a skin.
std::filesystem::path loaded_skin_folder(const Restyler& app);

// Opens a skin file for a reader: nullopt when no file is there.
std::optional<skin::ItemReader> open_skin_file(const std::filesystem::path& path);

// A button record read into one of the editor's buttons; its picture name
// goes to *name whether or not the picture is there.
bool apply_button(skin::ItemReader& in, controls::nxButtons_H& b, const skin::ButtonForm& form,
                  const std::filesystem::path& folder, std::string& name);
void write_button(skin::ValueWriter& out, controls::nxButtons_H& b, const skin::ButtonForm& form,
                  const std::string& caption_prefix, const std::string& name);
bool apply_label(skin::ItemReader& in, platform::ui::Control& c, unsigned guard = skin::guard_none);
void write_label(skin::ValueWriter& out, platform::ui::Control& c);
bool apply_box(skin::ItemReader& in, platform::ui::Control& c, unsigned guard = skin::guard_none);
void write_box(skin::ValueWriter& out, platform::ui::Control& c);
bool apply_geometry(skin::ItemReader& in, platform::ui::Control& c, unsigned guard = skin::guard_none);
void write_geometry(skin::ValueWriter& out, platform::ui::Control& c);

// One record of a file that is read and written element by element, in
// the file's order.
struct SkinElement {
  std::function<bool(skin::ItemReader&)> read;
  std::function<void(skin::ValueWriter&)> write;
};

// The elements of one button (its picture name kept in *name), one label
// and one geometry group.
SkinElement button_element(controls::nxButtons_H& b, std::string& name, const skin::ButtonForm& form,
                           const std::filesystem::path& folder);
SkinElement label_element(platform::ui::Control& c);
SkinElement geometry_element(platform::ui::Control& c);

// Writes every element, in order, to the file at path.
bool save_skin_elements(const std::vector<SkinElement>& elements, const std::filesystem::path& path);
// Reads the elements in order until one is missing or refused: false only
// when no file is there.
bool load_skin_elements(const std::vector<SkinElement>& elements, const std::filesystem::path& path);

}  // namespace restyler
