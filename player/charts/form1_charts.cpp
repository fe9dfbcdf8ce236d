// The history, Top 20 and decades screens: their controls, a plain layout
// that works at 1024 x 768 without a skin, and their events.
#include <algorithm>

#include "player/form1.h"

namespace player {

namespace {

constexpr float kPx = 15;  // twips per pixel at 96 DPI
constexpr float kBottomRow = 600 * kPx;  // the row of the screens' BACK buttons

float right_of(const ui::Control& c) { return c.Left() + c.Width(); }

float bottom_of(const ui::Control& c) { return c.Top() + c.Height(); }

// A picker panel inside its screen, and its buttons inside the panel: moved
// in first, then shrunk with their fonts when the skin made them larger.
void fit_panel(ui::PictureBox& panel, const ui::PictureBox& screen) {
  // A panel that covers the screen's border as well is still whole: a
  // pixel of slack either way.
  const float sx = float(screen.units_per_pixel_x()), sy = float(screen.units_per_pixel_y());
  const float screen_w = screen.ScaleWidth(), screen_h = screen.ScaleHeight();
  if (panel.Width() > screen_w + 2 * sx) panel.set_Width(screen_w);
  if (panel.Height() > screen_h + 2 * sy) panel.set_Height(screen_h);
  if (panel.Left() < -sx || panel.Left() + panel.Width() > screen_w + sx)
    panel.set_Left(std::clamp(panel.Left(), 0.0f, std::max(0.0f, screen_w - panel.Width())));
  if (panel.Top() < -sy || panel.Top() + panel.Height() > screen_h + sy)
    panel.set_Top(std::clamp(panel.Top(), 0.0f, std::max(0.0f, screen_h - panel.Height())));
  float right = 0, bottom = 0;
  for (ui::Control* c : panel.children()) {
    right = std::max(right, right_of(*c));
    bottom = std::max(bottom, bottom_of(*c));
  }
  const float w = panel.ScaleWidth(), h = panel.ScaleHeight();
  if (right <= w && bottom <= h) return;
  const float scale = std::min(right > 0 ? w / right : 1.0f, bottom > 0 ? h / bottom : 1.0f);
  if (scale <= 0) return;
  for (ui::Control* c : panel.children()) {
    c->Move(c->Left() * scale, c->Top() * scale, c->Width() * scale, c->Height() * scale);
    c->set_FontSize(c->FontSize() * scale);
  }
}

}  // namespace

void Form1::fit_decades_screen() {
  auto& screen = Picture1[decades_screen];
  const float screen_w = screen.ScaleWidth(), screen_h = screen.ScaleHeight();
  if (screen_w <= 0 || screen_h <= 0) return;
  const float gap = 4 * kPx, button_w = 92 * kPx, edge = screen_w - 6 * kPx;
  for (int i = 0; i < 10; ++i) {
    ui::Control* row[] = {&Label9[i], &Label30[i], &Image16[i]};
    float top = row[0]->Top(), bottom = bottom_of(*row[0]), right = 0;
    for (auto* c : row) {
      top = std::min(top, c->Top());
      bottom = std::max(bottom, bottom_of(*c));
      right = std::max(right, right_of(*c));
    }
    // Beside the row when it leaves room, else at the screen's edge with
    // the row's texts and cover drawn back to clear them.
    float x = std::min(right + gap, edge - 2 * button_w - gap);
    x = std::max(x, 0.0f);
    const float limit = x - gap;
    auto& cover = Image16[i];
    auto& disc = ucAniGIF2[i];
    // A skin puts the chart's disc in the cover's lower left corner: it
    // moves with the cover and is no larger, so it never runs into the
    // texts beside it.
    const bool on_cover = disc.Left() < right_of(cover) && cover.Left() < right_of(disc) &&
                          disc.Top() < bottom_of(cover) && cover.Top() < bottom_of(disc);
    if (right_of(cover) > limit) cover.set_Left(cover.Left() + limit - right_of(cover));
    if (on_cover) {
      const float w = std::min(disc.Width(), cover.Width()), h = std::min(disc.Height(), cover.Height());
      disc.Move(cover.Left(), bottom_of(cover) - h, w, h);
    }
    // The skin's rounding may let the artist run into the title beside or
    // under it.
    auto& artist = Label9[i];
    const auto& title = Label30[i];
    if (artist.Left() < right_of(title) && title.Left() < right_of(artist) && artist.Top() < bottom_of(title) &&
        title.Top() < bottom_of(artist)) {
      if (artist.Left() < title.Left()) artist.set_Width(title.Left() - artist.Left());
      else if (artist.Top() < title.Top()) artist.set_Height(title.Top() - artist.Top());
    }
    // A text left of the cover ends before it, any other before the buttons.
    for (ui::Label* l : {&Label9[i], &Label30[i]}) {
      const float end = l->Left() < cover.Left() ? std::min(limit, cover.Left() - gap) : limit;
      if (right_of(*l) > end) l->set_Width(std::max(0.0f, end - l->Left()));
    }
    const float h = std::clamp(bottom - top, 20 * kPx, 36 * kPx);
    const float y = top + (bottom - top - h) / 2;
    nxButtons_H30[i].Move(x, y, button_w, h);
    nxButtons_H39[i].Move(x + button_w + gap, y, button_w, h);
    // No skin file reaches them: they wear the month and year steps' look.
    for (auto* b : {&nxButtons_H30[i], &nxButtons_H39[i]}) take_look(*b, nxButtons_H9[0]);
  }
  for (int k = 0; k < 2; ++k) fit_panel(Picture6[k], screen);
}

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
