#pragma once
// The records that recur across the skin files: button, label and box
// (panel) records, the geometry groups and the background picture line,
// each with a reader side (apply_*) and a writer side (write_*).
// An apply_* function returns false at the first value it cannot read;
// what it set before stays set (see ItemReader).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "skin/controls.h"
#include "skin/item_reader.h"
#include "skin/value_writer.h"

namespace skin {

// Top Left Height Width / Height Width Top Left / Height Width alone (older
// files that keep the place of the design).
enum class Geometry { place_first, size_first, size_only };

// Which geometry values are set only when greater than -1.
enum Guard : unsigned {
  guard_none = 0,
  guard_top = 1,
  guard_left = 2,
  guard_height = 4,
  guard_width = 8,
  guard_place = guard_top | guard_left,
  guard_all = 15,
};

struct ButtonForm {
  bool caption_line = false;   // a line for people stands first; dropped
  Geometry order = Geometry::place_first;
  bool kept_caption = false;   // the caption is read and dropped
  bool kept_shape = false;     // the shape is not set to 0 first
  bool resize = false;         // no picture found: Height and Width set again
  bool style_only = false;     // ends after the style values (short record)
  bool picture_line = true;    // the record ends with a picture name
};

// The editor's short record: caption line, caption and style values.
inline constexpr ButtonForm short_button_form{true, Geometry::place_first, false, false, false, true, true};

struct BoxForm {
  bool caption_line = false;
  unsigned guard = guard_none;
};

// Applies a button record. skin_folder resolves the picture name, which is
// stored in *picture_name (when given) whether or not its file is there.
bool apply_button_record(ItemReader& in, SkinButton& b, const ButtonForm& form,
                         const std::filesystem::path& skin_folder, std::string* picture_name);
// Writes it; caption_prefix is joined directly to the caption for the
// caption line.
void write_button_record(ValueWriter& out, const SkinButton& b, const ButtonForm& form,
                         std::string_view caption_prefix, std::string_view picture_name);

// FontSize is the number at the start of its whole line, or with
// size_whole_line false one value like the others.
bool apply_label_record(ItemReader& in, SkinLabel& l, const BoxForm& form = {}, bool size_whole_line = true);
void write_label_record(ValueWriter& out, const SkinLabel& l, bool caption_line = false,
                        std::string_view caption = {});

// BackColor, ForeColor, Top, Left, Height, Width (also a label without
// its font).
bool apply_box_record(ItemReader& in, SkinBox& p, const BoxForm& form = {});
void write_box_record(ValueWriter& out, const SkinBox& p, bool caption_line = false,
                      std::string_view caption = {});

// Top, Left, Height, Width of one control.
bool apply_geometry(ItemReader& in, SkinPlaced& c, unsigned guard = guard_none);
void write_geometry(ValueWriter& out, const SkinPlaced& c);

// A screen's background picture line: the name goes to *name; the file
// it names, when it is there, is returned (otherwise the screen keeps its
// picture). False only when the line cannot be read.
bool read_background_line(ItemReader& in, const std::filesystem::path& skin_folder, std::string& name,
                          std::optional<std::filesystem::path>& file);

}  // namespace skin
