// The Tools window's editing boxes and lists against every element kind:
// which kinds each serves, the property it changes, and that nothing else
// changes; then each box's own cases (partial typing, odd numbers).
#include <gtest/gtest.h>

#include <QLineEdit>

#include <functional>
#include <set>

#include "platform/runtime/runtime.h"
#include "tools/element_controls.h"
#include "tools/tests/tools_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
using testing::EditorFixture;

// The 48 button kinds, written out by hand and not read from element_kinds(). A new button kind
// has to be entered here too, or the table test reports its changes as coming from a kind not
// served.
const std::set<int> kButtonKinds = {1,  2,  3,  4,  8,  9,  10, 12, 18, 19, 24, 28, 29, 34, 35,  37,
                                    40, 41, 42, 43, 48, 55, 56, 57, 59, 60, 61, 62, 63, 64, 66,  67,
                                    69, 77, 78, 79, 80, 85, 86, 90, 94, 98, 103, 104, 105, 120, 121, 122};

// The button kinds without the given ones, for boxes that serve most buttons but not all.
std::set<int> buttons_but(std::set<int> left_out) {
  std::set<int> s;
  for (int c : kButtonKinds)
    if (!left_out.count(c)) s.insert(c);
  return s;
}

// Sizes are the opposite case: everything in element_kinds() is expected to take them except these
// nine kinds, so a new kind counts as sized without any edit here.
std::set<int> sized_kinds() {
  std::set<int> s;
  for (const ElementKind& k : element_kinds())
    if (!std::set<int>{5, 6, 7, 60, 61, 62, 63, 100, 102}.count(k.code)) s.insert(k.code);
  return s;
}

// The kinds that take both a font name and a font size. Kind 45, which takes a size only, is added
// in edits().
const std::set<int> kFontNamed = {13, 16, 21, 22, 26, 30, 31, 33, 36, 38, 39, 44, 49, 50, 51, 52, 53, 54,
                                  68, 70, 71, 72, 73, 74, 75, 81, 83, 87, 88, 91, 92, 93, 95, 96, 97, 99};

// The reference cast throws if the control is not a button, so the checks below call it only after
// a kind is known to be served or the pointer cast has succeeded.
controls::nxButtons_H& button(ui::Control& c) { return dynamic_cast<controls::nxButtons_H&>(c); }

// Writes a number the way the program writes a Single, so that the typed text reads back as the
// same float and the checks can compare with ==.
std::string text_of(double v) { return platform::single_text(float(v)); }

// One box or list of the Tools window. apply makes the edit at once and returns a check to be
// called later; in between, the test can compare snapshots without knowing which property was
// meant.
struct Edit {
  const char* what;
  std::set<int> serves;
  // Gives the selected element a new value through the Tools window, as
  // the operator does, and tells whether the element took it.
  std::function<std::function<bool()>(Restyler&, ui::Control&)> apply;
};

// Each entry picks a value that differs from the one the element has, because an edit to the same
// value would look like no edit at all. The returned checks hold the control by reference and must
// run while it exists.
std::vector<Edit> edits() {
  std::set<int> font_sized = kFontNamed;
  font_sized.insert(45);
  return {
      {"caption", buttons_but({8, 35, 40, 41, 42, 61, 62, 63, 80, 85, 90, 94, 120}),
       [](Restyler& app, ui::Control& c) {
         const std::string want = "New " + std::to_string(c.Index());
         app.form6.Text1.user_edit(QString::fromStdString(want));
         return std::function<bool()>([&c, want] { return button(c).Caption() == want; });
       }},
      {"shape", kButtonKinds,
       [](Restyler& app, ui::Control& c) {
         // Steps to the next shape and wraps from 6 to 0. Shape 7 is never picked, as it needs a
         // picture and would be refused. A control that is no button has no shape to step from, so
         // a fixed entry is chosen for it.
         const int want = dynamic_cast<controls::nxButtons_H*>(&c) ? (button(c).ButtonShape() + 1) % 7 : 3;
         app.form6.Combo1.user_select(want);
         return std::function<bool()>([&c, want] { return button(c).ButtonShape() == want; });
       }},
      {"style", kButtonKinds,
       [](Restyler& app, ui::Control& c) {
         const int want = dynamic_cast<controls::nxButtons_H*>(&c) ? (button(c).ButtonStyle() + 1) % 8 : 3;
         app.form6.Combo2.user_select(want);
         return std::function<bool()>([&c, want] { return button(c).ButtonStyle() == want; });
       }},
      {"gradient mode", buttons_but({8, 10, 12, 48, 85, 104, 105, 122}),
       [](Restyler& app, ui::Control& c) {
         const int want = dynamic_cast<controls::nxButtons_H*>(&c) ? (button(c).GradientMode() + 1) % 5 : 3;
         app.form6.Combo4.user_select(want);
         return std::function<bool()>([&c, want] { return button(c).GradientMode() == want; });
       }},
      {"height", sized_kinds(),
       [](Restyler& app, ui::Control& c) {
         const float want = c.Height() + 3;
         app.form6.Text3[0].user_edit(QString::fromStdString(text_of(want)));
         return std::function<bool()>([&c, want] { return c.Height() == want; });
       }},
      {"width", sized_kinds(),
       [](Restyler& app, ui::Control& c) {
         const float want = c.Width() + 4;
         app.form6.Text3[1].user_edit(QString::fromStdString(text_of(want)));
         return std::function<bool()>([&c, want] { return c.Width() == want; });
       }},
      {"font name", kFontNamed,
       [](Restyler& app, ui::Control& c) {
         auto& list = app.form6.List1;
         // Stops at the first font that differs from the element's own. If entry 0 is the present
         // font, entry 1 is taken.
         int pick = 0;
         while (pick < list.ListCount() - 1 && list.List(pick) == c.FontName()) ++pick;
         const std::string want = list.List(pick);
         // The list may already stand on that entry after the selection, so it is cleared to make
         // the choice a real change.
         list.set_ListIndex(-1);
         list.user_select(pick);
         return std::function<bool()>([&c, want] { return c.FontName() == want; });
       }},
      {"font size", font_sized,
       [](Restyler& app, ui::Control& c) {
         const float want = c.FontSize() + 1.5f;
         app.form6.Text4.user_edit(QString::fromStdString(text_of(want)));
         return std::function<bool()>([&c, want] { return c.FontSize() == want; });
       }},
  };
}

// Crosses every edit with every element kind. For a kind that is served, the element must have
// taken the value and no control outside the allowed set may change; for the others, nothing at
// all may change.
TEST(EditingTable, EachBoxEditsTheKindsItServesAndNothingElse) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  // With a single font in the list, the font name entry could not find a different one to pick.
  ASSERT_GT(app.form6.List1.ListCount(), 1);
  for (const Edit& e : edits()) {
    SCOPED_TRACE(e.what);
    for (const ElementKind& k : element_kinds()) {
      SCOPED_TRACE(k.code);
      const int member = testing::some_member(k);
      testing::select(app, k.code, member);
      ui::Control* target = element_control(app, k.code, member);
      ASSERT_NE(target, nullptr);
      const auto before = testing::snapshot(app);
      const auto took = e.apply(app, *target);
      const auto moved = testing::changed(before, testing::snapshot(app));
      if (!e.serves.count(k.code)) {
        EXPECT_TRUE(moved.empty()) << "kind not served, yet " << moved.size() << " controls changed";
        continue;
      }
      // Checked separately from the snapshots: a changed element alone would not show that it
      // received the value that was asked for.
      EXPECT_TRUE(took());
      std::set<const ui::Control*> allowed{target};
      // The horizontal slider's button follows its panel's size.
      if (k.code == 47 && member == 1 && (std::string(e.what) == "height" || std::string(e.what) == "width")) allowed.insert(&app.form1.nxButtons_H5[1]);
      ASSERT_FALSE(moved.empty());
      for (const ui::Control* m : moved) EXPECT_TRUE(allowed.count(m)) << "another control changed";
    }
  }
}

// Uses every box and list once while nothing is selected. Each has to cope with the missing
// selection and leave the elements alone.
TEST(EditingTable, NothingChangesBeforeTheFirstSelection) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  const auto before = testing::snapshot(app);
  t.Text1.user_edit("Caption");
  t.Combo1.user_select(2);
  t.Combo2.user_select(2);
  t.Combo4.user_select(2);
  t.Text3[0].user_edit("40");
  t.Text3[1].user_edit("40");
  t.List1.user_select(0);
  t.Text4.user_edit("20");
  t.Text2.user_edit("255");
  EXPECT_TRUE(testing::changed(before, testing::snapshot(app)).empty());
}

// An empty text is a valid caption, so clearing the box must clear the button as well and not keep
// the last letter.
TEST(Caption, EachKeystrokeCaptionsTheButton) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& b = app.form1.nxButtons_H6[2];
  b.raise_Click();
  const std::string before = app.form1.nxButtons_H6[1].Caption();
  for (const char* typed : {"P", "Pl", "Pla", "Play", ""}) {
    app.form6.Text1.user_edit(typed);
    EXPECT_EQ(b.Caption(), typed);
  }
  EXPECT_EQ(app.form1.nxButtons_H6[1].Caption(), before) << "its neighbours keep theirs";
}

// Shape 7 is refused for a button without a picture: the button stays at 2 although the list goes
// on showing the entry that was picked.
TEST(Shape, ACustomShapeNeedsAPicture) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& b = app.form1.nxButtons_H2[1];
  b.raise_Click();
  app.form6.Combo1.user_select(2);
  app.form6.Combo1.user_select(7);
  EXPECT_EQ(b.ButtonShape(), 2);
  EXPECT_EQ(app.form6.Combo1.ListIndex(), 7);
}

TEST(Size, TheLeadingNumberAboveZeroAndWithinAScreen) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& label = app.form1.Label1[4];
  testing::select(app, 22, 4);
  struct Case {
    const char* text;
    float height;  // what the label has after it
  };
  // The rows depend on their order, as a refused text leaves the height of the row before it.
  // After "1,5" gives 1, the texts "0", "-40" and "abc" all keep 1. Blanks are skipped, so "4 0"
  // is 40, a comma ends the number, and &H20 is read as hexadecimal 32. 8192 is still accepted.
  const Case cases[] = {
      // Typing 120, then deleting from the end.
      {"1", 1}, {"12", 12}, {"120", 120}, {"12", 12}, {"1", 1}, {"", 1},
      {"40", 40}, {"40px", 40}, {"4 0", 40}, {"1,5", 1}, {"0", 1}, {"-40", 1}, {"abc", 1},
      {"&H20", 32}, {"2.5e1", 25}, {"33.25", 33.25f},
      // Larger than any screen: taken for a slip.
      {"100000", 33.25f}, {"8192", 8192}};
  for (const Case& c : cases) {
    app.form6.Text3[0].user_edit(c.text);
    EXPECT_FLOAT_EQ(label.Height(), c.height) << '"' << c.text << '"';
  }
}

// A text that is no number in one box must not hold back the other, whichever of them is filled in
// first.
TEST(Size, EachBoxAppliesWhateverTheOtherHolds) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  auto& pic = app.form1.Picture5[2];
  testing::select(app, 46, 2);
  t.Text3[1].user_edit("wide");
  t.Text3[0].user_edit("31");
  EXPECT_FLOAT_EQ(pic.Height(), 31);
  const float width = pic.Width();
  t.Text3[0].user_edit("tall");
  t.Text3[1].user_edit("47");
  EXPECT_FLOAT_EQ(pic.Width(), 47);
  EXPECT_FLOAT_EQ(pic.Height(), 31);
  // Shows that 47 was a real change and not the width the picture already had.
  EXPECT_NE(width, 47);
}

// For this button a height does more than a width: it also applies the shape picked in Combo1 and
// sets the picture size to 4.
TEST(Size, AMenuButtonGivenAHeightTakesTheShapeListAndAWholeFacePicture) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  auto& b = app.form1.nxButtons_H1[4];
  b.raise_Click();
  t.Text3[1].user_edit("61");
  EXPECT_EQ(b.PictureSize(), 0) << "a width alone";
  t.Combo1.user_select(3);
  // Puts the button back to another shape behind the list's back, so that a 3 afterwards can only
  // come from typing the height.
  b.set_ButtonShape(1);
  t.Text3[0].user_edit("52");
  EXPECT_EQ(b.ButtonShape(), 3);
  EXPECT_EQ(b.PictureSize(), 4);
  // With no shape chosen the button keeps its shape.
  t.Combo1.set_ListIndex(-1);
  t.Text3[0].user_edit("53");
  EXPECT_EQ(b.ButtonShape(), 3);
  EXPECT_FLOAT_EQ(b.Height(), 53);
}

TEST(Size, ASelectedSizeIsShownFromItsLeadingDigits) {
  // A menu button of a saved skin: sizes in pixels with five decimals,
  // wider than the boxes. Shown from its start, the box reads 51.8...,
  // not the tail 1.84692 that looked like another size.
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& b = app.form1.nxButtons_H1[0];
  b.set_Height(51.84692f);
  b.set_Width(162.3263f);
  b.raise_Click();
  for (int i : {0, 1}) {
    auto* box = qobject_cast<QLineEdit*>(app.form6.Text3[i].widget());
    ASSERT_NE(box, nullptr);
    const std::string want = platform::single_text(i == 0 ? b.Height() : b.Width());
    EXPECT_EQ(app.form6.Text3[i].Text(), want);
    EXPECT_EQ(box->cursorPosition(), 0) << want;
    // The whole-pixel part is in view.
    const QString whole = QString::fromStdString(want.substr(0, want.find('.') + 1));
    EXPECT_LE(box->fontMetrics().horizontalAdvance(whole), box->contentsRect().width()) << want;
  }
}

// Member 1 is the horizontal slider, whose button lies across: whichever side of the panel is
// typed, the button follows the panel's other side. After a height of 38 and a width of 300, its
// Height is 38. The button of member 0 keeps its own size.
TEST(Size, TheHorizontalSliderButtonSpansItsPanel) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& f = app.form1;
  auto& t = app.form6;
  testing::select(app, 47, 1);
  t.Text3[0].user_edit("38");
  EXPECT_FLOAT_EQ(f.Picture13[1].Height(), 38);
  EXPECT_FLOAT_EQ(f.nxButtons_H5[1].Width(), f.Picture13[1].Width()) << "the button takes the other side";
  t.Text3[1].user_edit("300");
  EXPECT_FLOAT_EQ(f.Picture13[1].Width(), 300);
  EXPECT_FLOAT_EQ(f.nxButtons_H5[1].Height(), 38);

  testing::select(app, 47, 0);
  const float h = f.nxButtons_H5[0].Height(), w = f.nxButtons_H5[0].Width();
  t.Text3[0].user_edit("210");
  t.Text3[1].user_edit("30");
  EXPECT_FLOAT_EQ(f.Picture13[0].Height(), 210);
  EXPECT_FLOAT_EQ(f.nxButtons_H5[0].Height(), h);
  EXPECT_FLOAT_EQ(f.nxButtons_H5[0].Width(), w);
}

// Sizes in the Tools window count in twips, 15 to the pixel here, so 1800 makes 120 pixels. The
// upper limit is judged in pixels too: 135000 is 9000 of them, past the 8192 that is still
// accepted elsewhere, and the width stays at 1800.
TEST(Size, AButtonSampleIsSizedInTheToolsWindowsTwips) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& sample = app.form6.nxButtons_H5[0];
  sample.raise_Click();
  app.form6.Text3[1].user_edit("1800");
  EXPECT_FLOAT_EQ(sample.Width(), 1800);
  EXPECT_EQ(sample.widget()->width(), 120);
  // 9000 pixels' worth of twips is past any screen.
  app.form6.Text3[1].user_edit("135000");
  EXPECT_FLOAT_EQ(sample.Width(), 1800);
}

TEST(Font, TheSizeIsTheLeadingNumberAboveZero) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& label = app.form1.Label35[6];
  testing::select(app, 91, 6);
  const std::string name = label.FontName();
  struct Case {
    const char* text;
    float size;
  };
  // As with the heights, refused texts keep the size of the row before. "1e6" leaves 12 and does
  // not give 1, which shows that it is read as a million and turned away as too large.
  const Case cases[] = {{"1", 1},    {"16", 16}, {"12", 12},  {"12.5", 12.5f}, {"12pt", 12},
                        {"0", 12},   {"-3", 12}, {"abc", 12}, {"", 12},        {"1e6", 12}};
  for (const Case& c : cases) {
    app.form6.Text4.user_edit(c.text);
    EXPECT_FLOAT_EQ(label.FontSize(), c.size) << '"' << c.text << '"';
  }
  EXPECT_EQ(label.FontName(), name) << "a size keeps the font";
}

// Size and name are set independently, so picking a font after typing 21 must keep the 21. The
// label of kind 45 takes the typed size but ignores the font list.
TEST(Font, ANameKeepsTheSizeAndTheHistoryLabelTakesOnlyASize) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  auto& label = app.form1.Label38;
  // An index of -1 selects a control that stands alone and is not a member of a group.
  testing::select(app, 95, -1);
  t.Text4.user_edit("21");
  const int last = t.List1.ListCount() - 1;
  t.List1.user_select(last);
  EXPECT_EQ(label.FontName(), t.List1.List(last));
  EXPECT_FLOAT_EQ(label.FontSize(), 21);

  auto& history = app.form1.Label12;
  testing::select(app, 45, -1);
  const std::string name = history.FontName();
  t.Text4.user_edit("19");
  t.List1.user_select(0);
  EXPECT_FLOAT_EQ(history.FontSize(), 19);
  EXPECT_EQ(history.FontName(), name);
}

}  // namespace
}  // namespace restyler
