// The history, Top 20 and decades screens: their controls, a plain layout
// that works at 1024 x 768 without a skin, and their events.
#include "player/form1.h"

namespace player {

namespace {

constexpr float kPx = 15;  // twips per pixel at 96 DPI
constexpr float kBottomRow = 600 * kPx;  // the row of the screens' BACK buttons

}  // namespace

void Form1::set_up_charts() {
  // ---- history: nine row frames, each holding its cover and five texts ----
  for (int r = 0; r < 9; ++r) {
    const float y = (8 + r * 62) * kPx;
    auto& frame = Picture15.add(r);
    frame.Move(52 * kPx, y, 964 * kPx, 60 * kPx);
    frame.set_BorderStyle(ui::vbBorderNone);
    auto& cover = Image6.add(r, &frame);
    cover.set_Stretch(true);
    cover.Move(2 * kPx, 2 * kPx, 56 * kPx, 56 * kPx);
    struct Text {
      ui::ControlArray<ui::Label>& array;
      float x, y, w;
      const char* caption;
    } texts[] = {{Label33, 66, 2, 440, ""},  {Label34, 66, 21, 440, ""}, {Label37, 66, 40, 440, ""},
                 {Label3, 520, 2, 430, ""},  {Label35, 520, 21, 430, ""}, {Label36, 520, 40, 430, "Played 0 Time(s)"}};
    for (auto& t : texts) {
      auto& l = t.array.add(r, &frame);
      l.Move(t.x * kPx, t.y * kPx, t.w * kPx, 18 * kPx);
      l.set_BackStyle(ui::vbTransparent);
      l.set_UseMnemonic(false);
      l.set_Caption(t.caption);
    }
    // The history writes no count into a row: an unchanging "Played 0
    // Time(s)" under every entry would mislead, so the label stays out.
    Label36[r].set_Visible(false);
    Label22[r].Move(4 * kPx, y + 20 * kPx, 44 * kPx, 20 * kPx);
    Label22[r].set_BackStyle(ui::vbTransparent);
    Label22[r].set_Caption("");
  }
  const char* history_paging[] = {"Scroll Down", "Scroll Up", "Page Down", "Page Up"};
  for (int i = 0; i < 4; ++i) {
    nxButtons_H17[i].set_Caption(history_paging[i]);
    nxButtons_H17[i].Move((8 + i * 126) * kPx, kBottomRow, 120 * kPx, 36 * kPx);
  }
  Label38.Move(530 * kPx, kBottomRow + 8 * kPx, 360 * kPx, 22 * kPx);
  Label38.set_BackStyle(ui::vbTransparent);
  Label38.set_Caption("Total Song(s) in History  0");

  // ---- Top 20: ten rows of rank, cover, artist, title and count ----
  for (int i = 0; i < 10; ++i) {
    const float y = (8 + i * 57) * kPx;
    Label43[i].Move(8 * kPx, y + 15 * kPx, 50 * kPx, 24 * kPx);
    Image7[i].set_Stretch(true);
    Image7[i].Move(62 * kPx, y, 52 * kPx, 52 * kPx);
    Label40[i].Move(122 * kPx, y + 15 * kPx, 340 * kPx, 24 * kPx);
    Label41[i].Move(468 * kPx, y + 15 * kPx, 340 * kPx, 24 * kPx);
    Label42[i].Move(814 * kPx, y + 15 * kPx, 200 * kPx, 24 * kPx);
    for (auto* a : {&Label43, &Label40, &Label41, &Label42}) {
      (*a)[i].set_BackStyle(ui::vbTransparent);
      (*a)[i].set_UseMnemonic(false);
      (*a)[i].set_Visible(false);
    }
    Image7[i].set_Visible(false);
  }
  nxButtons_H7[0].set_Caption("Next 10");
  nxButtons_H7[1].set_Caption("Previous 10");
  nxButtons_H7[1].Move(500 * kPx, kBottomRow, 130 * kPx, 36 * kPx);
  nxButtons_H7[0].Move(640 * kPx, kBottomRow, 130 * kPx, 36 * kPx);

  // ---- decades: month and year with their steps, ten chart rows ----
  const char* steps[] = {"Previous", "Next", "Previous", "Next"};
  const float step_x[] = {20, 330, 450, 760};
  for (int i = 0; i < 4; ++i) {
    nxButtons_H9[i].set_Caption(steps[i]);
    nxButtons_H9[i].Move(step_x[i] * kPx, 8 * kPx, 100 * kPx, 34 * kPx);
  }
  Label8[0].Move(126 * kPx, 10 * kPx, 200 * kPx, 30 * kPx);
  Label8[1].Move(556 * kPx, 10 * kPx, 200 * kPx, 30 * kPx);
  for (int i = 0; i < 2; ++i) Label8[i].set_Alignment(ui::vbCenter);
  for (int i = 0; i < 10; ++i) {
    const float y = (52 + i * 53) * kPx;
    ucAniGIF2[i].Move(20 * kPx, y, 48 * kPx, 48 * kPx);
    Label9[i].Move(76 * kPx, y + 13 * kPx, 380 * kPx, 24 * kPx);
    Label30[i].Move(462 * kPx, y + 13 * kPx, 300 * kPx, 24 * kPx);
    Image16[i].set_Stretch(true);
    Image16[i].Move(768 * kPx, y, 48 * kPx, 48 * kPx);
    nxButtons_H30[i].set_Caption("Play NOW");
    nxButtons_H39[i].set_Caption("Add Queue");
    nxButtons_H30[i].Move(822 * kPx, y + 6 * kPx, 92 * kPx, 36 * kPx);
    nxButtons_H39[i].Move(918 * kPx, y + 6 * kPx, 92 * kPx, 36 * kPx);
    nxButtons_H30[i].set_Visible(false);
    nxButtons_H39[i].set_Visible(false);
    for (auto* a : {&Label9, &Label30}) (*a)[i].set_BackStyle(ui::vbTransparent);
  }
  // The month picker: twelve months in three columns under its BACK.
  Picture6[0].Move(262 * kPx, 100 * kPx, 500 * kPx, 300 * kPx);
  const char* months[] = {"January", "Feburary", "March",     "April",    "May",      "June",
                          "July",    "August",   "September", "Octorber", "November", "December"};
  for (int i = 0; i < 12; ++i) {
    nxButtons_H29[i].set_Caption(months[i]);
    nxButtons_H29[i].Move((14 + (i % 3) * 160) * kPx, (44 + (i / 3) * 62) * kPx, 150 * kPx, 54 * kPx);
  }
  // The year picker: a row a decade, each year under its last digit.
  Picture6[1].Move(12 * kPx, 48 * kPx, 1000 * kPx, 530 * kPx);
  const char* decades[] = {"50's", "60's", "70's", "80's", "90's", "00's"};
  for (int d = 0; d < 6; ++d) {
    Label18[d].set_Caption(decades[d]);
    Label18[d].Move(10 * kPx, (60 + d * 78) * kPx, 70 * kPx, 30 * kPx);
    Label18[d].set_BackStyle(ui::vbTransparent);
  }
  for (int i = 0; i < 57; ++i) {
    const int year = 1953 + i, row = (year - 1950) / 10, slot = year % 10;
    nxButtons_H42[i].Move((86 + slot * 90) * kPx, (44 + row * 78) * kPx, 86 * kPx, 62 * kPx);
  }
  for (int i : {11, 12}) nxButtons_H18[i].Move(4 * kPx, 4 * kPx, 90 * kPx, 32 * kPx);
  // The "Searching" panel of the screen, shown while a chart is matched.
  auto& searching = Picture2.add(1, &Picture1[decades_screen]);
  searching.Move(362 * kPx, 250 * kPx, 300 * kPx, 100 * kPx);
  searching.set_Visible(false);
  auto& label = lblChartSearching.add(0, &searching);
  label.set_Caption("Searching");
  label.set_Alignment(ui::vbCenter);
  label.Move(10 * kPx, 14 * kPx, 280 * kPx, 30 * kPx);
  ProgressBar1.add(1, &searching).Move(10 * kPx, 56 * kPx, 280 * kPx, 24 * kPx);

  // ---- events ----
  for (auto* a : {&Label33, &Label34, &Label37, &Label3, &Label35, &Label36})
    a->Click = [this](int r) { history_row_Click(r); };
  Picture15.Click = [this](int r) { history_row_Click(r); };
  Image6.Click = [this](int r) { Image6_Click(r); };
  nxButtons_H17.Click = [this](int i) { nxButtons_H17_Click(i); };
  for (auto* a : {&Label40, &Label41, &Label42}) a->Click = [this](int i) { top20_row_Click(i); };
  // A click on a rank does nothing: no box ever stops a patron screen.
  Image7.Click = [this](int i) { Image7_Click(i); };
  nxButtons_H7.Click = [this](int i) { nxButtons_H7_Click(i); };
  nxButtons_H28.Click = [this](int i) { nxButtons_H28_Click(i); };
  Label8.Click = [this](int i) { Label8_Click(i); };
  nxButtons_H29.Click = [this](int i) { nxButtons_H29_Click(i); };
  nxButtons_H42.Click = [this](int i) { nxButtons_H42_Click(i); };
  nxButtons_H9.Click = [this](int i) { nxButtons_H9_Click(i); };
  nxButtons_H30.Click = [this](int i) { nxButtons_H30_Click(i); };
  nxButtons_H39.Click = [this](int i) { nxButtons_H39_Click(i); };
  Image16.Click = [this](int i) { Image16_Click(i); };
}

}  // namespace player
