// The Tools window's group operations, one table per operation: for each
// selected kind, the members it touches with their new values, and every
// other element unchanged (a snapshot of the preview before and after).
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/runtime/runtime.h"
#include "tools/element_controls.h"
#include "tools/tests/tools_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
using testing::EditorFixture;

// Holds what one operation is expected to touch, as an inclusive member range per kind. A test
// expands the range of the selected kind into control pointers and compares it with what really
// changed, so both a missed member and an extra one fail.
struct Rows {
  // kind -> the first and last member touched (-1, -1: the single control).
  std::map<int, std::pair<int, int>> rows;
  // A kind without a row gives an empty set. The tests walk through every element kind, so leaving
  // a kind out of a table is itself an expectation: the operation must change nothing there.
  std::set<const ui::Control*> controls(Restyler& app, int kind) const {
    std::set<const ui::Control*> s;
    auto it = rows.find(kind);
    if (it == rows.end()) return s;
    // Both ends are included: {0, 2} yields members 0, 1 and 2, and {-1, -1} runs once with index
    // -1, the member number the tests use for a kind that is not an array.
    for (int i = it->second.first; i <= it->second.second; ++i) s.insert(element_control(app, int16_t(kind), i));
    return s;
  }
};

// Turning the list into a set makes the comparisons independent of the order in which the changes
// are reported.
std::set<const ui::Control*> as_set(const std::vector<const ui::Control*>& v) { return {v.begin(), v.end()}; }

// The ranges include the selected member. The group pass leaves that one out, so its test erases
// it from the set, while the global pass uses the rows whole.
const Rows kFontRows{{{13, {0, 2}}, {16, {0, 1}}, {21, {0, 2}}, {22, {0, 12}}, {30, {0, 1}}, {31, {0, 9}},
                      {33, {0, 12}}, {36, {0, 9}}, {38, {0, 3}}, {44, {0, 8}}, {49, {0, 3}}, {50, {0, 6}},
                      {51, {0, 6}}, {52, {0, 6}}, {53, {0, 6}}, {87, {0, 3}}, {88, {0, 2}}, {91, {0, 9}},
                      {92, {0, 9}}, {93, {0, 9}}}};

TEST(CopyFonts, TheGroupPassSkipsTheSelectedMemberAndTheGlobalPassTakesEveryListedLabel) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  float size = 10;
  for (const ElementKind& k : element_kinds()) {
    SCOPED_TRACE(k.code);
    // The second member is selected, not the first, so the skipped member lies inside the group:
    // for a first index of 0 and a range of {0, 2}, members 0 and 2 must change and member 1 must
    // not.
    const int member = k.is_array() ? k.first + 1 : -1;
    testing::select(app, k.code, member);
    // Each kind gets a size of its own, 10.5 for the first, 11 for the second and so on, so a size
    // left by an earlier pass cannot pass for the result of this one.
    size += 0.5f;
    {
      // The guard lives only inside these braces, so it is gone again when the button is clicked.
      Form6::ShowingValues quiet(t);  // the box alone, not the selected label
      t.Text4.set_Text(platform::single_text(size));
    }
    // Taken after the selection and the text are set, so that the difference holds only what the
    // click does.
    const auto before = testing::snapshot(app);
    t.Command1[0].raise_Click();
    auto want = kFontRows.controls(app, k.code);
    // For a kind without a row the set is already empty and the erase does nothing.
    want.erase(element_control(app, k.code, member));
    EXPECT_EQ(as_set(testing::changed(before, testing::snapshot(app))), want);
    for (const ui::Control* c : want) EXPECT_FLOAT_EQ(c->FontSize(), size);
  }
  // Global: all twenty groups, then the two single labels, whatever is selected.
  testing::select(app, 50, 2);
  {
    Form6::ShowingValues quiet(t);
    t.Text4.set_Text("31");
  }
  const auto before = testing::snapshot(app);
  t.Command1[1].raise_Click();
  std::set<const ui::Control*> want{&app.form1.Label18, &app.form1.Label5};
  // merge() leaves a control behind if the set already holds it, so an overlap between two rows
  // would go unnoticed here; the count below catches it.
  for (const auto& [kind, range] : kFontRows.rows) want.merge(kFontRows.controls(app, kind));
  // The twenty rows hold 138 labels and the two single labels make 140, which also proves that no
  // label is listed twice.
  EXPECT_EQ(want.size(), 140u);
  EXPECT_EQ(as_set(testing::changed(before, testing::snapshot(app))), want);
  EXPECT_FLOAT_EQ(app.form1.Label14[2].FontSize(), 31) << "the selected member too";
}

// The first half needs no selection: the global pass runs without one, so the text in the size box
// is the only thing that can stop it. One snapshot spans all the clicks, and a single change by
// any of them fails the test.
TEST(CopyFonts, GuardsAndTheNameKeepsTheSize) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  const auto before = testing::snapshot(app);
  for (const char* size : {"", "0", "-3", "abc"}) {
    t.Text4.set_Text(size);
    t.Command1[1].raise_Click();
  }
  t.Command4[1].raise_Click();  // no font chosen
  EXPECT_TRUE(testing::changed(before, testing::snapshot(app)).empty());

  testing::select(app, 38, 1);
  t.List1.set_ListIndex(t.List1.ListCount() - 1);
  const std::string name = t.List1.Text();
  const float size = app.form1.Label4[0].FontSize();
  t.Command4[0].raise_Click();
  // Member 1 is the selected one and is left out of the check. Members 2 and 3 show that the copy
  // goes on past it.
  for (int i : {0, 2, 3}) EXPECT_EQ(app.form1.Label4[i].FontName(), name) << i;
  EXPECT_NE(app.form1.Label4[4].FontName(), name) << "member 4 lies outside the range";
  // The size was read before the click, so this shows that copying a font name leaves the size of
  // the label alone.
  EXPECT_FLOAT_EQ(app.form1.Label4[0].FontSize(), size);
}

// The kinds that the global pass colours with nothing selected. Each needs a row in kColourRows as
// well, because a kind without one would add an empty set and drop out of the expectation
// silently.
const std::set<int> kGlobalColourKinds = {1,  2,  3,  4,  8,  9,  10, 12, 18, 19, 24, 28, 29, 34, 35, 37, 40,
                                          41, 42, 43, 55, 56, 59, 60, 64, 67, 69, 78, 79, 80, 86, 94, 98};
// Here the selected member takes the colour too, so the rows are used whole. Ranges are particular
// to an operation: kind 9 runs to 27 here but to 25 for styles, and kind 34 runs to 3 here, to 2
// for styles and to 4 for aligning. A range must not be carried from one table to another.
const Rows kColourRows{{{1, {0, 8}},   {2, {0, 2}},   {3, {0, 2}},   {4, {0, 4}},   {6, {0, 1}},   {8, {0, 1}},
                        {9, {0, 27}},  {10, {0, 3}},  {12, {-1, -1}}, {13, {0, 2}},  {16, {0, 1}},  {18, {0, 1}},
                        {19, {0, 1}},  {21, {0, 2}},  {22, {0, 12}}, {23, {0, 9}},  {24, {0, 1}},  {28, {0, 1}},
                        {29, {0, 1}},  {30, {0, 1}},  {31, {0, 9}},  {33, {0, 12}}, {34, {0, 3}},  {35, {-1, -1}},
                        {36, {0, 9}},  {37, {-1, -1}}, {38, {0, 3}},  {40, {0, 1}},  {41, {0, 25}}, {42, {0, 1}},
                        {43, {0, 4}},  {44, {0, 8}},  {46, {0, 8}},  {49, {0, 3}},  {50, {0, 6}},  {51, {0, 6}},
                        {52, {0, 6}},  {53, {0, 6}},  {55, {0, 1}},  {56, {0, 4}},  {59, {0, 2}},  {60, {0, 7}},
                        {64, {0, 1}},  {65, {0, 27}}, {67, {0, 9}},  {69, {0, 7}},  {70, {0, 4}},  {71, {0, 4}},
                        {72, {0, 4}},  {73, {0, 4}},  {74, {0, 1}},  {75, {0, 3}},  {78, {0, 2}},  {79, {0, 26}},
                        {80, {0, 9}},  {83, {0, 9}},  {86, {0, 4}},  {87, {0, 3}},  {88, {0, 2}},  {91, {0, 9}},
                        {92, {0, 9}},  {93, {0, 9}},  {94, {0, 9}},  {97, {0, 5}},  {98, {0, 56}}, {112, {0, 50}},
                        {113, {0, 50}}, {121, {0, 11}}}};

TEST(CopyColours, EachRowGivesItsGroupTheCurrentColour) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  int32_t colour = 0x00010101;
  for (const ElementKind& k : element_kinds()) {
    SCOPED_TRACE(k.code);
    const int member = k.is_array() ? k.first : -1;
    testing::select(app, k.code, member);
    // Steps to a new colour for each kind, 0x00030406 first and 0x0005070B next. The mask keeps
    // the value within 24 bits when the sum runs over.
    colour = (colour + 0x00020305) & 0x00FFFFFF;
    t.current_colour = colour;
    // The genre labels copy the clicked one's colour.
    if (k.code == 65) app.form1.Label20[0].set_ForeColor(colour);
    const auto before = testing::snapshot(app);
    t.Command2[0].raise_Click();
    auto want = kColourRows.controls(app, k.code);
    // This label is the source and had the colour before the snapshot, so it cannot show up as
    // changed.
    if (k.code == 65) want.erase(&app.form1.Label20[0]);
    // A title's colours are its sample's.
    if (k.code == 6)
      for (int i = 0; i <= 50; ++i) want.merge(std::set<const ui::Control*>{&app.form1.Label9[i], &app.form1.Label10[i]});
    // The samples sit in the Tools window, not in the preview, and their order is crossed: kind
    // 112 goes with index 1 and kind 113 with index 0.
    if (k.code == 112) want.insert(&t.Label6[1]);
    if (k.code == 113) want.insert(&t.Label6[0]);
    EXPECT_EQ(as_set(testing::changed(before, testing::snapshot(app))), want);
    for (const ui::Control* c : want) EXPECT_EQ(c->ForeColor(), colour);
  }
}

TEST(CopyColours, TheGlobalPassTakesItsButtonGroupsAndTheSelectedOne) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  t.current_colour = 0x00123456;
  std::set<const ui::Control*> globals;
  for (int kind : kGlobalColourKinds) globals.merge(kColourRows.controls(app, kind));
  auto before = testing::snapshot(app);
  // Nothing is selected yet, so exactly the global kinds may change.
  t.Command2[1].raise_Click();
  EXPECT_EQ(as_set(testing::changed(before, testing::snapshot(app))), globals);

  // A second colour is needed: with the first one the global controls would already match and
  // would not appear in the difference.
  t.current_colour = 0x00654321;
  // Kind 121 is not among the global kinds, so its twelve members can only come from the
  // selection.
  testing::select(app, 121, 3);
  before = testing::snapshot(app);
  t.Command2[1].raise_Click();
  auto want = globals;
  want.merge(kColourRows.controls(app, 121));
  EXPECT_EQ(as_set(testing::changed(before, testing::snapshot(app))), want);
}

TEST(CopyColours, GradientModesCaptionsAndPictures) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  auto& f = app.form1;
  // A search key: every key takes the colour and the gradient style shown.
  f.nxButtons_H6[3].raise_Click();
  // No guard is held here, so the list and the box act as they do for a user. The index chosen in
  // the list is the gradient mode expected on the buttons, and the typed 255 is the colour
  // expected.
  t.Combo4.user_select(2);
  t.Text2.user_edit("255");
  t.Command2[0].raise_Click();
  for (int i = 0; i <= 27; ++i) {
    EXPECT_EQ(f.nxButtons_H6[i].ForeColor(), 255) << i;
    EXPECT_EQ(f.nxButtons_H6[i].GradientMode(), 2) << i;
  }
  // The top-20 page buttons keep their gradient style.
  const int mode = f.nxButtons_H13[0].GradientMode();
  testing::select(app, 24, 0);
  {
    Form6::ShowingValues quiet(t);  // the list alone, not the selected button
    // Picks an entry that differs from the mode the button has, wrapping from 4 to 0, so that a
    // copied mode would be seen.
    t.Combo4.user_select((mode + 1) % 5);
  }
  t.Command2[0].raise_Click();
  EXPECT_EQ(f.nxButtons_H13[0].GradientMode(), mode);
  EXPECT_EQ(f.nxButtons_H13[0].ForeColor(), 255);
  // Under "Gradient Colour" a caption row only shows its sample text.
  t.Option1[2].user_click();
  testing::select(app, 13, 1);
  // Read before the click, because in this mode the caption is expected to change and the colour
  // is not.
  const int32_t fore = f.Label7[0].ForeColor();
  t.Command2[0].raise_Click();
  for (int i = 0; i <= 2; ++i) EXPECT_EQ(f.Label7[i].Caption(), "TEXT EXAMPLE");
  EXPECT_EQ(f.Label7[0].ForeColor(), fore);
  // "Back Colour" on the Top 20 pictures: cleared to it, one sample line each.
  t.Option1[1].user_click();
  testing::select(app, 23, 0);
  t.current_colour = 0x00FFFFFF;
  t.Command2[0].raise_Click();
  // The second click tests the clearing: without it the picture would hold two lines of text and
  // the print position would stand twice as far down.
  t.Command2[0].raise_Click();
  const float one_line = f.Picture11[9].CurrentY();
  EXPECT_GT(one_line, 0);
  // Printing one more line measures the line height. If the position had already been two lines
  // down, this would bring it to one and a half times the value read, not to double.
  f.Picture11[9].Print("x");
  EXPECT_FLOAT_EQ(f.Picture11[9].CurrentY(), 2 * one_line) << "cleared before printing";
  EXPECT_EQ(f.Picture11[9].BackColor(), 0x00FFFFFF);
}

// Kinds whose members are nxButtons_H controls; the test casts every listed member to that type.
const Rows kStyleRows{{{1, {0, 8}},  {2, {0, 2}},  {3, {0, 2}},   {4, {0, 4}},   {8, {0, 1}},   {9, {0, 25}},
                       {10, {0, 3}}, {18, {0, 1}}, {24, {0, 1}},  {28, {0, 1}},  {29, {0, 1}},  {34, {0, 2}},
                       {40, {0, 1}}, {41, {0, 25}}, {42, {0, 1}}, {43, {0, 4}},  {59, {0, 2}},  {60, {0, 6}},
                       {64, {0, 1}}, {67, {0, 9}}, {69, {0, 7}},  {78, {0, 2}},  {79, {0, 26}}, {80, {0, 9}},
                       {86, {0, 4}}, {94, {0, 9}}, {98, {0, 56}}, {121, {0, 11}}}};

TEST(CopyStyles, EachRowGivesItsRangeTheShapeAndStyleShown) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  int step = 0;
  for (const ElementKind& k : element_kinds()) {
    SCOPED_TRACE(k.code);
    testing::select(app, k.code, k.is_array() ? k.first : -1);
    ++step;
    // The two lists advance with different periods, 7 shapes and 8 styles, so the pairs keep
    // changing: step 7 shows shape 0 with style 7, and step 8 shape 1 with style 0.
    t.Combo1.set_ListIndex(step % 7);
    t.Combo2.set_ListIndex(step % 8);
    // Start every member off the values, so that each one taken shows.
    for (int i : {0, 1, 2})
      if (auto* b = dynamic_cast<controls::nxButtons_H*>(element_control(app, k.code, i))) {
        // One step ahead of the value shown is always a different value, also at the wrap: step 6
        // shows shape 6 and presets shape 0. This runs for buttons without a row too, so a copy
        // onto them by mistake would show.
        b->set_ButtonShape((step + 1) % 7);
        b->set_ButtonStyle((step + 1) % 8);
      }
    for (const auto& [kind, range] : kStyleRows.rows)
      if (kind == k.code)
        for (int i = range.first; i <= range.second; ++i) {
          // The cast to a reference throws std::bad_cast if a row lists a control of another type,
          // where the pointer cast above just skips it.
          auto& b = dynamic_cast<controls::nxButtons_H&>(*element_control(app, k.code, i));
          // The loop above reaches only members 0 to 2. Changing the style alone is enough to make
          // the rest of the range show up in the difference.
          b.set_ButtonStyle((step + 1) % 8);
        }
    const auto before = testing::snapshot(app);
    t.Command3.raise_Click();
    const auto want = kStyleRows.controls(app, k.code);
    EXPECT_EQ(as_set(testing::changed(before, testing::snapshot(app))), want);
    for (const ui::Control* c : want) {
      EXPECT_EQ(dynamic_cast<const controls::nxButtons_H*>(c)->ButtonStyle(), step % 8);
      EXPECT_EQ(dynamic_cast<const controls::nxButtons_H*>(c)->ButtonShape(), step % 7);
    }
  }
}

// Kind 94 starts at member 1 here, though its other rows start at 0. The rows for kinds 110 to 113
// end at 3 because the test sets the cover count to 3.
const Rows kSizeRows{{{1, {0, 8}},   {2, {0, 2}},   {3, {0, 2}},   {4, {0, 4}},   {8, {0, 1}},   {9, {0, 25}},
                      {10, {0, 3}},  {18, {0, 1}},  {22, {0, 12}}, {23, {0, 9}},  {24, {0, 1}},  {25, {0, 3}},
                      {28, {0, 1}},  {29, {0, 1}},  {31, {0, 9}},  {33, {0, 12}}, {34, {0, 2}},  {36, {0, 9}},
                      {40, {0, 1}},  {41, {0, 25}}, {42, {0, 1}},  {43, {0, 4}},  {44, {0, 8}},  {46, {0, 8}},
                      {49, {0, 3}},  {50, {0, 6}},  {51, {0, 6}},  {52, {0, 6}},  {53, {0, 6}},  {59, {0, 2}},
                      {64, {0, 1}},  {65, {0, 27}}, {67, {0, 9}},  {69, {0, 7}},  {78, {0, 2}},  {79, {0, 26}},
                      {80, {0, 9}},  {82, {0, 9}},  {83, {0, 9}},  {86, {0, 4}},  {87, {0, 3}},  {88, {0, 2}},
                      {90, {0, 2}},  {91, {0, 9}},  {92, {0, 9}},  {93, {0, 9}},  {94, {1, 9}},  {97, {0, 5}},
                      {98, {0, 56}}, {101, {0, 11}}, {110, {0, 3}}, {111, {0, 3}}, {112, {0, 3}}, {113, {0, 3}},
                      {121, {0, 11}}}};

TEST(SameSize, EachRowGivesItsRangeTheSizeInTheBoxes) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  // The count is used as the last cover index, so 3 means covers 0 to 3. It must agree with the
  // rows for kinds 110 to 113.
  app.st.cover_count = 3;
  float h = 20;
  for (const ElementKind& k : element_kinds()) {
    SCOPED_TRACE(k.code);
    testing::select(app, k.code, k.is_array() ? k.first : -1);
    h += 1;
    {
      // Keeps the new numbers from reaching the selected control before the snapshot; it would
      // then already have the size and be missing from the difference.
      Form6::ShowingValues quiet(t);
      t.Text3[0].set_Text(platform::single_text(h));
      t.Text3[1].set_Text(platform::single_text(h + 100));
    }
    const auto before = testing::snapshot(app);
    t.Command5.raise_Click();
    const auto want = kSizeRows.controls(app, k.code);
    EXPECT_EQ(as_set(testing::changed(before, testing::snapshot(app))), want);
    for (const ui::Control* c : want) {
      EXPECT_FLOAT_EQ(c->Height(), h);
      EXPECT_FLOAT_EQ(c->Width(), h + 100);
    }
  }
}

TEST(SameSize, EachBoxGovernsItsOwnSideAndTheCoversFollowTheirCount) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  auto& f = app.form1;
  testing::select(app, 9, 3);
  t.Text3[0].set_Text("");
  t.Text3[1].set_Text("90");
  // Member 3 is selected and member 0 is checked, so the height compared here belongs to a control
  // that only the group operation can resize.
  const float h = f.nxButtons_H6[0].Height();
  t.Command5.raise_Click();
  EXPECT_FLOAT_EQ(f.nxButtons_H6[0].Width(), 90);
  EXPECT_FLOAT_EQ(f.nxButtons_H6[0].Height(), h);
  // A cover layout of 21 covers: covers 0 to 20 of every cover group.
  app.st.cover_count = 20;
  testing::select(app, 111, 0);
  t.Text3[0].set_Text("70");
  t.Command5.raise_Click();
  // Index 20 is the last one in the layout and 21 the first outside it, which pins the bound from
  // both sides.
  EXPECT_FLOAT_EQ(f.Image2[20].Height(), 70);
  EXPECT_NE(f.Image2[21].Height(), 70);
  // A count of 80 runs past index 50, where the title rows of the colour table end. The new height
  // 71 tells this click from the one before, which stopped at cover 20.
  app.st.cover_count = 80;  // read from a file without a bound of its own
  t.Text3[0].set_Text("71");
  t.Command5.raise_Click();
  EXPECT_FLOAT_EQ(f.Image2[50].Height(), 71);
}

// A plain map rather than Rows, because the test compares member indexes within a button group and
// not control pointers.
const std::map<int, std::pair<int, int>> kPictureRows = {{1, {0, 8}},  {18, {0, 1}}, {24, {0, 1}}, {28, {0, 1}},
                                                        {29, {0, 1}}, {41, {0, 25}}, {42, {0, 1}}, {43, {0, 4}},
                                                        {64, {0, 1}}, {69, {0, 7}}};

TEST(ClearPictures, EachRowTakesItsGroupsPicturesAndStoredNames) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  for (const ElementKind& k : element_kinds()) {
    // Only button kinds on the preview have a group to look up; the others are passed over.
    if (k.control != KindControl::button || k.form != KindForm::Preview) continue;
    SCOPED_TRACE(k.code);
    const ButtonGroup* g = app.form1.button_group(k.group);
    // ASSERT ends the test here, since the lines below dereference the pointer.
    ASSERT_NE(g, nullptr);
    for (int i : g->indexes()) {
      g->member(i).set_Picture(picture);
      // Every member gets both a picture and a stored name that carries its index, so a cleared
      // one and a kept one can be told apart. A button with index -1 gets "\\images\\b-1.bmp".
      g->entry(i) = "\\images\\b" + std::to_string(i) + ".bmp";
    }
    testing::select(app, k.code, k.is_array() ? k.first : -1);
    t.Command7.raise_Click();
    const auto row = kPictureRows.find(k.code);
    for (int i : g->indexes()) {
      // Checked over all indexes of the group, not just the row, so members beyond the range must
      // keep both the picture and the name. Without a row the whole group must.
      const bool cleared = row != kPictureRows.end() && i >= row->second.first && i <= row->second.second;
      EXPECT_EQ(g->member(i).Picture().kind == controls::Picture::Kind::Bitmap, !cleared) << i;
      EXPECT_EQ(g->entry(i).empty(), cleared) << i;
    }
  }
  // The Top 20 page buttons' stored name belongs to nxButtons_H19, which keeps it.
  EXPECT_EQ(app.st.names.image_names_H13[2], "\\images\\b-1.bmp");
}

const Rows kShiftRows{{{1, {0, 8}},   {3, {0, 2}},   {9, {0, 27}},  {10, {0, 3}},  {16, {0, 1}},  {18, {0, 1}},
                       {19, {0, 1}},  {21, {0, 2}},  {22, {0, 12}}, {23, {0, 9}},  {24, {0, 1}},  {25, {0, 3}},
                       {28, {0, 1}},  {29, {0, 1}},  {30, {0, 1}},  {31, {0, 9}},  {33, {0, 12}}, {36, {0, 9}},
                       {40, {0, 1}},  {43, {0, 4}},  {44, {0, 8}},  {46, {0, 8}},  {49, {0, 3}},  {50, {0, 6}},
                       {51, {0, 6}},  {52, {0, 6}},  {53, {0, 6}},  {54, {-1, -1}}, {58, {0, 6}},  {59, {0, 2}},
                       {64, {0, 1}},  {65, {0, 27}}, {67, {0, 9}},  {69, {0, 7}},  {78, {0, 2}},  {82, {0, 9}},
                       {83, {0, 9}},  {91, {0, 9}},  {92, {0, 9}},  {93, {0, 9}},  {94, {0, 9}},  {97, {0, 5}},
                       {98, {0, 56}}, {100, {0, 5}}, {101, {0, 11}}, {102, {0, 5}}, {110, {0, 3}}, {111, {0, 3}},
                       {112, {0, 3}}, {113, {0, 3}}, {121, {0, 11}}}};

TEST(Shift, EachRowMovesItsRangeByTheTypedDistanceAlongEitherAxis) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  app.st.cover_count = 3;
  // Box and button share the axis index here: 0 is the distance along X and 1 along Y.
  t.Text5[0].set_Text("12.5");
  t.Text5[1].set_Text("-7");
  for (int axis : {0, 1}) {
    SCOPED_TRACE(axis);
    for (const ElementKind& k : element_kinds()) {
      SCOPED_TRACE(k.code);
      testing::select(app, k.code, k.is_array() ? k.first : -1);
      const auto want = kShiftRows.controls(app, k.code);
      std::map<const ui::Control*, float> was;
      // Shifts add up and nothing is put back between kinds or axes, so the starting point has to
      // be read afresh each time. A Left of 40 must become 52.5, a Top of 40 must become 33.
      for (const ui::Control* c : want) was[c] = axis ? c->Top() : c->Left();
      const auto before = testing::snapshot(app);
      t.Command6[axis].raise_Click();
      EXPECT_EQ(as_set(testing::changed(before, testing::snapshot(app))), want);
      for (const ui::Control* c : want) EXPECT_FLOAT_EQ(axis ? c->Top() : c->Left(), was[c] + (axis ? -7 : 12.5f));
    }
  }
  // A text without a number moves nothing; a second click moves again.
  testing::select(app, 9, 2);
  t.Text5[0].set_Text("abc");
  auto before = testing::snapshot(app);
  t.Command6[0].raise_Click();
  EXPECT_TRUE(testing::changed(before, testing::snapshot(app)).empty());
  // The number ends at the comma, so this reads as 1. Two clicks therefore move the button by 2
  // and not by 3.
  t.Text5[0].set_Text("1,5");
  const float left = app.form1.nxButtons_H6[27].Left();
  t.Command6[0].raise_Click();
  t.Command6[0].raise_Click();
  EXPECT_FLOAT_EQ(app.form1.nxButtons_H6[27].Left(), left + 2);
  // Off every screen: refused.
  t.Text5[0].set_Text("1e9");
  // The shifts just made moved the group, so the earlier snapshot no longer fits.
  before = testing::snapshot(app);
  t.Command6[0].raise_Click();
  EXPECT_TRUE(testing::changed(before, testing::snapshot(app)).empty());
}

// The ranges include the reference member; the test takes it out of the expected set, since lining
// up on itself moves nothing.
const Rows kAlignRows{{{1, {0, 8}},   {3, {0, 2}},   {10, {0, 3}},  {16, {0, 1}},  {18, {0, 1}},  {19, {0, 1}},
                       {21, {0, 2}},  {22, {0, 12}}, {23, {0, 9}},  {24, {0, 1}},  {25, {0, 3}},  {28, {0, 1}},
                       {29, {0, 1}},  {31, {0, 9}},  {33, {0, 12}}, {34, {0, 4}},  {36, {0, 9}},  {40, {0, 1}},
                       {43, {0, 4}},  {44, {0, 8}},  {46, {0, 8}},  {49, {0, 3}},  {50, {0, 6}},  {51, {0, 6}},
                       {52, {0, 6}},  {53, {0, 6}},  {64, {0, 1}},  {69, {0, 7}},  {78, {0, 2}},  {83, {0, 9}},
                       {86, {0, 4}},  {91, {0, 9}},  {92, {0, 9}},  {93, {0, 9}},  {97, {0, 5}},  {101, {0, 11}},
                       {105, {0, 2}}, {121, {0, 11}}}};

TEST(Align, EachRowLinesItsRangeUpOnTheSelectedMember) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  for (int axis : {0, 1}) {
    SCOPED_TRACE(axis);
    for (const ElementKind& k : element_kinds()) {
      SCOPED_TRACE(k.code);
      const int member = k.is_array() ? k.first + 1 : -1;
      testing::select(app, k.code, member);
      ui::Control* ref = element_control(app, k.code, member);
      ASSERT_NE(ref, nullptr);
      // Everyone elsewhere, so that each member lined up shows.
      auto want = kAlignRows.controls(app, k.code);
      for (const ui::Control* c : want) {
        // The table hands out const pointers, made for comparing; the controls themselves can be
        // changed.
        auto* m = const_cast<ui::Control*>(c);
        // Spreads the members to distinct places: index 0 goes to 1, index 1 to 4, index 2 to 7.
        // With member 1 as the reference, every other one then has to move to reach 4.
        axis ? m->set_Top(float(m->Index() * 3 + 1)) : m->set_Left(float(m->Index() * 3 + 1));
      }
      // Erased only after the spreading, so that the reference is placed along with the others
      // before it is compared with them.
      want.erase(ref);
      const auto before = testing::snapshot(app);
      t.Command8[axis].raise_Click();
      EXPECT_EQ(as_set(testing::changed(before, testing::snapshot(app))), want);
      for (const ui::Control* c : want) EXPECT_FLOAT_EQ(axis ? c->Top() : c->Left(), axis ? ref->Top() : ref->Left());
    }
  }
  // A panel outside the range is a reference all the same.
  auto& f = app.form1;
  testing::select(app, 101, 15);
  f.Picture1[15].set_Left(33);
  t.Command8[0].raise_Click();
  // Panels 0 to 11 line up on panel 15, although it is not in their range. Panel 12 is neither in
  // the range nor the reference, so it stays where it was.
  for (int i = 0; i <= 11; ++i) EXPECT_FLOAT_EQ(f.Picture1[i].Left(), 33) << i;
  EXPECT_NE(f.Picture1[12].Left(), 33);
}

TEST(Space, EachMemberStartsOneGapPastTheOneBefore) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  auto& f = app.form1;
  // Equal heights: 100, then every 25.
  testing::select(app, 50, 3);
  for (int i = 0; i <= 6; ++i) f.Label14[i].Move(40, i == 0 ? 100 : 0, 90, 20);
  // The gap boxes are numbered the other way round from the buttons: Text6[0] is the Y gap used by
  // Command9[1], and Text6[1] is the X gap used by Command9[0].
  t.Text6[0].set_Text("5");
  t.Command9[1].raise_Click();
  for (int i = 0; i <= 6; ++i) {
    // Member 0 is the anchor and keeps its place, whichever member is selected. With height 20 and
    // gap 5 the tops are 100, 125, 150 and so on up to 250.
    EXPECT_FLOAT_EQ(f.Label14[i].Top(), 100 + 25 * i) << i;
    EXPECT_FLOAT_EQ(f.Label14[i].Left(), 40) << "across stays";
  }
  // Unequal heights: each begins one gap below the bottom of the one before.
  testing::select(app, 44, 0);
  f.Label11[0].Move(0, 0, 50, 20);
  f.Label11[1].Move(0, 0, 50, 30);
  f.Label11[2].Move(0, 0, 50, 10);
  // Text that is not a number counts as a gap of 0, unlike in the shift, where it stops the
  // operation. The tops become 0 + 20 = 20 and 20 + 30 = 50.
  t.Text6[0].set_Text("Text6");
  t.Command9[1].raise_Click();
  EXPECT_FLOAT_EQ(f.Label11[1].Top(), 20);
  EXPECT_FLOAT_EQ(f.Label11[2].Top(), 50);
  // Space X: the same along X with the X gap.
  t.Text6[1].set_Text("-4");
  // A negative gap makes the labels overlap: 0 + 50 - 4 = 46, then 46 + 50 - 4 = 92.
  t.Command9[0].raise_Click();
  EXPECT_FLOAT_EQ(f.Label11[1].Left(), 46);
  EXPECT_FLOAT_EQ(f.Label11[2].Left(), 92);
  // Titles over the covers in use; buttons and single labels have no row.
  app.st.cover_count = 2;
  testing::select(app, 112, 0);
  const float top3 = f.Label9[3].Top();
  // The Y box still holds the text without a number, so the titles touch. With a cover count of 2
  // the last one moved is title 2.
  t.Command9[1].raise_Click();
  EXPECT_FLOAT_EQ(f.Label9[2].Top(), f.Label9[1].Top() + f.Label9[1].Height()) << "a gap of 0";
  EXPECT_FLOAT_EQ(f.Label9[3].Top(), top3);
  for (int16_t code : {9, 54}) {
    testing::select(app, code, 0);
    const auto before = testing::snapshot(app);
    t.Command9[1].raise_Click();
    t.Command9[0].raise_Click();
    EXPECT_TRUE(testing::changed(before, testing::snapshot(app)).empty()) << code;
  }
}

// Rows start at 1 because member 0 is the anchor and never moves. The rows for kinds 112 and 113
// end at 5, the cover count the test sets.
const Rows kSpaceRows{{{22, {1, 12}}, {31, {1, 9}}, {33, {1, 12}}, {44, {1, 8}}, {46, {1, 8}}, {50, {1, 6}},
                       {51, {1, 6}}, {52, {1, 6}}, {53, {1, 6}}, {58, {1, 6}}, {83, {1, 9}}, {112, {1, 5}},
                       {113, {1, 5}}}};

TEST(Space, EachRowStacksItsGroupAlongEitherAxis) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  app.st.cover_count = 5;
  t.Text6[0].set_Text("3");
  t.Text6[1].set_Text("2");
  for (int axis : {0, 1}) {
    SCOPED_TRACE(axis);
    for (const ElementKind& k : element_kinds()) {
      SCOPED_TRACE(k.code);
      testing::select(app, k.code, k.is_array() ? k.first : -1);
      // Everyone at the origin, so that each member stacked shows.
      for (int i = 0; i <= 60; ++i)
        if (ui::Control* c = element_control(app, k.code, i)) c->Move(0, 0);
      const auto before = testing::snapshot(app);
      t.Command9[axis].raise_Click();
      const auto want = kSpaceRows.controls(app, k.code);
      EXPECT_EQ(as_set(testing::changed(before, testing::snapshot(app))), want);
      for (const ui::Control* c : want) {
        // The member before always exists, since the rows start at 1. The set is ordered by
        // address and not by index, which does no harm because each pair is checked after the
        // whole group has been placed.
        const ui::Control* prev = element_control(app, k.code, c->Index() - 1);
        if (axis) EXPECT_FLOAT_EQ(c->Top(), prev->Top() + prev->Height() + 3);
        else EXPECT_FLOAT_EQ(c->Left(), prev->Left() + prev->Width() + 2);
      }
    }
  }
}

TEST(GroupOperations, NothingSelectedChangesNothingButTheGlobalPasses) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  // The boxes get usable values, so that for the font and size operations the missing selection is
  // the only reason to do nothing.
  t.Text4.set_Text("14");
  t.Text3[0].set_Text("30");
  const auto before = testing::snapshot(app);
  // Index 0 is the group form of the font and colour buttons. Index 1 is left out because those
  // passes work without a selection.
  t.Command1[0].raise_Click();
  t.Command2[0].raise_Click();
  t.Command3.raise_Click();
  t.Command5.raise_Click();
  t.Command7.raise_Click();
  t.Command6[0].raise_Click();
  t.Command8[1].raise_Click();
  t.Command9[1].raise_Click();
  EXPECT_TRUE(testing::changed(before, testing::snapshot(app)).empty());
  // The clicks must not leave a selection behind either.
  EXPECT_FALSE(app.st.SelectedElementKind.has_value());
}

}  // namespace
}  // namespace restyler
