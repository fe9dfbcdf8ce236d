/*
 * Builds the table that lets one set of handlers serve the preview's button groups.
 * make_button_groups ties each name to its control or control array and to a function that finds
 * the picture name of a member, then a second pass fills in the element code and the drag habits.
 * The groups hold pointers and references into the form and the name tables, so both must outlive
 * them and stay where they are. The code filled in here is what a click stores as the selection
 * and what the Tools window's fields search for.
 */
#include "preview/button_groups.h"

#include <array>
#include <set>

#include "preview/element_kinds.h"
#include "preview/form1.h"
#include "preview/image_names.h"

namespace restyler {

namespace {

// The table is captured by reference, so an assignment through the result changes the stored name
// itself. The offset is added to the member's index, and at() throws when the sum is outside the
// table.
template <size_t N>
std::function<std::string&(int)> each(std::array<std::string, N>& table, int offset = 0) {
  return [&table, offset](int i) -> std::string& { return table.at(size_t(i + offset)); };
}

// The index is ignored, so a single button may pass the -1 that indexes() gives for it.
std::function<std::string&(int)> one(std::string& entry) {
  return [&entry](int) -> std::string& { return entry; };
}

}  // namespace

std::vector<ButtonGroup> make_button_groups(Form1& f, ButtonImageNames& n) {
  std::vector<ButtonGroup> groups;
  // The type of the control decides at compile time which pointer is set; the other stays null,
  // and ButtonGroup::member relies on that to choose between them.
  auto add = [&](const char* name, auto& buttons, std::function<std::string&(int)> entry) {
    ButtonGroup g;
    g.name = name;
    if constexpr (std::is_same_v<std::decay_t<decltype(buttons)>, Buttons>) g.array = &buttons;
    else g.single = &buttons;
    g.entry = std::move(entry);
    groups.push_back(std::move(g));
  };
  add("nxButtons_H1", f.nxButtons_H1, each(n.image_names_H1));
  add("nxButtons_H2", f.nxButtons_H2, each(n.image_names_H2));
  add("nxButtons_H3", f.nxButtons_H3, each(n.image_names_H3));
  add("nxButtons_H4", f.nxButtons_H4, each(n.image_names_H4));
  add("nxButtons_H5", f.nxButtons_H5, each(n.image_names_H5));
  add("nxButtons_H6", f.nxButtons_H6, each(n.image_names_H6));
  add("nxButtons_H7", f.nxButtons_H7, each(n.image_names_H7));
  add("nxButtons_H8", f.nxButtons_H8, each(n.image_names_H8));
  add("nxButtons_H9", f.nxButtons_H9, one(n.image_names_H9));
  add("nxButtons_H10", f.nxButtons_H10, each(n.image_names_H10));
  add("nxButtons_H11", f.nxButtons_H11, one(n.image_names_H11));
  add("nxButtons_H12", f.nxButtons_H12, each(n.image_names_H12));
  add("nxButtons_H13", f.nxButtons_H13, each(n.image_names_H13));
  add("nxButtons_H14", f.nxButtons_H14, one(n.image_names_H14));
  add("nxButtons_H15", f.nxButtons_H15, one(n.image_names_H15));
  add("nxButtons_H16", f.nxButtons_H16, each(n.image_names_H16));
  add("nxButtons_H17", f.nxButtons_H17, each(n.image_names_H17));
  add("nxButtons_H18", f.nxButtons_H18, each(n.image_names_H18));
  // This is the entry that member 2 of nxButtons_H13 also owns, so a picture chosen for either
  // button replaces the name stored for both.
  add("nxButtons_H19", f.nxButtons_H19, one(n.image_names_H13[2]));  // the Top 20 page buttons' table
  add("nxButtons_H21", f.nxButtons_H21, one(n.image_names_H21));
  add("nxButtons_H22", f.nxButtons_H22, each(n.image_names_H22));
  add("nxButtons_H23", f.nxButtons_H23, each(n.image_names_H22, 26));  // after the 26 letters
  // Member 0 here owns entry 26 and member 1 owns entry 27 of the table that nxButtons_H22 uses
  // from entry 0. A different offset would make the two groups overwrite each other's names.
  add("nxButtons_H24", f.nxButtons_H24, each(n.image_names_H24));
  add("nxButtons_H25", f.nxButtons_H25, each(n.image_names_H25));
  add("nxButtons_H26", f.nxButtons_H26, each(n.image_names_H26));
  add("nxButtons_H27", f.nxButtons_H27, one(n.image_names_H27));
  add("nxButtons_H28", f.nxButtons_H28, each(n.image_names_H28));
  add("nxButtons_H29", f.nxButtons_H29, each(n.image_names_H29));
  add("nxButtons_H30", f.nxButtons_H30, each(n.image_names_H30));
  add("nxButtons_H31", f.nxButtons_H31, one(n.image_names_H31));
  add("nxButtons_H32", f.nxButtons_H32, one(n.image_names_H32));
  add("nxButtons_H33", f.nxButtons_H33, one(n.image_names_H33));
  add("nxButtons_H34", f.nxButtons_H34, each(n.image_names_H34));
  add("nxButtons_H35", f.nxButtons_H35, each(n.image_names_H35));
  add("nxButtons_H36", f.nxButtons_H36, each(n.image_names_H36));
  add("nxButtons_H37", f.nxButtons_H37, each(n.image_names_H37));
  add("nxButtons_H38", f.nxButtons_H38, each(n.image_names_H38));
  add("nxButtons_H39", f.nxButtons_H39, each(n.image_names_H39));
  add("nxButtons_H40", f.nxButtons_H40, one(n.image_names_H40));
  add("nxButtons_H41", f.nxButtons_H41, each(n.image_names_H41));
  add("nxButtons_H42", f.nxButtons_H42, each(n.image_names_H42));
  add("nxButtons_H43", f.nxButtons_H43, each(n.image_names_H43));
  add("nxButtons_H44", f.nxButtons_H44, each(n.image_names_H44));
  add("nxButtons_H45", f.nxButtons_H45, one(n.image_names_H45));
  add("nxButtons_H46", f.nxButtons_H46, each(n.image_names_H46));
  add("nxButtons_H47", f.nxButtons_H47, one(n.image_names_H47));
  add("nxButtons_H48", f.nxButtons_H48, each(n.image_names_H48));

  // A group missing from this set still drags, but its panel is not refreshed after the step. The
  // names must match those passed to add exactly.
  const std::set<std::string> repainting = {"nxButtons_H6",  "nxButtons_H7",  "nxButtons_H8",  "nxButtons_H9",
                                            "nxButtons_H10", "nxButtons_H11", "nxButtons_H12", "nxButtons_H13",
                                            "nxButtons_H15", "nxButtons_H16", "nxButtons_H17", "nxButtons_H29",
                                            "nxButtons_H34", "nxButtons_H40"};
  for (auto& g : groups) {
    // The code is read straight from the lookup's result, so a group added above also needs its
    // name among the Preview element kinds.
    g.code = element_kind(KindForm::Preview, g.name)->code;
    // The flags are set by name in this one pass, which keeps the list above free of special
    // cases; a new group is draggable unless it is excluded here.
    g.draggable = g.name != "nxButtons_H5";
    g.moves_to_origin = g.name == "nxButtons_H19";
    g.shows_position = g.name == "nxButtons_H3" || g.name == "nxButtons_H38";
    g.repaints_panel = repainting.count(g.name) > 0;
  }
  return groups;
}

}  // namespace restyler
