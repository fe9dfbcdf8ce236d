/*
 * Checks the colour chooser through scripted answers instead of a real dialog: what cancel and OK
 * return, how system colours become plain ones, and how long custom colours last. Each test
 * installs its own responder before choosing, because the responder is shared by the whole
 * process.
 */
#include <gtest/gtest.h>

#include <QColorDialog>

#include "platform/ui/core.h"
#include "platform/ui/testing/scripted_responder.h"
#include "shell/colour_chooser.h"

namespace restyler {
namespace {

namespace ui = platform::ui;

TEST(ColourChooser, CancelGivesBackTheCallersColourUntranslated) {
  auto& r = ui::testing::install_scripted_responder();
  ColorChooser c;
  r.answer_cancel();
  EXPECT_EQ(c.choose_colour(ui::vbButtonFace, 3), ui::vbButtonFace);
  ASSERT_EQ(r.calls().size(), 1u);
  EXPECT_EQ(r.calls()[0].kind, ui::testing::RecordedCall::ColourDialog);
}

TEST(ColourChooser, OkGivesTheChosenColour) {
  auto& r = ui::testing::install_scripted_responder();
  ColorChooser c;
  r.answer_colour(0x00336699);
  EXPECT_EQ(c.choose_colour(0x00FFFFFF, 3), 0x00336699);
}

TEST(ColourChooser, TranslatesSystemColoursToPlainOnes) {
  EXPECT_EQ(translate_ole_colour(0x00FFFFFF), 0x00FFFFFF);
  EXPECT_EQ(translate_ole_colour(0x00000000), 0);
  const int32_t face = translate_ole_colour(ui::vbButtonFace);
  EXPECT_GE(face, 0);
  EXPECT_LE(face, 0x00FFFFFF);
  // An index with no system colour behind it, and a high byte that marks neither a plain nor a
  // system colour, both give -1.
  EXPECT_EQ(translate_ole_colour(int32_t(0x800000FF)), -1);
  EXPECT_EQ(translate_ole_colour(0x01000005), -1);
}

// A dialog in which the operator defines custom colour 5 and keeps the
// others it was given.
struct DefiningDialog : ui::testing::ScriptedResponder {
  // Records custom colour 3 as Qt holds it when the dialog opens, showing what the chooser handed
  // over.
  std::vector<QColor> offered;
  std::optional<int32_t> colour_dialog(const ui::ColourRequest& r) override {
    offered.push_back(QColorDialog::customColor(3));
    QColorDialog::setCustomColor(5, QColor(0x40, 0x50, 0x60));
    return r.initial;
  }
};

TEST(ColourChooser, CustomColoursLastTheRun) {
  auto dialog = std::make_unique<DefiningDialog>();
  auto* d = dialog.get();
  ui::set_responder(std::move(dialog));
  ColorChooser c;
  EXPECT_EQ(c.custom_colours[5], 0);
  c.custom_colours[3] = 0x00102030;
  c.choose_colour(0, 3);
  // Red sits in the lowest byte, so QColor(0x40, 0x50, 0x60) comes back as 0x00605040.
  EXPECT_EQ(c.custom_colours[5], 0x00605040);
  c.choose_colour(0, 3);
  ASSERT_EQ(d->offered.size(), 2u);
  EXPECT_EQ(d->offered[1], QColor(0x30, 0x20, 0x10));
  EXPECT_EQ(c.custom_colours[3], 0x00102030);
  // A new chooser starts from 0 although Qt's own custom colours are static.
  EXPECT_EQ(ColorChooser().custom_colours[5], 0);
  ui::testing::install_scripted_responder();
}

}  // namespace
}  // namespace restyler
