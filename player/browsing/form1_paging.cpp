// The album page's page buttons, the jump-to-letter panel, the letter bar
// and the two letter sliders.
#include <algorithm>
#include <cmath>

#include "platform/runtime/runtime.h"
#include "player/browsing/browsing_pages.h"
#include "player/browsing/shown_tab.h"
#include "player/form1.h"

namespace player {

namespace {

constexpr float kPx = 15;  // twips per pixel at 96 DPI

// The slider t (0 vertical, 1 horizontal): its thumb's position and the
// room the thumb has to move in its track.
struct Slider {
  Form1& f;
  int t;
  SkinButton& thumb() { return f.nxButtons_H5[3 + t]; }
  ui::PictureBox& track() { return f.Picture9[t]; }
  float position() { return t == 0 ? thumb().Top() : thumb().Left(); }
  void set_position(float v) {
    v = std::clamp(v, 0.0f, std::max(span(), 0.0f));
    if (t == 0) thumb().set_Top(v);
    else thumb().set_Left(v);
  }
  float span() {
    return t == 0 ? track().ScaleHeight() - thumb().Height() : track().ScaleWidth() - thumb().Width();
  }
  float grab() { return t == 0 ? f.st.thumb_grab_y : f.st.thumb_grab_x; }
};

// The skinned button reports its pointer in its own pixels; the thumb's
// place is kept in its track's units, so both are measured alike.
float track_x(Form1& f, int index, float x) {
  return index == 3 || index == 4 ? float(x * f.Picture9[index - 3].units_per_pixel_x()) : x;
}
float track_y(Form1& f, int index, float y) {
  return index == 3 || index == 4 ? float(y * f.Picture9[index - 3].units_per_pixel_y()) : y;
}

}  // namespace

void Form1::set_up_paging() {
  // Page buttons and the horizontal slider along the top of the album
  // screen; the vertical slider down its right side; the letter bar where
  // the tabs are, for the skins that ask for it.
  const char* page[] = {"Back", "Jump To Letter", "Forward"};
  for (int i = 0; i < 3; ++i) {
    nxButtons_H5[i].set_Caption(page[i]);
    nxButtons_H5[i].Move((8 + i * 124) * kPx, 6 * kPx, 120 * kPx, 36 * kPx);
  }
  ArtistView.set_Caption("Artists");
  ArtistView.Move(380 * kPx, 6 * kPx, 100 * kPx, 36 * kPx);
  Picture9[0].Move(1000 * kPx, 90 * kPx, 22 * kPx, 550 * kPx);
  Picture9[1].Move(600 * kPx, 8 * kPx, 416 * kPx, 34 * kPx);
  for (int t = 0; t < 2; ++t) {
    Picture9[t].set_BorderStyle(0);
    Picture9[t].set_BackColor(ui::RGB(60, 60, 80));
  }
  auto& v = nxButtons_H5.add(3, &Picture9[0]);
  auto& h = nxButtons_H5.add(4, &Picture9[1]);
  v.Move(0, 0, 22 * kPx, 60 * kPx);
  h.Move(0, 0, 90 * kPx, 34 * kPx);
  v.set_Caption("Jump To Letter");
  h.set_Caption("Jump To Letter");
  for (int i = 0; i < 27; ++i) {
    nxButtons_H36[i].set_Caption(i < 26 ? std::string(1, char(65 + i)) : std::string("Jump To Start"));
    nxButtons_H36[i].Move((8 + i * 30) * kPx, 46 * kPx, (i < 26 ? 28 : 210) * kPx, 40 * kPx);
  }
  // The panel: the letters, then "Jump To Start" and "Done".
  Picture12[0].set_Visible(false);
  for (int i = 0; i < 26; ++i) {
    nxButtons_H11[i].set_Caption(std::string(1, char(65 + i)));
    nxButtons_H11[i].Move((4 + i * 34) * kPx, 4 * kPx, 32 * kPx, 32 * kPx);
  }
  nxButtons_H12[0].set_Caption("Jump To Start");
  nxButtons_H12[1].set_Caption("Done");
  nxButtons_H12[0].Move(890 * kPx, 4 * kPx, 70 * kPx, 32 * kPx);
  nxButtons_H12[1].Move(962 * kPx, 4 * kPx, 58 * kPx, 32 * kPx);
  // Until a skin says otherwise the button and the horizontal slider are offered.
  Picture9[0].set_Visible(false);
  for (int i = 0; i < 27; ++i) nxButtons_H36[i].set_Visible(false);

  nxButtons_H5.Click = [this](int i) { nxButtons_H5_Click(i); };
  nxButtons_H5.MouseDown = [this](int i, int b, int s, float x, float y) { nxButtons_H5_MouseDown(i, b, s, x, y); };
  nxButtons_H5.MouseMove = [this](int i, int b, int s, float x, float y) { nxButtons_H5_MouseMove(i, b, s, x, y); };
  nxButtons_H5.MouseUp = [this](int i, int b, int s, float x, float y) { nxButtons_H5_MouseUp(i, b, s, x, y); };
  Picture9.MouseDown = [this](int i, int b, int s, float x, float y) { Picture9_MouseDown(i, b, s, x, y); };
  Picture9.MouseUp = [this](int i, int b, int s, float x, float y) { Picture9_MouseUp(i, b, s, x, y); };
  nxButtons_H11.Click = [this](int i) { nxButtons_H11_Click(i); };
  nxButtons_H12.Click = [this](int i) { nxButtons_H12_Click(i); };
  nxButtons_H36.Click = [this](int i) { nxButtons_H36_Click(i); };
  ArtistView.Click = [this] {
    st.idle_seconds = 0;
    st.artist_tab = shown_tab(st);
    hide_screens();
    read_artists();
    Picture1[artist_screen].set_Visible(true);
    Picture1[artist_screen].ZOrder(ui::vbBringToFront);
  };
  set_up_artists();
  set_up_genres();
}

void Form1::apply_navigation_style(int style) {
  nxButtons_H5[1].set_Visible(style == 0);
  Picture9[0].set_Visible(style == 1);
  Picture9[1].set_Visible(style == 2);
  for (int i = 0; i < 27; ++i) nxButtons_H36[i].set_Visible(style == 3);
}

// ---- page steps -------------------------------------------------------------

void Form1::nxButtons_H5_Click(int index) {
  st.idle_seconds = 0;
  st.page_drawn = false;
  if (index == 1) {
    Picture12[0].set_Visible(true);
    Picture12[0].ZOrder(ui::vbBringToFront);
    return;
  }
  if (index != 0 && index != 2) return;
  if (st.paging_busy) return;
  st.paging_busy = true;
  const int tab = shown_tab(st);
  const long old = st.album_page_start[tab];
  st.album_page_start[tab] = old + (index == 0 ? -1 : 1) * long(st.covers_per_page);
  read_albums3();
  if (!st.page_drawn) st.album_page_start[tab] = old;
  // Clicks that came while the page was drawn find the flag set.
  ui::do_events();
  st.paging_busy = false;
}

void Form1::jump_to_start() {
  st.album_page_start[shown_tab(st)] = 0;
  read_albums3();
}

void Form1::letter_jump(char c) {
  browsing::AlbumIndex index(shown_index_path(st));
  const long n = long(index.count());
  st.record_number = n > 0 ? n : 1;
  const long covers = std::max(st.covers_per_page, 1);
  bool found = false;
  for (long i = 1; i <= n; ++i) {
    auto bytes = index.read_bytes(i);
    if (!bytes) break;
    auto rec = records::decode_album(*bytes);
    st.album_buffer = {rec.folder_path, rec.artist, rec.album, rec.date_added};
    // The first character as stored: a leading blank or an empty artist
    // (all padding) matches no letter.
    const std::string first = platform::ucase(bytes->substr(255, 1));
    if (first.empty() || first[0] != c) continue;
    st.album_page_start[shown_tab(st)] = covers * ((i - 1) / covers) + 1;
    found = true;
    break;
  }
  if (!found) return;
  Picture12[0].set_Visible(false);
  read_albums3();
}

void Form1::nxButtons_H11_Click(int index) {
  if (index >= 0 && index < 26) letter_jump(char(65 + index));
}

void Form1::nxButtons_H12_Click(int index) {
  if (index == 0) jump_to_start();
  if (index == 0 || index == 1) Picture12[0].set_Visible(false);
}

void Form1::nxButtons_H36_Click(int index) {
  if (index >= 0 && index < 26) letter_jump(char(65 + index));
  else if (index == 26) jump_to_start();
}

// ---- the sliders --------------------------------------------------------------

void Form1::Picture9_MouseDown(int t, int button, int, float x, float y) {
  if (t < 0 || t > 1) return;
  Slider s{*this, t};
  st.thumb_grab_x = platform::cint(s.thumb().Left() + s.thumb().Width() / 2);
  st.thumb_grab_y = platform::cint(s.thumb().Top() + s.thumb().Height() / 2);
  if (button & 1) {
    s.set_position(s.position() + ((t == 0 ? y : x) - s.grab()));
    float step = s.span() / 25;
    if (step == 0) step = 1;
    st.slider_letter = std::min(int(std::floor(s.position() / step)) + 1, 26);
    s.track().Refresh();
  }
  s.thumb().set_Caption(std::string(1, char(64 + st.slider_letter)));
}

void Form1::Picture9_MouseUp(int t, int, int, float, float) {
  if (t < 0 || t > 1) return;
  letter_jump(char(64 + st.slider_letter));
}

void Form1::nxButtons_H5_MouseDown(int index, int, int, float x, float y) {
  st.thumb_grab_x = platform::cint(track_x(*this, index, x));
  st.thumb_grab_y = platform::cint(track_y(*this, index, y));
}

void Form1::nxButtons_H5_MouseMove(int index, int button, int, float x, float y) {
  if (index != 3 && index != 4) return;
  Slider s{*this, index - 3};
  if (button & 1) {
    float step = s.span() / 27;
    if (step == 0) step = 1;
    // The letter of the place before this move: it follows one event late.
    st.slider_letter = std::min(int(std::floor(s.position() / step)), 26);
    const float pointer = s.t == 0 ? track_y(*this, index, y) : track_x(*this, index, x);
    s.set_position(s.position() + (pointer - s.grab()));
    s.track().Refresh();
  }
  s.thumb().set_Caption(st.slider_letter > 0 ? std::string(1, char(64 + st.slider_letter)) : std::string("#"));
}

void Form1::nxButtons_H5_MouseUp(int index, int, int, float, float) {
  if (index != 3 && index != 4) return;
  if (st.slider_letter > 0) letter_jump(char(64 + st.slider_letter));
  else jump_to_start();
}

}  // namespace player
