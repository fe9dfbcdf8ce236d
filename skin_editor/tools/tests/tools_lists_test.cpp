// The Tools window's lists as start-up fills them.
#include <gtest/gtest.h>

#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;

TEST(ToolsLists, StartUpFillsThemInOrder) {
  testing::EditorFixture fx;
  auto& t = fx.start(ui::vbCancel).form6;
  // The counts are asserted first, so the reads by index below stay inside the lists.
  ASSERT_EQ(t.Combo1.ListCount(), 9);
  ASSERT_EQ(t.Combo2.ListCount(), 8);
  ASSERT_EQ(t.Combo4.ListCount(), 5);
  // Entries are numbered from 0, so the last of nine is 8 and an entry's position equals the style
  // number it names.
  EXPECT_EQ(t.Combo1.List(8), "Style  8");
  EXPECT_EQ(t.Combo2.List(7), "Style  7");
  EXPECT_EQ(t.Combo4.List(0), "Style  0");
  EXPECT_EQ(t.Combo1.Text(), "Style  0");
  EXPECT_EQ(t.Combo2.Text(), "Style  0");
  ASSERT_EQ(t.Combo5.ListCount(), 3);
  EXPECT_EQ(t.Combo5.List(1), "Right Align");
  EXPECT_EQ(t.Combo5.Text(), "Center Align");
  ASSERT_EQ(t.Combo6.ListCount(), 21);
  EXPECT_EQ(t.Combo6.List(7), "Carsouel Screen");
  // Positions matter as well as texts: the section chooser goes by index, and entry 20 is the one
  // that shows Picture12[0] instead of a Picture1 panel.
  EXPECT_EQ(t.Combo6.List(20), "Genre Selection Bar");
  EXPECT_EQ(t.Combo6.Text(), "Main Screen");
  // Setting the section's text shows no panel.
  EXPECT_FALSE(fx.app->form1.Picture1[0].Visible());
}

TEST(ToolsLists, TheFileControlsListsToo) {
  testing::EditorFixture fx;
  auto& f4 = fx.start(ui::vbCancel).form4;
  EXPECT_EQ(f4.Combo1.ListCount(), 13);
  // Here the numbering starts at 1 and has a leading space, so index 12 reads " 13".
  EXPECT_EQ(f4.Combo1.List(12), " 13");
  EXPECT_EQ(f4.Combo2.ListIndex(), 0);
  EXPECT_EQ(f4.Combo2.List(3), "Buttons On Album Screen");
  EXPECT_EQ(f4.Combo5.Text(), "Genre Screen");
  EXPECT_EQ(f4.Combo4.ListIndex(), 0);  // no layout read: one cover
  EXPECT_EQ(fx.app->st.cover_count, 0);
}

}  // namespace
}  // namespace restyler
