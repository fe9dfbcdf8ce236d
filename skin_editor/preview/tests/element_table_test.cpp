// Every group of the preview's panels, pictures, covers and labels, one
// row each, driven by real mouse events: the code a click stores, its
// index rule, which Tools window boxes it fills and where its sample
// caption comes in that order, the caption left on the element, and the
// container a drag keeps it in.
#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/runtime.h"
#include "tests/editor_fixture.h"
#include "preview/tests/element_support.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
using testing::EditorFixture;
using testing::Pointer;

// One element with what a click and a drag must do to it. The two functions find the element and
// its container in the form of the running test, because the table is built before any form
// exists.
struct Row {
  const char* what;
  std::function<ui::Control&(Form1&)> element;
  int code;          // 0: a click selects nothing
  char index_rule;   // i: the member's index, e: empty, u: left as it was
  // What a click (press and release) raises, in order: C the element's
  // caption changed, | the Click itself begins, H, W, F the height, width
  // and font-size boxes filled.
  const char* events;
  const char* caption;  // on the element after the click; nullptr: as it was
  // Must give the direct container, not one further out: Picture3(2) names Picture17, although
  // that lies on a screen panel itself.
  std::function<ui::Container&(Form1&)> kept_in;
};

// GoogleTest finds this by its name and argument type and prints the element's name for a failing
// row instead of the bytes of the struct.
void PrintTo(const Row& row, std::ostream* os) { *os << row.what; }

ui::Container& panel(Form1& f, int screen) { return f.Picture1[screen]; }
ui::Container& form(Form1& f) { return f; }

// The return type is spelled out because a lambda without it would return the control by value.
// The expression runs only when the row is used, with f being that test's form.
#define EL(expr) [](Form1& f) -> ui::Control& { return expr; }
#define IN(expr) [](Form1& f) -> ui::Container& { return expr; }

// The place of C against the bar tells when the caption changes. "C|HWF" changes it before Click
// begins, "|CHWF" inside Click before the boxes, "|HWFC" after them, and "C|CHWF" both before and
// inside. Rows with code 0 raise only the bar and keep the old selection. Picture3 has two rows
// because its members lie in different containers.
const Row kRows[] = {
    // the form itself and the album view
    {"Picture1(3)", EL(f.Picture1[3]), 101, 'i', "|HW", nullptr, IN(form(f))},
    {"Picture2(2)", EL(f.Picture2[2]), 32, 'i', "|HW", nullptr, IN(form(f))},
    {"Picture6", EL(f.Picture6), 76, 'u', "|HW", nullptr, IN(f.Picture2[1])},
    {"Picture12(0)", EL(f.Picture12[0]), 0, 'u', "|", nullptr, IN(form(f))},
    {"Picture18", EL(f.Picture18), 124, 'u', "|HW", nullptr, IN(form(f))},
    {"Picture13(0)", EL(f.Picture13[0]), 47, 'i', "|HW", nullptr, IN(panel(f, album_view))},
    {"Image1(2)", EL(f.Image1[2]), 110, 'i', "|HW", nullptr, IN(panel(f, album_view))},
    {"Image2(40)", EL(f.Image2[40]), 111, 'i', "|HW", nullptr, IN(panel(f, album_view))},
    {"Label9(1)", EL(f.Label9[1]), 112, 'i', "|HW", nullptr, IN(panel(f, album_view))},
    {"Label10(0)", EL(f.Label10[0]), 113, 'i', "|HW", nullptr, IN(panel(f, album_view))},
    {"Label5", EL(f.Label5), 39, 'u', "|HWF", nullptr, IN(panel(f, album_view))},
    {"Label4(3)", EL(f.Label4[3]), 38, 'i', "C|HWF", "TEXT EXAMPLE", IN(form(f))},
    {"Label27(1)", EL(f.Label27[1]), 81, 'i', "|CHWF", "TEXT EXAMPLE", IN(form(f))},
    {"Label41", EL(f.Label41), 99, 'e', "|HWF", nullptr, IN(form(f))},
    // track listing, now playing, search, search results
    {"Label1(3)", EL(f.Label1[3]), 22, 'i', "C|HWF", "Track Listing  3", IN(panel(f, track_list_screen))},
    {"Label3(10)", EL(f.Label3[10]), 33, 'i', "C|HWF", "Track  10", IN(panel(f, track_list_screen))},
    {"Label2(1)", EL(f.Label2[1]), 21, 'i', "C|HWF", "TEXT EXAMPLE", IN(panel(f, track_list_screen))},
    {"Picture8", EL(f.Picture8), 20, 'e', "|HW", nullptr, IN(panel(f, track_list_screen))},
    {"Picture14(3)", EL(f.Picture14[3]), 25, 'i', "|HW", nullptr, IN(panel(f, track_list_screen))},
    {"Picture17", EL(f.Picture17), 123, 'e', "|HW", nullptr, IN(panel(f, now_playing_screen))},
    {"Picture3(2)", EL(f.Picture3[2]), 14, 'i', "|HW", nullptr, IN(f.Picture17)},
    {"Picture3(0)", EL(f.Picture3[0]), 14, 'i', "|HW", nullptr, IN(panel(f, now_playing_screen))},
    {"Label7(1)", EL(f.Label7[1]), 13, 'i', "|HWFC", "TEXT EXAMPLE", IN(f.Picture17)},
    {"Label6(0)", EL(f.Label6[0]), 16, 'i', "|HWFC", "TEXT EXAMPLE", IN(panel(f, now_playing_screen))},
    {"Label32", EL(f.Label32), 11, 'u', "C|HW", "TEXT EXAMPLE", IN(panel(f, search_screen))},
    {"Label19(2)", EL(f.Label19[2]), 49, 'i', "C|HWF", "TEXT EXAMPLE", IN(panel(f, search_screen))},
    {"Label14(6)", EL(f.Label14[6]), 50, 'i', "C|HWF", "TEXT EXAMPLE", IN(panel(f, search_results_screen))},
    {"Label15(0)", EL(f.Label15[0]), 51, 'i', "C|HWF", "TEXT EXAMPLE", IN(panel(f, search_results_screen))},
    {"Label16(3)", EL(f.Label16[3]), 52, 'i', "C|HWF", "TEXT EXAMPLE", IN(panel(f, search_results_screen))},
    {"Label17(5)", EL(f.Label17[5]), 53, 'i', "C|HWF", "TEXT EXAMPLE", IN(panel(f, search_results_screen))},
    {"Label18", EL(f.Label18), 54, 'u', "C|HWF", "TEXT EXAMPLE", IN(panel(f, search_results_screen))},
    {"Picture7(4)", EL(f.Picture7[4]), 58, 'i', "|HW", nullptr, IN(panel(f, search_results_screen))},
    // Top 20, decades, history
    {"Picture11(5)", EL(f.Picture11[5]), 23, 'i', "|HW", nullptr, IN(panel(f, top20_screen))},
    {"Label8(3)", EL(f.Label8[3]), 36, 'i', "|HWFC", " 3.", IN(panel(f, top20_screen))},
    {"Label35(0)", EL(f.Label35[0]), 91, 'i', "|HWFC", "Artist  0", IN(panel(f, top20_screen))},
    {"Label36(4)", EL(f.Label36[4]), 92, 'i', "|HWFC", "Track  4", IN(panel(f, top20_screen))},
    {"Label37(9)", EL(f.Label37[9]), 93, 'i', "|HWFC", "Time  9", IN(panel(f, top20_screen))},
    {"Picture15(2)", EL(f.Picture15[2]), 82, 'i', "|HW", nullptr, IN(panel(f, decades_screen))},
    {"Label42", EL(f.Label42), 26, 'u', "|HWF", nullptr, IN(panel(f, decades_screen))},
    {"Label28(1)", EL(f.Label28[1]), 30, 'i', "|HWF", nullptr, IN(panel(f, decades_screen))},
    {"Label30(7)", EL(f.Label30[7]), 31, 'i', "|HWF", nullptr, IN(panel(f, decades_screen))},
    {"Label31(0)", EL(f.Label31[0]), 83, 'i', "|HWF", nullptr, IN(panel(f, decades_screen))},
    {"Label40(2)", EL(f.Label40[2]), 97, 'i', "|HWF", "70's", IN(panel(f, decades_year_screen))},
    {"Picture16(4)", EL(f.Picture16[4]), 100, 'i', "|HW", nullptr, IN(panel(f, decades_chart_screen))},
    {"Label43(4)", EL(f.Label43[4]), 102, 'i', "|CHWF", "TEXT EXAMPLE", IN(panel(f, decades_chart_screen))},
    {"Picture5(8)", EL(f.Picture5[8]), 46, 'i', "|HW", nullptr, IN(panel(f, history_screen))},
    {"Label11(2)", EL(f.Label11[2]), 44, 'i', "C|CHWF", " 2.", IN(panel(f, history_screen))},
    {"Label12", EL(f.Label12), 45, 'e', "C|CHWF", "Songs In History", IN(panel(f, history_screen))},
    // queue, options, genres, search choice, play options, PIN
    {"Label13", EL(f.Label13), 68, 'u', "|HWF", "Songs In Queue", IN(panel(f, queue_screen))},
    {"Label20(0)", EL(f.Label20[0]), 65, 'i', "C|HWF", "TEXT EXAMPLE", IN(panel(f, genre_screen))},
    {"Label21(3)", EL(f.Label21[3]), 75, 'i', "|HWF", nullptr, IN(panel(f, queue_screen))},
    {"Label22(0)", EL(f.Label22[0]), 74, 'i', "|HWF", "Next Song...", IN(panel(f, queue_screen))},
    {"Label23(3)", EL(f.Label23[3]), 70, 'i', "|HWF", nullptr, IN(panel(f, queue_screen))},
    {"Label24(2)", EL(f.Label24[2]), 71, 'i', "|HWF", nullptr, IN(panel(f, queue_screen))},
    {"Label25(0)", EL(f.Label25[0]), 72, 'i', "|HWF", nullptr, IN(panel(f, queue_screen))},
    {"Label26(4)", EL(f.Label26[4]), 73, 'i', "|HWF", nullptr, IN(panel(f, queue_screen))},
    {"Picture10(0)", EL(f.Picture10[0]), 84, 'i', "|HW", nullptr, IN(panel(f, queue_screen))},
    {"Picture9", EL(f.Picture9), 0, 'u', "|", nullptr, IN(panel(f, options_screen))},
    {"Label29", EL(f.Label29), 0, 'u', "|", nullptr, IN(panel(f, options_screen))},
    {"Label33(1)", EL(f.Label33[1]), 87, 'i', "|CHWF", "TEXT EXAMPLE", IN(panel(f, play_options_screen))},
    {"Label34(2)", EL(f.Label34[2]), 88, 'i', "|CHWF", "TEXT EXAMPLE", IN(panel(f, play_options_screen))},
    {"Picture4", EL(f.Picture4), 89, 'e', "|HW", nullptr, IN(panel(f, play_options_screen))},
    {"Label39", EL(f.Label39), 96, 'e', "|HWF", nullptr, IN(panel(f, search_choice_screen))},
    {"Label38", EL(f.Label38), 95, 'e', "|HWF", nullptr, IN(panel(f, pin_screen))},
};

#undef EL
#undef IN

// Gives each row its own editor, so no selection, caption or position carries over to the next.
// watch() writes the log that the test compares with the row's events.
struct ElementTable : ::testing::TestWithParam<Row> {
  EditorFixture fx;
  Restyler* app = nullptr;
  std::string events;
  // Kind and index as "kind/index", with -1 for an empty value, taken when the first box changes
  // and not updated by later ones.
  std::string selection_at_first_box;

  void SetUp() override {
    app = &fx.start(ui::vbCancel);
    fx.responder->clear();
  }

  // Logs each event the row's columns speak of, then lets it run.
  void watch(ui::Control& c) {
    auto& t = app->form6;
    auto& st = app->st;
    // Captured by value in the handlers below, since they run after watch() has returned and this
    // local is gone. The state it refers to belongs to the app and lives on.
    auto box = [this, &st](char name) {
      if (selection_at_first_box.empty())
        selection_at_first_box = std::to_string(st.SelectedElementKind.value_or(-1)) + "/" +
                                 std::to_string(st.SelectedElementIndex.value_or(-1));
      events += name;
    };
    // One handler serves both boxes and tells them apart by index. The capture copies the old
    // handler before the assignment replaces it, so inner is the app's own handler and not this
    // one.
    t.Text3.Change = [box, inner = t.Text3.Change](int i) {
      box(i == 0 ? 'H' : 'W');
      if (inner) inner(i);
    };
    t.Text4.Change = [box, inner = t.Text4.Change] {
      box('F');
      if (inner) inner();
    };
    // The bar is logged before the app's handler runs, so whatever that handler changes comes
    // after it in the log.
    c.Click = [this, inner = c.Click] {
      events += '|';
      if (inner) inner();
    };
    // Pictures and covers give null here and log no caption changes.
    if (auto* label = dynamic_cast<ui::Label*>(&c))
      label->Change = [this, inner = label->Change] {
        events += 'C';
        if (inner) inner();
      };
  }

  QPointF place(const ui::Control& c) const { return {c.Left(), c.Top()}; }
  // Makes one full press, move and release, and returns where the element ended. Each call presses
  // afresh at (2, 2) on the element, wherever the last drag left it.
  QPointF drag(ui::Control& c, int dx, int dy) {
    Pointer p;
    p.press(c, {2, 2});
    p.move_by(dx, dy);
    p.release();
    return place(c);
  }
};

// Runs in two halves: first one click with its log, selection, boxes and caption, then four drags
// that build on each other. The size is measured before the click and compared after both halves.
TEST_P(ElementTable, AClickSelectsFillsTheBoxesAndADragStaysInItsContainer) {
  const Row& row = GetParam();
  auto& f = app->form1;
  auto& st = app->st;
  auto& t = app->form6;
  ui::Control& c = row.element(f);
  // Done before watch(), like the other preparations, so the log holds only what the click causes.
  testing::reveal(c);
  // What the last selection left.
  st.SelectedElementKind = 1;
  st.SelectedElementIndex = 7;
  // A text no measurement can produce, so a box the click did not fill is recognised below.
  for (auto* box : {&t.Text3[0], &t.Text3[1]}) box->set_Text("before");
  t.Text4.set_Text("before");
  auto* label = dynamic_cast<ui::Label*>(&c);
  const std::string caption_before = label ? label->Caption() : "";
  const float height = c.Height(), width = c.Width(), font_size = c.FontSize();
  watch(c);

  QTest::mouseClick(c.widget(), Qt::LeftButton, {}, QPoint(3, 3));

  EXPECT_EQ(events, row.events);
  const bool selects = row.code != 0;
  EXPECT_EQ(st.SelectedElementKind, selects ? row.code : 1);
  // A control with a negative index counts as member 0; only rows with rule i use the value.
  const int16_t member = int16_t(std::max(c.Index(), 0));
  switch (row.index_rule) {
    case 'i': EXPECT_EQ(st.SelectedElementIndex, member); break;
    case 'e': EXPECT_EQ(st.SelectedElementIndex, std::nullopt); break;
    case 'u': EXPECT_EQ(st.SelectedElementIndex, 7); break;
  }
  if (selects) {
    // Selection stored before the first box is filled.
    const std::string index = row.index_rule == 'i' ? std::to_string(member) : row.index_rule == 'e' ? "-1" : "7";
    // Label23(3) gives "70/3", Picture8 "20/-1" and Label32 "11/7", the last keeping the index set
    // above. Rows with code 0 fill no box and are left out.
    EXPECT_EQ(selection_at_first_box, std::to_string(row.code) + "/" + index);
  }
  const std::string_view ev = row.events;
  EXPECT_EQ(t.Text3[0].Text(), ev.find('H') != ev.npos ? platform::single_text(height) : "before");
  EXPECT_EQ(t.Text3[1].Text(), ev.find('W') != ev.npos ? platform::single_text(width) : "before");
  EXPECT_EQ(t.Text4.Text(), ev.find('F') != ev.npos ? platform::single_text(font_size) : "before");
  if (label) {
    EXPECT_EQ(label->Caption(), row.caption ? row.caption : caption_before);
  }
  // Nothing written back.
  EXPECT_EQ(c.Height(), height);
  EXPECT_EQ(c.Width(), width);
  EXPECT_EQ(c.FontSize(), font_size);

  // A drag follows the pointer pixel for pixel and stops at the inside
  // edges of the container.
  ui::Container& box = row.kept_in(f);
  // Compares addresses, and stops the test on a mismatch because the limits below would be worked
  // out from the wrong container.
  ASSERT_EQ(c.container(), &box);
  // The largest Left and Top that keep the element inside: 100 wide in a container 500 wide, it
  // may go to 400.
  const float right = box.ScaleWidth() - width, bottom = box.ScaleHeight() - height;
  ASSERT_GT(right, 12) << "room to move";
  ASSERT_GT(bottom, 8) << "room to move";
  c.Move(4, 3);
  // From (4, 3) by (11, 7) gives (15, 10); the next drag, by (-6, -4), gives (9, 6).
  EXPECT_EQ(drag(c, 11, 7), QPointF(15, 10));
  EXPECT_EQ(drag(c, -6, -4), QPointF(9, 6));
  // Goes far past the edge in 375 steps of 8 pixels, so the element must stay at the limit while
  // the pointer moves on.
  EXPECT_EQ(drag(c, 3000, 3000), QPointF(right, bottom));
  EXPECT_EQ(drag(c, -3000, -3000), QPointF(0, 0));
  EXPECT_EQ(c.Height(), height);
  EXPECT_EQ(c.Width(), width);
}

// GoogleTest accepts only letters, digits and underscores here, and names must differ. Picture1(3)
// becomes Picture1_3. Without the underscore, Label1(3) would become Label13 and clash with the
// row of that name.
std::string row_name(const ::testing::TestParamInfo<Row>& info) {
  std::string name;
  // The cast below is needed because isalnum is undefined for negative char values.
  for (const char* p = info.param.what; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    else if (*p == '(') name += '_';
  return name;
}

// Has to stand after kRows: within one source file, globals are initialised in order, and ValuesIn
// copies the rows at that moment.
INSTANTIATE_TEST_SUITE_P(EveryGroup, ElementTable, ::testing::ValuesIn(kRows), row_name);

}  // namespace
}  // namespace restyler
