// The File Controls window's handlers and the Button Settings window.
#include <gtest/gtest.h>

#include "files/cover_layout.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using testing::EditorFixture;

// Drives the File Controls and Button Settings windows through their controls' events, then reads
// the result from the preview form, the shared state in st or the files on disk. Before each test
// the fixture starts an editor answering OK, with Blue as its one listed skin. f4 and f1 point
// into the editor that start returns, so they must not outlive it.
struct FileControls : ::testing::Test {
  EditorFixture fx;
  Restyler* app = nullptr;
  Form4* f4 = nullptr;
  Form1* f1 = nullptr;
  void SetUp() override {
    fx.write_settings({"Blue"}, "Blue");
    // The folder exists but is empty at the start, so the cover list later counts just what a test
    // puts there.
    fs::create_directories(fx.skin_dir("Blue"));
    app = &fx.start(ui::vbOK);
    f4 = &app->form4;
    f1 = &app->form1;
    // Start-up asks a question of its own; dropping that record lets the tests count calls from
    // zero.
    fx.responder->clear();
  }
};

TEST_F(FileControls, TextOnlyTurnsTheCountListInto50Or13Entries) {
  f4->Check1.user_click();
  EXPECT_EQ(f4->Combo4.ListCount(), 50);
  EXPECT_EQ(f4->Combo4.ListIndex(), -1);
  f4->Check1.user_click();
  EXPECT_EQ(f4->Combo4.ListCount(), 13);
  EXPECT_EQ(f4->Combo4.List(12), "13");
}

TEST_F(FileControls, TheCoverCountShowsItsSlots) {
  f4->Check1.user_click();  // text only
  f4->Combo4.user_select(29);
  // The stored count is the chosen index, which is also the last slot shown: 29 makes slots 0 to
  // 29 visible, thirty in all.
  EXPECT_EQ(app->st.cover_count, 29);
  for (int i = 0; i < kCoverSlots; ++i) {
    EXPECT_EQ(f1->Label9[i].Visible(), i < 30) << i;
    EXPECT_EQ(f1->Label10[i].Visible(), i < 30) << i;
    EXPECT_FALSE(f1->Image2[i].Visible()) << i;
    EXPECT_FALSE(f1->Image1[i].Visible()) << i;
  }
  f4->Combo4.user_select(4);
  for (int i = 0; i < kCoverSlots; ++i) EXPECT_EQ(f1->Label9[i].Visible(), i < 5) << i;
  // Leaving text only refills the list, so a count is picked afresh: index 12, the last of 13,
  // shows pictures up to slot 12.
  f4->Check1.user_click();
  f4->Combo4.user_select(12);
  EXPECT_TRUE(f1->Image2[12].Visible());
  EXPECT_TRUE(f1->Image1[12].Visible());
  EXPECT_FALSE(f1->Image2[13].Visible());
}

TEST_F(FileControls, NavigationStylesShowTheirElements) {
  struct Case { int index; bool page, vertical, horizontal, letters; };
  // Style 0 comes last, so the page buttons are seen to return after another style, not merely to
  // be there from the start.
  for (Case c : {Case{1, false, true, false, false}, Case{2, false, false, true, false},
                 Case{3, false, false, false, true}, Case{0, true, false, false, false}}) {
    f4->Combo2.user_select(c.index);
    EXPECT_EQ(f1->nxButtons_H3[1].Visible(), c.page) << c.index;
    EXPECT_EQ(f1->Picture13[0].Visible(), c.vertical) << c.index;
    EXPECT_EQ(f1->Picture13[1].Visible(), c.horizontal) << c.index;
    EXPECT_EQ(f1->nxButtons_H38[0].Visible(), c.letters) << c.index;
    EXPECT_EQ(f1->nxButtons_H38[26].Visible(), c.letters) << c.index;
  }
}

TEST_F(FileControls, VolumeButtonsOrSlider) {
  f4->Check2.user_click();
  EXPECT_TRUE(f1->nxButtons_H2[3].Visible());
  EXPECT_TRUE(f1->nxButtons_H2[4].Visible());
  EXPECT_FALSE(f1->Picture6.Visible());
  f4->Check2.user_click();
  EXPECT_FALSE(f1->nxButtons_H2[3].Visible());
  EXPECT_TRUE(f1->Picture6.Visible());
}

TEST_F(FileControls, NumberOfTracksShown) {
  f4->Combo1.user_select(12);
  for (int i = 0; i < 13; ++i) EXPECT_TRUE(f1->Label1[i].Visible() && f1->Label3[i].Visible()) << i;
  f4->Combo1.user_select(0);
  EXPECT_TRUE(f1->Label1[0].Visible());
  EXPECT_FALSE(f1->Label1[1].Visible());
  EXPECT_FALSE(f1->Label3[12].Visible());
}

TEST_F(FileControls, PreviewSizeInPixels) {
  // Form sizes count 15 units to the pixel: 1024 * 15 = 15360, and 768 * 15 = 11520 for the
  // height.
  f4->Text1[0].user_edit("1024");
  EXPECT_FLOAT_EQ(f1->Width(), 15360);
  f4->Text1[1].user_edit("768");
  EXPECT_FLOAT_EQ(f1->Height(), 11520);
  // A box being retyped leaves the size alone.
  for (const char* text : {"", "abc", "0", "-5", "99999999999"}) {
    // The last of these is past what a 32-bit integer holds; it is ignored like the rest.
    f4->Text1[0].user_edit(text);
    EXPECT_FLOAT_EQ(f1->Width(), 15360) << text;
  }
}

TEST_F(FileControls, SaveCoverFileAddsCovAndAsksBeforeOverwriting) {
  app->st.cover_count = 1;
  f4->Text2.set_Text("wide");
  f4->Command1.raise_Click();
  EXPECT_TRUE(fs::exists(fx.skin_dir("Blue") / "wide.cov"));
  EXPECT_TRUE(fx.responder->calls().empty());
  EXPECT_EQ(f4->File1.ListCount(), 1);

  const auto before = fx.dir.read("Skins/Blue/wide.cov");
  // Another count makes the new layout differ from the old, so unchanged bytes show that Cancel
  // wrote nothing.
  app->st.cover_count = 3;
  fx.responder->answer(ui::vbCancel);
  // Typed with its extension, the name still means the existing wide.cov, so the question comes
  // up.
  f4->Text2.set_Text("wide.cov");
  f4->Command1.raise_Click();
  ASSERT_EQ(fx.responder->calls().size(), 1u);
  EXPECT_EQ(fx.responder->calls()[0].text, "Do You want to overwrite this cover file?");
  EXPECT_EQ(fx.responder->calls()[0].title, "Save Cover File");
  EXPECT_EQ(fx.dir.read("Skins/Blue/wide.cov"), before);

  fx.responder->answer(ui::vbOK);
  f4->Command1.raise_Click();
  EXPECT_NE(fx.dir.read("Skins/Blue/wide.cov"), before);
}

TEST_F(FileControls, ACoverFileNameLeavingTheSkinIsRefused) {
  f4->Text2.set_Text("../elsewhere");
  f4->Command1.raise_Click();
  EXPECT_EQ(fx.responder->calls().size(), 1u);
  EXPECT_FALSE(fs::exists(fx.dir.path() / "Skins" / "elsewhere.cov"));
}

TEST_F(FileControls, AClickInTheCoverListLoadsItAndChoosesItsCount) {
  fx.dir.write("Skins/Blue/five.cov", testing::cover_layout_text(0, 4));
  // The file was written without the window's knowledge; the list must be read again before index
  // 0 is there.
  f4->File1.Refresh();
  f4->File1.set_ListIndex(0);
  EXPECT_EQ(app->st.cover_count, 4);
  EXPECT_EQ(f4->Combo4.ListIndex(), 4);
  EXPECT_EQ(f4->Text2.Text(), "five.cov");
  EXPECT_TRUE(f1->Image2[4].Visible());
}

TEST_F(FileControls, ClosingTheWindowKeepsIt) {
  f4->Text2.set_Text("kept");
  EXPECT_FALSE(f4->Unload(ui::vbFormControlMenu));
  EXPECT_TRUE(f4->Visible());
  EXPECT_EQ(f4->Text2.Text(), "kept");
}

TEST_F(FileControls, ButtonSettingsWrite28Values) {
  app->form2.Check1[0].set_Value(ui::vbChecked);
  app->form2.Check1[9].set_Value(ui::vbChecked);  // "Burn CD" is not written
  app->form2.Check3[5].set_Value(ui::vbChecked);
  app->form2.Command1.raise_Click();
  // 28 lines: a 1 from Check1[0], 26 zeros, and a 1 from Check3[5]. Check1[9] would add a third 1
  // if it were written.
  std::string expected = " 1 \r\n";
  for (int i = 1; i < 27; ++i) expected += " 0 \r\n";
  expected += " 1 \r\n";
  EXPECT_EQ(fx.dir.read("BUTTONS.INI"), expected);
}

}  // namespace
}  // namespace restyler
