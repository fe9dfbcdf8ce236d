// Message boxes and dialogs through the scripted responder.
#include <gtest/gtest.h>

#include "platform/ui/testing/scripted_responder.h"
#include "platform/ui/ui.h"

using namespace platform::ui;
using platform::ui::testing::RecordedCall;

namespace {

// Answers leave the responder in the order they were queued, so the first box gets vbNo and the
// second vbRetry. Each of the three calls leaves one record, whether or not an answer was waiting
// for it.
TEST(MsgBox, ScriptedAnswersAreReturnedAndRecorded) {
  auto& r = platform::ui::testing::install_scripted_responder();
  r.answer(vbNo);
  r.answer(vbRetry);
  EXPECT_EQ(MsgBox("Delete it?", vbYesNo + vbQuestion, "Setlister"), vbNo);
  EXPECT_EQ(MsgBox("Disk busy", vbAbortRetryIgnore), vbRetry);
  EXPECT_EQ(MsgBox("Done"), vbOK);  // queue empty: the default, noted as unscripted
  // This check is fatal because the lines below index up to calls()[2], which would read past the
  // end of a shorter record.
  ASSERT_EQ(r.calls().size(), 3u);
  EXPECT_EQ(r.calls()[0].title, "Setlister");
  EXPECT_EQ(r.calls()[0].text, "Delete it?");
  EXPECT_EQ(r.calls()[0].style, vbYesNo + vbQuestion);
  EXPECT_TRUE(r.calls()[1].answered);
  EXPECT_FALSE(r.calls()[2].answered);
}

// A style is a sum of a button set, an optional icon and an optional default-button flag.
// vbYesNoCancel + vbDefaultButton3 picks the third button and so gives vbCancel. Without a flag
// the first button counts, and an icon must not disturb that: vbRetryCancel + vbCritical still
// gives vbRetry.
TEST(MsgBox, DefaultAnswerFollowsTheDefaultButton) {
  struct Case { int style, answer; };
  for (const Case& c : std::vector<Case>{{vbOKOnly, vbOK},
                                         {vbOKCancel, vbOK},
                                         {vbOKCancel + vbDefaultButton2, vbCancel},
                                         {vbYesNo, vbYes},
                                         {vbYesNo + vbDefaultButton2, vbNo},
                                         {vbYesNoCancel + vbDefaultButton3, vbCancel},
                                         {vbAbortRetryIgnore + vbDefaultButton3, vbIgnore},
                                         {vbRetryCancel + vbCritical, vbRetry}})
    EXPECT_EQ(MessageBoxRequest({"", "", c.style}).default_answer(), c.answer) << c.style;
}

TEST(MsgBox, UnattendedTakesTheDefaultAndLogs) {
  // The mode outlasts this call, so the test ends by installing a scripted responder again;
  // otherwise later code would still run unattended.
  set_unattended();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(MsgBox("You don't have any databases created", vbYesNo + vbDefaultButton2, "corvane"), vbNo);
  EXPECT_EQ(InputBox("Name?", "t", "default"), "default");
  // Ends the capture as well as returning the text; googletest allows one stderr capture at a
  // time.
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("You don't have any databases created"), std::string::npos);
  platform::ui::testing::install_scripted_responder();
}

TEST(InputBox, TextOrEmptyOnCancel) {
  auto& r = platform::ui::testing::install_scripted_responder();
  r.answer_text("1234");
  r.answer_cancel();
  EXPECT_EQ(InputBox("PIN", "Admin", "0"), "1234");
  // Cancel gives an empty string, not the default "0", so a caller can't tell it from an empty
  // entry.
  EXPECT_EQ(InputBox("PIN", "Admin", "0"), "");
  EXPECT_EQ(r.calls()[1].kind, RecordedCall::InputBox);
}

TEST(CommonDialog, FileNameSurvivesCancel) {
  auto& r = platform::ui::testing::install_scripted_responder();
  CommonDialog d;
  d.Filter = "Pictures|*.bmp;*.jpg";
  r.answer_text("/skins/a/images/one.jpg");
  EXPECT_TRUE(d.ShowOpen());
  EXPECT_EQ(d.FileName, "/skins/a/images/one.jpg");
  EXPECT_EQ(d.FileTitle(), "one.jpg");
  r.answer_cancel();
  EXPECT_FALSE(d.ShowOpen());
  EXPECT_EQ(d.FileName, "/skins/a/images/one.jpg");
  EXPECT_EQ(r.calls()[0].text, "Pictures|*.bmp;*.jpg");
}

TEST(Dialogs, ColourAndFolder) {
  auto& r = platform::ui::testing::install_scripted_responder();
  r.answer_colour(0x00FF8000);
  r.answer_cancel();
  EXPECT_EQ(choose_colour(0x123, cdlCCRGBInit | cdlCCFullOpen), std::optional<int32_t>(0x00FF8000));
  // Black is colour 0, so a cancel is told apart by nullopt rather than by a number.
  EXPECT_EQ(choose_colour(0x123), std::nullopt);
  r.answer_text("/music");
  EXPECT_EQ(browse_folder("Pick"), "/music");
  EXPECT_EQ(browse_folder("Pick"), "");  // unscripted: cancelled
}

}  // namespace
