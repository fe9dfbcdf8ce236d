// What some preview elements do beyond selecting and dragging: the hidden
// bar following the screen panels, the see-through slider panels, the
// covers' place in the title, the main-form labels' background, the
// printed samples, the press captions, the picture frame's picker, and the
// section the editor starts on.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include "preview/tests/element_support.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using testing::EditorFixture;
using testing::Pointer;
using Call = ui::testing::RecordedCall;

// Moves a real pointer over preview elements and checks the side effects on other controls, on the
// title and on the pixels shown. SetUp starts the editor, and a test that needs other settings
// writes them and calls start() again, which points app and f at the new run. An element is
// brought into view with reveal before mouse events are sent to it, and Pointer then carries a
// drag from press to release. FramePicker builds on this with a skin on disk and queued dialog
// answers.
struct Elements : ::testing::Test {
  EditorFixture fx;
  Restyler* app = nullptr;
  Form1* f = nullptr;
  void SetUp() override { start(ui::vbCancel); }
  void start(int answer) {
    app = &fx.start(answer);
    f = &app->form1;
    // Calls made while starting are dropped, so later counts belong to the test alone.
    fx.responder->clear();
  }
  QPointF place(const ui::Control& c) const { return {c.Left(), c.Top()}; }
};

// Loading the current skin, or a skin picked in the chooser.
TEST_F(Elements, TheEditorStartsOnItsFirstSectionAlone) {
  // SetUp has already started an editor without these skins, so each case below starts again to
  // read them.
  fx.write_settings({"Night", "Day"}, "Night");
  fs::create_directories(fx.skin_dir("Night"));
  fs::create_directories(fx.skin_dir("Day"));
  auto only_the_main_screen = [&] {
    // Every panel is checked, so a second one left visible is caught as well as a missing main
    // one.
    for (int i = 0; i < screen_count; ++i) EXPECT_EQ(f->Picture1[i].Visible(), i == main_screen) << i;
    EXPECT_FALSE(f->Picture12[0].Visible());
    EXPECT_EQ(app->form6.Combo6.Text(), "Main Screen");
  };
  // OK loads the current skin directly; Cancel, further down, leads to the chooser, where a skin
  // is picked by hand. Both ways must end on the same section.
  start(ui::vbOK);
  only_the_main_screen();
  start(ui::vbCancel);
  app->form3.List1.user_select(1);
  ASSERT_TRUE(f->Visible());
  only_the_main_screen();
}

TEST_F(Elements, TheHiddenBarTakesThePlaceOfThePanelThePointerCrosses) {
  auto& panel = f->Picture1[queue_screen];
  auto& hidden = f->Picture2[6];
  testing::reveal(panel);
  panel.Move(40, 30);
  // Crossing the panel is enough: the bar takes over 40, 30 before anything is pressed.
  QTest::mouseMove(panel.widget(), {3, 100});  // no button held, where no label is
  EXPECT_EQ(place(hidden), QPointF(40, 30));
  EXPECT_FLOAT_EQ(hidden.Width(), 641) << "only its place changes";
  Pointer p;
  p.press(panel, {10, 10});
  // From 40, 30 the drag ends at 65, 42. The bar must be at that same place and not one step
  // behind.
  p.move_by(25, 12);
  p.release();
  EXPECT_EQ(place(panel), QPointF(65, 42));
  EXPECT_EQ(place(hidden), QPointF(65, 42));
  // The bar follows but is never shown by it.
  EXPECT_FALSE(hidden.Visible());
}

TEST_F(Elements, APanelLaidOutBeyondTheFormsEdgeIsOnlyLetBackIn) {
  auto& jump = f->Picture1[jump_screen];
  testing::reveal(jump);
  const QPointF laid_out = place(jump);
  // The test only makes sense for a panel that starts left of the form's edge, so it stops here
  // otherwise.
  ASSERT_LT(laid_out.x(), 0);
  Pointer p;
  // Pressed far to the right, because the panel's left part lies outside the form.
  p.press(jump, {300, 10});
  // Further out is refused, so the panel stays exactly where it was laid out and does not jump to
  // the edge.
  p.move_by(-20, 0);
  p.release();
  EXPECT_EQ(place(jump), laid_out);
  p.press(jump, {300, 10});
  // Back towards the form, the full 30 is applied, with no correction to 0.
  p.move_by(30, 0);
  p.release();
  EXPECT_EQ(place(jump), laid_out + QPointF(30, 0));
}

// A backdrop no two places of which look alike.
QImage noise(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  // A fixed seed gives the same picture in every run. The ff in front of each pixel is the alpha
  // byte an RGB32 image expects.
  QRandomGenerator rng(40);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, 0xff000000u | (rng.generate() & 0xffffffu));
  return img;
}

TEST_F(Elements, ADraggedSliderPanelShowsExactlyTheBackdropUnderIt) {
  auto& album = f->Picture1[album_view];
  // With noise behind it, a panel painted even one pixel off no longer matches.
  album.set_Picture(noise(700, 560));
  auto& slider = f->Picture13[0];
  testing::reveal(slider);
  slider.Move(50, 300);
  const int w = int(slider.Width()), h = int(slider.Height());
  // The part of the backdrop covered by the panel, made smaller by inset on each side: 0 without a
  // border, 1 when the border takes a pixel all round.
  auto under = [&](int inset) {
    return album.Image().copy(int(slider.Left()) + inset, int(slider.Top()) + inset, w - 2 * inset, h - 2 * inset);
  };
  // What the screen shows of the panel away from its thumb button.
  auto shown_right_part = [&](QImage expected) {
    // Lets waiting repaints happen first; otherwise the grab could show the panel before its last
    // change.
    ui::do_events();
    const QImage screen = slider.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The comparison starts at 120 to keep the thumb button out of it. The expected image begins
    // inside the border, so its coordinates are shifted back by the inset.
    const int inset = slider.BorderStyle() ? 1 : 0, from = 120;
    const QRect part(from, inset, w - from - 2 * inset, h - 2 * inset);
    return screen.copy(part) == expected.copy(part.translated(-inset, -inset));
  };

  Pointer p;
  p.press(slider, {200, 20});
  // 50 + 37 = 87 and 300 - 23 = 277. While dragged the panel has no border, so its image covers
  // the full area.
  p.move_by(37, -23);
  EXPECT_EQ(place(slider), QPointF(87, 277));
  EXPECT_EQ(slider.BorderStyle(), ui::vbBorderNone);
  EXPECT_EQ(slider.Image(), under(0));
  EXPECT_TRUE(shown_right_part(under(0)));

  p.release();
  // The border returns on release and takes a pixel from each side, so the backdrop has to be
  // painted again for the smaller inside.
  EXPECT_EQ(slider.BorderStyle(), ui::vbBorderFixedSingle);
  EXPECT_EQ(slider.Image(), under(1)) << "inside the border, still what lies under it";
  EXPECT_TRUE(shown_right_part(under(1)));
  EXPECT_EQ(app->st.SelectedElementKind, 47);

  // A click without a drag borders and repaints it as well.
  slider.set_BorderStyle(ui::vbBorderNone);
  slider.Cls();
  QTest::mouseClick(slider.widget(), Qt::LeftButton, {}, {200, 20});
  EXPECT_EQ(slider.BorderStyle(), ui::vbBorderFixedSingle);
  EXPECT_EQ(slider.Image(), under(1));
}

TEST_F(Elements, ACoverOrFrameShowsItsPlaceInTheTitle) {
  for (ui::Image* slot : {&f->Image2[0], &f->Image1[3]}) {
    testing::reveal(*slot);
    slot->Move(168, 48);
    QTest::mouseMove(slot->widget(), {5, 5});
    EXPECT_EQ(f->Caption(), "Corvane Skin Creator BETA  X: 168 Y: 48");
    // During a drag: the place before each step.
    Pointer p;
    p.press(*slot, {5, 5});
    // The title is written before the step is applied, so it still reads 168, 48 although the slot
    // is already at 172, 50. The next plain move catches up.
    p.move_by(4, 2);
    p.release();
    EXPECT_EQ(f->Caption(), "Corvane Skin Creator BETA  X: 168 Y: 48");
    QTest::mouseMove(slot->widget(), {5, 5});
    EXPECT_EQ(f->Caption(), "Corvane Skin Creator BETA  X: 172 Y: 50");
  }
  // The title must still hold the text left by the last slot above.
  QTest::mouseMove(f->Label9[0].widget(), {2, 2});
  EXPECT_EQ(f->Caption(), "Corvane Skin Creator BETA  X: 172 Y: 50") << "titles leave the title alone";
}

TEST_F(Elements, TheMainFormLabelsAreOpaqueFromALeftPressUntilAMoveWithoutAButton) {
  for (ui::Label* label : {&f->Label27[0], &f->Label41}) {
    testing::reveal(*label);
    // The test needs a transparent label to start from, or the later return to transparent would
    // prove nothing.
    ASSERT_EQ(label->BackStyle(), ui::vbTransparent);
    QTest::mousePress(label->widget(), Qt::RightButton, {}, {3, 3});
    EXPECT_EQ(label->BackStyle(), ui::vbTransparent) << "a right press";
    QTest::mouseRelease(label->widget(), Qt::RightButton, {}, {3, 3});
    Pointer p;
    p.press(*label, {3, 3});
    EXPECT_EQ(label->BackStyle(), ui::vbOpaque);
    p.move_by(9, 0);
    EXPECT_EQ(label->BackStyle(), ui::vbOpaque) << "while dragged";
    p.release();
    // The move without a button is what makes the label transparent again, so it has to follow the
    // release.
    QTest::mouseMove(label->widget(), {4, 4});
    EXPECT_EQ(label->BackStyle(), ui::vbTransparent);
  }
}

TEST_F(Elements, SomePressesShowASampleWhateverTheButtonAndSelectNothing) {
  // Selects kind 70, index 3, as a mark that none of the presses below may change.
  app->form1.Label23[3].raise_Click();
  struct Case { ui::Label* label; const char* sample; };
  // Captions are compared letter by letter, double blanks included. The last two samples end with
  // the index of the label pressed.
  const Case cases[] = {
      {&f->Label20[5], "TEXT EXAMPLE"}, {&f->Label4[2], "TEXT EXAMPLE"},    {&f->Label11[2], "Text Exmaple"},
      {&f->Label12, "Text Exmaple"},    {&f->Label1[3], "Track Listing  3"}, {&f->Label3[5], "Track  5"},
  };
  for (const Case& c : cases) {
    testing::reveal(*c.label);
    // A right press, to show that the sample does not depend on the left button.
    QTest::mousePress(c.label->widget(), Qt::RightButton, {}, {6, 4});
    EXPECT_EQ(c.label->Caption(), c.sample);
    EXPECT_FLOAT_EQ(*app->st.DragGrabX, 6);
    EXPECT_FLOAT_EQ(*app->st.DragGrabY, 4);
    QTest::mouseRelease(c.label->widget(), Qt::RightButton, {}, {6, 4});
    EXPECT_EQ(app->st.SelectedElementKind, 70) << c.sample;
    EXPECT_EQ(app->st.SelectedElementIndex, 3);
  }
}

TEST_F(Elements, OnlyTheLeftButtonDrags) {
  auto& label = f->Label24[2];
  testing::reveal(label);
  label.Move(30, 20);
  // The handlers are called directly, so the test can set the held buttons freely. The right press
  // still records 2, 2 as the grab point.
  label.raise_MouseDown(ui::vbRightButton, 0, 2, 2);
  // None of these masks contains the left button's bit, 1. A drag would have moved the label by 12
  // - 2 = 10 each way.
  for (int held : {0, 2, 4, 6}) label.raise_MouseMove(held, 0, 12, 12);
  EXPECT_EQ(place(label), QPointF(30, 20));
  // With the left bit set the drag works even with another button held: 30 + 10 = 40 and 20 + 10 =
  // 30.
  label.raise_MouseMove(ui::vbLeftButton | ui::vbRightButton, 0, 12, 12);
  EXPECT_EQ(place(label), QPointF(40, 30));
}

// Text is smoothed: its pixels are shades of the ink on the background.
bool has_ink(const QImage& img, QRect area, QColor ink) {
  // QRect's bottom and right are the last pixels inside, hence the <= in both loops.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = img.pixelColor(x, y);
      // Red blended with white keeps green and blue equal: a half-covered pixel is about 255, 128,
      // 128 and passes, while greys and very faint edges do not. Only red and blue are recognised
      // as ink.
      if (ink == Qt::red && c.red() > c.green() + 80 && c.green() == c.blue()) return true;
      if (ink == Qt::blue && c.blue() > c.red() + 80 && c.red() == c.green()) return true;
    }
  return false;
}

TEST_F(Elements, PicturesPrintTheirSampleOnceInTheirForeColour) {
  for (ui::PictureBox* box : {&f->Picture4, &f->Picture11[5], &f->Picture2[3]}) {
    testing::reveal(*box);
    box->set_ForeColor(ui::vbRed);
    box->set_BackColor(ui::vbWhite);
    const int w = int(box->ScaleWidth()), h = int(box->ScaleHeight());
    // A small filled blue box in the far corner, away from the sample, shows whether the click
    // clears the old drawing.
    box->Line(float(w - 6), float(h - 4), float(w - 2), float(h - 2), ui::vbBlue, true, true);
    QTest::mouseClick(box->widget(), Qt::LeftButton, {}, {3, 3});
    const QImage once = box->Image();
    EXPECT_TRUE(has_ink(once, QRect(0, 0, std::min(w, 60), std::min(h, 12)), Qt::red)) << "the sample at the corner";
    EXPECT_FALSE(has_ink(once, QRect(w - 6, h - 4, 4, 2), Qt::blue)) << "what was drawn is cleared";
    QTest::mouseClick(box->widget(), Qt::LeftButton, {}, {3, 3});
    // The second click must clear before printing. Smoothed text printed over itself gets darker
    // edges, and text on a next line would show as well, so equal images rule out both.
    EXPECT_EQ(box->Image(), once) << "printed once";
  }
}

struct FramePicker : Elements {
  fs::path skin;
  // Replaces the base SetUp instead of calling it, because the settings and the skin folder must
  // exist before the editor starts.
  void SetUp() override {
    fx.write_settings({"Night"}, "Night");
    skin = fx.skin_dir("Night");
    fs::create_directories(skin);
    start(ui::vbCancel);
    testing::reveal(f->Picture17);
  }
  // The width is chosen by the caller, so a test can tell by width alone which picture the frame
  // shows.
  fs::path picture(const fs::path& path, int w, QRgb colour = qRgb(30, 160, 90)) {
    fs::create_directories(path.parent_path());
    QImage img(w, 5, QImage::Format_RGB32);
    img.fill(colour);
    EXPECT_TRUE(img.save(QString::fromStdString(path.string()), "BMP"));
    return path;
  }
  void right_press() {
    QTest::mousePress(f->Picture17.widget(), Qt::RightButton, {}, {9, 7});
    QTest::mouseRelease(f->Picture17.widget(), Qt::RightButton, {}, {9, 7});
  }
  // Looks the entry up at each call and returns a reference, so a check sees the current name and
  // not an earlier copy.
  std::string& name() { return app->st.backgrounds.image_name_Picture17; }
  int count(Call::Kind kind) const {
    int n = 0;
    for (const auto& c : fx.responder->calls()) n += c.kind == kind;
    return n;
  }
};

TEST_F(FramePicker, APickShowsThePictureAndNamesItInsideTheSkin) {
  // The frame's own size is kept before the pick, since an 11 by 5 picture must not resize it.
  const float w = f->Picture17.Width(), h = f->Picture17.Height();
  fx.responder->answer_text(picture(fx.dir.path() / "art" / "images" / "logo.bmp", 11).string());
  right_press();
  EXPECT_EQ(f->Picture17.Picture().width(), 11);
  EXPECT_EQ(name(), R"(\images\logo.bmp)");
  EXPECT_TRUE(fs::exists(skin / "images" / "logo.bmp")) << "the name finds it at the next load";
  EXPECT_EQ(f->Picture17.Width(), w);
  EXPECT_EQ(f->Picture17.Height(), h);
  // The press is at 9 on the widget, and the border takes 1, which leaves 8.
  EXPECT_FLOAT_EQ(*app->st.DragGrabX, 8) << "the grab point after the picker, inside the border";
  ASSERT_EQ(count(Call::FileDialog), 1);
  EXPECT_EQ(fx.responder->calls()[0].text, "Image Files|*.bmp;*.jpg;*.gif");
}

TEST_F(FramePicker, CancelChangesNothing) {
  // Never picked in this run.
  fx.responder->answer_cancel();
  // With no picture and no name there is no question, so the one queued answer goes to the file
  // dialog.
  right_press();
  EXPECT_TRUE(f->Picture17.Picture().isNull());
  EXPECT_EQ(name(), "");

  // With a picture: the question, then the dialog cancelled.
  fx.responder->answer_text(picture(skin / "images" / "frame.bmp", 13).string());
  right_press();
  ASSERT_EQ(name(), R"(\images\frame.bmp)");
  // Cleared after the first pick, so the counts below are those of the second press alone.
  fx.responder->clear();
  fx.responder->answer(ui::vbYes);
  fx.responder->answer_cancel();
  right_press();
  EXPECT_EQ(f->Picture17.Picture().width(), 13);
  EXPECT_EQ(name(), R"(\images\frame.bmp)");
  // The question is the only box: giving up in the dialog is no error and brings no message.
  EXPECT_EQ(count(Call::MessageBox), 1);
  EXPECT_EQ(count(Call::FileDialog), 1);

  // Cancel to the question opens no dialog.
  fx.responder->clear();
  fx.responder->answer(ui::vbCancel);
  right_press();
  EXPECT_EQ(name(), R"(\images\frame.bmp)");
  // Zero because the calls were cleared just before; the dialog of the earlier press is not
  // counted.
  EXPECT_EQ(count(Call::FileDialog), 0);
}

TEST_F(FramePicker, NoToTheQuestionTakesThePictureAway) {
  fx.responder->answer_text(picture(skin / "images" / "frame.bmp", 13).string());
  right_press();
  fx.responder->clear();
  // No means no picture at all, so both the image and the stored name go, and nothing else is
  // asked.
  fx.responder->answer(ui::vbNo);
  right_press();
  EXPECT_TRUE(f->Picture17.Picture().isNull());
  EXPECT_EQ(name(), "");
  EXPECT_EQ(count(Call::FileDialog), 0);
}

TEST_F(FramePicker, AFileThatIsNoPictureGivesOneMessageAndChangesNothing) {
  fx.responder->answer_text(picture(skin / "images" / "frame.bmp", 13).string());
  right_press();
  // The name ends in .bmp but the content is plain text, so only loading the file can reveal it.
  fx.dir.write("art/images/notes.bmp", "not a picture");
  fx.responder->clear();
  fx.responder->answer(ui::vbYes);
  fx.responder->answer_text((fx.dir.path() / "art" / "images" / "notes.bmp").string());
  right_press();
  EXPECT_EQ(f->Picture17.Picture().width(), 13);
  EXPECT_EQ(name(), R"(\images\frame.bmp)");
  // The question before the dialog and one message after the failed load.
  EXPECT_EQ(count(Call::MessageBox), 2);
  // The load has to fail before anything is copied, or the skin would keep a file no element can
  // show.
  EXPECT_FALSE(fs::exists(skin / "images" / "notes.bmp"));
}

TEST_F(FramePicker, ALeftPressOpensNoDialog) {
  QTest::mouseClick(f->Picture17.widget(), Qt::LeftButton, {}, {9, 7});
  // A left press on the frame only selects it, as kind 123, even while it has no picture.
  EXPECT_EQ(count(Call::FileDialog), 0);
  EXPECT_EQ(app->st.SelectedElementKind, 123);
}

}  // namespace
}  // namespace restyler
