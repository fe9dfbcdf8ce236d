// The editor as an operator works it on a whole skin it wrote: on three
// screens a button, a label and a picture are clicked on the preview,
// edited from the Tools window, the skin saved, and the editor started
// again on it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "files/skin_files.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using testing::EditorFixture;

void click(ui::Control& c) {
  QTest::mouseClick(c.widget(), Qt::LeftButton, {}, QPoint(2, 2));
  ui::do_events();
}

int list_entry(ui::ListBox& list, const std::string& text) {
  for (int i = 0; i < list.ListCount(); ++i)
    if (list.List(i) == text) return i;
  return -1;
}

TEST(WholeEditor, AButtonALabelAndAPictureEditedOnThreeScreensComeBackAfterSaveAndStart) {
  EditorFixture fx;
  fx.write_settings({"Full"}, "Full");
  fs::create_directories(fx.skin_dir("Full") / "images");
  Restyler* app = &fx.start(ui::vbOK);
  // First a whole skin of the editor's own writing, started on again.
  ASSERT_TRUE(save_skin(*app).failed.empty());
  ASSERT_EQ(EditorFixture::files_of(fx.skin_dir("Full")).size(), 33u);
  app = &fx.start(ui::vbOK);
  fx.responder->clear();
  auto& t = app->form6;
  auto& f = app->form1;

  // Search screen: a key of the keyboard.
  t.Combo6.user_select(search_screen);
  ASSERT_TRUE(f.Picture1[search_screen].Visible());
  auto& key = f.nxButtons_H6[4];
  click(key);
  ASSERT_EQ(t.Text1.Text(), key.Caption());
  t.Text1.user_edit("Go");
  t.Combo2.user_select(3);
  t.Combo4.user_select(2);
  t.Text3[0].user_edit("44");
  t.Text3[1].user_edit("61");
  t.Option1[1].user_click();
  fx.responder->answer_colour(0x00112233);
  QTest::mousePress(t.Picture2.widget(), Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseRelease(t.Picture2.widget(), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(key.Caption(), "Go");
  EXPECT_EQ(key.ButtonStyle(), 3);
  EXPECT_EQ(key.GradientMode(), 2);
  EXPECT_EQ(key.BackColor(), 0x00112233);
  EXPECT_EQ(t.Text2.Text(), std::to_string(0x00112233));

  // Queue screen: its title label.
  t.Combo6.user_select(queue_screen);
  auto& title = f.Label13;
  click(title);
  const int face = list_entry(t.List1, "DejaVu Serif");
  ASSERT_GE(face, 0);
  t.List1.user_select(face);
  t.Text4.user_edit("15.5");
  t.Option1[0].user_click();
  t.Text2.user_edit("#00FF00");
  EXPECT_EQ(title.FontName(), "DejaVu Serif");
  EXPECT_FLOAT_EQ(title.FontSize(), 15.5f);
  EXPECT_EQ(title.ForeColor(), 0x0000FF00);

  // Top 20 screen: the picture of its first row.
  t.Combo6.user_select(top20_screen);
  auto& row = f.Picture11[0];
  click(row);
  t.Text3[0].user_edit("33");
  t.Text3[1].user_edit("222");
  t.Option1[1].user_click();
  fx.responder->answer_colour(0x00445566);
  QTest::mousePress(t.Picture2.widget(), Qt::RightButton, {}, QPoint(3, 3));
  QTest::mouseRelease(t.Picture2.widget(), Qt::RightButton, {}, QPoint(3, 3));
  EXPECT_FLOAT_EQ(row.Height(), 33);
  EXPECT_FLOAT_EQ(row.Width(), 222);
  EXPECT_EQ(row.BackColor(), 0x00445566);

  // "Save Skin" (no message: every file written), then the editor started
  // again on the skin.
  fx.responder->clear();
  click(app->form4.Command4);
  EXPECT_TRUE(fx.responder->calls().empty());
  app = &fx.start(ui::vbOK);
  auto& g = app->form1;
  EXPECT_EQ(g.nxButtons_H6[4].Caption(), "Go");
  EXPECT_EQ(g.nxButtons_H6[4].ButtonStyle(), 3);
  EXPECT_EQ(g.nxButtons_H6[4].GradientMode(), 2);
  EXPECT_EQ(g.nxButtons_H6[4].BackColor(), 0x00112233);
  EXPECT_FLOAT_EQ(g.nxButtons_H6[4].Height(), 44);
  EXPECT_FLOAT_EQ(g.nxButtons_H6[4].Width(), 61);
  EXPECT_EQ(g.Label13.FontName(), "DejaVu Serif");
  EXPECT_FLOAT_EQ(g.Label13.FontSize(), 15.5f);
  EXPECT_EQ(g.Label13.ForeColor(), 0x0000FF00);
  EXPECT_FLOAT_EQ(g.Picture11[0].Height(), 33);
  EXPECT_FLOAT_EQ(g.Picture11[0].Width(), 222);
  EXPECT_EQ(g.Picture11[0].BackColor(), 0x00445566);
}

TEST(WholeEditor, AScreenPanelADraggedLabelAndTheToolsSamplesComeBackAfterSaveAndStart) {
  EditorFixture fx;
  fx.write_settings({"Full"}, "Full");
  fs::create_directories(fx.skin_dir("Full") / "images");
  Restyler* app = &fx.start(ui::vbOK);
  ASSERT_TRUE(save_skin(*app).failed.empty());
  app = &fx.start(ui::vbOK);
  auto& t = app->form6;
  auto& f = app->form1;

  // The search screen's own panel, made wider.
  t.Combo6.user_select(search_screen);
  click(f.Picture1[search_screen]);
  ASSERT_EQ(t.Text3[1].Text(), std::to_string(int(f.Picture1[search_screen].Width())));
  t.Text3[1].user_edit("700");
  // A history label dragged ten pixels right and five down, then sized.
  t.Combo6.user_select(history_screen);
  auto& label = f.Label11[2];
  const float left = label.Left(), top = label.Top();
  QTest::mousePress(label.widget(), Qt::LeftButton, {}, QPoint(2, 2));
  QMouseEvent move(QEvent::MouseMove, QPointF(12, 7), label.widget()->mapToGlobal(QPointF(12, 7)), Qt::NoButton,
                   Qt::LeftButton, {});
  QApplication::sendEvent(label.widget(), &move);
  QTest::mouseRelease(label.widget(), Qt::LeftButton, {}, QPoint(12, 7));
  ASSERT_FLOAT_EQ(label.Left(), left + 10);
  ASSERT_FLOAT_EQ(label.Top(), top + 5);
  t.Text4.user_edit("13");
  // The "Play Now" sample restyled and recoloured.
  click(t.nxButtons_H5[1]);
  t.Combo2.user_select(5);
  t.Option1[0].user_click();
  fx.responder->answer_colour(0x000000CC);
  QTest::mousePress(t.Picture2.widget(), Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseRelease(t.Picture2.widget(), Qt::LeftButton, {}, QPoint(3, 3));
  // The album titles aligned left from their sample, with a background.
  click(t.Label6[1]);
  t.Combo5.user_select(0);
  t.Check1.user_click();

  fx.responder->clear();
  click(app->form4.Command4);
  EXPECT_TRUE(fx.responder->calls().empty());
  app = &fx.start(ui::vbOK);
  auto& g = app->form1;
  auto& u = app->form6;
  EXPECT_FLOAT_EQ(g.Picture1[search_screen].Width(), 700);
  EXPECT_FLOAT_EQ(g.Label11[2].Left(), left + 10);
  EXPECT_FLOAT_EQ(g.Label11[2].Top(), top + 5);
  EXPECT_FLOAT_EQ(g.Label11[2].FontSize(), 13);
  EXPECT_EQ(u.nxButtons_H5[1].ButtonStyle(), 5);
  EXPECT_EQ(u.nxButtons_H5[1].ForeColor(), 0x000000CC);
  EXPECT_EQ(u.Label6[1].Alignment(), ui::vbLeftJustify);
  EXPECT_EQ(g.Label9[0].Alignment(), ui::vbLeftJustify);
  EXPECT_EQ(u.Check1.Value(), ui::vbChecked);
  EXPECT_EQ(g.Label9[0].BackStyle(), ui::vbOpaque);
}

}  // namespace
}  // namespace restyler
