// make_default_skin: writes the shipped skin into a program folder's
// "skins" folder through the editor's own "Save Skin", so the skin the demo
// ships is always exactly what the editor writes.
//
//   make_default_skin [--holiday] [--name NAME] [--size WIDTHxHEIGHT]
//
// The program folder is CORVANE_HOME. The editor's preview is a mock-up of
// an 805 x 717 form whose elements end 809 pixels across and 601 down; the skin is laid out
// for a 1024 x 768 jukebox: every place the mock-up has is stretched to fill
// it, and the album view gets a 4 x 3 grid of covers. Another size (800 x 600
// and up) is that layout stretched once more, fonts with it.
#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <array>
#include <vector>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/cover_layout.h"
#include "files/skin_files.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/testing/scripted_responder.h"
#include "shell/restyler.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using restyler::Restyler;

constexpr int kWidth = 1024, kHeight = 768;  // the layout's own size
int skin_width = kWidth, skin_height = kHeight;  // the size written

struct Palette {
  QColor back_top, back_bottom;  // the backdrop
  QColor bar_top, bar_bottom;    // menu and player bars
  QColor face, face_end;         // buttons
  QColor text, accent, title;    // labels, highlight, titles
  QColor glow;                   // the backdrop's light
  QColor panel;                  // the screens, and every label's box
};

Palette default_palette() {
  return {QColor(18, 24, 48),  QColor(6, 8, 18),     QColor(40, 46, 84),   QColor(14, 16, 34),
          QColor(44, 70, 140), QColor(16, 26, 62),   QColor(230, 236, 255), QColor(255, 196, 64),
          QColor(255, 220, 120), QColor(70, 90, 190), QColor(12, 16, 34)};
}

Palette holiday_palette() {
  return {QColor(70, 10, 14),  QColor(20, 4, 6),    QColor(24, 80, 40),   QColor(8, 34, 16),
          QColor(30, 120, 60), QColor(10, 50, 24),  QColor(255, 246, 230), QColor(255, 210, 90),
          QColor(255, 236, 170), QColor(200, 40, 40), QColor(30, 8, 10)};
}

// The skin files keep colours as 0x00BBGGRR.
int32_t ole(const QColor& c) { return ui::RGB(c.red(), c.green(), c.blue()); }

void stretch(ui::Control& c, double sx, double sy) {
  c.Move(float(c.Left() * sx), float(c.Top() * sy), float(c.Width() * sx), float(c.Height() * sy));
}

// Seven places along the album view's top: the six tabs, with the fourth
// place left to the player's own artist button, which stands one gap to the
// right of the third tab.
void place_tabs(Restyler& app) {
  auto& f = app.form1;
  const float gap = 6, w = (f.Picture1[restyler::album_view].Width() - 16 - 6 * gap) / 7;
  for (int i = 0; i < 6; ++i) {
    const int place = i < 3 ? i : i + 1;
    f.nxButtons_H4[i].Move(8 + float(place) * (w + gap), f.nxButtons_H4[i].Top(), w, f.nxButtons_H4[i].Height());
  }
}

// Every element of the mock-up stretched to the jukebox's size; panels the
// mock-up keeps beside the form are brought into the screen area.
void lay_out(Restyler& app) {
  auto& f = app.form1;
  const double sx = double(kWidth - 6) / 809.0, sy = double(kHeight - 8) / 601.0;
  for (ui::Control* c : ui::all_controls(f)) stretch(*c, sx, sy);
  auto& area = f.Picture1[restyler::main_screen];
  for (int i = 0; i < restyler::screen_count; ++i) {
    auto& p = f.Picture1[i];
    if (p.Left() < 0 || p.Left() + p.Width() > kWidth)
      p.Move(area.Left() + (area.Width() - p.Width()) / 2, area.Top() + (area.Height() - p.Height()) / 2);
  }
  for (int i = 0; i < 8; ++i)
    if (f.Picture2[i].Left() < 0) f.Picture2[i].set_Left(0);
  // The fifth top label stands clear of the title under the picture.
  f.Label4[4].Move(520, 48, 130, 30);
  // The clock sits in the gap between the menu bar and the player bar.
  {
    const auto &menu = f.Picture2[0], &player = f.Picture2[1];
    const float gap_top = menu.Top() + menu.Height(), gap = player.Top() - gap_top;
    f.Picture2[3].Move(menu.Left() + 4, gap_top + std::max(0.0f, (gap - 20) / 2), menu.Width() - 8, 20);
  }
  f.Picture12[0].Move(area.Left(), area.Top(), f.Picture12[0].Width(), area.Height());

  // The carousel's menu button stands last, so that a jukebox that hides it
  // leaves no gap in the menu.
  {
    auto& menu = f.nxButtons_H1;
    const float carousel = menu[6].Top(), genres = menu[7].Top(), albums = menu[8].Top();
    menu[7].set_Top(carousel);
    menu[8].set_Top(genres);
    menu[6].set_Top(albums);
  }

  // The genre pages: previous on the left, next on the right, BACK between.
  {
    auto& steps = f.nxButtons_H35;
    const float next = steps[0].Left();
    steps[0].set_Left(steps[2].Left());
    steps[2].set_Left(next);
  }

  // The player bar: the transport buttons in one row above the volume.
  {
    const float w = (f.Picture2[1].Width() - 16 - 2 * 6) / 3;
    for (int i = 0; i < 5; ++i) f.nxButtons_H2[i].Move(8 + float(i % 3) * (w + 6), i < 3 ? 8 : 44, w, 30);
  }

  // The album view: twelve slots, four across and three down, each a frame
  // behind its cover with the album and artist titles under it.
  auto& albums = f.Picture1[restyler::album_view];
  // The tabs stand above the grid, the page buttons and the position under it.
  const float top = 50, bottom = albums.Height() - 48;
  // The page buttons end inside the screen, above its rim.
  for (int i = 0; i < 3; ++i) f.nxButtons_H3[i].set_Top(albums.Height() - f.nxButtons_H3[i].Height() - 4);
  f.nxButtons_H3[1].set_Left(f.nxButtons_H3[2].Left() - f.nxButtons_H3[1].Width() - 8);
  f.Label5.Move(albums.Width() / 2 - 150, bottom + 14, 300, 20);
  for (int i = 0; i < 6; ++i) f.nxButtons_H4[i].Move(0, 8, 100, 34);
  place_tabs(app);
  const float cell_w = albums.Width() / 4, cell_h = (bottom - top) / 3;
  const float cover = std::min(cell_w - 40, cell_h - 42);
  for (int i = 0; i < restyler::kDesignedSlots; ++i) {
    const float x = (i % 4) * cell_w, y = top + (i / 4) * cell_h;
    const float cx = x + (cell_w - cover) / 2;
    f.Image1[i].Move(cx - 4, y, cover + 8, cover + 8);
    f.Image2[i].Move(cx, y + 4, cover, cover);
    f.Label9[i].Move(x + 4, y + cover + 9, cell_w - 8, 18);
    f.Label10[i].Move(x + 4, y + cover + 26, cell_w - 8, 16);
    for (auto* l : {&f.Label9[i], &f.Label10[i]}) {
      l->set_BackStyle(ui::vbTransparent);
      l->set_Alignment(ui::vbCenter);
    }
  }
  app.st.cover_count = restyler::kDesignedSlots - 1;

  // The PIN pad as a telephone's: 1 to 9 in three rows, ENTER under them.
  {
    auto& keys = f.nxButtons_H43;
    std::vector<std::array<float, 4>> cells;
    for (int i = 0; i < 10; ++i) cells.push_back({keys[i].Left(), keys[i].Top(), keys[i].Width(), keys[i].Height()});
    for (int d = 1; d < 10; ++d) keys[d].Move(cells[size_t(d - 1)][0], cells[size_t(d - 1)][1], cells[0][2], cells[0][3]);
    keys[0].Move(cells[0][0], cells[9][1], cells[2][0] + cells[2][2] - cells[0][0], cells[0][3]);
  }

  // The year picker: a row a decade, each year under its last digit.
  {
    auto& years = f.nxButtons_H44;
    const float left = years[0].Left(), top = years[0].Top();
    const float step_x = years[1].Left() - left, step_y = years[10].Top() - top;
    for (int i = 0; i < 57; ++i) {
      const int year = 1953 + i;
      years[i].set_Left(left + float(year % 10) * step_x);
      years[i].set_Top(top + float((year - 1950) / 10) * step_y);
    }
  }

  // The decades chart: each step pair either side of what it steps, the
  // month along the top and the year along the bottom.
  {
    const std::pair<controls::nxButtons_H*, controls::nxButtons_H*> steps[] = {
        {&f.nxButtons_H16[0], &f.nxButtons_H16[1]}, {&f.nxButtons_H17[0], &f.nxButtons_H17[1]}};
    for (int i = 0; i < 2; ++i) {
      auto& label = f.Label28[i];
      auto& [back, on] = steps[i];
      const float w = 200, middle = label.Left() + label.Width() / 2, y = label.Top() + label.Height() / 2;
      label.Move(middle - w / 2, label.Top(), w, label.Height());
      label.set_Alignment(ui::vbCenter);
      back->Move(middle - w / 2 - 10 - back->Width(), y - back->Height() / 2, back->Width(), back->Height());
      on->Move(middle + w / 2 + 10, y - on->Height() / 2, on->Width(), on->Height());
    }
  }

  // Now playing: the cover at the top left, the video in its place (and the
  // button that enlarges it under it); beside them the playing song's
  // artist and title, then the next song's panel with its cover, caption,
  // artist and title. The player's own fact strip and rating row take the
  // band below, so nothing here reaches into it. Each text has room for two
  // lines: the player wraps a long name.
  {
    const auto& np = f.Picture1[restyler::now_playing_screen];
    const float m = 16, gap = 24, cover = std::min(400.0f, np.Height() - 250);
    f.Picture3[0].Move(m, m, cover, cover);
    f.Picture3[1].Move(m, m, cover, cover * 3 / 4);
    f.Picture3[3].Move(m, m, cover, cover);  // an animation the skin ships plays over the cover
    f.nxButtons_H21.Move(m, m + cover * 3 / 4 + 8, 160, 40);
    const float x = m + cover + gap, w = np.Width() - x - m;
    f.Label6[0].Move(x, m, w, 60);
    f.Label6[1].Move(x, m + 66, w, 60);
    for (auto* l : {&f.Label6[0], &f.Label6[1]}) l->set_FontSize(16);
    // The panel as tall as what it holds, its rim whole inside the screen's.
    const float inner = 10, thumb = 130, panel_top = m + 146;
    f.Picture17.Move(x, panel_top, std::floor(w) - 2, std::min(40 + thumb + inner, m + cover - panel_top));
    f.Label7[0].Move(inner, inner, w - 2 * inner, 24);
    f.Picture3[2].Move(inner, 40, thumb, thumb);
    const float text_x = inner + thumb + 12, text_w = w - text_x - inner;
    f.Label7[1].Move(text_x, 40, text_w, 52);
    f.Label7[2].Move(text_x, 98, text_w, 52);
  }

  // The Top 20 rows: the rank just before the cover, the texts just after it.
  for (int i = 0; i < 10; ++i) {
    const auto& cover = f.Picture11[i];
    auto& rank = f.Label8[i];
    rank.set_Left(std::max(0.0f, cover.Left() - rank.Width() - 8));
    rank.set_Alignment(ui::vbRightJustify);
    for (auto* text : {&f.Label35[i], &f.Label36[i], &f.Label37[i]}) text->set_Left(cover.Left() + cover.Width() + 10);
  }

  // The queue rows: each artist ends above its title, each album a gap
  // before its play time.
  for (int i = 0; i < 5; ++i) {
    auto &artist = f.Label23[i], &title = f.Label24[i];
    if (artist.Top() < title.Top() && artist.Top() + artist.Height() > title.Top())
      artist.set_Height(title.Top() - artist.Top());
    auto &album = f.Label25[i], &time = f.Label26[i];
    if (album.Left() < time.Left() && album.Left() + album.Width() > time.Left() - 8)
      album.set_Width(std::max(0.0f, time.Left() - 8 - album.Left()));
  }

  // The letters stand in the middle of the jump panel.
  {
    auto& letters = f.nxButtons_H22;
    float left = letters[0].Left(), right = left;
    for (int i = 0; i < 26; ++i) {
      left = std::min(left, letters[i].Left());
      right = std::max(right, letters[i].Left() + letters[i].Width());
    }
    const float shift = (f.Picture1[restyler::jump_screen].Width() - (right - left)) / 2 - left;
    for (int i = 0; i < 26; ++i) letters[i].set_Left(letters[i].Left() + shift);
  }
  // The PIN pad's digits read large across the pad's top.
  {
    const auto &first = f.nxButtons_H43[1], &third = f.nxButtons_H43[3];
    f.Label38.Move(first.Left(), f.Label38.Top(), third.Left() + third.Width() - first.Left(), 34);
    f.Label38.set_FontSize(20);
  }

  // No label touches its screen's rim.
  for (ui::Control* c : ui::all_controls(f))
    if (dynamic_cast<ui::Label*>(c) && c->Top() >= 0 && c->Top() < 8)
      for (int i = 1; i < restyler::screen_count; ++i)
        if (c->container() == &f.Picture1[i]) c->set_Top(8);

  // The track list: twelve rows, and the arrows through the artist's other
  // albums beside their thumbnails.
  for (int i = 0; i < app.form4.Combo1.ListCount(); ++i)
    if (platform::val(app.form4.Combo1.List(i)) == 12) app.form4.Combo1.set_ListIndex(i);
  // The thumbnails end before the rows with room for their two arrows, one
  // above the other, between them and the rows.
  auto& thumbs = f.Picture14;
  const float gap = 8, arrow_w = 40, rows_left = f.Label1[0].Left(), strip_left = thumbs[0].Left();
  const float spacing = thumbs[1].Left() - strip_left - thumbs[0].Width();
  const float side = std::min(thumbs[0].Width(), (rows_left - 2 * gap - arrow_w - strip_left - 3 * spacing) / 4);
  const float strip_top = thumbs[0].Top();
  for (int i = 0; i < 4; ++i) thumbs[i].Move(strip_left + float(i) * (side + spacing), strip_top, side, side);
  const float arrow_h = (side - 6) / 2;
  for (int i = 0; i < 2; ++i)
    f.nxButtons_H34[i].Move(strip_left + 4 * side + 3 * spacing + gap, strip_top + float(i) * (arrow_h + 6), arrow_w,
                            arrow_h);
  // Names have the width their screens leave them: the search results' up
  // to the buttons beside them, the Top 20's to the screen's rim, the live
  // album matches' across the keyboard.
  {
    const float results_end = f.nxButtons_H26[0].Left() - 12;
    for (auto* texts : {&f.Label15, &f.Label16})
      for (int i : texts->indexes())
        if ((*texts)[i].Left() < results_end) (*texts)[i].set_Width(results_end - (*texts)[i].Left());
    const float top20_end = f.Picture1[restyler::top20_screen].Width() - 12;
    for (auto* texts : {&f.Label35, &f.Label36, &f.Label37})
      for (int i : texts->indexes())
        if ((*texts)[i].Left() < top20_end) (*texts)[i].set_Width(top20_end - (*texts)[i].Left());
    float keys_left = f.nxButtons_H6[0].Left(), keys_right = keys_left;
    for (int i : f.nxButtons_H6.indexes()) {
      keys_left = std::min(keys_left, f.nxButtons_H6[i].Left());
      keys_right = std::max(keys_right, f.nxButtons_H6[i].Left() + f.nxButtons_H6[i].Width());
    }
    for (int i : f.Label19.indexes()) f.Label19[i].Move(keys_left, f.Label19[i].Top(), keys_right - keys_left);
  }
  // The album, artist and year lines under them, each box clear of the
  // next: the album's and the artist's hold two lines of a long name.
  const float heights[] = {36, 36, 22};
  float y = strip_top + side + 12;
  for (int i = 0; i < 3; ++i) {
    f.Label2[i].Move(f.Label2[i].Left(), y, f.Label2[i].Width(), heights[i]);
    y += heights[i] + 2;
  }
}

void set_captions(Restyler& app) {
  auto& f = app.form1;
  const char* menu[] = {"History", "Top 20", "Search", "Queue", "Options", "Decades", "Carousel", "Genres", "Albums"};
  for (int i = 0; i < 9; ++i) f.nxButtons_H1[i].set_Caption(menu[i]);
  const char* player[] = {"Restart", "Pause", "Stop", "Vol -", "Vol +"};
  for (int i = 0; i < 5; ++i) f.nxButtons_H2[i].set_Caption(player[i]);
  const char* tabs[] = {"Audio", "Video", "Karaoke", "Most Played", "Newly Added", "SPIN on THIS"};
  for (int i : f.nxButtons_H4.indexes()) f.nxButtons_H4[i].set_Caption(tabs[i % 6]);
  const char* nav[] = {"<<", "Jump", ">>"};
  for (int i = 0; i < 3; ++i) f.nxButtons_H3[i].set_Caption(nav[i]);
  const char* track[] = {"Add To Queue", "Play Next", "Play It Now", "Burn CD", "Download"};
  for (int i = 0; i < 5; ++i) f.nxButtons_H12[i].set_Caption(track[i]);
  f.nxButtons_H10[0].set_Caption("Add Album");
  f.nxButtons_H10[1].set_Caption("Add To Carousel");
  f.nxButtons_H8[0].set_Caption("Up");
  f.nxButtons_H8[1].set_Caption("Down");
  f.nxButtons_H11.set_Caption("Back");
  f.nxButtons_H34[0].set_Caption("<<");
  f.nxButtons_H34[1].set_Caption(">>");
  const char* play_options[] = {"Play It Now", "Play Next", "Add To Queue", "Download", "Cancel"};
  for (int i = 0; i < 5; ++i) f.nxButtons_H41[i].set_Caption(play_options[i]);
  // The PIN pad's key 0 is its ENTER key; keys 1 to 9 are their digits.
  f.nxButtons_H43[0].set_Caption("ENTER");
  for (int i = 1; i < 10; ++i) f.nxButtons_H43[i].set_Caption(std::to_string(i));
  f.nxButtons_H31.set_Caption("Save Settings");
  f.nxButtons_H32.set_Caption("Power OFF");
  f.nxButtons_H33.set_Caption("Back");
  const char* queue[] = {"Move Up", "Move Down", "Remove", "Play Now", "Clear Queue", "Burn CD", "Shuffle", "Back"};
  f.nxButtons_H18[0].set_Caption("Up");
  f.nxButtons_H18[1].set_Caption("Down");
  for (int i = 0; i < 8; ++i) f.nxButtons_H37[i].set_Caption(queue[i]);
  for (int i = 0; i < 26; ++i) f.nxButtons_H22[i].set_Caption(std::string(1, char('A' + i)));
  for (int i = 0; i < 26; ++i) f.nxButtons_H38[i].set_Caption(std::string(1, char('A' + i)));
  f.nxButtons_H38[26].set_Caption("#");
  for (int i = 0; i < 26; ++i) f.nxButtons_H6[i].set_Caption(std::string(1, char('A' + i)));
  f.nxButtons_H6[26].set_Caption("Space");
  f.nxButtons_H6[27].set_Caption("Del");
  f.nxButtons_H9.set_Caption("Back");
  // The chart screens' Back buttons and the Top 20's request buttons.
  f.nxButtons_H19.set_Caption("Back");
  f.nxButtons_H24[4].set_Caption("Back");
  f.nxButtons_H40.set_Caption("BACK");
  const char* top20[] = {"Add To Queue", "Play NEXT", "Play NOW"};
  for (int i = 0; i < 3; ++i) f.nxButtons_H29[i].set_Caption(top20[i]);
  f.Label41.set_Caption("PAUSED");
  // Each caption says what the player's button of that place does.
  const char* history[] = {"Scroll Down", "Scroll Up", "Page Down", "Page Up"};
  for (int i = 0; i < 4; ++i) f.nxButtons_H24[i].set_Caption(history[i]);
  f.nxButtons_H7[0].set_Caption("Search");
  f.nxButtons_H13[0].set_Caption("Next 10");
  f.nxButtons_H13[1].set_Caption("Previous 10");
  for (auto* steps : {&f.nxButtons_H16, &f.nxButtons_H17}) {
    (*steps)[0].set_Caption("Previous");
    (*steps)[1].set_Caption("Next");
  }
  const char* results[] = {"New Search", "Add All To Queue", "Play NOW", "Play Next", "Add To Queue"};
  for (int i = 0; i < 5; ++i) f.nxButtons_H26[i].set_Caption(results[i]);
  f.nxButtons_H28[0].set_Caption("UP");
  f.nxButtons_H28[1].set_Caption("DOWN");
  f.nxButtons_H27.set_Caption("BACK");
  const char* kinds[] = {"Audio", "Video", "Karaoke"};
  for (int i = 0; i < 3; ++i) f.nxButtons_H42[i].set_Caption(kinds[i]);
  const char* genre_steps[] = {">", "BACK", "<"};
  for (int i = 0; i < 3; ++i) f.nxButtons_H35[i].set_Caption(genre_steps[i]);
  const char* search_by[] = {"Search Songs", "Search Artists", "Search Albums"};
  for (int i = 0; i < 3; ++i) f.nxButtons_H25[i].set_Caption(search_by[i]);
  f.nxButtons_H39[0].set_Caption("UP");
  f.nxButtons_H39[8].set_Caption("DOWN");
  f.nxButtons_H39[9].set_Caption("Back");
  f.nxButtons_H21.set_Caption("FULLSCREEN");
  f.nxButtons_H45.set_Caption("BACK");
  f.nxButtons_H47.set_Caption("BACK");
}

template <class Each>
void each_button(Restyler& app, Each each) {
  for (ui::Control* c : ui::all_controls(app.form1))
    if (auto* b = dynamic_cast<controls::nxButtons_H*>(c)) each(*b);
}

void set_looks(Restyler& app, const Palette& pal) {
  auto& f = app.form1;
  each_button(app, [&](controls::nxButtons_H& b) {
    b.set_ButtonStyle(0);
    b.set_ButtonShape(0);
    b.set_BackColor(ole(pal.face));
    b.set_GradientColor(ole(pal.face_end));
    b.set_GradientMode(2);
    b.set_ForeColor(ole(pal.text));
    b.set_FontName("DejaVu Sans");
    b.set_FontBold(true);
    b.set_FontSize(10);
  });
  for (ui::Control* c : ui::all_controls(f))
    if (auto* l = dynamic_cast<ui::Label*>(c)) {
      // The player draws a label's box in its back colour: the screens' own.
      l->set_BackStyle(ui::vbTransparent);
      l->set_BackColor(ole(pal.panel));
      l->set_ForeColor(ole(pal.text));
      l->set_FontName("DejaVu Sans");
      if (l->FontSize() < 10) l->set_FontSize(10);
    }
  for (int i = 0; i < restyler::kDesignedSlots; ++i) {
    f.Label9[i].set_ForeColor(ole(pal.title));
    f.Label9[i].set_FontBold(true);
  }
  // The names of the search results, the live matches, the Top 20, the
  // queue and the track list's header are drawn at the size a patron reads
  // at arm's length: 9 points at 800 x 600, 11.5 in this layout.
  constexpr float kNamePoints = 11.5f;
  for (auto* names : {&f.Label15, &f.Label16, &f.Label19, &f.Label35, &f.Label36, &f.Label23, &f.Label24, &f.Label25})
    for (int i : names->indexes()) (*names)[i].set_FontSize(std::max(kNamePoints, (*names)[i].FontSize()));
  for (int i = 0; i < 3; ++i) f.Label2[i].set_FontSize(std::max(kNamePoints, f.Label2[i].FontSize()));
  // A selected track row is opaque: the highlight must stand out.
  for (int i = 0; i < 13; ++i) {
    f.Label1[i].set_BackColor(ole(pal.face));
    f.Label3[i].set_BackColor(ole(pal.face));
    f.Label1[i].set_FontSize(13);
    f.Label3[i].set_FontSize(13);
  }
  for (int i = 0; i < 5; ++i) f.Label4[i].set_ForeColor(ole(pal.title));
  f.Label41.set_ForeColor(ole(pal.accent));
  f.Label4[4].set_BackColor(ole(pal.panel));
  // Track rows and the clock; the search screen's typed text.
  app.form6.Label5.set_ForeColor(ole(pal.text));
  app.form6.Label5.set_BackColor(ole(pal.panel));
  app.form6.Label9.set_BackColor(ole(pal.panel));
  app.form6.Label9.set_ForeColor(ole(pal.title));
  for (int i = 0; i < restyler::screen_count; ++i) f.Picture1[i].set_BackColor(ole(pal.panel));
  // The next song's panel and the boxes of the now-playing screen but the video's.
  f.Picture17.set_BackColor(ole(pal.panel));
  for (int i : {0, 2, 3}) f.Picture3[i].set_BackColor(ole(pal.panel));
  f.Label7[0].set_ForeColor(ole(pal.title));  // "Next Song:"
  // Album and artist titles drawn over the screen; no reflections, which
  // would run under the titles.
  app.form4.Check3.set_Value(ui::vbChecked);
  app.form4.Check4.set_Value(ui::vbUnchecked);
  for (int i = 0; i < 8; ++i) f.Picture2[i].set_BackColor(ole(pal.bar_bottom));
  // The history and Top 20 rows' frames: the panel's colour, their texts in
  // the labels'.
  for (auto* frames : {&f.Picture5, &f.Picture11})
    for (int i : frames->indexes()) {
      (*frames)[i].set_BackColor(ole(pal.panel));
      (*frames)[i].set_ForeColor(ole(pal.text));
    }
}

// ---- the pictures ----

bool save(const QImage& img, const fs::path& file) {
  const std::string ext = file.extension().string();
  const char* format = ext == ".bmp" ? "BMP" : ext == ".jpg" ? "JPG" : "PNG";
  return img.save(QString::fromStdString(file.string()), format, 92);
}

// A screen: the panel colour edge to edge, so labels' boxes vanish into it,
// with a thin rim of the buttons' colour.
QImage screen(int w, int h, const Palette& pal) {
  QImage img(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
  img.fill(pal.panel);
  QPainter p(&img);
  p.setPen(QPen(pal.face, 2));
  p.drawRect(QRect(1, 1, w - 2, h - 2));
  return img;
}

QImage backdrop(int w, int h, const Palette& pal, const QRect& band, const QRect& logo) {
  QImage img(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, pal.back_top);
  g.setColorAt(1, pal.back_bottom);
  p.fillRect(img.rect(), g);
  QRadialGradient glow(w * 0.5, h * 0.15, w * 0.6);
  QColor c = pal.glow;
  c.setAlpha(90);
  glow.setColorAt(0, c);
  c.setAlpha(0);
  glow.setColorAt(1, c);
  p.fillRect(img.rect(), glow);
  // Faint stage lines give the backdrop some depth.
  QColor line = pal.glow;
  line.setAlpha(24);
  p.setPen(QPen(line, 1));
  for (int y = h / 2; y < h; y += 12) p.drawLine(0, y, w, y);
  // The now-playing band along the top holds labels: the panel colour.
  p.fillRect(band, pal.panel);
  p.setPen(QPen(pal.accent, 2));
  p.drawLine(band.bottomLeft(), band.bottomRight());
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(QFont("DejaVu Serif", std::max(8, logo.height() / 2), QFont::Bold));
  p.drawText(logo, Qt::AlignCenter, "CORVANE");
  return img;
}

QImage bar(int w, int h, const Palette& pal, bool vertical) {
  QImage img(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, vertical ? w : 0, vertical ? 0 : h);
  g.setColorAt(0, pal.bar_top);
  g.setColorAt(1, pal.bar_bottom);
  p.fillRect(img.rect(), g);
  p.setPen(QPen(pal.accent, 2));
  if (vertical) p.drawLine(w - 1, 0, w - 1, h);
  else p.drawLine(0, 1, w, 1);
  return img;
}

QImage groove(int w, int h, const Palette& pal) {
  QImage img(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
  img.fill(pal.bar_bottom);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, pal.back_bottom);
  g.setColorAt(1, pal.face);
  p.setBrush(g);
  p.setPen(QPen(pal.face_end, 1));
  p.drawRoundedRect(QRectF(1, h * 0.3, w - 2, h * 0.4), h * 0.2, h * 0.2);
  return img;
}

QImage knob(int w, int h, const Palette& pal) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(pal.bar_bottom);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient g(w * 0.35, h * 0.35, w * 0.7);
  g.setColorAt(0, pal.title);
  g.setColorAt(1, pal.accent.darker(160));
  p.setBrush(g);
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 5, 5);
  return img;
}

// The cover shown for an album without one: a record on its sleeve.
QImage no_cover(const Palette& pal) {
  const int s = 240;
  QImage img(s, s, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, s, s);
  g.setColorAt(0, pal.face);
  g.setColorAt(1, pal.back_bottom);
  p.fillRect(img.rect(), g);
  p.setBrush(QColor(12, 12, 14));
  p.setPen(QPen(QColor(60, 60, 70), 1));
  p.drawEllipse(QPointF(s / 2.0, s / 2.0), s * 0.4, s * 0.4);
  p.setBrush(Qt::NoBrush);
  for (double r = 0.16; r < 0.39; r += 0.03) p.drawEllipse(QPointF(s / 2.0, s / 2.0), s * r, s * r);
  p.setBrush(pal.accent);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(s / 2.0, s / 2.0), s * 0.12, s * 0.12);
  p.setBrush(QColor(12, 12, 14));
  p.drawEllipse(QPointF(s / 2.0, s / 2.0), s * 0.02, s * 0.02);
  return img;
}

bool draw_pictures(Restyler& app, const fs::path& images, const Palette& pal) {
  auto& f = app.form1;
  auto size = [](ui::Control& c) { return QSize(int(c.Width()), int(c.Height())); };
  bool ok = true;
  auto put = [&](const QImage& img, const std::string& name) {
    ok = save(img, images / name) && ok;
    return "\\images\\" + name;
  };
  auto& table = app.st.skin_image_table;
  const QRect band(0, 0, skin_width, int(f.Picture1[restyler::main_screen].Top()) - 4);
  const auto& l = f.Picture2[2];
  const QRect logo(int(l.Left()), int(l.Top()), int(l.Width()), int(l.Height()));
  table[0] = put(backdrop(skin_width, skin_height, pal, band, logo), "backdrop.png");
  // Entries 1 to 11 are the player's screens' backgrounds.
  for (int i = 1; i <= 11; ++i) {
    const QSize s = size(f.Picture1[i]);
    table[size_t(i)] = put(screen(s.width(), s.height(), pal), "screen" + std::to_string(i) + ".png");
  }
  const QSize menu = size(f.Picture2[0]), player = size(f.Picture2[1]);
  put(bar(menu.width(), menu.height(), pal, menu.height() > menu.width()), "menu.bmp");
  // The screens that name their own background in their own file.
  auto& b = app.st.backgrounds;
  using S = restyler::Screen;
  const std::pair<std::string*, S> own[] = {
      {&b.background_search_res, S::search_results_screen}, {&b.background_jumptoletter, S::jump_screen},
      {&b.background_genre, S::genre_screen},               {&b.background_search_choice, S::search_choice_screen},
      {&b.background_play_options, S::play_options_screen}, {&b.background_pin_screen, S::pin_screen},
      {&b.background_decades_year, S::decades_year_screen}, {&b.background_decades_selector, S::decades_chart_screen},
      {&b.background_decades_month, S::decades_month_screen}};
  for (const auto& [name, k] : own) {
    const QSize s = size(f.Picture1[k]);
    *name = put(screen(s.width(), s.height(), pal), "screen" + std::to_string(int(k)) + ".png");
  }
  table[13] = put(bar(player.width(), player.height(), pal, false), "player.bmp");
  put(groove(size(f.Picture6).width(), size(f.Picture6).height(), pal), "slider_back.bmp");
  put(groove(size(f.Picture18).width(), size(f.Picture18).height(), pal), "progress_slider_back.bmp");
  // The next song's panel drawn as a screen of its own.
  b.image_name_Picture17 = put(screen(size(f.Picture17).width(), size(f.Picture17).height(), pal), "next_song.png");
  put(knob(16, std::max(16, size(f.Picture6).height()), pal), "slider_button.bmp");
  put(no_cover(pal), "ImageNotFound.jpg");
  return ok;
}

// The 1024 x 768 layout at another screen size.
void resize_to(Restyler& app, int w, int h) {
  const double sx = double(w) / kWidth, sy = double(h) / kHeight, sf = std::min(sx, sy);
  // On a smaller screen a label keeps the size read at arm's length (9
  // points at 800 x 600) where its box is tall enough for a line of it and
  // wide enough for its own caption; the player fits each text it fills in
  // into its box from there.
  constexpr double kReadable = 9;
  for (ui::Control* c : ui::all_controls(app.form1)) {
    stretch(*c, sx, sy);
    if (!dynamic_cast<ui::Label*>(c) && !dynamic_cast<controls::nxButtons_H*>(c)) continue;
    const double was = c->FontSize();
    double size = std::max(7.0, std::round(was * sf));
    if (dynamic_cast<ui::Label*>(c) && size < kReadable && was >= kReadable) {
      QFont font(QString::fromStdString(c->FontName()));
      font.setPointSizeF(kReadable);
      font.setBold(c->FontBold());
      const QFontMetricsF fm(font);
      auto* l = static_cast<ui::Label*>(c);
      const bool caption_fits =
          l->WordWrap() || l->Caption().empty() ||
          fm.horizontalAdvance(QString::fromStdString(l->Caption())) <= c->Width() - 1;
      if (fm.height() <= c->Height() + 0.5 && caption_fits) size = kReadable;
    }
    c->set_FontSize(float(size));
  }
  place_tabs(app);
  // On a smaller screen the transport buttons take the whole bar's width.
  if (sx < 1) {
    auto& f = app.form1;
    const float w = (f.Picture2[1].Width() - 4 - 2 * 3) / 3;
    for (int i = 0; i < 3; ++i) {
      auto& b = f.nxButtons_H2[i];
      b.Move(2 + float(i) * (w + 3), b.Top(), w, b.Height());
      b.set_FontSize(7);
    }
  }
}

// Rows of covers a little apart: each no taller than the step to the next
// less a gap, and square.
template <class Covers>
void keep_covers_apart(Covers& covers, int count) {
  for (int i = 0; i + 1 < count; ++i) {
    auto &cover = covers[i], &next = covers[i + 1];
    const float room = next.Top() - cover.Top() - 4;
    if (room <= 0 || cover.Height() <= room) continue;
    cover.set_Width(std::max(1.0f, cover.Width() - (cover.Height() - room)));
    cover.set_Height(room);
  }
  // The last row as the one before it.
  if (count > 1) {
    covers[count - 1].set_Width(std::min(covers[count - 1].Width(), covers[count - 2].Width()));
    covers[count - 1].set_Height(std::min(covers[count - 1].Height(), covers[count - 2].Height()));
  }
}

// The queue's "Next Song..." and "Followed By..." captions end above the
// entry numbers they stand over.
void keep_queue_captions_clear(Restyler& app) {
  auto& f = app.form1;
  for (int c = 0; c < 2; ++c)
    for (int n = 0; n < 4; ++n) {
      auto& caption = f.Label22[c];
      const auto& number = f.Label21[n];
      if (caption.Top() < number.Top() && caption.Top() + caption.Height() > number.Top() &&
          caption.Left() < number.Left() + number.Width() && number.Left() < caption.Left() + caption.Width())
        caption.set_Height(number.Top() - caption.Top() - 1);
    }
}

int usage() {
  std::fprintf(stderr, "usage: make_default_skin [--holiday] [--name NAME] [--size WIDTHxHEIGHT]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool holiday = false;
  std::string name;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--holiday") holiday = true;
    else if (a == "--name" && i + 1 < argc) name = argv[++i];
    else if (a == "--size" && i + 1 < argc) {
      // WIDTHxHEIGHT, both within what the skin's layout is drawn for.
      const std::string_view size = argv[++i];
      const size_t x = size.find('x');
      if (x == std::string_view::npos) return usage();
      const auto w = platform::whole_number(
          size.substr(0, x),
          {.lo = 800, .hi = 4096, .sign = false, .blanks = platform::Blanks::none});
      const auto h = platform::whole_number(
          size.substr(x + 1),
          {.lo = 600, .hi = 4096, .sign = false, .blanks = platform::Blanks::none});
      if (!w || !h) return usage();
      skin_width = int(*w);
      skin_height = int(*h);
    }
    else return usage();
  }
  if (name.empty()) name = holiday ? "holiday" : "default";
  if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") return usage();
  const char* display = std::getenv("DISPLAY");  // an empty one names no display
  if (!(display && *display) && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);

  QApplication qt(argc, argv);
  // The editor asks at start-up whether to load the player's skin: no.
  auto& responder = platform::ui::testing::install_scripted_responder();
  responder.answer(ui::vbCancel);
  Restyler app;
  app.end_program = [] {};
  app.form1.Show();
  app.form4.Combo3.set_Text(name);

  const Palette pal = holiday ? holiday_palette() : default_palette();
  lay_out(app);
  set_captions(app);
  set_looks(app, pal);
  if (skin_width != kWidth || skin_height != kHeight) resize_to(app, skin_width, skin_height);
  // The Top 20's and the Decades' covers.
  keep_covers_apart(app.form1.Picture11, 10);
  keep_covers_apart(app.form1.Picture15, 10);
  keep_queue_captions_clear(app);
  app.form4.Text1[0].set_Text(std::to_string(skin_width));
  app.form4.Text1[1].set_Text(std::to_string(skin_height));

  const fs::path folder = platform::program_folder() / "skins" / name;
  std::error_code ec;
  fs::create_directories(folder / "images", ec);
  if (!draw_pictures(app, folder / "images", pal)) {
    std::fprintf(stderr, "make_default_skin: the pictures could not be written to %s\n", folder.c_str());
    return 1;
  }
  if (!restyler::save_cover_file(app, folder / "12 Covers.cov")) {
    std::fprintf(stderr, "make_default_skin: the cover layout could not be written\n");
    return 1;
  }
  const auto report = restyler::save_skin(app);
  if (report.refused_name || !report.failed.empty()) {
    std::fprintf(stderr, "make_default_skin: %zu skin files could not be written\n", report.failed.size());
    return 1;
  }
  std::printf("make_default_skin: wrote %zu files to %s\n", report.written.size(), folder.c_str());
  return 0;
}
