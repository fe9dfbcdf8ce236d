// Selecting a preview button: the selection first, then the Tools window's
// six fields in their order, nothing written back into the button; and the
// fields editing the selected button afterwards.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>

#include "platform/runtime/runtime.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
using testing::EditorFixture;

// Selects preview buttons by click and checks two directions: what the selection puts into the
// Tools window's fields, and what editing those fields does to the selected button. show_panel
// brings a button's container to the front for a real mouse click, while raise_Click calls the
// handler without needing the button in view. FillLog wraps the field handlers of a started editor
// to record their order, and Look takes a snapshot of a button so that unwanted changes show up in
// one comparison.
void show_panel(const controls::nxButtons_H& b) {
  if (auto* panel = dynamic_cast<ui::Control*>(b.container())) {
    panel->set_Visible(true);
    panel->ZOrder(ui::vbBringToFront);
  }
}

// Clicks the middle, with fractions cut off: a button 57 wide and 41 high is pressed at 28, 20,
// which is also the grab point expected later.
void left_click(controls::nxButtons_H& b) {
  const QPoint centre(int(b.Width() / 2), int(b.Height() / 2));
  QTest::mouseClick(b.widget(), Qt::LeftButton, {}, centre);
}

// Records each fill of the Tools window's button fields as it happens,
// with the selection its handler sees, before the handler itself runs.
struct FillLog {
  // One entry per fill, as name=value @kind/index, with -1 where nothing is selected.
  std::vector<std::string> lines;
  // The wrapped handlers keep a pointer to this log, so it must stay where it is while the fields
  // can still change.
  explicit FillLog(Restyler& app) {
    auto& t = app.form6;
    auto& st = app.st;
    // Reads the state through a reference at the time of each fill; values taken here would show
    // the selection as it was when the log was set up.
    auto sel = [&st] {
      return " @" + std::to_string(st.SelectedElementKind.value_or(-1)) + "/" +
             std::to_string(st.SelectedElementIndex.value_or(-1));
    };
    auto wrap = [&](std::function<void()>& h, std::string name, std::function<std::string()> value) {
      // The old handler is copied into inner before h is replaced. Name, value and sel are copied
      // too, because they are gone once the constructor returns.
      h = [this, inner = h, name, value, sel] {
        lines.push_back(name + "=" + value() + sel());
        // A field may have no handler, and calling an empty std::function throws.
        if (inner) inner();
      };
    };
    wrap(t.Text1.Change, "Text1", [&t] { return t.Text1.Text(); });
    wrap(t.Combo1.Click, "Combo1", [&t] { return std::to_string(t.Combo1.ListIndex()); });
    wrap(t.Combo2.Click, "Combo2", [&t] { return std::to_string(t.Combo2.ListIndex()); });
    wrap(t.Combo4.Click, "Combo4", [&t] { return std::to_string(t.Combo4.ListIndex()); });
    // Text3 is an array whose handler takes the member's index, so it does not fit wrap and is
    // wrapped by hand.
    t.Text3.Change = [this, &t, sel, inner = t.Text3.Change](int i) {
      lines.push_back("Text3(" + std::to_string(i) + ")=" + t.Text3[i].Text() + sel());
      if (inner) inner(i);
    };
  }
};

struct Look {
  std::string caption;
  int shape, style, gradient, picture_size;
  float height, width;
  static Look of(const controls::nxButtons_H& b) {
    return {b.Caption(), b.ButtonShape(), b.ButtonStyle(), b.GradientMode(), b.PictureSize(), b.Height(), b.Width()};
  }
  // Compares member by member, the sizes exactly: a value that went through a field's text and
  // came back changed would count as a difference.
  bool operator==(const Look&) const = default;
};

TEST(SelectingAButton, StoresTheSelectionThenFillsTheSixFieldsInOrder) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& b = app.form1.nxButtons_H44[50];
  show_panel(b);
  // Each property gets a value of its own, so a field filled from the wrong one is visible in the
  // log.
  b.set_Caption("1999");
  b.set_ButtonShape(2);
  b.set_ButtonStyle(3);
  b.set_GradientMode(1);
  b.Move(b.Left(), b.Top(), 57, 41);
  const Look before = Look::of(b);
  // Set up after the button is prepared and just before the click, so the log holds the fills of
  // this selection only.
  FillLog log(app);

  left_click(b);

  EXPECT_EQ(app.st.SelectedElementKind, 98);
  EXPECT_EQ(app.st.SelectedElementIndex, 50);
  // Every entry must carry 98/50, which proves that the selection was stored before the first
  // field was filled. Text3(0) is the height and Text3(1) the width.
  const std::vector<std::string> want = {"Text1=1999 @98/50",    "Combo1=2 @98/50",      "Combo2=3 @98/50",
                                         "Combo4=1 @98/50",      "Text3(0)=41 @98/50",   "Text3(1)=57 @98/50"};
  EXPECT_EQ(log.lines, want);
  EXPECT_EQ(Look::of(b), before) << "showing a value writes nothing back";
  // A press-and-release records the grab point too.
  EXPECT_FLOAT_EQ(*app.st.DragGrabX, 28);
  EXPECT_FLOAT_EQ(*app.st.DragGrabY, 20);
}

TEST(SelectingAButton, AMenuButtonKeepsItsPictureSizeAndShape) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& b = app.form1.nxButtons_H1[3];
  b.set_ButtonShape(2);
  // Nothing is selected yet, so this reaches no button. It leaves a text that the selection has to
  // replace with the button's height.
  app.form6.Text3[0].set_Text("99");
  const Look before = Look::of(b);

  left_click(b);

  EXPECT_EQ(app.form6.Text3[0].Text(), platform::single_text(b.Height()));
  EXPECT_EQ(app.form6.Combo1.ListIndex(), 2);
  EXPECT_EQ(Look::of(b), before);
  // Editing the height of a button in this group sets its picture size to 4; merely showing the
  // height must leave it at 0.
  EXPECT_EQ(b.PictureSize(), 0);
}

TEST(SelectingAButton, ARightPressSelectsAndFillsNothing) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  // Sets a known selection, 9/4, for the right press to leave alone.
  left_click(app.form1.nxButtons_H6[4]);
  const std::string caption = app.form6.Text1.Text();
  fx.responder->answer_cancel();  // the picture dialog

  auto& other = app.form1.nxButtons_H36[1];
  QTest::mouseClick(other.widget(), Qt::RightButton, {}, QPoint(3, 4));

  EXPECT_EQ(app.st.SelectedElementKind, 9);
  EXPECT_EQ(app.st.SelectedElementIndex, 4);
  EXPECT_EQ(app.form6.Text1.Text(), caption);
  // The grab point is recorded for a right press too, although the selection is not touched.
  EXPECT_FLOAT_EQ(*app.st.DragGrabX, 3);
}

TEST(SelectingAButton, ASingleButtonKeepsTheIndexAndIsEditedItself) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& f = app.form1;
  // Leaves index 7 behind, which the single button then keeps while the kind becomes 122.
  left_click(f.nxButtons_H48[7]);
  left_click(f.nxButtons_H47);
  EXPECT_EQ(app.st.SelectedElementKind, 122);
  EXPECT_EQ(app.st.SelectedElementIndex, 7);

  const std::string member_caption = f.nxButtons_H48[7].Caption();
  // The stale index 7 must not lead the edit to the array member selected before.
  app.form6.Text1.user_edit("Month");
  EXPECT_EQ(f.nxButtons_H47.Caption(), "Month");
  EXPECT_EQ(f.nxButtons_H48[7].Caption(), member_caption);
}

TEST(SelectingAButton, TheSliderButtonsAreOneGroupOnTwoPanels) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  // Going from 1 to 0 makes the index change at each step, so a stale one would be noticed.
  for (int i : {1, 0}) {
    app.form1.nxButtons_H5[i].raise_Click();
    EXPECT_EQ(app.st.SelectedElementKind, 48);
    EXPECT_EQ(app.st.SelectedElementIndex, i);
  }
}

TEST(ButtonFields, EditTheSelectedButton) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  auto& b = app.form1.nxButtons_H44[50];
  // Another member of the same group, to show that an edit stops at the selected index.
  const Look first = Look::of(app.form1.nxButtons_H44[0]);
  b.raise_Click();

  t.Text1.user_edit("Year");
  t.Combo1.user_select(4);
  t.Combo2.user_select(5);
  t.Combo4.user_select(3);
  EXPECT_EQ(b.Caption(), "Year");
  EXPECT_EQ(b.ButtonShape(), 4);
  EXPECT_EQ(b.ButtonStyle(), 5);
  EXPECT_EQ(b.GradientMode(), 3);
  EXPECT_EQ(Look::of(app.form1.nxButtons_H44[0]), first) << "only the selected member";

  // A size is the leading number of the text, and only one above 0.
  struct Size { const char* text; float height; };
  const float h0 = b.Height();
  // The rows build on each other: 33.5 and 20 are taken, then 0, -7, abc and the empty text each
  // leave the 20 in place, and 1e1 is read with its exponent as 10.
  const Size sizes[] = {{"33.5", 33.5f}, {"  20px", 20}, {"0", 20}, {"-7", 20}, {"abc", 20}, {"", 20}, {"1e1", 10}};
  for (const Size& s : sizes) {
    t.Text3[0].user_edit(s.text);
    EXPECT_FLOAT_EQ(b.Height(), s.height) << s.text;
  }
  // Makes sure the button did not start at 10, so the last height really came from an edit.
  EXPECT_NE(h0, b.Height());
  t.Text3[1].user_edit("71");
  EXPECT_FLOAT_EQ(b.Width(), 71);
  EXPECT_FLOAT_EQ(b.Height(), 10);
}

TEST(ButtonFields, AMenuButtonGivenAHeightTakesTheShapeListAndAWholeFacePicture) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& b = app.form1.nxButtons_H1[2];
  b.raise_Click();
  // Choosing in the list shapes the selected button at once, which the check for shape 3 confirms
  // before the height is edited.
  app.form6.Combo1.set_ListIndex(3);
  ASSERT_EQ(b.ButtonShape(), 3);
  app.form6.Combo1.set_ListIndex(5);
  app.form6.Text3[0].user_edit("44");
  EXPECT_FLOAT_EQ(b.Height(), 44);
  EXPECT_EQ(b.ButtonShape(), 5);
  // The height edit also changes the picture size for this group, from the 0 it has after a plain
  // selection to 4.
  EXPECT_EQ(b.PictureSize(), 4);
  // Another group's height changes its height only.
  auto& other = app.form1.nxButtons_H2[0];
  other.raise_Click();
  app.form6.Text3[0].user_edit("45");
  EXPECT_FLOAT_EQ(other.Height(), 45);
  EXPECT_EQ(other.PictureSize(), 0);
}

// The groups a field leaves alone (every other group it edits).
const std::vector<std::string> kNoCaption = {"H11", "H18", "H22", "H23", "H31", "H32",
                                             "H33", "H39", "H40", "H42", "H43", "H45"};
const std::vector<std::string> kNoGradient = {"H5", "H7", "H9", "H15", "H40", "H46", "H47"};
// One list serves both height and width: a group that ignores one ignores the other.
const std::vector<std::string> kNoSize = {"H30", "H31", "H32", "H33"};

// Cuts the nxButtons_ prefix and compares the rest as a whole, so H1 does not match H11. The group
// name must be at least as long as the prefix.
bool listed(const std::vector<std::string>& list, const std::string& group) {
  return std::find(list.begin(), list.end(), group.substr(std::string("nxButtons_").size())) != list.end();
}

TEST(ButtonFields, EachFieldEditsTheGroupsItServes) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  for (const ButtonGroup& g : app.form1.button_groups) {
    SCOPED_TRACE(g.name);
    // Takes the last member of an array; a group without an array is a single button and is asked
    // for with -1.
    auto& b = g.member(g.array ? g.array->UBound() : -1);
    b.raise_Click();
    const Look was = Look::of(b);
    t.Text1.user_edit(QString::fromStdString(was.caption + "x"));
    // Adding 1 and wrapping around always gives another value inside the list: with 7 shapes, 6
    // becomes 0 and 2 becomes 3.
    t.Combo1.user_select((was.shape + 1) % 7);
    t.Combo2.user_select((was.style + 1) % 8);
    t.Combo4.user_select((was.gradient + 1) % 5);
    t.Text3[0].user_edit(QString::fromStdString(platform::single_text(was.height + 3)));
    t.Text3[1].user_edit(QString::fromStdString(platform::single_text(was.width + 4)));
    // Checks both ways: a group not listed must change, and a listed one must stay as it was.
    // Shape and style have no list, so they must change for every group.
    EXPECT_EQ(b.Caption() != was.caption, !listed(kNoCaption, g.name));
    EXPECT_NE(b.ButtonShape(), was.shape);
    EXPECT_NE(b.ButtonStyle(), was.style);
    EXPECT_EQ(b.GradientMode() != was.gradient, !listed(kNoGradient, g.name));
    EXPECT_EQ(b.Height() != was.height, !listed(kNoSize, g.name));
    EXPECT_EQ(b.Width() != was.width, !listed(kNoSize, g.name));
  }
}

TEST(ButtonFields, EditNothingBeforeTheFirstSelectionOrForAnotherKind) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& f = app.form1;
  // Collects the captions of all members of all groups, so an edit that lands on any button is
  // found.
  auto captions = [&] {
    std::vector<std::string> v;
    for (const ButtonGroup& g : f.button_groups)
      for (int i : g.indexes()) v.push_back(g.member(i).Caption());
    return v;
  };
  const auto before = captions();
  app.form6.Text1.user_edit("Nothing selected");
  app.form6.Text3[0].user_edit("77");
  EXPECT_EQ(captions(), before);
  // A Tools window sample is no preview button; the shape list shapes it.
  app.form6.nxButtons_H5[1].raise_Click();
  app.form6.Text1.user_edit("Sample");
  app.form6.Combo1.user_select(1);
  EXPECT_EQ(captions(), before);
  EXPECT_EQ(app.form6.nxButtons_H5[1].ButtonShape(), 1);
  EXPECT_EQ(app.form6.nxButtons_H5[1].Caption(), "Play Now");
}

}  // namespace
}  // namespace restyler
