// Moving between the screens by pointing: the menu bar, the BACK buttons,
// clicks on a screen's background, the attract picture, the small
// now-playing cover and the carousel's controls.
#include <algorithm>
#include <vector>

#include "controls/window/reveal.h"
#include "player/form1.h"

namespace player {

namespace {

constexpr float kPx = 15;  // twips per pixel at 96 DPI
constexpr float kScreenH = 664 * kPx;
// The keypad entry digits and other window-level labels lie over the
// screens' last 24 pixels: buttons stay above them.
constexpr float kBottomRow = kScreenH - 64 * kPx;

void unhighlight_row(Form1& f) {
  const int r = f.st.highlighted_row;
  if (r < 0 || r >= f.Label63.Count()) return;
  f.Label63[r].set_BackStyle(ui::vbTransparent);
  f.Label54[r].set_BackStyle(ui::vbTransparent);
}

void show_front(ui::PictureBox& p) {
  p.set_Visible(true);
  p.ZOrder(ui::vbBringToFront);
}

}  // namespace

void Form1::set_up_navigation() {
  // Nine menu buttons; the credit display keeps the right end of the bar.
  nxButtons_H1.add(8);
  const char* menu[] = {"History", "Top 20", "Search", "Show Queue", "Options", "Decades", "Carousel View",
                        "Genres", "Album View"};
  for (int i = 0; i < 9; ++i) {
    if (i != 7 || !st.random_mode) nxButtons_H1[i].set_Caption(menu[i]);
    nxButtons_H1[i].Move((8 + i * 93) * kPx, 6 * kPx, 90 * kPx, 36 * kPx);
  }
  // BACK on each screen that has one; the track list's sits by its page buttons.
  const int screens[] = {history_screen, options_screen, keyboard_screen, tracklist_screen, queue_screen};
  for (int i = 0; i <= 12; ++i) {
    if (i == 5) continue;
    ui::Container* on = i < 5    ? &Picture1[screens[i]]
                        : i == 6  ? &Picture1[results_screen]
                        : i == 7  ? &Picture1[top20_screen]
                        : i == 8  ? &Picture1[decades_screen]
                        : i == 9  ? &Picture1[carousel_screen]
                        : i == 10 ? &Picture1[genres_screen]
                                  : static_cast<ui::Container*>(&Picture6[i - 11]);
    auto& b = nxButtons_H18.add(i, on);
    b.set_Caption("BACK");
    b.Move(910 * kPx, kBottomRow, 106 * kPx, 36 * kPx);
  }
  // The options screen's tabs fill its top row: BACK goes by "Save Settings".
  nxButtons_H18[1].Move(910 * kPx, kScreenH - 78 * kPx, 106 * kPx, 40 * kPx);
  // The track list's row buttons fill its bottom row: BACK goes by Up and Down.
  nxButtons_H18[3].Move(690 * kPx, 540 * kPx, 100 * kPx, 36 * kPx);
  nxButtons_H18[4].Move(910 * kPx, kBottomRow - 48 * kPx, 106 * kPx, 36 * kPx);
  for (int i : {11, 12}) nxButtons_H18[i].Move(0, 0, 90 * kPx, 30 * kPx);
  const char* top20[] = {"Add To Queue", "Play NEXT", "Play NOW"};
  for (int i = 0; i < 3; ++i) {
    nxButtons_H28[i].set_Caption(top20[i]);
    nxButtons_H28[i].Move((8 + i * 140) * kPx, kBottomRow, 136 * kPx, 36 * kPx);
  }
  nxButtons_H33.set_Caption("Remove Album");
  List3.Move(10 * kPx, 10 * kPx, 400 * kPx, 280 * kPx);
  Picture3.set_Visible(false);
  for (int i = 0; i < 8; ++i) Image23[i].set_Stretch(true);
  place_carousel(1);

  nxButtons_H1.Click = [this](int i) { nxButtons_H1_Click(i); };
  nxButtons_H18.Click = [this](int i) { nxButtons_H18_Click(i); };
  Picture1.Click = [this](int i) { Picture1_Click(i); };
  Picture1.Resize = [this](int i) { Picture1_Resize(i); };
  Picture5.Click = [this] { Picture5_Click(); };
  Image13.Click = [this] { Image13_Click(); };
  nxButtons_H33.Click = [this] { nxButtons_H33_Click(); };
  List3.Click = [this] { List3_Click(); };
  Image23.Click = [this](int i) { Image23_Click(i); };
}

// The carousel's slots and buttons are the player's own, laid out for a
// screen of 1016 x 664 pixels; a smaller screen takes them scaled down.
void Form1::place_carousel(float scale) {
  const float u = kPx * scale;
  nxButtons_H33.Move(8 * u, kBottomRow * scale, 160 * u, 36 * u);
  nxButtons_H18[9].Move(910 * u, kBottomRow * scale, 106 * u, 36 * u);
  Picture3.Move(300 * u, 150 * u, 420 * kPx, 300 * kPx);
  for (int i = 0; i < 8; ++i) {
    const float x = float(20 + (i % 4) * 250) * u, y = float(20 + (i / 4) * 280) * u;
    Image23[i].Move(x, y, 220 * u, 220 * u);
    Label56[i].Move(x, y + 224 * u, 220 * u, 24 * u);
  }
}

void Form1::fit_carousel_screen() {
  const auto& screen = Picture1[carousel_screen];
  const float w = screen.ScaleWidth(), h = screen.ScaleHeight();
  if (w <= 0 || h <= 0) return;
  place_carousel(std::min({1.0f, w / (1016 * kPx), h / kScreenH}));
}

void Form1::place_now_playing_controls() {
  const float row = kScreenH - 76 * kPx;
  nxButtons_H38[0].Move(20 * kPx, row, 140 * kPx, 36 * kPx);
  nxButtons_H38[1].Move(170 * kPx, row, 140 * kPx, 36 * kPx);
  Label24[6].Move(330 * kPx, row + 4 * kPx, 120 * kPx, 24 * kPx);
  Image5.Move(460 * kPx, row, 120 * kPx, 36 * kPx);
  Picture11.Move(20 * kPx, 420 * kPx, 700 * kPx, 60 * kPx);
  Label6.Move(16 * kPx, 4 * kPx, 680 * kPx, 52 * kPx);
}

void Form1::fit_now_playing_screen() {
  const auto& screen = Picture1[now_playing_screen];
  const float w = screen.ScaleWidth(), h = screen.ScaleHeight();
  if (w <= 0 || h <= 0) return;
  // From where they stand unskinned each time, so loads do not compound.
  place_now_playing_controls();
  // The shipped skins draw a rim round the screen: our own controls keep
  // inside it.
  const float gap = 4 * kPx, rim = 4 * kPx;
  // The bottom row stands at the screen's foot, whatever its size.
  const float row = std::max(0.0f, h - nxButtons_H38[0].Height() - rim);
  const float row_dy = row - nxButtons_H38[0].Top();
  for (ui::Control* c : {static_cast<ui::Control*>(&nxButtons_H38[0]), static_cast<ui::Control*>(&nxButtons_H38[1]),
                         static_cast<ui::Control*>(&Label24[6]), static_cast<ui::Control*>(&Image5)})
    c->set_Top(c->Top() + row_dy);
  // The strip lies under what the skin placed above the row (the cover or
  // the video, the playing track's texts, the next song's panel), or in the
  // strip's own place when the skin left the row's band empty. Each counts
  // whether it shows now or not: the panel comes with the first queued song,
  // the video box with a video, and the strip does not move for them.
  std::vector<const ui::Control*> skins = {&Image4, &Video, &Label24[0], &Label24[1], &nxButtons_H24, &Picture18};
  if (ucAniGIF1.exists(1)) skins.push_back(&ucAniGIF1[1]);  // the animation, once the skin made it
  float top = 0;
  for (const ui::Control* c : skins) {
    if (c == &Video && Video.Width() >= w) continue;  // enlarged over the whole screen, for a while
    if (c->Width() > 0 && c->Height() > 0 && c->Top() < row && c->Top() + c->Height() > top)
      top = c->Top() + c->Height();
  }
  top += gap;
  const float strip = std::min(top, row - gap), strip_h = std::clamp(row - gap - strip, 0.0f, Picture11.Height());
  Picture11.Move(Picture11.Left(), strip, std::max(0.0f, w - rim - Picture11.Left()), strip_h);
  Picture13.set_Height(strip_h);
  fit_fact_to_strip();
}

// The fact's text inside its strip, clear of the marker at its left.
void Form1::fit_fact_to_strip() {
  const float gap = 4 * kPx;
  Label6.Move(Label6.Left(), gap, std::max(0.0f, Picture11.Width() - gap - Label6.Left()),
              std::max(0.0f, Picture11.Height() - 2 * gap));
}

void Form1::nxButtons_H1_Click(int index) {
  if (index < 0 || index > 8) return;
  st.idle_seconds = 0;
  unhighlight_row(*this);
  Picture21.set_Visible(false);
  hide_screens();
  if (index != 2 && index != 4 && index != 7) show_front(Picture1[index]);
  switch (index) {
    case 0:
      st.history_top_record = 0;
      history_show2();
      break;
    case 1:
      st.top20_page_start = 1;
      for (int i = 0; i < 3; ++i) nxButtons_H28[i].set_Visible(false);
      Top20_show3();
      break;
    case 2: Picture1[search_type_screen].set_Visible(true); break;
    case 3:
      st.selected_queue_entry = -1;
      st.queue_page_start = 0;
      for (int i : {2, 6, 0, 1}) nxButtons_H52[i].set_Visible(false);
      nxButtons_H52[5].set_Visible(ticked(Check26[9]));
      Update_queue2();
      break;
    case 4:
      st.pin_target_screen = options_screen;
      Label53.set_Caption("");
      if (ticked(Check13)) {
        open_pin_pad();
      } else {
        hide_screens();
        Picture21.set_Visible(false);
        show_front(Picture1[options_screen]);
        Text13[0].set_Visible(true);
        Text13[1].set_Visible(true);
        Frame28.set_Visible(true);
        show_kept_file_notices();
      }
      break;
    case 5:
      Picture6[0].set_Visible(false);
      match_chart_to_shown_tab();
      break;
    case 6: Carousel_show(); break;
    case 7:
      if (st.genre_bar_mode < 1) {
        show_genres();
        Picture1[genres_screen].set_Visible(true);
      } else {
        Picture19[0].set_Visible(false);
        Picture19[1].set_Visible(true);
        show_front(Picture1[album_screen]);
      }
      break;
    default: break;  // 8: the album page as last drawn
  }
}

void Form1::nxButtons_H18_Click(int index) {
  st.idle_seconds = 0;
  if (index == 11 || index == 12) {
    Picture6[index - 11].set_Visible(false);
    return;
  }
  hide_screens();
  Picture1[album_screen].set_Visible(true);
  unhighlight_row(*this);
}

void Form1::Picture1_Click(int index) {
  // A track list shown behind the screen clicked goes; one that the click
  // itself brings back (the play options left for it) stays.
  const bool track_list_behind = index != tracklist_screen && Picture1[tracklist_screen].Visible();
  if (index == now_playing_screen) {
    hide_screens();
    Picture1[album_screen].set_Visible(true);
    st.idle_seconds = 0;
    Picture5.set_Visible(false);
  }
  if (index == play_options_screen && ticked(Check7) && st.credit_count == 0) {
    hide_screens();
    if (st.return_screen >= 0 && st.return_screen < 16) Picture1[st.return_screen].set_Visible(true);
  }
  if (track_list_behind) Picture1[tracklist_screen].set_Visible(false);
}

void Form1::Picture1_Resize(int index) {
  if (index != now_playing_screen) return;
  // From where the strip starts to the screen's rim, not over it.
  Picture11.set_Width(std::max(0.0f, Picture1[now_playing_screen].ScaleWidth() - 4 * kPx - Picture11.Left()));
  fit_fact_to_strip();
}

void Form1::Picture5_Click() {
  Picture5.set_Visible(false);
  Picture1[now_playing_screen].set_Visible(false);
  controls::animate_window(Picture1[now_playing_screen].widget(), 1, st.attract_animation_style, 0, 1, st.page_drawn);
  hide_screens();
  Picture1[album_screen].set_Visible(true);
  st.idle_seconds = 0;
}

void Form1::Image13_Click() {
  hide_screens();
  Picture1[now_playing_screen].set_Visible(false);
  Picture5.set_Visible(false);
  Picture1[now_playing_screen].set_Visible(true);
  if (ticked(Check19)) {
    controls::animate_window(Picture1[now_playing_screen].widget(), 1, 0, 0, 1, st.page_drawn);
  }
}

void Form1::nxButtons_H33_Click() { Picture3.set_Visible(true); }

void Form1::List3_Click() { Carousel_show(); }

void Form1::Carousel_show() {
  List3.Clear();
  Picture3.set_Visible(false);
}

void Form1::Image23_Click(int) {
  Picture1[carousel_screen].set_Visible(false);
  st.track_page_start = 0;
  Picture1[tracklist_screen].set_Visible(true);
}

}  // namespace player
