// The Tools window itself: the control every element code names, the
// window's load, the section chooser, the album-title settings and the
// samples selecting themselves.
#include <gtest/gtest.h>

#include <QWidget>
#include <set>

#include "tools/element_controls.h"
#include "tools/tests/tools_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
using testing::EditorFixture;

bool is_kind(const ui::Control* c, KindControl k) {
  switch (k) {
    case KindControl::button: return dynamic_cast<const controls::nxButtons_H*>(c) != nullptr;
    case KindControl::label: return dynamic_cast<const ui::Label*>(c) != nullptr;
    case KindControl::picture_box: return dynamic_cast<const ui::PictureBox*>(c) != nullptr;
    case KindControl::image: return dynamic_cast<const ui::Image*>(c) != nullptr;
  }
  // Reached only by a value outside the enumeration, which then matches no control.
  return false;
}

TEST(ElementControls, EveryCodeNamesItsRegistryControlAtEachMember) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  for (const ElementKind& k : element_kinds()) {
    SCOPED_TRACE(k.code);
    EXPECT_EQ(element_control_name(k.code), k.group);
    EXPECT_EQ(element_on_tools_window(k.code), k.form == KindForm::Tools);
    ui::Form& form = k.form == KindForm::Tools ? static_cast<ui::Form&>(app.form6) : app.form1;
    std::set<const ui::Control*> members;
    // A single control has no index, so the loop runs once with -1; an array runs from its first
    // to its last member, both included.
    for (int i = k.is_array() ? k.first : -1; i <= (k.is_array() ? k.last : -1); ++i) {
      const ui::Control* c = element_control(app, k.code, i);
      ASSERT_NE(c, nullptr) << "member " << i;
      EXPECT_TRUE(is_kind(c, k.control));
      EXPECT_EQ(c->owner_form(), &form);
      if (k.is_array()) {
        EXPECT_EQ(c->Index(), i);
      }
      members.insert(c);
    }
    if (k.is_array()) {
      // The set drops repeated pointers, so a lookup that returned one control for two indexes
      // would leave it short. An array from 0 to 12 must give 13.
      EXPECT_EQ(int(members.size()), k.last - k.first + 1) << "distinct members";
      EXPECT_EQ(element_control(app, k.code, k.last + 1), nullptr) << "past the last member";
    }
  }
  // Codes that name nothing.
  for (int16_t code : {0, 15, 17, 27, 106, 109, 114, 119, 125}) EXPECT_EQ(element_control(app, code, 0), nullptr);
  // The two nxButtons_H5 arrays are different controls.
  EXPECT_NE(element_control(app, 8, 0), element_control(app, 48, 0));
}

TEST(ToolsWindow, LoadListsEveryScreenFontOnceInOrderAndZeroesTheShifts) {
  EditorFixture fx;
  auto& t = fx.start(ui::vbCancel).form6;
  ASSERT_GT(t.List1.ListCount(), 0);
  std::set<std::string> seen;
  for (int i = 0; i < t.List1.ListCount(); ++i) {
    const std::string name = t.List1.List(i);
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(seen.insert(name).second) << name << " twice";
    // Qt may add a foundry in brackets to a family name to tell two apart, and the list must show
    // the name without it.
    EXPECT_EQ(name.find('['), std::string::npos) << "a family name alone: " << name;
    if (i > 0) {
      // Strictly less, ignoring case, so two names that differ only in case would fail as well as
      // two in the wrong order.
      EXPECT_LT(QString::fromStdString(t.List1.List(i - 1)).compare(QString::fromStdString(name), Qt::CaseInsensitive),
                0);
    }
  }
  // Every family the screen offers is there, by its name.
  for (const std::string& family : ui::screen_fonts())
    EXPECT_TRUE(seen.count(family.substr(0, family.find(" [")))) << family;
  // Loading fills the list but selects no font.
  EXPECT_EQ(t.List1.ListIndex(), -1);
  EXPECT_EQ(t.Text5[0].Text(), "0");
  EXPECT_EQ(t.Text5[1].Text(), "0");
  // The other boxes as designed.
  EXPECT_EQ(t.Text1.Text(), "Text1");
  EXPECT_EQ(t.Text2.Text(), "Text2");
  EXPECT_EQ(t.Text3[0].Text(), "Text3");
  EXPECT_EQ(t.Text4.Text(), "");
  EXPECT_EQ(t.Text6[1].Text(), "Text6");
  EXPECT_TRUE(t.Option1[0].Value());
  EXPECT_FALSE(t.Option1[1].Value() || t.Option1[2].Value());
  // Unlike Combo1 and Combo2, which start on "Style  0", this list starts with nothing chosen.
  EXPECT_EQ(t.Combo4.Text(), "");
  EXPECT_EQ(t.current_colour, 0);
  // The captions of the two frames Label10 spans.
  EXPECT_EQ(t.Label10[2].container(), &t.Frame4);
  EXPECT_EQ(t.Label10[2].Caption(), "Selected Colour:");
  EXPECT_EQ(t.Label10[5].Caption(), "X Space:");
  EXPECT_EQ(t.Label10[5].Top(), t.Text6[1].Top()) << "X Space stands beside Text6(1)";
  EXPECT_EQ(t.Label10[5].container(), &t.Frame3);
}

// Whether the control's widget is the topmost among its siblings.
bool in_front(const ui::Control& c) {
  // Qt keeps child widgets in stacking order with the topmost last, so the first widget met from
  // the end is the one in front. Children that are not widgets are skipped.
  const auto& siblings = c.widget()->parentWidget()->children();
  for (auto it = siblings.rbegin(); it != siblings.rend(); ++it)
    if (auto* w = qobject_cast<QWidget*>(*it)) return w == c.widget();
  return false;
}

TEST(SectionChooser, ShowsTheChosenPanelInFrontOrTheGenreBarAlone) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& f = app.form1;
  auto& t = app.form6;
  // A selection made beforehand as a marker: the checks at the end expect it unchanged, since
  // choosing a section must not select anything.
  testing::select(app, 9, 3);
  for (int p = 0; p <= 20; ++p) {
    SCOPED_TRACE(p);
    t.Combo6.user_select(p);
    // Picture1 is checked only up to 19, so for entry 20 no index matches and every panel must be
    // hidden.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(f.Picture1[i].Visible(), i == p) << "panel " << i;
    EXPECT_EQ(f.Picture12[0].Visible(), p == 20);
    EXPECT_TRUE(f.Picture2[0].Visible() && f.Picture2[1].Visible()) << "the bars stay";
    if (p < 20) {
      EXPECT_TRUE(in_front(f.Picture1[p]));
    }
  }
  // The same entry again keeps it shown and in front.
  t.Combo6.user_select(4);
  f.Picture1[4].ZOrder(ui::vbSendToBack);
  // Clearing the index first makes the next line a real change back to 4, after the panel was sent
  // behind its siblings.
  t.Combo6.set_ListIndex(-1);
  t.Combo6.set_ListIndex(4);
  EXPECT_TRUE(f.Picture1[4].Visible());
  EXPECT_TRUE(in_front(f.Picture1[4]));
  EXPECT_EQ(app.st.SelectedElementKind, 9);
  EXPECT_EQ(app.st.SelectedElementIndex, 3);
}

TEST(AlbumTitles, ShowLabelBackgroundCoversEveryTitle) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& f = app.form1;
  // Checked comes first, so the second pass has to turn opaque titles back to transparent.
  for (int v : {ui::vbChecked, ui::vbUnchecked}) {
    app.form6.Check1.set_Value(v);
    for (int i = 0; i <= 50; ++i) {
      EXPECT_EQ(f.Label9[i].BackStyle(), v == ui::vbChecked ? ui::vbOpaque : ui::vbTransparent) << i;
      EXPECT_EQ(f.Label10[i].BackStyle(), v == ui::vbChecked ? ui::vbOpaque : ui::vbTransparent) << i;
    }
  }
}

TEST(AlbumTitles, AlignmentGoesToTheSelectedSampleAndItsTitles) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& f = app.form1;
  auto& t = app.form6;
  // Only three covers are in use, yet the loops below expect all 51 titles of an array to be
  // aligned.
  app.st.cover_count = 3;
  struct Case {
    int16_t code;
    int index;
    int sample;  // -1: nothing aligned
  };
  // For code 6 the index picks the sample. For 112 and 113 the code alone decides: index 7 still
  // leads to sample 1, and index 2 to sample 0.
  const Case cases[] = {{6, 1, 1}, {6, 0, 0}, {112, 7, 1}, {113, 2, 0},
                        // Another selection, whatever its index, aligns nothing.
                        {9, 1, -1}, {38, 0, -1}, {5, 1, -1}};
  int p = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    testing::select(app, c.code, c.index);
    const auto before = testing::snapshot(app);
    // Gives 1, 2, 0, 1 and so on, so each case asks for another alignment than the one before and
    // cannot pass on a leftover value.
    p = (p + 1) % 3;
    // If the list already stands on this entry, it is cleared so that the choice is a change.
    if (t.Combo5.ListIndex() == p) t.Combo5.set_ListIndex(-1);
    t.Combo5.user_select(p);
    const auto moved = testing::changed(before, testing::snapshot(app));
    if (c.sample < 0) {
      EXPECT_TRUE(moved.empty());
      continue;
    }
    auto& titles = c.sample == 1 ? f.Label9 : f.Label10;
    EXPECT_EQ(t.Label6[c.sample].Alignment(), p) << "the sample, so it is saved";
    for (int i = 0; i <= 50; ++i) EXPECT_EQ(titles[i].Alignment(), p) << i;
    std::set<const ui::Control*> want{&t.Label6[c.sample]};
    for (int i = 0; i <= 50; ++i) want.insert(&titles[i]);
    // Only a subset is required, because a title that already had this alignment does not show up
    // as changed. The direct checks above cover the ones that must hold it.
    for (const ui::Control* m : moved) EXPECT_TRUE(want.count(m)) << "only the sample's titles";
  }
}

TEST(Samples, EachSelectsItselfByItsCodeAndIndexRule) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  auto& st = app.st;
  // Starts from index 3, which none of the later clicks sets, so the check after Label5 can tell
  // an untouched index from one that was written.
  testing::select(app, 22, 3);
  t.Label5.raise_Click();
  EXPECT_EQ(st.SelectedElementKind, 5);
  EXPECT_EQ(st.SelectedElementIndex, 3) << "left as it was";
  t.Label6[1].raise_Click();
  EXPECT_EQ(st.SelectedElementKind, 6);
  EXPECT_EQ(st.SelectedElementIndex, 1);
  t.Label9.raise_Click();
  EXPECT_EQ(st.SelectedElementKind, 7);
  EXPECT_EQ(st.SelectedElementIndex, 1);
  t.nxButtons_H5[0].raise_Click();
  EXPECT_EQ(st.SelectedElementKind, 8);
  EXPECT_EQ(st.SelectedElementIndex, 0);
}

TEST(Samples, AButtonSampleShowsItsShapeStyleAndGradientAndChangesNothing) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  auto& play = t.nxButtons_H5[1];
  // Three different values, so a list filled from the wrong property would show.
  play.set_ButtonShape(3);
  play.set_ButtonStyle(6);
  play.set_GradientMode(2);
  // Another button is selected first, which leaves its caption and height in the text boxes; the
  // sample's click must not replace them.
  app.form1.nxButtons_H6[2].raise_Click();
  const std::string caption = t.Text1.Text(), height = t.Text3[0].Text();
  const auto before = testing::snapshot(app);

  play.raise_Click();

  EXPECT_EQ(t.Combo1.ListIndex(), 3);
  EXPECT_EQ(t.Combo2.ListIndex(), 6);
  EXPECT_EQ(t.Combo4.ListIndex(), 2);
  // Setting the lists to show the sample's values must not run back as an edit, neither to the
  // sample nor to the button selected before.
  EXPECT_TRUE(testing::changed(before, testing::snapshot(app)).empty());
  EXPECT_EQ(t.Text1.Text(), caption) << "the previous element's caption stays";
  EXPECT_EQ(t.Text3[0].Text(), height);
  // The lists then edit the sample, and only it.
  t.Combo1.user_select(5);
  t.Combo2.user_select(1);
  EXPECT_EQ(play.ButtonShape(), 5);
  EXPECT_EQ(play.ButtonStyle(), 1);
  // The other member of the array keeps its style, so the edit followed the selected index.
  EXPECT_EQ(t.nxButtons_H5[0].ButtonStyle(), 0);
}

}  // namespace
}  // namespace restyler
