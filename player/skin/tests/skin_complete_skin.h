#pragma once
// A complete skin of the screens' files for a 1024 x 768 design, with
// pictures made here: the tests' and the benchmark's.
#include <QImage>

#include "player/skin/tests/skin_screen_files.h"

namespace skin_testing {

inline void bmp(const files_fs::path& file, int w, int h, QRgb colour) {
  files_fs::create_directories(file.parent_path());
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(colour);
  img.save(QString::fromStdString(file.string()), "BMP");
}

// The colours of the complete skin, as 0x00BBGGRR values.
struct CompleteSkinColours {
  static constexpr int32_t menu = 0x000080FF;      // orange
  static constexpr int32_t player = 0x00FF8000;    // blue
  static constexpr int32_t tab = 0x0000C000;       // green
  static constexpr int32_t key = 0x00800080;       // purple
  static constexpr int32_t track = 0x00008080;     // olive
  static constexpr int32_t text = 0x0000FFFF;      // yellow
  static constexpr int32_t label_back = 0x00402000;
};

// Every screen file of this reader set, at the editor's full length, for a
// 1024 x 768 design, with a background per screen and button pictures.
inline void write_complete_skin(const files_fs::path& d) {
  using C = CompleteSkinColours;
  files_fs::create_directories(d / "images");
  bmp(d / "images" / "album.bmp", 1024, 664, 0xff203048);
  bmp(d / "images" / "screen.bmp", 1024, 664, 0xff183018);
  bmp(d / "images" / "play.bmp", 32, 32, 0xffe0e0e0);
  bmp(d / "images" / "panel.bmp", 250, 200, 0xff502828);
  bmp(d / "images" / "menu.bmp", 1024, 50, 0xff101010);
  bmp(d / "images" / "player.bmp", 1024, 54, 0xff282828);

  skin::ValueWriter ini;
  ini.text("Corvane Skins File V2.4").text("----------------------");
  for (int i = 0; i < 14; ++i)
    ini.text("Screen " + std::to_string(i)).text(i == 9 ? "\\images\\album.bmp" : i == 0 ? "" : "\\images\\screen.bmp");
  ini.text("Album Frame").text("").text("Player Contols").text("").text("Logo").text("");
  ini.text("Number of tracks shown").text("10");
  ini.save(d / "skin.ini");

  MenuIni menu;
  menu.bar_height = 50;
  menu.bar_width = 1024;
  const char* menu_captions[] = {"HISTORY", "TOP 20", "SEARCH", "QUEUE", "OPTIONS", "DECADES", "CAROUSEL", "GENRES", "ALBUMS"};
  for (int i = 0; i < 9; ++i) {
    auto& b = menu.buttons[size_t(i)];
    b.caption = menu_captions[i];
    b.back = C::menu;
    b.fore = 0;
    b.gradient = 0x00004080;
    b.mode = 1;
    b.style = 2;
    b.height = 40, b.width = 88, b.top = 5, b.left = float(5 + i * 93);
  }
  menu.write().save(d / "menu.ini");

  PlayerIni player;
  player.volume_mode = "1";
  const char* player_captions[] = {"RESTART", "PAUSE", "STOP", "VOL -", "VOL +"};
  for (int i = 0; i < 5; ++i) {
    auto& b = player.buttons[size_t(i)];
    b.caption = player_captions[i];
    b.back = C::player;
    b.fore = 0xFFFFFF;
    b.gradient = 0x00400000;
    b.height = 44, b.width = 90, b.top = 5, b.left = float(20 + i * 100);
  }
  player.write().save(d / "player.ini");

  NavIni nav;
  nav.style = "0";
  const char* nav_captions[] = {"<< BACK", "A - Z", "NEXT >>"};
  for (int i = 0; i < 3; ++i) {
    auto& b = nav.nav[size_t(i)];
    b.caption = nav_captions[i];
    b.back = C::tab;
    b.height = 44, b.width = 140, b.top = 560, b.left = float(200 + i * 160);
  }
  nav.page = Label{C::label_back, C::text, 570, 700, 30, 300, "DejaVu Sans", "14"};
  const char* tab_captions[] = {"MUSIC", "VIDEOS", "KARAOKE", "MOST PLAYED", "NEW"};
  for (int i = 0; i < 5; ++i) {
    auto& b = nav.tabs[size_t(i)];
    b.caption = tab_captions[i];
    b.back = C::tab;
    b.height = 36, b.width = 100, b.top = 8, b.left = float(490 + i * 105);
  }
  nav.panels[0] = Label{0, 0, 60, 990, 500, 30};
  nav.panels[1] = Label{0, 0, 560, 100, 30, 800};
  nav.thumbs[0].top = 0, nav.thumbs[0].left = 0, nav.thumbs[0].height = 40, nav.thumbs[0].width = 30;
  nav.thumbs[1].top = 0, nav.thumbs[1].left = 0, nav.thumbs[1].height = 30, nav.thumbs[1].width = 40;
  nav.write().save(d / "nav.ini");

  TabIni tab;
  for (int i = 0; i < 5; ++i) {
    tab.tabs[size_t(i)].caption = tab_captions[i];
    tab.tabs[size_t(i)].back = C::tab;
    tab.tabs[size_t(i)].fore = 0xFFFFFF;
    tab.tabs[size_t(i)].gradient = 0x00004000;
  }
  tab.write().save(d / "tab.ini");
  two_colours(0, C::text).save(d / "font.ini");
  two_colours(0x00300000, C::text).save(d / "back.ini");
  LabelIni labels;
  labels.artist_back = labels.title_back = C::label_back;
  labels.artist_fore = labels.title_fore = C::text;
  labels.write().save(d / "label.ini");

  SearchIni search;
  for (int i = 0; i < 38; ++i) {
    auto& b = search.keys[size_t(i)];
    b.caption = i < 26 ? std::string(1, char('A' + i)) : i == 26 ? "SPACE" : i == 27 ? "DEL" : std::to_string(i - 28);
    b.back = C::key;
    b.fore = 0xFFFFFF;
    b.gradient = 0x00200020;
    const int row = i < 28 ? 1 + i / 10 : 0, col = i < 28 ? i % 10 : i - 28;
    b.top = float(200 + row * 70), b.left = float(80 + col * 86), b.height = 60, b.width = 80;
  }
  search.search = Button{"SEARCH", 0, 1, C::key, 0xFFFFFF, 0, 1, 500, 80, 50, 200};
  search.clear = Button{"CLEAR", 0, 1, C::key, 0xFFFFFF, 0, 1, 500, 300, 50, 200};
  search.back = Button{"BACK", 0, 1, C::key, 0xFFFFFF, 0, 1, 500, 520, 50, 200};
  search.typed = Label{0x00300000, C::text, 120, 80, 50, 860};
  for (int i = 0; i < 4; ++i) search.matches[size_t(i)] = Label{0, C::text, float(40 + i * 20), 80, 18, 600, "DejaVu Sans", "10"};
  search.write().save(d / "search.ini");

  NowPlayingIni np;
  np.boxes[0] = Label{0, 0, 40, 40, 300, 300};
  np.boxes[1] = Label{0, 0, 40, 360, 240, 320};
  np.boxes[2] = Label{0, 0, 30, 10, 120, 120};
  np.boxes[3] = Label{0, 0, 400, 40, 60, 60};
  np.labels[0] = Label{0, C::text, 5, 10, 20, 200, "DejaVu Sans", "10"};
  np.labels[1] = Label{0, C::text, 155, 10, 20, 230, "DejaVu Sans", "10"};
  np.labels[2] = Label{0, C::text, 175, 10, 20, 230, "DejaVu Sans", "10"};
  np.labels[3] = Label{0, C::text, 300, 360, 40, 330, "DejaVu Sans", "22"};
  np.labels[4] = Label{0, C::text, 350, 360, 40, 330, "DejaVu Sans", "22"};
  np.full_screen = Button{"FULL", 0, 1, C::player, 0xFFFFFF, 0, 1, 290, 600, 36, 100};
  np.panel_picture = "\\images\\panel.bmp";
  np.panel_top = 80;
  np.write().save(d / "now_playing.ini");

  TrackListIni tl;
  const char* tl_captions[] = {"UP", "DOWN", "ADD ALBUM", "CAROUSEL", "PLAY NOW", "PLAY NEXT", "ADD", "BURN", "GET", "BACK"};
  for (int i = 0; i < 10; ++i) {
    auto& b = tl.buttons[size_t(i)];
    b.caption = tl_captions[i];
    b.back = C::track;
    b.fore = 0xFFFFFF;
    b.top = float(i < 2 ? 100 + i * 60 : 560), b.left = float(i < 2 ? 900 : 10 + (i - 2) * 122), b.height = 44, b.width = 116;
    if (i == 4) b.picture = "\\images\\play.bmp";
  }
  tl.cover = Label{0, 0, 20, 20, 200, 200};
  for (int i = 0; i < 3; ++i) tl.headings[size_t(i)] = Label{C::label_back, C::text, float(230 + i * 26), 20, 24, 300, "DejaVu Sans", "12"};
  for (int i = 0; i < 4; ++i) tl.jump_covers[size_t(i)] = Label{0, 0, 320 + float(i / 2) * 110, 20 + float(i % 2) * 110, 100, 100};
  for (int i = 0; i < 13; ++i) {
    tl.titles[size_t(i)] = Label{C::label_back, C::text, float(20 + i * 40), 350, 34, 440, "DejaVu Sans", "14"};
    tl.times[size_t(i)] = Label{C::label_back, C::text, float(20 + i * 40), 800, 34, 80, "DejaVu Sans", "14"};
  }
  tl.jump_buttons[0] = Button{"<", 0, 1, C::track, 0xFFFFFF, 0, 1, 540, 20, 40, 100};
  tl.jump_buttons[1] = Button{">", 0, 1, C::track, 0xFFFFFF, 0, 1, 540, 130, 40, 100};
  tl.write().save(d / "tracklist.ini");
}

}  // namespace skin_testing
