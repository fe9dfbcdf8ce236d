// Cover layouts: written and read back for every count, rounding, the
// flags, the slots shown and hidden, and layouts that break off.
#include <gtest/gtest.h>

#include <algorithm>

#include "files/cover_layout.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using testing::EditorFixture;

// Counts line feeds, so a last line without its ending is not counted. The line total checked
// below therefore also requires every written line to be terminated.
int line_count(const std::string& s) { return int(std::count(s.begin(), s.end(), '\n')); }

struct CoverLayout : ::testing::Test {
  EditorFixture fx;
  Restyler* app = nullptr;
  void SetUp() override { app = &fx.start(ui::vbCancel); }
  // The load and save calls take full paths while fx.dir.read and fx.dir.write take bare names;
  // this joins a name to the same folder, so both reach one file.
  fs::path file(const std::string& name) { return fx.dir.path() / name; }
};

TEST_F(CoverLayout, RoundTripsForEveryCount) {
  struct Case { int stored, last; };
  // cover_count is the index of the last cover, not the number of covers: 0 is one cover, -1 is
  // none, and a stored 60 is brought down to 50.
  for (Case c : {Case{0, 0}, Case{-1, -1}, Case{11, 11}, Case{60, 50}}) {
    fx.dir.write("in.cov", testing::cover_layout_text(1, c.stored));
    load_cover_file(*app, file("in.cov"));
    EXPECT_EQ(app->st.cover_count, c.last) << c.stored;
    for (int i = 0; i < kCoverSlots; ++i) EXPECT_EQ(app->form1.Label10[i].Visible(), i <= c.last) << i;
    // With -1 there is no last slot, and the index would fall before the array.
    if (c.last >= 0) {
      EXPECT_FLOAT_EQ(app->form1.Image1[c.last].Width(), float(110 + c.last));
      EXPECT_FLOAT_EQ(app->form1.Label10[c.last].Top(), float(5 + 90 + c.last));
    }

    ASSERT_TRUE(save_cover_file(*app, file("out.cov")));
    const auto written = fx.dir.read("out.cov");
    // Sixteen lines for each cover and nine besides: -1 gives 9, 11 gives 201, and the limited 60
    // gives 16 * 51 + 9 = 825.
    EXPECT_EQ(line_count(written), 16 * (c.last + 1) + 9) << c.stored;
    // A limited count is written back as 50, so only an unchanged count can give the same bytes as
    // the input.
    if (c.stored == c.last) {
      EXPECT_EQ(written, fx.dir.read("in.cov")) << c.stored;
    }
    // Written again from what it read, it is the same file.
    load_cover_file(*app, file("out.cov"));
    ASSERT_TRUE(save_cover_file(*app, file("again.cov")));
    EXPECT_EQ(fx.dir.read("again.cov"), written) << c.stored;
  }
}

TEST_F(CoverLayout, PlacesAreWrittenRoundedDown) {
  app->st.cover_count = 0;
  // The negative Left tells rounding down from cutting off the fraction: -3.4 must become -4, not
  // -3. The 7.9 rules out rounding to the nearest, as it must become 7.
  app->form1.Image2[0].Move(-3.4f, 7.9f, 120.9f, 50);
  ASSERT_TRUE(save_cover_file(*app, file("r.cov")));
  const auto text = fx.dir.read("r.cov");
  EXPECT_NE(text.find("Album Covers\r\n 120 \r\n 50 \r\n-4 \r\n 7 \r\n"), std::string::npos) << text;
}

TEST_F(CoverLayout, CaptionsToolTipsAndOrder) {
  fx.dir.write("c.cov", testing::cover_layout_text(0, 3));
  load_cover_file(*app, file("c.cov"));
  EXPECT_EQ(app->form1.Label9[3].Caption(), "Album  3");
  EXPECT_EQ(app->form1.Label10[0].Caption(), "Artist  0");
  EXPECT_EQ(app->form1.Image2[2].ToolTipText(), "Cover  2");
  EXPECT_EQ(app->form1.Image1[1].ToolTipText(), "Cover  1");
  // Width, Height, Left, Top within each group.
  EXPECT_FLOAT_EQ(app->form1.Image2[1].Width(), 101);
  EXPECT_FLOAT_EQ(app->form1.Image2[1].Height(), 80);
  EXPECT_FLOAT_EQ(app->form1.Image2[1].Left(), 30);
  EXPECT_FLOAT_EQ(app->form1.Image2[1].Top(), 6);
  EXPECT_EQ(app->form4.Check3.Value(), 1);
  EXPECT_EQ(app->form4.Check5.Value(), 1);
}

TEST_F(CoverLayout, ASmallerLayoutHidesTheSlotsOfABiggerOne) {
  fx.dir.write("big.cov", testing::cover_layout_text(1, 20));
  fx.dir.write("small.cov", testing::cover_layout_text(0, 5));
  // The bigger layout has to come first: it shows slots 0 to 20, so slots 6 to 20 are really there
  // to be hidden by the second load.
  load_cover_file(*app, file("big.cov"));
  load_cover_file(*app, file("small.cov"));
  for (int i = 0; i < kCoverSlots; ++i) {
    EXPECT_EQ(app->form1.Image2[i].Visible(), i <= 5) << i;
    EXPECT_EQ(app->form1.Label9[i].Visible(), i <= 5) << i;
  }
}

TEST_F(CoverLayout, TheTextOnlyFlagRefillsTheCountListFirst) {
  // The box must start unchecked, or the check after the load would prove nothing about the file's
  // flag.
  ASSERT_EQ(app->form4.Check1.Value(), ui::vbUnchecked);
  fx.dir.write("t.cov", testing::cover_layout_text(1, 2));
  load_cover_file(*app, file("t.cov"));
  EXPECT_EQ(app->form4.Check1.Value(), ui::vbChecked);
  EXPECT_EQ(app->form4.Combo4.ListCount(), 50);
  EXPECT_EQ(app->form4.Combo4.List(0), "1");
}

TEST_F(CoverLayout, WithoutClosingFlagsTheChecksStay) {
  // Checked beforehand, so a reader that cleared the box for want of a closing flag would be
  // noticed.
  app->form4.Check4.set_Value(ui::vbChecked);
  fx.dir.write("old.cov", testing::cover_layout_text(0, 1, false));
  load_cover_file(*app, file("old.cov"));
  EXPECT_EQ(app->st.cover_count, 1);
  EXPECT_EQ(app->form4.Check4.Value(), ui::vbChecked);
  EXPECT_TRUE(app->form1.Label10[1].Visible());
}

TEST_F(CoverLayout, ABrokenLayoutKeepsWhatItReadAndHidesTheRest) {
  std::string text = testing::cover_layout_text(0, 4);
  // The frames group breaks off with a word where a width stands.
  text = text.substr(0, text.find("Album Frames")) + "Album Frames\r\nwide\r\n";
  fx.dir.write("broken.cov", text);
  load_cover_file(*app, file("broken.cov"));
  // The count stands before the break, and the covers group too, so slot 4 has its width of 100 +
  // 4 and slot 5 is still hidden.
  EXPECT_EQ(app->st.cover_count, 4);
  EXPECT_FLOAT_EQ(app->form1.Image2[4].Width(), 104);
  EXPECT_FALSE(app->form1.Image2[5].Visible());
  // A missing file changes nothing.
  load_cover_file(*app, file("none.cov"));
  EXPECT_EQ(app->st.cover_count, 4);
}

}  // namespace
}  // namespace restyler
