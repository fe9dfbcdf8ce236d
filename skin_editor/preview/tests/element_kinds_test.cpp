// The element kinds: the registry of the 111 codes against the table the
// editor is designed by, the index rules of a selection, and the Tools
// window's samples selecting themselves.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <tuple>

#include "preview/element_kinds.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
using testing::EditorFixture;

// One expected registry entry, in letters that the tests translate before comparing. In the rows
// below, each group with an index range has rule M and each single control has E or U. The range
// cannot tell E from U: Picture8 empties the index while Label32 leaves it, though both are -1,
// -1.
struct KindRow {
  int code;
  const char* group;
  char form;         // P preview, T Tools window
  int first, last;   // -1, -1 for a single control
  char rule;         // M member index, E empty, U unchanged
  const char* lies_on;
};

// Rows stand in the order of element_kinds(), since the test pairs the two lists by position.
// Codes ascend with gaps: 124 codes less 13 unused ones gives 111 rows. A group name may occur
// twice if the forms differ, as Label5 does with 5 (T) and 39 (P), but a pair of form and name may
// not.
const KindRow kRegistry[] = {
    {1, "nxButtons_H1", 'P', 0, 8, 'M', "Picture2(0)"},
    {2, "nxButtons_H2", 'P', 0, 4, 'M', "Picture2(1)"},
    {3, "nxButtons_H3", 'P', 0, 2, 'M', "Picture1(9)"},
    {4, "nxButtons_H4", 'P', 0, 5, 'M', "Picture1(9)"},
    {5, "Label5", 'T', -1, -1, 'U', "Tools window"},
    {6, "Label6", 'T', 0, 1, 'M', "Tools window"},
    {7, "Label9", 'T', -1, -1, 'U', "Tools window"},
    {8, "nxButtons_H5", 'T', 0, 1, 'M', "Tools window"},
    {9, "nxButtons_H6", 'P', 0, 27, 'M', "Picture1(3)"},
    {10, "nxButtons_H7", 'P', 0, 3, 'M', "Picture1(3)"},
    {11, "Label32", 'P', -1, -1, 'U', "Picture1(3)"},
    {12, "nxButtons_H9", 'P', -1, -1, 'U', "Picture1(3)"},
    {13, "Label7", 'P', 0, 2, 'M', "Picture17 (inside Picture1(8))"},
    {14, "Picture3", 'P', 0, 3, 'M', "Picture1(8); member 2 inside Picture17"},
    {16, "Label6", 'P', 0, 1, 'M', "Picture1(8)"},
    {18, "nxButtons_H8", 'P', 0, 1, 'M', "Picture1(10)"},
    {19, "nxButtons_H10", 'P', 0, 1, 'M', "Picture1(10)"},
    {20, "Picture8", 'P', -1, -1, 'E', "Picture1(10)"},
    {21, "Label2", 'P', 0, 2, 'M', "Picture1(10)"},
    {22, "Label1", 'P', 0, 12, 'M', "Picture1(10)"},
    {23, "Picture11", 'P', 0, 9, 'M', "Picture1(2)"},
    {24, "nxButtons_H13", 'P', 0, 1, 'M', "Picture1(2)"},
    {25, "Picture14", 'P', 0, 3, 'M', "Picture1(10)"},
    {26, "Label42", 'P', -1, -1, 'U', "Picture1(6)"},
    {28, "nxButtons_H16", 'P', 0, 1, 'M', "Picture1(6)"},
    {29, "nxButtons_H17", 'P', 0, 1, 'M', "Picture1(6)"},
    {30, "Label28", 'P', 0, 1, 'M', "Picture1(6)"},
    {31, "Label30", 'P', 0, 9, 'M', "Picture1(6)"},
    {32, "Picture2", 'P', 0, 7, 'M', "the preview form itself"},
    {33, "Label3", 'P', 0, 12, 'M', "Picture1(10)"},
    {34, "nxButtons_H12", 'P', 0, 4, 'M', "Picture1(10)"},
    {35, "nxButtons_H11", 'P', -1, -1, 'U', "Picture1(10)"},
    {36, "Label8", 'P', 0, 9, 'M', "Picture1(2)"},
    {37, "nxButtons_H19", 'P', -1, -1, 'U', "Picture1(2)"},
    {38, "Label4", 'P', 0, 4, 'M', "the preview form itself"},
    {39, "Label5", 'P', -1, -1, 'U', "Picture1(9)"},
    {40, "nxButtons_H18", 'P', 0, 1, 'M', "Picture1(4)"},
    {41, "nxButtons_H22", 'P', 0, 25, 'M', "Picture1(12)"},
    {42, "nxButtons_H23", 'P', 0, 1, 'M', "Picture1(12)"},
    {43, "nxButtons_H24", 'P', 0, 4, 'M', "Picture1(1)"},
    {44, "Label11", 'P', 0, 8, 'M', "Picture1(1)"},
    {45, "Label12", 'P', -1, -1, 'E', "Picture1(1)"},
    {46, "Picture5", 'P', 0, 8, 'M', "Picture1(1)"},
    {47, "Picture13", 'P', 0, 1, 'M', "Picture1(9)"},
    {48, "nxButtons_H5", 'P', 0, 1, 'M', "Picture13(0), Picture13(1)"},
    {49, "Label19", 'P', 0, 3, 'M', "Picture1(3)"},
    {50, "Label14", 'P', 0, 6, 'M', "Picture1(11)"},
    {51, "Label15", 'P', 0, 6, 'M', "Picture1(11)"},
    {52, "Label16", 'P', 0, 6, 'M', "Picture1(11)"},
    {53, "Label17", 'P', 0, 6, 'M', "Picture1(11)"},
    {54, "Label18", 'P', -1, -1, 'U', "Picture1(11)"},
    {55, "nxButtons_H28", 'P', 0, 1, 'M', "Picture1(11)"},
    {56, "nxButtons_H26", 'P', 0, 4, 'M', "Picture1(11)"},
    {57, "nxButtons_H27", 'P', -1, -1, 'U', "Picture1(11)"},
    {58, "Picture7", 'P', 0, 6, 'M', "Picture1(11)"},
    {59, "nxButtons_H29", 'P', 0, 2, 'M', "Picture1(2)"},
    {60, "nxButtons_H30", 'P', 0, 7, 'M', "Picture1(5)"},
    {61, "nxButtons_H31", 'P', -1, -1, 'U', "Picture1(5)"},
    {62, "nxButtons_H32", 'P', -1, -1, 'U', "Picture1(5)"},
    {63, "nxButtons_H33", 'P', -1, -1, 'U', "Picture1(5)"},
    {64, "nxButtons_H34", 'P', 0, 1, 'M', "Picture1(10)"},
    {65, "Label20", 'P', 0, 27, 'M', "Picture1(13)"},
    {66, "nxButtons_H35", 'P', 0, 2, 'M', "Picture1(13)"},
    {67, "nxButtons_H36", 'P', 0, 9, 'M', "Picture1(3)"},
    {68, "Label13", 'P', -1, -1, 'U', "Picture1(4)"},
    {69, "nxButtons_H37", 'P', 0, 7, 'M', "Picture1(4)"},
    {70, "Label23", 'P', 0, 4, 'M', "Picture1(4)"},
    {71, "Label24", 'P', 0, 4, 'M', "Picture1(4)"},
    {72, "Label25", 'P', 0, 4, 'M', "Picture1(4)"},
    {73, "Label26", 'P', 0, 4, 'M', "Picture1(4)"},
    {74, "Label22", 'P', 0, 1, 'M', "Picture1(4)"},
    {75, "Label21", 'P', 0, 3, 'M', "Picture1(4)"},
    {76, "Picture6", 'P', -1, -1, 'U', "Picture2(1)"},
    {77, "nxButtons_H21", 'P', -1, -1, 'U', "Picture1(8)"},
    {78, "nxButtons_H25", 'P', 0, 2, 'M', "Picture1(14)"},
    {79, "nxButtons_H38", 'P', 0, 26, 'M', "Picture1(9)"},
    {80, "nxButtons_H39", 'P', 0, 9, 'M', "Picture12(0)"},
    {81, "Label27", 'P', 0, 1, 'M', "the preview form itself"},
    {82, "Picture15", 'P', 0, 9, 'M', "Picture1(6)"},
    {83, "Label31", 'P', 0, 9, 'M', "Picture1(6)"},
    {84, "Picture10", 'P', 0, 4, 'M', "Picture1(4)"},
    {85, "nxButtons_H40", 'P', -1, -1, 'U', "Picture1(6)"},
    {86, "nxButtons_H41", 'P', 0, 4, 'M', "Picture1(15)"},
    {87, "Label33", 'P', 0, 3, 'M', "Picture1(15)"},
    {88, "Label34", 'P', 0, 2, 'M', "Picture1(15)"},
    {89, "Picture4", 'P', -1, -1, 'E', "Picture1(15)"},
    {90, "nxButtons_H42", 'P', 0, 2, 'M', "Picture1(11)"},
    {91, "Label35", 'P', 0, 9, 'M', "Picture1(2)"},
    {92, "Label36", 'P', 0, 9, 'M', "Picture1(2)"},
    {93, "Label37", 'P', 0, 9, 'M', "Picture1(2)"},
    {94, "nxButtons_H43", 'P', 0, 9, 'M', "Picture1(16)"},
    {95, "Label38", 'P', -1, -1, 'E', "Picture1(16)"},
    {96, "Label39", 'P', -1, -1, 'E', "Picture1(14)"},
    {97, "Label40", 'P', 0, 5, 'M', "Picture1(17)"},
    {98, "nxButtons_H44", 'P', 0, 56, 'M', "Picture1(17)"},
    {99, "Label41", 'P', -1, -1, 'E', "the preview form itself"},
    {100, "Picture16", 'P', 0, 5, 'M', "Picture1(18)"},
    {101, "Picture1", 'P', 0, 19, 'M', "the preview form itself"},
    {102, "Label43", 'P', 0, 5, 'M', "Picture1(18)"},
    {103, "nxButtons_H14", 'P', -1, -1, 'U', "Picture1(14)"},
    {104, "nxButtons_H15", 'P', -1, -1, 'U', "Picture1(18)"},
    {105, "nxButtons_H46", 'P', 0, 2, 'M', "Picture1(13)"},
    {110, "Image1", 'P', 0, 50, 'M', "Picture1(9)"},
    {111, "Image2", 'P', 0, 50, 'M', "Picture1(9)"},
    {112, "Label9", 'P', 0, 50, 'M', "Picture1(9)"},
    {113, "Label10", 'P', 0, 50, 'M', "Picture1(9)"},
    {120, "nxButtons_H45", 'P', -1, -1, 'U', "Picture1(17)"},
    {121, "nxButtons_H48", 'P', 0, 11, 'M', "Picture1(19)"},
    {122, "nxButtons_H47", 'P', -1, -1, 'U', "Picture1(19)"},
    {123, "Picture17", 'P', -1, -1, 'E', "Picture1(8)"},
    {124, "Picture18", 'P', -1, -1, 'U', "the preview form itself"},
};

// Any letter other than M or E becomes unchanged, so a mistyped rule in the table is read as U.
IndexRule rule_of(char c) { return c == 'M' ? IndexRule::member : c == 'E' ? IndexRule::empty : IndexRule::unchanged; }

// Walks both lists side by side, then asks the two lookups for the same entry. A new kind needs
// its row in kRegistry, a new count below and, if it fills a gap, a change to the unused codes in
// the next test.
TEST(ElementKinds, RegistryHoldsEveryCodeOfTheTable) {
  const auto& kinds = element_kinds();
  // An ASSERT, because the loop indexes kRegistry by the size of the other list and would read
  // past its end if the registry were longer.
  ASSERT_EQ(kinds.size(), std::size(kRegistry));
  // The literal catches a kind dropped from both lists at once, which the comparison above would
  // let through.
  ASSERT_EQ(kinds.size(), 111u);
  for (size_t i = 0; i < kinds.size(); ++i) {
    const KindRow& want = kRegistry[i];
    const ElementKind& k = kinds[i];
    SCOPED_TRACE(want.code);
    EXPECT_EQ(k.code, want.code);
    // Compares the text; EXPECT_EQ on two const char* would compare addresses.
    EXPECT_STREQ(k.group, want.group);
    EXPECT_EQ(k.form, want.form == 'T' ? KindForm::Tools : KindForm::Preview);
    EXPECT_EQ(k.first, want.first);
    EXPECT_EQ(k.last, want.last);
    EXPECT_EQ(k.rule, rule_of(want.rule));
    EXPECT_STREQ(k.lies_on, want.lies_on);
    // Here addresses are meant: the lookup has to return the entry inside the list, not an equal
    // copy.
    EXPECT_EQ(element_kind(int16_t(want.code)), &k);
    // If two entries shared a form and a name, the lookup could return only one of them, and the
    // check would fail for the other.
    EXPECT_EQ(element_kind(k.form, k.group), &k) << "each group has one code";
  }
}

// Checks the gaps from both sides: an unused code must be absent from the list and give null from
// the lookup, while the other codes from 1 to 124 must be present in both.
TEST(ElementKinds, UnusedCodesNameNoGroup) {
  std::set<int> used;
  for (const auto& k : element_kinds()) used.insert(k.code);
  for (int code = 1; code <= 124; ++code) {
    const bool unused = std::set<int>{15, 17, 27, 106, 107, 108, 109, 114, 115, 116, 117, 118, 119}.count(code);
    EXPECT_EQ(used.count(code) == 0, unused) << code;
    EXPECT_EQ(element_kind(int16_t(code)) == nullptr, unused) << code;
  }
  // The codes just outside the range give null too, not a neighbouring entry.
  EXPECT_EQ(element_kind(0), nullptr);
  EXPECT_EQ(element_kind(125), nullptr);
  // The same names on the two forms are different groups.
  for (auto [name, preview, tools] : {std::tuple{"Label5", 39, 5}, {"Label6", 16, 6}, {"Label9", 112, 7},
                                      {"nxButtons_H5", 48, 8}}) {
    // Both lookups are dereferenced, so a name belongs in this list only if it is registered on
    // both forms.
    EXPECT_EQ(element_kind(KindForm::Preview, name)->code, preview) << name;
    EXPECT_EQ(element_kind(KindForm::Tools, name)->code, tools) << name;
  }
}

// Runs store_selection on a fresh state per case. The kind is overwritten under each rule; only
// the index depends on the rule, and the clicked index counts for member groups alone.
TEST(Selection, EachRuleTreatsTheIndexItsWay) {
  // A clicked index is passed even where the rule ignores it, so that a rule wrongly using it is
  // noticed: Label32 with 4 before and 3 clicked must end at 4.
  struct Case { int code; std::optional<int16_t> before; int clicked; std::optional<int16_t> after; };
  const Case cases[] = {
      {9, 4, 27, 27},                         // a member: the clicked index
      {9, std::nullopt, 0, 0},
      {20, 4, 3, std::nullopt},               // Picture8: cleared
      {11, 4, 3, 4},                          // Label32: kept
      {11, std::nullopt, 3, std::nullopt},
      {124, 12, -1, 12},                      // the progress bar
      {99, 12, -1, std::nullopt},             // Label41
  };
  for (const Case& c : cases) {
    EditorState st;
    // No case uses code 1, so a kind that was not stored is caught.
    st.SelectedElementKind = 1;
    st.SelectedElementIndex = c.before;
    store_selection(st, *element_kind(int16_t(c.code)), c.clicked);
    EXPECT_EQ(st.SelectedElementKind, c.code);
    EXPECT_EQ(st.SelectedElementIndex, c.after) << c.code;
  }
}

// Makes the same start with either answer, in a new fixture each time so that nothing carries over
// from the first run.
TEST(Selection, StartsEmptyWhetherASkinIsLoadedOrNot) {
  for (int answer : {ui::vbOK, ui::vbCancel}) {
    EditorFixture fx;
    fx.write_settings({"Night"}, "Night");
    std::filesystem::create_directories(fx.skin_dir("Night"));
    auto& st = fx.start(answer).st;
    EXPECT_FALSE(st.SelectedElementKind);
    // Tests for the presence of a value: a stored 0 would fail here, since 0 is a valid member and
    // not the same as no selection.
    EXPECT_FALSE(st.SelectedElementIndex);
    EXPECT_FALSE(st.DragGrabX);
    EXPECT_FALSE(st.DragGrabY);
  }
}

// Raises Click directly on the samples, with no mouse press before it. The cases share one app, so
// each starts from the selection the previous one left.
TEST(Selection, ToolsSamplesSelectThemselvesWithoutAGrabPoint) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& tools = app.form6;
  struct Case { std::function<void()> click; int kind; std::optional<int16_t> index; };
  // Order matters: Label5 keeps the 1 stored by nxButtons_H5(1), and Label9 keeps the 0 stored by
  // Label6(0).
  const Case cases[] = {
      {[&] { tools.nxButtons_H5[1].raise_Click(); }, 8, 1},
      {[&] { tools.Label5.raise_Click(); }, 5, 1},  // the index is left as it was
      {[&] { tools.Label6[0].raise_Click(); }, 6, 0},
      {[&] { tools.Label9.raise_Click(); }, 7, 0},
  };
  for (const Case& c : cases) {
    c.click();
    EXPECT_EQ(app.st.SelectedElementKind, c.kind);
    EXPECT_EQ(app.st.SelectedElementIndex, c.index) << c.kind;
  }
  // Checked after all the clicks, so a grab point that one of them set and none cleared would show
  // here.
  EXPECT_FALSE(app.st.DragGrabX);
}

}  // namespace
}  // namespace restyler
