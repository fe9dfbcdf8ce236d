// Captions of the editor's own windows shown whole at the fonts this
// machine has, and the controls whose fonts are skin values left alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/caption_fit.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using testing::EditorFixture;

// A window laid out, like the editor's, for a face narrower than ours.
struct Tight : ui::Form {
  ui::Label fits{this}, beside{this}, alone{this}, centred{this};
  ui::TextBox box{this};
  ui::CheckBox check{this};
  ui::CommandButton button{this};
  Tight() {
    Move(0, 0, 6000, 4000);
    fits.Move(120, 120, 2400, 255);
    fits.set_Caption("Width:");
    beside.Move(120, 600, 1455, 255);  // the box covers its right part
    beside.set_Caption("Button Caption:");
    box.Move(1320, 600, 1815, 285);
    alone.Move(120, 1080, 600, 255);  // nothing beside it
    alone.set_Caption("Alignment:");
    centred.Move(3300, 1080, 900, 255);
    centred.set_Alignment(ui::vbCenter);
    centred.set_Caption("Now Playing Image");
    check.Move(120, 1560, 1000, 255);
    check.set_Caption("Transparent Artist/Album Labels");
    button.Move(120, 2040, 1455, 495);
    button.set_Caption("Copy Styles To All Buttons");
  }
};

TEST(CaptionFit, EveryCaptionThatIsCutShowsWholeAndOnlyThoseChange) {
  Tight w;
  const std::vector<std::string> cut = cut_captions(w);
  ASSERT_FALSE(cut.empty()) << "the layout should be too tight for the substituted face";
  EXPECT_EQ(std::count(cut.begin(), cut.end(), "Width:"), 0);
  const float box_left = w.box.Left(), box_width = w.box.Width();

  fit_captions(w);

  EXPECT_TRUE(cut_captions(w).empty()) << cut_captions(w).front();
  // What showed whole keeps its design font and place.
  EXPECT_EQ(w.fits.FontName(), "MS Sans Serif");
  EXPECT_FLOAT_EQ(w.fits.Width(), 2400);
  EXPECT_FLOAT_EQ(w.button.FontSize(), 8.25f);
  // The box beside a label is not moved.
  EXPECT_FLOAT_EQ(w.box.Left(), box_left);
  EXPECT_FLOAT_EQ(w.box.Width(), box_width);
  // A label with room beside it takes the room before another face.
  EXPECT_GT(w.alone.Width(), 600);
  EXPECT_FLOAT_EQ(w.centred.Width(), 900);
}

TEST(CaptionFit, ControlsKeptOutAreNotTouched) {
  Tight w;
  fit_captions(w, {&w.alone, &w.check});
  EXPECT_EQ(w.alone.FontName(), "MS Sans Serif");
  EXPECT_FLOAT_EQ(w.alone.Width(), 600);
  EXPECT_EQ(w.check.FontName(), "MS Sans Serif");
  const auto cut = cut_captions(w);
  EXPECT_EQ(cut.size(), 2u);
}

struct EditorWindows : ::testing::Test {
  EditorFixture fx;
  Restyler* app = nullptr;
  void SetUp() override {
    fx.write_settings({"Blue"}, "Blue");
    fs::create_directories(fx.skin_dir("Blue"));
    app = &fx.start(ui::vbOK);
    fx.responder->clear();
  }
};

TEST_F(EditorWindows, ShowEveryCaptionWhole) {
  const std::pair<const char*, ui::Form*> windows[] = {
      {"Tools", &app->form6},           {"File Controls", &app->form4}, {"Button Settings", &app->form2},
      {"Texture Viewer", &app->form5}, {"chooser", &app->form3}};
  for (const auto& [name, form] : windows)
    for (const std::string& caption : cut_captions(*form)) ADD_FAILURE() << name << ": " << caption;
}

TEST_F(EditorWindows, TheToolsSamplesKeepTheirDesignFonts) {
  auto& t = app->form6;
  EXPECT_EQ(t.Label5.FontName(), "MS Sans Serif");
  EXPECT_FLOAT_EQ(t.Label5.FontSize(), 12);
  EXPECT_FLOAT_EQ(t.Label9.FontSize(), 9.75f);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(t.Label6[i].FontName(), "MS Sans Serif");
    EXPECT_TRUE(t.Label6[i].FontBold());
    EXPECT_EQ(t.nxButtons_H5[i].font().Name, "MS Sans Serif");
  }
}

}  // namespace
}  // namespace restyler
