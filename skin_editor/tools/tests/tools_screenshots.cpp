// The Tools window beside the preview on a real X display, as an operator
// uses it: a search key's style, a queue label's font and the player
// bar's colour changed. Pictures in CORVANE_SCREENSHOT_DIR (else the
// temporary folder); ends with 1 when a step did not take.
#include <QApplication>
#include <QTest>
#include <cstdio>

#include "preview/element_kinds.h"
#include "tests/editor_fixture.h"
#include "tests/screenshot_run.h"

using namespace restyler;
namespace ui = platform::ui;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const fs::path out = testing::screenshot_folder();

  testing::EditorFixture fx;
  fx.write_settings({"Night"}, "Night");
  fs::create_directories(fx.skin_dir("Night"));
  auto& app = fx.start(ui::vbOK);
  fx.responder->clear();
  app.form1.Move(0, 0);
  app.form2.Hide();
  app.form4.Hide();
  app.form5.Hide();
  app.form6.Move(12150, 0);
  auto& f = app.form1;
  auto& t = app.form6;

  auto shoot = [&](const std::string& name) { testing::save_screen_shot(out, name); };
  testing::ShotChecks check;
  auto click = [](ui::Control& c) {
    QTest::mouseClick(c.widget(), Qt::LeftButton, {}, QPoint(c.widget()->width() / 2, c.widget()->height() / 2));
  };

  // A key of the search screen's keyboard: selected, then restyled.
  t.Combo6.user_select(3);
  check(f.Picture1[3].Visible() && !f.Picture1[0].Visible(), "section chooser");
  auto& key = f.nxButtons_H6[4];
  click(key);
  check(t.Text1.Text() == key.Caption(), "caption shown");
  t.Text1.user_edit("Go");
  t.Combo2.user_select(2);
  t.Combo4.user_select(1);
  t.Option1[2].user_click();
  fx.responder->answer_colour(0x000080FF);
  QTest::mouseClick(t.Picture2.widget(), Qt::LeftButton, {}, QPoint(5, 5));
  check(key.Caption() == "Go" && key.ButtonStyle() == 2 && key.GradientMode() == 1, "button style");
  check(key.GradientColor() == 0x000080FF, "gradient colour");
  shoot("tools_button_style");

  // A queue label: another typeface, larger.
  t.Combo6.user_select(4);
  store_selection(app.st, *element_kind(68), -1);
  auto& label = f.Label13;
  label.set_Caption("TEXT EXAMPLE");
  int serif = -1;
  for (int i = 0; i < t.List1.ListCount(); ++i)
    if (t.List1.List(i) == "DejaVu Serif") serif = i;
  if (serif >= 0) t.List1.user_select(serif);
  t.Text4.user_edit("20");
  check(label.FontName() == "DejaVu Serif" && label.FontSize() == 20, "label font");
  shoot("tools_label_font");

  // The player bar: a back colour picked in the colour dialog.
  t.Combo6.user_select(0);
  store_selection(app.st, *element_kind(32), 1);
  t.Option1[1].user_click();
  fx.responder->answer_colour(0x00603010);
  QTest::mouseClick(t.Picture2.widget(), Qt::LeftButton, {}, QPoint(5, 5));
  check(f.Picture2[1].BackColor() == 0x00603010, "bar colour");
  check(t.Text2.Text() == std::to_string(0x00603010), "colour box");
  shoot("tools_panel_colour");

  // The track list's title labels: lined up on the first, stacked with a
  // gap of 6, and all given the first one's new colour.
  t.Combo6.user_select(10);
  auto& lines = f.Label1;
  for (int i = 0; i <= 12; ++i) lines[i].Move(float(40 + 9 * i), float(60 + 17 * i), 260, 22);
  store_selection(app.st, *element_kind(22), 0);
  click(t.Command8[0]);
  t.Text6[0].user_edit("6");
  click(t.Command9[1]);
  t.Option1[0].user_click();
  t.Text2.user_edit("#2060E0");
  click(t.Command2[0]);
  bool placed = true;
  for (int i = 0; i <= 12; ++i)
    placed = placed && lines[i].Left() == 40 && lines[i].Top() == 60 + 28 * i && lines[i].ForeColor() == 0x00E06020;
  check(placed, "aligned, spaced and recoloured");
  shoot("tools_group_aligned_spaced");
  return check.exit_code();
}
