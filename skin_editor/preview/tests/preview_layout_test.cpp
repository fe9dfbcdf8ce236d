// The preview form as the editor starts it: the cover slots it adds, the
// groups' members, and every container in pixels.
#include <gtest/gtest.h>

#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
using testing::EditorFixture;

// Start-up is answered with Cancel, so the checks see the form as start-up leaves it with no skin
// chosen by the test. Indexes 12, 30 and 50 are samples from the slots added at run time. Index 0
// is the model that an added slot is compared with for container and width.
TEST(PreviewForm, StartUpAddsCoverSlots12To50Hidden) {
  EditorFixture fx;
  auto& f = fx.start(ui::vbCancel).form1;
  for (auto* group : {&f.Label9, &f.Label10}) {
    EXPECT_EQ(group->Count(), kCoverSlots);
    EXPECT_FALSE((*group)[12].Visible());
    EXPECT_EQ((*group)[50].container(), (*group)[0].container());
    EXPECT_FLOAT_EQ((*group)[50].Width(), (*group)[0].Width());
  }
  // Stretch has to carry over to an added image, or its picture would show at its own size and not
  // at the size of the slot.
  for (auto* group : {&f.Image1, &f.Image2}) {
    EXPECT_EQ(group->Count(), kCoverSlots);
    EXPECT_FALSE((*group)[30].Visible());
    EXPECT_TRUE((*group)[30].Stretch());
  }
  // The space at the end is part of the expected caption.
  EXPECT_EQ(f.Label7[1].Caption(), "Now Playing ");
}

TEST(PreviewForm, EveryContainerMeasuresInPixels) {
  EditorFixture fx;
  auto& f = fx.start(ui::vbCancel).form1;
  EXPECT_EQ(f.ScaleMode(), ui::vbPixels);
  EXPECT_FLOAT_EQ(f.Width(), 12075);  // the outer size stays in twips
  // The index streamed after the check names the failing panel.
  for (int i = 0; i < screen_count; ++i) EXPECT_EQ(f.Picture1[i].ScaleMode(), ui::vbPixels) << i;
  EXPECT_EQ(f.Picture17.ScaleMode(), ui::vbPixels);
  EXPECT_EQ(f.Picture13[1].ScaleMode(), ui::vbPixels);
  // Design places, in pixels of their containers (15 twips a pixel).
  EXPECT_FLOAT_EQ(f.Picture1[0].Left(), 160);
  EXPECT_FLOAT_EQ(f.Picture1[0].Width(), 649);
  // A negative Left is a real design place: this panel starts 296 pixels left of its container's
  // edge.
  EXPECT_FLOAT_EQ(f.Picture1[jump_screen].Left(), -296);
  EXPECT_FLOAT_EQ(f.Image2[1].Left(), 176);
  EXPECT_FLOAT_EQ(f.Picture3[2].Left(), 8);
  // The cast makes both sides the same base pointer type, so the check compares identity: it must
  // be this very container, not one that looks like it.
  EXPECT_EQ(f.Picture3[2].container(), static_cast<ui::Container*>(&f.Picture17));
  EXPECT_EQ(f.nxButtons_H5[1].container(), static_cast<ui::Container*>(&f.Picture13[1]));
  // Panels 14 to 19 are laid out visible, 0 to 13 hidden.
  EXPECT_FALSE(f.Picture1[13].Visible());
  EXPECT_TRUE(f.Picture1[14].Visible());
  EXPECT_FALSE(f.Picture2[6].Visible());
}

// Other code reaches into these groups by fixed index, so a missing member matters.
// Form4::Combo2_Click walks nxButtons_H38 from 0 to 26 and needs all 27, and Form4::Check2_Click
// uses nxButtons_H2[3] and [4].
TEST(PreviewForm, ButtonGroupsHaveTheirMembers) {
  EditorFixture fx;
  auto& f = fx.start(ui::vbCancel).form1;
  struct Group { const char* name; Buttons* group; int count; };
  const Group groups[] = {
      {"H1", &f.nxButtons_H1, 9},   {"H2", &f.nxButtons_H2, 5},   {"H3", &f.nxButtons_H3, 3},
      {"H4", &f.nxButtons_H4, 6},   {"H5", &f.nxButtons_H5, 2},   {"H6", &f.nxButtons_H6, 28},
      {"H7", &f.nxButtons_H7, 4},   {"H8", &f.nxButtons_H8, 2},   {"H10", &f.nxButtons_H10, 2},
      {"H12", &f.nxButtons_H12, 5}, {"H13", &f.nxButtons_H13, 2}, {"H16", &f.nxButtons_H16, 2},
      {"H17", &f.nxButtons_H17, 2}, {"H18", &f.nxButtons_H18, 2}, {"H20", &f.nxButtons_H20, 4},
      {"H22", &f.nxButtons_H22, 26}, {"H23", &f.nxButtons_H23, 2}, {"H24", &f.nxButtons_H24, 5},
      {"H25", &f.nxButtons_H25, 3}, {"H26", &f.nxButtons_H26, 5}, {"H28", &f.nxButtons_H28, 2},
      {"H29", &f.nxButtons_H29, 3}, {"H30", &f.nxButtons_H30, 8}, {"H34", &f.nxButtons_H34, 2},
      {"H35", &f.nxButtons_H35, 3}, {"H36", &f.nxButtons_H36, 10}, {"H37", &f.nxButtons_H37, 8},
      {"H38", &f.nxButtons_H38, 27}, {"H39", &f.nxButtons_H39, 10}, {"H41", &f.nxButtons_H41, 5},
      {"H42", &f.nxButtons_H42, 3}, {"H43", &f.nxButtons_H43, 10}, {"H44", &f.nxButtons_H44, 57},
      {"H46", &f.nxButtons_H46, 3}, {"H48", &f.nxButtons_H48, 12}};
  // The name is streamed so that a failure tells which group is wrong. A lower bound of 0 goes
  // with the zero-based indexes used by the callers.
  for (const auto& g : groups) {
    EXPECT_EQ(g.group->Count(), g.count) << g.name;
    EXPECT_EQ(g.group->LBound(), 0) << g.name;
  }
  // Index 27 is the last of the 28 members, so this also shows that the captions did not slip by
  // one place.
  EXPECT_EQ(f.nxButtons_H6[27].Caption(), "BACKSPACE");
  EXPECT_EQ(f.nxButtons_H7[3].Caption(), "Clear Search");
  EXPECT_EQ(f.Label20[0].Caption(), "ALL GENRES");
  EXPECT_EQ(f.Label40[5].Caption(), "00's");
}

}  // namespace
}  // namespace restyler
