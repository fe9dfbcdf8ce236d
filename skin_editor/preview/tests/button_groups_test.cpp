// The preview's button groups: members, panels, codes and the picture-name
// entry each member owns; the group without handlers.
#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/runtime.h"
#include "preview/button_groups.h"
#include "preview/element_kinds.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
using testing::EditorFixture;
using Entry = std::function<std::string&(ButtonImageNames&, int)>;

// Binds one array of the names struct and gives back a function that picks a member's entry in it.
// The offset serves a group whose entries lie at the end of another group's array: nxButtons_H23
// passes 26, so its member 1 reaches image_names_H22[27], and the single nxButtons_H19 passes 2,
// so index 0 reaches image_names_H13[2].
template <size_t N>
Entry at(std::array<std::string, N> ButtonImageNames::*table, int offset = 0) {
  // The written return type keeps this a reference to the entry itself, which the address
  // comparison below depends on. at() throws on an index outside the array, so a wrong member
  // count or offset in the table cannot read a neighbouring entry unnoticed.
  return [table, offset](ButtonImageNames& n, int i) -> std::string& { return (n.*table).at(size_t(i + offset)); };
}
// For a single button with a text of its own; the index is ignored.
Entry one(std::string ButtonImageNames::*text) {
  return [text](ButtonImageNames& n, int) -> std::string& { return n.*text; };
}

struct GroupRow {
  const char* name;
  int members;        // 0 for a single button
  const char* panel;  // "Picture1(9)"; "Picture13(i)": member i on slider panel i
  int code;
  Entry entry;
};

using N = ButtonImageNames;
// The rows stand in the same order as Form1's button_groups, since the test pairs the two by
// position; a new group needs its row at the same place. nxButtons_H20 has no row because it is
// not registered as a group.
const GroupRow kGroups[] = {
    {"nxButtons_H1", 9, "Picture2(0)", 1, at(&N::image_names_H1)},
    {"nxButtons_H2", 5, "Picture2(1)", 2, at(&N::image_names_H2)},
    {"nxButtons_H3", 3, "Picture1(9)", 3, at(&N::image_names_H3)},
    {"nxButtons_H4", 6, "Picture1(9)", 4, at(&N::image_names_H4)},
    {"nxButtons_H5", 2, "Picture13(i)", 48, at(&N::image_names_H5)},
    {"nxButtons_H6", 28, "Picture1(3)", 9, at(&N::image_names_H6)},
    {"nxButtons_H7", 4, "Picture1(3)", 10, at(&N::image_names_H7)},
    {"nxButtons_H8", 2, "Picture1(10)", 18, at(&N::image_names_H8)},
    {"nxButtons_H9", 0, "Picture1(3)", 12, one(&N::image_names_H9)},
    {"nxButtons_H10", 2, "Picture1(10)", 19, at(&N::image_names_H10)},
    {"nxButtons_H11", 0, "Picture1(10)", 35, one(&N::image_names_H11)},
    {"nxButtons_H12", 5, "Picture1(10)", 34, at(&N::image_names_H12)},
    {"nxButtons_H13", 2, "Picture1(2)", 24, at(&N::image_names_H13)},
    {"nxButtons_H14", 0, "Picture1(14)", 103, one(&N::image_names_H14)},
    {"nxButtons_H15", 0, "Picture1(18)", 104, one(&N::image_names_H15)},
    {"nxButtons_H16", 2, "Picture1(6)", 28, at(&N::image_names_H16)},
    {"nxButtons_H17", 2, "Picture1(6)", 29, at(&N::image_names_H17)},
    {"nxButtons_H18", 2, "Picture1(4)", 40, at(&N::image_names_H18)},
    {"nxButtons_H19", 0, "Picture1(2)", 37, at(&N::image_names_H13, 2)},
    {"nxButtons_H21", 0, "Picture1(8)", 77, one(&N::image_names_H21)},
    {"nxButtons_H22", 26, "Picture1(12)", 41, at(&N::image_names_H22)},
    {"nxButtons_H23", 2, "Picture1(12)", 42, at(&N::image_names_H22, 26)},
    {"nxButtons_H24", 5, "Picture1(1)", 43, at(&N::image_names_H24)},
    {"nxButtons_H25", 3, "Picture1(14)", 78, at(&N::image_names_H25)},
    {"nxButtons_H26", 5, "Picture1(11)", 56, at(&N::image_names_H26)},
    {"nxButtons_H27", 0, "Picture1(11)", 57, one(&N::image_names_H27)},
    {"nxButtons_H28", 2, "Picture1(11)", 55, at(&N::image_names_H28)},
    {"nxButtons_H29", 3, "Picture1(2)", 59, at(&N::image_names_H29)},
    {"nxButtons_H30", 8, "Picture1(5)", 60, at(&N::image_names_H30)},
    {"nxButtons_H31", 0, "Picture1(5)", 61, one(&N::image_names_H31)},
    {"nxButtons_H32", 0, "Picture1(5)", 62, one(&N::image_names_H32)},
    {"nxButtons_H33", 0, "Picture1(5)", 63, one(&N::image_names_H33)},
    {"nxButtons_H34", 2, "Picture1(10)", 64, at(&N::image_names_H34)},
    {"nxButtons_H35", 3, "Picture1(13)", 66, at(&N::image_names_H35)},
    {"nxButtons_H36", 10, "Picture1(3)", 67, at(&N::image_names_H36)},
    {"nxButtons_H37", 8, "Picture1(4)", 69, at(&N::image_names_H37)},
    {"nxButtons_H38", 27, "Picture1(9)", 79, at(&N::image_names_H38)},
    {"nxButtons_H39", 10, "Picture12(0)", 80, at(&N::image_names_H39)},
    {"nxButtons_H40", 0, "Picture1(6)", 85, one(&N::image_names_H40)},
    {"nxButtons_H41", 5, "Picture1(15)", 86, at(&N::image_names_H41)},
    {"nxButtons_H42", 3, "Picture1(11)", 90, at(&N::image_names_H42)},
    {"nxButtons_H43", 10, "Picture1(16)", 94, at(&N::image_names_H43)},
    {"nxButtons_H44", 57, "Picture1(17)", 98, at(&N::image_names_H44)},
    {"nxButtons_H45", 0, "Picture1(17)", 120, one(&N::image_names_H45)},
    {"nxButtons_H46", 3, "Picture1(13)", 105, at(&N::image_names_H46)},
    {"nxButtons_H47", 0, "Picture1(19)", 122, one(&N::image_names_H47)},
    {"nxButtons_H48", 12, "Picture1(19)", 121, at(&N::image_names_H48)},
};

// Turns a row's panel text into the panel: "Picture1(12)" is cut to "12)" and val reads 12 from
// it. The slider form is handled first because its bracket holds no number. The prefixes include
// the bracket, so "Picture12(0)" does not match "Picture1(" and falls through to the last line.
ui::Container* panel_of(Form1& f, const std::string& panel, int member) {
  if (panel == "Picture13(i)") return &f.Picture13[member];
  const int n = platform::fix_to<int>(platform::val(panel.substr(panel.find('(') + 1)));
  if (panel.starts_with("Picture1(")) return &f.Picture1[n];
  if (panel.starts_with("Picture2(")) return &f.Picture2[n];
  return &f.Picture12[n];
}

TEST(ButtonGroups, EachGroupHasItsMembersPanelCodeAndEntries) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& f = app.form1;
  // Stops here on a different count, as the loop indexes both lists with the same k.
  ASSERT_EQ(f.button_groups.size(), std::size(kGroups));
  for (size_t k = 0; k < std::size(kGroups); ++k) {
    const GroupRow& want = kGroups[k];
    const ButtonGroup& g = f.button_groups[k];
    SCOPED_TRACE(want.name);
    ASSERT_EQ(g.name, want.name);
    // Compares addresses: the lookup must return the registered group itself, not an equal copy.
    EXPECT_EQ(f.button_group(want.name), &g);
    EXPECT_EQ(g.code, want.code);
    // The registry names the same code for the group.
    EXPECT_EQ(element_kind(KindForm::Preview, want.name)->code, want.code);
    // Exactly one of array and single is expected to be set. These are ASSERTs because the lines
    // below dereference the pointers.
    if (want.members == 0) {
      ASSERT_EQ(g.array, nullptr);
      ASSERT_NE(g.single, nullptr);
    } else {
      ASSERT_NE(g.array, nullptr);
      EXPECT_EQ(g.array->Count(), want.members);
      EXPECT_EQ(g.array->LBound(), 0);
      EXPECT_EQ(g.array->UBound(), want.members - 1);
    }
    for (int i : g.indexes()) {
      // A negative index counts as member 0 in the expected values. Without this, -1 with
      // nxButtons_H19's offset of 2 would point at entry 1, which belongs to nxButtons_H13. The
      // group's own calls still get the index unchanged.
      const int member = std::max(i, 0);
      EXPECT_EQ(g.member(i).container(), panel_of(f, want.panel, member)) << i;
      // Addresses are compared, not texts, because two different entries that are both empty would
      // otherwise pass as the same.
      EXPECT_EQ(&g.entry(i), &want.entry(app.st.names, member)) << i;
    }
  }
}

TEST(ButtonGroups, OnlyTheSliderButtonsCannotBeDragged) {
  EditorFixture fx;
  auto& f = fx.start(ui::vbCancel).form1;
  for (const ButtonGroup& g : f.button_groups) {
    // A group's handlers hang on its array, a single button's on the button itself.
    const bool has_move = g.array ? bool(g.array->MouseMove) : bool(g.single->MouseMove);
    // Fails both ways: when nxButtons_H5 gains a move handler and when another group lacks one.
    EXPECT_EQ(has_move, g.name != "nxButtons_H5") << g.name;
    EXPECT_TRUE(g.array ? bool(g.array->Click) && bool(g.array->MouseDown)
                        : bool(g.single->Click) && bool(g.single->MouseDown))
        << g.name;
  }
}

TEST(ButtonGroups, TheGroupWithoutHandlersIsNeitherSelectedNorPicturedNorMoved) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  // Drops the calls recorded during start, so the check for no dialog covers only the events
  // raised below.
  fx.responder->clear();
  auto& b = app.form1.nxButtons_H20[2];
  EXPECT_EQ(app.form1.button_group("nxButtons_H20"), nullptr);
  const float left = b.Left(), top = b.Top();
  // A right press, then a left press, a move of 20 pixels each way with the left button held, a
  // release and a click: together they exercise picturing, dragging and selecting.
  b.HandleMouseDown(2, 0, 5, 5);
  b.HandleMouseDown(1, 0, 5, 5);
  b.HandleMouseMove(1, 0, 25, 25);
  b.HandleMouseUp(1, 0, 25, 25);
  b.HandleClick();
  EXPECT_TRUE(fx.responder->calls().empty()) << "no picture dialog";
  EXPECT_FALSE(app.st.SelectedElementKind);
  // No grab point was stored, so the press itself did nothing; an unchanged position alone would
  // not show that.
  EXPECT_FALSE(app.st.DragGrabX);
  EXPECT_EQ(b.Left(), left);
  EXPECT_EQ(b.Top(), top);
  EXPECT_TRUE(b.Picture().is_nothing());
}

}  // namespace
}  // namespace restyler
