#pragma once
// The screen files that are plain sequences of the common records
// (search.ini, top20.ini, decades2.ini, search_res.ini, jumptoletter.ini,
// jumptoletter2.ini, history.ini, options.ini, search_tab.ini, spin.ini):
// each file's records in order, by the names of the preview's controls,
// and one reader and one writer over them.
//
// Nothing here knows the preview's window: a Screen hands out the controls
// by name through the skin records' interfaces, so the same layouts run
// over the editor's preview and over fakes (tests, fuzz targets).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "skin/controls.h"
#include "skin/item_reader.h"
#include "skin/records.h"
#include "skin/value_writer.h"

namespace restyler::layouts {

// The controls and picture names a layout names. Index -1 is a single
// control (or a single name) rather than a member of a group.
class Screen {
 public:
  virtual ~Screen() = default;
  virtual skin::SkinButton& button(const std::string& group, int index) = 0;
  // A label, picture box or screen panel.
  virtual skin::SkinLabel& control(const std::string& name, int index) = 0;
  virtual std::string& picture_name(const std::string& names, int index) = 0;
  virtual std::string& background(const std::string& which) = 0;
  // A background name found its picture: the screen shows it.
  virtual void show_background(const std::string& which, const std::filesystem::path& file) = 0;
};

struct Record {
  enum Kind { button, label, box, geometry, background, version, tail };
  Kind kind = button;
  std::string control;  // button group or control; background: its name's name
  int index = -1;
  skin::ButtonForm form{};
  std::string caption_line;  // button: the text before the caption; version: the version text
  std::string names;         // button: the picture-name global
  int name_index = -1;
  unsigned guard = skin::guard_none;
  int version_number = 0;

  int lines() const;
};

struct Layout {
  std::string file;  // as the reader names it
  std::vector<Record> records;
  int lines() const;
};

// The files above.
const std::vector<Layout>& screen_layouts();
// Found without regard to case; nullptr for a file without a layout here.
const Layout* screen_layout(std::string_view file);

// Applies the records in order, each value as soon as it is read. False at
// the first value that cannot be read (a short or damaged file): what was
// applied stays, everything after it is left as it was. A file may end
// quietly where its layout has a tail mark.
bool read_layout(const Layout& layout, skin::ItemReader& in, Screen& screen,
                 const std::filesystem::path& skin_folder);
void write_layout(const Layout& layout, skin::ValueWriter& out, Screen& screen);

}  // namespace restyler::layouts
