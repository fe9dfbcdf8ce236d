/*
 * Turns ten skin files into ordered lists of records and moves values between those files and a
 * Screen by walking the lists. make_layouts spells out each list through Builder, and
 * screen_layouts keeps the result for the life of the program. read_layout and write_layout walk
 * the same records, so a change to a list alters what is read and what is saved together. A value
 * is known here only by its position, which makes the order of the Builder calls the file format
 * itself.
 */
#include "files/screen_layouts.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace restyler::layouts {

namespace fs = std::filesystem;

namespace {

// Buttons of these files: Top, Left, Height, Width, then the picture name.
constexpr skin::ButtonForm kPlain{false, skin::Geometry::place_first};
// The caption line makes such a button one line longer than a kPlain one: 13 lines instead of 12,
// as Record::lines counts them.
constexpr skin::ButtonForm kCaptioned{true, skin::Geometry::place_first};
// decades2.ini's: size first; the shape is kept while the picture is set,
// and a button left without a picture takes its record's size again.
constexpr skin::ButtonForm kDecades{true, skin::Geometry::size_first, false, true, true};

// Collects records in call order; the steps return the Builder, so a file can be given as one
// chained expression. buttons takes the first and last index, both included, while each takes a
// count.
class Builder {
 public:
  explicit Builder(std::string file) { l_.file = std::move(file); }

  // Members first..last of a group; their picture names are entries
  // name_offset + i of the names' global.
  Builder& buttons(const std::string& group, int first, int last, const skin::ButtonForm& form,
                   const std::string& caption_line, const std::string& names, int name_offset = 0) {
    // Example: nxButtons_H23 runs from 0 to 1 with name_offset 26, so its names are entries 26 and
    // 27 of image_names_H22, right after the 26 names of nxButtons_H22.
    for (int i = first; i <= last; ++i) button(group, i, form, caption_line, names, name_offset + i);
    return *this;
  }
  Builder& button(const std::string& group, int index, const skin::ButtonForm& form, const std::string& caption_line,
                  const std::string& names, int name_index) {
    Record r;
    r.kind = Record::button;
    r.control = group;
    r.index = index;
    r.form = form;
    r.caption_line = caption_line;
    r.names = names;
    r.name_index = name_index;
    l_.records.push_back(std::move(r));
    return *this;
  }
  Builder& each(Record::Kind kind, const std::string& control, int count, unsigned guard = skin::guard_none) {
    for (int i = 0; i < count; ++i) one(kind, control, i, guard);
    return *this;
  }
  // The guard has an effect only for labels, boxes and geometry, and only on reading; write_layout
  // does not look at it.
  Builder& one(Record::Kind kind, const std::string& control, int index = -1, unsigned guard = skin::guard_none) {
    Record r;
    r.kind = kind;
    r.control = control;
    r.index = index;
    r.guard = guard;
    l_.records.push_back(std::move(r));
    return *this;
  }
  // Stands for two lines, the text and the number. The writer's two outputs and the reader's
  // skip(2) have to stay in step with that.
  Builder& version(const std::string& text, int number) {
    Record r;
    r.kind = Record::version;
    r.caption_line = text;
    r.version_number = number;
    l_.records.push_back(std::move(r));
    return *this;
  }
  // Moves the layout out, so done has to be the last call on a Builder.
  Layout done() { return std::move(l_); }

 private:
  Layout l_;
};

// A number as the old caption lines print it: a leading blank for the sign.
std::string numbered(int i) { return " " + std::to_string(i); }

std::vector<Layout> make_layouts() {
  using K = Record::Kind;
  std::vector<Layout> v;

  // The records add up to 28*13 + 4*12 + 12 + 6 + 4*8 + 10*13 = 592 lines, the value of
  // kSearchIniLines. The same sum checks a change to the other layouts.
  v.push_back(Builder("search.ini")
                  .buttons("nxButtons_H6", 0, 27, kCaptioned, "search Buttons ", "image_names_H6")
                  .buttons("nxButtons_H7", 0, 3, kPlain, "", "image_names_H7")
                  .button("nxButtons_H9", -1, kPlain, "", "image_names_H9", -1)
                  .one(K::box, "Label32", -1, skin::guard_place)
                  .each(K::label, "Label19", 4)
                  .buttons("nxButtons_H36", 0, 9, kCaptioned, "search Buttons ", "image_names_H36")
                  .done());

  v.push_back(Builder("search_res.ini")
                  .one(K::background, "background_search_res")
                  .each(K::label, "Label14", 7)
                  .each(K::label, "Label15", 7)
                  .each(K::label, "Label16", 7)
                  .each(K::label, "Label17", 7)
                  .one(K::label, "Label18")
                  .buttons("nxButtons_H26", 0, 4, kCaptioned, "search Results Buttons ", "image_names_H26")
                  .buttons("nxButtons_H28", 0, 1, kCaptioned, "search Results Buttons ", "image_names_H28")
                  .button("nxButtons_H27", -1, kCaptioned, "search Results Buttons ", "image_names_H27", -1)
                  .each(K::box, "Picture7", 7)
                  .done());

  // The entry labels after the play buttons may be missing: older files
  // end there.
  v.push_back(Builder("top20.ini")
                  .buttons("nxButtons_H13", 0, 1, kPlain, "", "image_names_H13")
                  .each(K::box, "Picture11", 10)
                  .each(K::label, "Label8", 10)
                  .button("nxButtons_H19", -1, kPlain, "", "image_names_H13", 2)
                  .buttons("nxButtons_H29", 0, 2, kPlain, "", "image_names_H29")
                  .one(K::tail, "")
                  .each(K::label, "Label35", 10)
                  .each(K::label, "Label36", 10)
                  .each(K::label, "Label37", 10)
                  .done());

  {
    // substr(11) below cuts off "nxButtons_H", so nxButtons_H16 gets its names from
    // image_names_H16. numbered puts a blank before the number, which gives captions such as "Add
    // queue Button ( 0)" and "BACK Button ( 10)".
    Builder b("decades2.ini");
    b.version("INI Version", 1);
    // Both pairs carry the same caption text; only their place tells them apart.
    for (const char* group : {"nxButtons_H16", "nxButtons_H17"})
      for (int i = 0; i < 2; ++i)
        b.button(group, i, kDecades, "Add queue Button (" + numbered(i) + ")",
                 "image_names_H" + std::string(group).substr(11), i);
    b.each(K::label, "Label30", 10).each(K::label, "Label28", 2).each(K::geometry, "Picture15", 10);
    b.each(K::label, "Label31", 10);
    b.button("nxButtons_H40", -1, kDecades, "BACK Button (" + numbered(10) + ")", "image_names_H40", -1);
    b.one(K::label, "Label42");
    v.push_back(b.done());
  }

  // Both button groups share one list of names, so the second starts at entry 26. The total is 1 +
  // 4 + 28*13 = 369 lines.
  v.push_back(Builder("jumptoletter.ini")
                  .one(K::background, "background_jumptoletter")
                  .one(K::geometry, "Picture1", 12)
                  .buttons("nxButtons_H22", 0, 25, kCaptioned, "Jump To Letter Buttons ", "image_names_H22")
                  .buttons("nxButtons_H23", 0, 1, kCaptioned, "Jump To Letter Buttons ", "image_names_H22", 26)
                  .done());

  v.push_back(Builder("jumptoletter2.ini")
                  .buttons("nxButtons_H38", 0, 26, kCaptioned, "Jump To Letter Buttons ", "image_names_H38")
                  .done());

  v.push_back(Builder("history.ini")
                  .buttons("nxButtons_H24", 0, 4, kCaptioned, "History Buttons ", "image_names_H24")
                  .each(K::box, "Picture5", 9)
                  .each(K::label, "Label11", 9)
                  .one(K::label, "Label12")
                  .done());

  v.push_back(Builder("options.ini")
                  .buttons("nxButtons_H30", 0, 7, kPlain, "", "image_names_H30")
                  .button("nxButtons_H31", -1, kPlain, "", "image_names_H31", -1)
                  .button("nxButtons_H32", -1, kPlain, "", "image_names_H32", -1)
                  .button("nxButtons_H33", -1, kPlain, "", "image_names_H33", -1)
                  .one(K::box, "Picture9")
                  .one(K::label, "Label29")
                  .done());

  // One member of a group rather than a single control: index 5 picks the button and also the
  // entry of its picture name.
  v.push_back(Builder("spin.ini").button("nxButtons_H4", 5, kPlain, "", "image_names_H4", 5).done());

  v.push_back(Builder("search_tab.ini")
                  .buttons("nxButtons_H42", 0, 2, kCaptioned, "Seachtab ", "image_names_H42")
                  .done());
  return v;
}

// std::tolower is undefined for negative values other than EOF, so the lambda takes each character
// as unsigned char first.
std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

}  // namespace

// read_layout and write_layout do not consult these counts, so a change in what a record reads or
// writes has to be matched here by hand.
int Record::lines() const {
  switch (kind) {
    case button: return (form.caption_line ? 1 : 0) + 12;
    case label: return 8;
    case box: return 6;
    case geometry: return 4;
    case background: return 1;
    case version: return 2;
    // The mark takes no line itself. In top20.ini the records before it make 212 lines and the 30
    // labels after it 240, together 452.
    case tail: return 0;
  }
  return 0;
}

int Layout::lines() const {
  int n = 0;
  for (const auto& r : records) n += r.lines();
  return n;
}

// Built on the first call, once even if several threads call it together. The vector is const from
// then on, so the pointers screen_layout gives out stay valid until the program ends.
const std::vector<Layout>& screen_layouts() {
  static const std::vector<Layout> layouts = make_layouts();
  return layouts;
}

// Only the name asked for is lowered, so the names given to Builder must be lower case already;
// "Search_Tab.INI" then finds search_tab.ini.
const Layout* screen_layout(std::string_view file) {
  const std::string name = lower(file);
  for (const auto& l : screen_layouts())
    if (l.file == name) return &l;
  return nullptr;
}

// Each record's reader takes up where the one before it stopped. A record that took too many or
// too few lines would shift every value after it, with nothing here to notice.
bool read_layout(const Layout& layout, skin::ItemReader& in, Screen& screen, const fs::path& skin_folder) {
  for (const auto& r : layout.records) {
    switch (r.kind) {
      case Record::button: {
        auto& name = screen.picture_name(r.names, r.name_index);
        if (!skin::apply_button_record(in, screen.button(r.control, r.index), r.form, skin_folder, &name))
          return false;
        break;
      }
      case Record::label:
        if (!skin::apply_label_record(in, screen.control(r.control, r.index), {false, r.guard})) return false;
        break;
      case Record::box:
        if (!skin::apply_box_record(in, screen.control(r.control, r.index), {false, r.guard})) return false;
        break;
      case Record::geometry:
        if (!skin::apply_geometry(in, screen.control(r.control, r.index), r.guard)) return false;
        break;
      case Record::background: {
        // Read into a local first, so a line that cannot be read leaves the Screen's name as it
        // was.
        std::string name;
        std::optional<fs::path> file;
        if (!skin::read_background_line(in, skin_folder, name, file)) return false;
        // The name is stored even when no picture was found for it, so a later save writes it
        // back; show_background is simply not called then.
        screen.background(r.control) = name;
        if (file) screen.show_background(r.control, *file);
        break;
      }
      case Record::version:
        // Not compared: a file of another version is read the same way.
        if (!in.skip(2)) return false;
        break;
      // Input that ends exactly here counts as complete. Input that ends anywhere else is left for
      // the next record to fail on.
      case Record::tail:
        if (in.at_end()) return true;
        break;
    }
  }
  return true;
}

// A tail mark writes nothing and stops nothing, so a top20.ini read in its short form is saved in
// the long one, with the entry labels as the controls hold them.
void write_layout(const Layout& layout, skin::ValueWriter& out, Screen& screen) {
  for (const auto& r : layout.records) {
    switch (r.kind) {
      case Record::button:
        skin::write_button_record(out, screen.button(r.control, r.index), r.form, r.caption_line,
                                  screen.picture_name(r.names, r.name_index));
        break;
      case Record::label: skin::write_label_record(out, screen.control(r.control, r.index)); break;
      case Record::box: skin::write_box_record(out, screen.control(r.control, r.index)); break;
      case Record::geometry: skin::write_geometry(out, screen.control(r.control, r.index)); break;
      case Record::background: out.text(screen.background(r.control)); break;
      case Record::version: out.text(r.caption_line).whole(r.version_number); break;
      case Record::tail: break;
    }
  }
}

}  // namespace restyler::layouts
