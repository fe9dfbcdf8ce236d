// The Tools window's colours: the text of a typed colour, the colour
// target showing the selected element's colour, typed colours keystroke
// by keystroke, and the swatch's dialog against every element kind.
#include <gtest/gtest.h>

#include <set>

#include "shell/colour_chooser.h"
#include "tools/colour_text.h"
#include "tools/element_controls.h"
#include "tools/tests/tools_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
using testing::EditorFixture;

// Fixes the two accepted forms. A hex colour has a # and exactly six digits in red, green, blue
// order, while the number keeps red in its lowest byte, so "#a0B1c2" is 0xC2B1A0. A decimal runs
// from 0 to 16777215, may carry a plus sign, and blanks in it are ignored.
TEST(TypedColour, NamesAColourOnlyWhenWhole) {
  struct Case {
    const char* text;
    std::optional<int32_t> colour;
  };
  // Negative numbers count only as system colours: -2147483633 is 0x8000000F and accepted, while
  // -5 and -2147483000 (0x80000288) name none. 16777216 is one past the largest plain colour.
  const Case cases[] = {
      {"#FF0000", 255},       {"#00ff00", 65280},  {"#0000FF", 16711680}, {"#a0B1c2", 0xC2B1A0},
      {"16711680", 16711680}, {"255", 255},        {"0", 0},              {" 2 55\t", 255},
      {"+255", 255},          {"16777215", 0xFFFFFF},
      {"-2147483633", int32_t(0x8000000F)},  // the system's button face
      // On the way to a colour, or none.
      {"#", std::nullopt},    {"#FF000", std::nullopt}, {"#FF00000", std::nullopt}, {"#GG0000", std::nullopt},
      {"", std::nullopt},     {"-", std::nullopt},      {"abc", std::nullopt},      {"255abc", std::nullopt},
      {"255.5", std::nullopt}, {"16777216", std::nullopt}, {"-5", std::nullopt},     {"99999999999", std::nullopt},
      {"-2147483000", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(typed_colour(c.text), c.colour) << '"' << c.text << '"';
}

// Distinct colours on the element, so that a shown or kept colour is its own.
void paint(ui::Control& c, int16_t code) {
  // The three bases lie far enough apart that adding a kind's code never makes two roles equal.
  // Kind 47, for example, gets 0x0010205F for its text and 0x0040508F for its background, so a
  // mix-up of targets shows.
  c.set_ForeColor(0x00102030 + code);
  c.set_BackColor(0x00405060 + code);
  if (auto* b = dynamic_cast<controls::nxButtons_H*>(&c)) b->set_GradientColor(0x00708090 + code);
}

int32_t colour_of(const ui::Control& c, int target) {
  if (target == 0) return c.ForeColor();
  if (target == 1) return c.BackColor();
  auto* b = dynamic_cast<const controls::nxButtons_H*>(&c);
  // A control without a gradient answers -1, which is not a value that paint hands out.
  return b ? b->GradientColor() : -1;
}

void choose_target(Form6& t, int target) {
  // Cleared first, so that the click turns the option on even when this target was already the
  // chosen one.
  t.Option1[target].set_Value(false);
  t.Option1[target].user_click();
}

// For every kind and target, paints one member, puts marker values into the box, the swatch and
// the current colour, then chooses the target and checks which markers were replaced. A kind
// absent from the map must leave all three as they were.
TEST(ColourTarget, ShowsTheKindsOfItsTableInTheBoxOrTheSwatchToo) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  // code: for fore, back, gradient: 0 nothing, 1 the box, 2 the box and the swatch.
  std::map<int, std::array<int, 3>> shown;
  for (int c : {1, 2, 3, 4, 9}) shown[c] = {2, 1, 1};
  for (int c : {5, 6, 7}) shown[c] = {2, 1, 0};
  for (int c : {10, 34, 35, 41}) shown[c] = {1, 1, 1};
  for (int c : {11, 38, 39}) shown[c] = {1, 1, 0};
  shown[42] = {1, 2, 2};
  for (int c : {43, 59, 60, 78, 79, 80}) shown[c] = {2, 2, 2};
  // Read per target: for kind 46, text and background colours reach the box and the swatch, and
  // the gradient target shows nothing.
  shown[46] = {2, 2, 0};
  shown[47] = {2, 0, 0};
  shown[49] = {1, 0, 0};
  constexpr int32_t kSwatch = 0x00ABCDEF;
  for (const ElementKind& k : element_kinds()) {
    SCOPED_TRACE(k.code);
    const int member = testing::some_member(k);
    testing::select(app, k.code, member);
    ui::Control* c = element_control(app, k.code, member);
    paint(*c, k.code);
    // A slider panel shows the colour of the button it holds.
    ui::Control* source = k.code == 47 ? &app.form1.nxButtons_H5[member] : c;
    if (k.code == 47) paint(*source, k.code);
    for (int target = 0; target < 3; ++target) {
      SCOPED_TRACE(target);
      {
        // The guard lives for this block only, so it covers the writing of the marker text and is
        // gone before the target is chosen below.
        Form6::ShowingValues quiet(t);
        t.Text2.set_Text("Text2");
      }
      t.Picture2.set_BackColor(kSwatch);
      // Neither 7 nor kSwatch is a colour that paint produces, so a marker that is still there
      // proves that nothing was shown.
      t.current_colour = 7;
      // Taken after the painting, so that only changes caused by choosing the target are counted.
      const auto before = testing::snapshot(app);
      choose_target(t, target);
      const int how = shown.count(k.code) ? shown[k.code][target] : 0;
      const int32_t colour = colour_of(*source, target);
      EXPECT_EQ(t.Text2.Text(), how ? std::to_string(colour) : "Text2");
      EXPECT_EQ(t.current_colour, how ? colour : 7);
      EXPECT_EQ(t.Picture2.BackColor(), how == 2 ? colour : kSwatch);
      EXPECT_TRUE(testing::changed(before, testing::snapshot(app)).empty()) << "showing changes no element";
    }
  }
}

// Types a new colour for each kind under each target. Listed buttons take all three targets and
// listed labels only text and background; any other kind must stay as it is, although the current
// colour still follows the typing.
TEST(TypedColourTable, ReachesItsButtonsAndLabelsInTheChosenTarget) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  const std::set<int> buttons = {1, 2, 3, 4, 59, 60}, labels = {5, 38, 68};
  int32_t next = 0x00010203;
  for (int target = 0; target < 3; ++target) {
    SCOPED_TRACE(target);
    choose_target(t, target);
    for (const ElementKind& k : element_kinds()) {
      SCOPED_TRACE(k.code);
      const int member = testing::some_member(k);
      testing::select(app, k.code, member);
      ui::Control* c = element_control(app, k.code, member);
      const auto before = testing::snapshot(app);
      // The step is odd, so no colour comes twice in the run and a served element always has
      // something to change to. The mask keeps the number within the 24 bits that a typed colour
      // may have.
      next = (next + 0x00010101) & 0x00FFFFFF;
      t.Text2.user_edit(QString::number(next));
      EXPECT_EQ(t.current_colour, next) << "the current colour whatever is selected";
      const auto moved = testing::changed(before, testing::snapshot(app));
      const bool served = buttons.count(k.code) || (labels.count(k.code) && target < 2);
      if (!served) {
        EXPECT_TRUE(moved.empty());
        continue;
      }
      EXPECT_EQ(colour_of(*c, target), next);
      // An assertion that stops the test, because the next line reads the first entry of the list.
      ASSERT_EQ(moved.size(), 1u);
      EXPECT_EQ(moved[0], c);
    }
  }
}

// Follows the box keystroke by keystroke: an unfinished hex colour must not reach the button,
// whereas each prefix of a decimal is a colour in its own right and is applied at once.
TEST(TypedColourTable, AppliesOnlyOnceTheColourIsWhole) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  auto& b = app.form1.nxButtons_H1[0];
  b.raise_Click();
  b.set_ForeColor(0x00336699);
  const std::string hex = "#FF0000";
  // Runs from "#" to "#FF000"; the complete text is typed separately after the loop.
  for (size_t n = 1; n < hex.size(); ++n) {
    t.Text2.user_edit(QString::fromStdString(hex.substr(0, n)));
    EXPECT_EQ(b.ForeColor(), 0x00336699) << hex.substr(0, n);
  }
  t.Text2.user_edit("#FF0000");
  EXPECT_EQ(b.ForeColor(), 255);
  EXPECT_EQ(t.current_colour, 255);
  // A decimal colour is whole at every keystroke.
  for (const auto& [typed, colour] : std::vector<std::pair<const char*, int32_t>>{{"2", 2}, {"25", 25}, {"255", 255}}) {
    t.Text2.user_edit(typed);
    EXPECT_EQ(b.ForeColor(), colour) << typed;
  }
  // Neither words nor a number that is no colour touch it or the current colour.
  for (const char* typed : {"abc", "", "#12345", "99999999"}) {
    t.Text2.user_edit(typed);
    EXPECT_EQ(b.ForeColor(), 255) << typed;
    EXPECT_EQ(t.current_colour, 255) << typed;
  }
}

// The box shows a system colour as its signed number: 0x80000012 reads -2147483630. Typing that
// number must give the same system colour back and not a plain one.
TEST(TypedColourTable, ASystemColourShownIsTypedBackTheSame) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  auto& b = app.form1.nxButtons_H2[3];
  b.raise_Click();
  b.set_ForeColor(ui::vbButtonText);
  choose_target(t, 0);
  EXPECT_EQ(t.Text2.Text(), "-2147483630");
  // Another colour goes in between; otherwise the last check would also pass if the box ignored
  // the negative number.
  t.Text2.user_edit("255");
  t.Text2.user_edit("-2147483630");
  EXPECT_EQ(b.ForeColor(), ui::vbButtonText);
}

// A panel of kind 47 is a case where showing and typing differ: the box displays the colour of the
// button inside it, but a typed colour changes neither panel nor button and only becomes the
// current colour.
TEST(TypedColourTable, ASliderPanelShowsItsButtonAndTakesNothing) {
  EditorFixture fx;
  auto& app = fx.start(ui::vbCancel);
  auto& t = app.form6;
  app.form1.nxButtons_H5[1].set_ForeColor(0x00224466);
  testing::select(app, 47, 1);
  choose_target(t, 0);
  EXPECT_EQ(t.Text2.Text(), std::to_string(0x00224466));
  const auto before = testing::snapshot(app);
  t.Text2.user_edit("255");
  EXPECT_TRUE(testing::changed(before, testing::snapshot(app)).empty());
  EXPECT_EQ(t.current_colour, 255);
}

// ---- the swatch ----

struct SwatchFixture : ::testing::Test {
  // The order of these members matters. They are initialised as declared, and app is taken from
  // fx, then t from app.
  EditorFixture fx;
  Restyler& app = fx.start(ui::vbCancel);
  Form6& t = app.form6;
  SwatchFixture() { fx.responder->clear(); }  // the start-up question

  // A press on the swatch, the dialog answered with colour (nullopt: Cancel).
  void pick(std::optional<int32_t> colour, int button = ui::vbLeftButton) {
    // The answer has to be waiting before the press, since the dialog is opened and answered while
    // raise_MouseDown runs.
    if (colour) fx.responder->answer_colour(*colour);
    else fx.responder->answer_cancel();
    t.Picture2.raise_MouseDown(button, 0, 10, 10);
  }
};

// Presses the swatch once for each kind and target and compares the exact set of changed controls
// with the expected one. Buttons take every target; labels and pictures take text and background.
// Kinds with a sample text change under the gradient target as well, because the text is still
// written.
TEST_F(SwatchFixture, ColoursEveryKindOfItsTableInTheChosenTarget) {
  const std::set<int> labels = {5,  6,  7,  22, 26, 30, 31, 68, 70, 71, 72, 73, 74, 75,
                                81, 83, 87, 88, 91, 92, 93, 95, 96, 97, 99, 102, 112, 113};
  const std::set<int> sample_caption = {11, 13, 16, 21, 33, 36, 38, 39, 44, 45, 49, 50, 51, 52, 53, 54, 65};
  const std::set<int> pictures = {23, 32, 46};
  std::set<int> buttons;
  for (const ElementKind& k : element_kinds())
    if (k.control == KindControl::button) buttons.insert(k.code);
  // Guards the set built from the kind table: if button kinds are added or dropped there, the test
  // stops here instead of quietly checking a different list.
  ASSERT_EQ(buttons.size(), 48u);

  int32_t next = 0x00050403;
  for (int target = 0; target < 3; ++target) {
    SCOPED_TRACE(target);
    choose_target(t, target);
    for (const ElementKind& k : element_kinds()) {
      SCOPED_TRACE(k.code);
      const int member = testing::some_member(k);
      testing::select(app, k.code, member);
      ui::Control* c = element_control(app, k.code, member);
      // So that a sample text shows as a change whatever the earlier passes did.
      if (auto* l = dynamic_cast<ui::Label*>(c)) l->set_Caption("before");
      if (auto* p = dynamic_cast<ui::PictureBox*>(c)) p->set_CurrentY(1);
      const auto before = testing::snapshot(app);
      next = (next + 0x00030201) & 0x00FFFFFF;
      // Empties the record of calls, so that the single call expected below is the one made by
      // this pick.
      fx.responder->clear();
      pick(next);

      ASSERT_EQ(fx.responder->calls().size(), 1u);
      // The button face is a system colour, and the dialog is expected to start from the plain
      // colour it stands for, hence the translation.
      EXPECT_EQ(fx.responder->calls()[0].text, std::to_string(translate_ole_colour(ui::vbButtonFace)))
          << "starts on the window's button face";
      EXPECT_EQ(fx.responder->calls()[0].style, 3) << "starting colour, custom colours open";
      EXPECT_EQ(t.current_colour, next);
      EXPECT_EQ(t.Picture2.BackColor(), next);
      EXPECT_EQ(t.Text2.Text(), std::to_string(next));

      const auto moved = testing::changed(before, testing::snapshot(app));
      std::set<const ui::Control*> want;
      const bool coloured = buttons.count(k.code) || (target < 2 && (labels.count(k.code) ||
                                                                      sample_caption.count(k.code) ||
                                                                      pictures.count(k.code)));
      if (coloured) {
        EXPECT_EQ(colour_of(*c, target), next);
      }
      // Kind 13 under the gradient target shows why this is wider than coloured: its colours stay,
      // but its caption becomes the sample text, so the label still counts as changed.
      if (coloured || sample_caption.count(k.code) || pictures.count(k.code)) want.insert(c);
      if (sample_caption.count(k.code)) {
        EXPECT_EQ(dynamic_cast<ui::Label&>(*c).Caption(), "TEXT EXAMPLE");
      }
      // A title's colour is its sample's, and every title of the kind takes it.
      if (target < 2 && (k.code == 6 || k.code == 112 || k.code == 113)) {
        // Finds the sample that goes with the selection: for kind 6 the selected member is the
        // sample, kind 112 belongs to sample 1 and kind 113 to sample 0. Sample 1 goes with
        // Label9, sample 0 with Label10.
        const int sample = k.code == 6 ? member : k.code == 112 ? 1 : 0;
        auto& titles = sample == 1 ? app.form1.Label9 : app.form1.Label10;
        // Replaces the set built above. For kinds 112 and 113 the selected title comes back in
        // through the loop, together with its siblings.
        want = {&t.Label6[sample]};
        for (int i : titles.indexes()) {
          want.insert(&titles[i]);
          EXPECT_EQ(colour_of(titles[i], target), next);
        }
        EXPECT_EQ(colour_of(t.Label6[sample], target), next);
      }
      // Compared as sets, so the order does not matter, while a control too many and a control too
      // few both fail.
      EXPECT_EQ(std::set<const ui::Control*>(moved.begin(), moved.end()), want);
    }
  }
}

// A first pick sets known values, so that the cancelled one has something it could wrongly
// overwrite: the element, the current colour, the swatch and the box.
TEST_F(SwatchFixture, CancelChangesNothing) {
  auto& b = app.form1.nxButtons_H3[1];
  b.raise_Click();
  pick(0x00123456);
  const auto before = testing::snapshot(app);
  pick(std::nullopt);
  EXPECT_TRUE(testing::changed(before, testing::snapshot(app)).empty());
  EXPECT_EQ(t.current_colour, 0x00123456);
  EXPECT_EQ(t.Picture2.BackColor(), 0x00123456);
  EXPECT_EQ(t.Text2.Text(), std::to_string(0x00123456));
}

// With nothing selected, the chosen colour still becomes the current one and appears in the box
// (0x22 reads "34"), but no element takes it.
TEST_F(SwatchFixture, AnyMouseButtonOpensTheDialogAndNoSelectionColoursNothing) {
  const auto before = testing::snapshot(app);
  pick(0x00000011, ui::vbRightButton);
  pick(0x00000022, ui::vbMiddleButton);
  EXPECT_EQ(fx.responder->calls().size(), 2u);
  EXPECT_EQ(t.current_colour, 0x22);
  EXPECT_EQ(t.Text2.Text(), "34");
  EXPECT_TRUE(testing::changed(before, testing::snapshot(app)).empty());
}

// The print position tells how many lines were written. A picture of kind 23 is cleared before
// each sample and stays at one line; one of kind 46 gets the second sample below the first. The
// group pass differs here, as it clears both kinds.
TEST_F(SwatchFixture, PicturesShowOneSampleLineOrTheHistoryPicturesAnotherEachTime) {
  auto& top20 = app.form1.Picture11[4];
  testing::select(app, 23, 4);
  pick(255);
  const float one_line = top20.CurrentY();
  ASSERT_GT(one_line, 0);
  pick(65280);
  EXPECT_FLOAT_EQ(top20.CurrentY(), one_line) << "cleared first";
  EXPECT_EQ(top20.ForeColor(), 65280);

  auto& history = app.form1.Picture5[1];
  testing::select(app, 46, 1);
  pick(255);
  const float first = history.CurrentY();
  pick(255);
  EXPECT_FLOAT_EQ(history.CurrentY(), 2 * first) << "below the first";
}

// The elements can also be samples in the Tools window itself. White is the largest plain colour,
// and the box must show it as 16777215 and not as a negative number.
TEST_F(SwatchFixture, WhiteOnTheFontSampleBackground) {
  t.Label5.raise_Click();
  choose_target(t, 1);
  pick(0x00FFFFFF);
  EXPECT_EQ(t.Label5.BackColor(), 0x00FFFFFF);
  EXPECT_EQ(t.Text2.Text(), "16777215");
}

}  // namespace
}  // namespace restyler
