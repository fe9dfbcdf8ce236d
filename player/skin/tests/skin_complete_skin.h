/*
 * Writes a whole skin folder to disk: plain one-colour BMP pictures and the ini files that name
 * them. Apart from skin.ini and the two-colour files, an ini starts as a struct filled with
 * captions, colours and places, which write() turns into records and save() stores.
 * write_complete_skin makes the shared pictures and the main files, then calls
 * write_complete_skin_screens, which names the shared screen.bmp without making it. Places are
 * design pixels in the order top, left, height, width, and both functions draw on the same colour
 * constants.
 */
#pragma once
// A complete skin of the screens' files for a 1024 x 768 design, with
// pictures made here: the tests' and the benchmark's.
#include <QImage>

#include "player/skin/tests/skin_screen_files.h"

namespace skin_testing {

// The colour here is Qt's 0xAARRGGBB, the reverse byte order of the skin colours below, so the two
// kinds must not be mixed.
inline void bmp(const files_fs::path& file, int w, int h, QRgb colour) {
  // QImage::save does not create folders, so the parent is made first; an existing one is left as
  // it is.
  files_fs::create_directories(file.parent_path());
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(colour);
  img.save(QString::fromStdString(file.string()), "BMP");
}

// The colours of the complete skin, as 0x00BBGGRR values.
struct CompleteSkinColours {
  // Worked out: 0x000080FF has red 0xFF, green 0x80 and blue 0, which is orange. Passed to bmp,
  // the same digits would mean red 0, green 0x80 and blue 0xFF, a blue.
  static constexpr int32_t menu = 0x000080FF;      // orange
  static constexpr int32_t player = 0x00FF8000;    // blue
  static constexpr int32_t tab = 0x0000C000;       // green
  static constexpr int32_t key = 0x00800080;       // purple
  static constexpr int32_t track = 0x00008080;     // olive
  static constexpr int32_t text = 0x0000FFFF;      // yellow
  static constexpr int32_t label_back = 0x00402000;
  static constexpr int32_t options = 0x00606000;   // teal
  static constexpr int32_t queue = 0x000000C0;     // red
  static constexpr int32_t genre = 0x00C000C0;     // magenta
  static constexpr int32_t play = 0x0000A0A0;      // dark yellow
  static constexpr int32_t chart = 0x00A06000;     // steel blue
  static constexpr int32_t page = 0x00D0D8E0;      // the options pages, light
};

// A button of the complete skin: caption, colours, place.
inline Button skin_button(const std::string& caption, int32_t back, float top, float left, float height,
                          float width, const std::string& picture = "") {
  // Filled by position, so it depends on the member order of Button. The caption colour is white,
  // and the place goes in as top, left, height, width, the same order as the parameters.
  return Button{caption, 0, 1, back, 0xFFFFFF, 0x00101010, 1, top, left, height, width, picture};
}

// The font size is text, not a number, because it goes into the record as a string.
inline Label skin_label(int32_t back, int32_t fore, float top, float left, float height, float width,
                        const std::string& size = "12") {
  return Label{back, fore, top, left, height, width, "DejaVu Sans", size};
}

// The operator's, play-options, search, letter, chart, Decades, queue and
// genre files of the complete skin.
inline void write_complete_skin_screens(const files_fs::path& d) {
  using C = CompleteSkinColours;
  // The same size as pin.pad below, 320 wide and 360 high. Making this picture also creates d
  // itself, which has to exist before the first ini file is saved.
  bmp(d / "images" / "pad.bmp", 320, 360, 0xff283848);
  bmp(d / "images" / "genrebar.bmp", 1024, 48, 0xff402040);
  bmp(d / "images" / "picker.bmp", 900, 500, 0xff204040);

  OptionsIni o;
  // Eight tabs, 120 wide with gaps of 6: the last starts at 8 + 7 * 126 = 890 and ends at 1010,
  // inside the 1024 design.
  for (int i = 0; i < 8; ++i) o.tabs[size_t(i)] = skin_button("tab", C::options, 8, float(8 + i * 126), 40, 120);
  o.commands[0] = skin_button("SAVE", C::options, 600, 600, 44, 140);
  o.commands[1] = skin_button("POWER OFF", C::options, 600, 750, 44, 140);
  o.back = skin_button("BACK", C::options, 600, 900, 44, 110);
  // Ends at 60 + 530 = 590, just above the command buttons at 600.
  o.page = skin_label(C::page, 0, 60, 8, 530, 1008);
  o.version = skin_label(0, C::text, 620, 10, 24, 400, "10");
  o.write().save(d / "options.ini");

  PinScreenIni pin;
  pin.background = "\\images\\pad.bmp";
  pin.pad = Label{0, 0, 160, 120, 360, 320};
  pin.display = skin_label(0x00300000, C::text, 16, 20, 50, 280, "20");
  for (int i = 0; i < 10; ++i) {
    // Lays the digits out like a telephone: 1 to 9 in rows of three, and 0 alone under the 8. Key
    // 0 gets row 3, column 1, so top 80 + 3 * 68 = 284 and left 30 + 90 = 120; its bottom at 344
    // stays within the pad's height of 360.
    const int row = i == 0 ? 3 : (i - 1) / 3, col = i == 0 ? 1 : (i - 1) % 3;
    pin.keys[size_t(i)] = skin_button(std::to_string(i), C::options, float(80 + row * 68), float(30 + col * 90), 60, 80);
  }
  pin.write().save(d / "pin_screen.ini");

  PlayOptionsIni po;
  po.cover = Label{0, 0, 40, 60, 300, 300};
  for (int i = 0; i < 4; ++i) po.lines[size_t(i)] = skin_label(C::label_back, C::text, float(40 + i * 50), 400, 40, 560, "16");
  const char* po_captions[] = {"PLAY NOW", "PLAY NEXT", "ADD TO QUEUE", "DOWNLOAD", "BACK"};
  for (int i = 0; i < 5; ++i) po.buttons[size_t(i)] = skin_button(po_captions[i], C::play, float(260 + i * 60), 400, 50, 220);
  // Prices stand beside the first three buttons. Button 0 spans 260 to 310 and its price 270 to
  // 300, so both are centred on 285, and the price starts 20 to the right of the button's end at
  // 620.
  for (int i = 0; i < 3; ++i) po.prices[size_t(i)] = skin_label(0, C::text, float(270 + i * 60), 640, 30, 200, "14");
  po.background = "\\images\\screen.bmp";
  // Top 50 and height 664 leave room for the menu above and the player bar below; screen.bmp has
  // the same 1024 x 664 size.
  po.screen = Label{0, 0, 50, 0, 664, 1024};
  po.write().save(d / "play_options.ini");

  SpinIni spin;
  spin.tab = skin_button("SPIN", C::tab, 8, 20, 36, 100);
  spin.write().save(d / "spin.ini");

  SearchChoiceIni choice;
  choice.background = "\\images\\screen.bmp";
  choice.screen = Label{0, 0, 50, 0, 664, 1024};
  const char* types[] = {"ARTIST", "TITLE", "ALBUM"};
  for (int i = 0; i < 3; ++i) choice.types[size_t(i)] = skin_button(types[i], C::key, 260, float(130 + i * 260), 80, 240);
  choice.write().save(d / "search_Choice.ini");

  SearchResIni res;
  res.background = "\\images\\screen.bmp";
  for (int i = 0; i < 7; ++i) {
    // Rows are 76 apart and a cover takes 66 of that. The last row starts at 20 + 6 * 76 = 476 and
    // its cover ends at 542, above the count line at 560. A title begins 34 below its artist and
    // ends at 64, still beside the cover.
    const float top = float(20 + i * 76);
    res.numbers[size_t(i)] = skin_label(0, C::text, top, 10, 30, 50);
    res.artists[size_t(i)] = skin_label(C::label_back, C::text, top, 150, 30, 400);
    res.titles[size_t(i)] = skin_label(C::label_back, C::text, top + 34, 150, 30, 400);
    res.fourth[size_t(i)] = skin_label(0, C::text, top, 560, 30, 200);
    res.covers[size_t(i)] = Label{0, 0, top, 70, 66, 66};
  }
  res.count = skin_label(0, C::text, 560, 10, 30, 400);
  const char* actions[] = {"NEW SEARCH", "ADD ALL", "PLAY NOW", "PLAY NEXT", "ADD"};
  for (int i = 0; i < 5; ++i) res.actions[size_t(i)] = skin_button(actions[i], C::key, float(40 + i * 60), 800, 50, 200);
  // The two paging buttons share the 200 width of the actions above: 800 to 895 and 905 to 1000.
  res.paging[0] = skin_button("UP", C::key, 400, 800, 50, 95);
  res.paging[1] = skin_button("DOWN", C::key, 400, 905, 50, 95);
  res.back = skin_button("BACK", C::key, 600, 900, 44, 110);
  res.write().save(d / "search_res.ini");

  SearchTabIni stab;
  const char* db[] = {"AUDIO", "VIDEO", "KARAOKE"};
  for (int i = 0; i < 3; ++i) stab.tabs[size_t(i)] = skin_button(db[i], C::tab, 600, float(300 + i * 130), 44, 120);
  stab.write().save(d / "search_tab.ini");

  JumpToLetterIni jl;
  jl.bar = Label{0, 0, 660, 0, 44, 1024};
  // Z starts at 4 + 25 * 36 = 904 and ends at 938, which leaves room in the 1024 bar for TOP at
  // 944 and X at 984. Top 4 and height 36 keep the letters inside the bar's height of 44.
  for (int i = 0; i < 26; ++i) jl.letters[size_t(i)] = skin_button(std::string(1, char('A' + i)), C::key, 4, float(4 + i * 36), 36, 34);
  jl.others[0] = skin_button("TOP", C::key, 4, 944, 36, 38);
  jl.others[1] = skin_button("X", C::key, 4, 984, 36, 36);
  jl.write().save(d / "jumptoletter.ini");

  JumpToLetter2Ini jl2;
  // One more button than the alphabet: index 26 is the # key, at 4 + 26 * 37 = 966.
  for (int i = 0; i < 27; ++i)
    jl2.letters[size_t(i)] = skin_button(i < 26 ? std::string(1, char('A' + i)) : "#", C::key, 610, float(4 + i * 37), 36, 35);
  jl2.write().save(d / "jumptoletter2.ini");

  Top20Ini top;
  top.pages[0] = skin_button("NEXT 10", C::chart, 600, 600, 44, 140);
  top.pages[1] = skin_button("LAST 10", C::chart, 600, 750, 44, 140);
  for (int i = 0; i < 10; ++i) {
    // Artist and title, 24 high each with 2 between them, fill the 50 of the cover. Row 9 starts
    // at 514 and ends at 564, clear of the buttons at 600.
    const float t = float(10 + i * 56);
    top.covers[size_t(i)] = Label{0, 0, t, 70, 50, 50};
    top.positions[size_t(i)] = skin_label(0, C::text, t, 10, 40, 50, "16");
    top.artists[size_t(i)] = skin_label(0, C::text, t, 130, 24, 400);
    top.titles[size_t(i)] = skin_label(0, C::text, t + 26, 130, 24, 400);
    top.counts[size_t(i)] = skin_label(0, C::text, t, 560, 24, 200);
  }
  top.back = skin_button("BACK", C::chart, 600, 900, 44, 110);
  const char* tq[] = {"ADD", "PLAY NEXT", "PLAY NOW"};
  for (int i = 0; i < 3; ++i) top.queue[size_t(i)] = skin_button(tq[i], C::chart, 600, float(10 + i * 150), 44, 140);
  top.write().save(d / "top20.ini");

  HistoryIni h;
  const char* hp[] = {"UP", "DOWN", "PAGE UP", "PAGE DOWN"};
  for (int i = 0; i < 4; ++i) h.paging[size_t(i)] = skin_button(hp[i], C::chart, float(40 + i * 60), 880, 50, 130);
  h.back = skin_button("BACK", C::chart, 600, 900, 44, 110);
  for (int i = 0; i < 9; ++i) {
    h.frames[size_t(i)] = skin_label(C::label_back, C::text, float(10 + i * 64), 70, 60, 790);
    // A number starts 10 below its frame's top and is 40 high, so it sits in the middle of the 60
    // high frame.
    h.numbers[size_t(i)] = skin_label(0, C::text, float(20 + i * 64), 10, 40, 50, "16");
  }
  h.total = skin_label(0, C::text, 610, 10, 30, 500);
  h.write().save(d / "history.ini");

  Decades2Ini dec;
  const char* steps[] = {"< MONTH", "MONTH >", "< YEAR", "YEAR >"};
  for (int i = 0; i < 4; ++i) dec.steps[size_t(i)] = skin_button(steps[i], C::chart, 10, float(10 + i * 130), 44, 120);
  for (int i = 0; i < 10; ++i) {
    // Ten rows at a step of 52: the last starts at 538 and ends at 586, short of the BACK button
    // at 600.
    const float t = float(70 + i * 52);
    dec.rows[size_t(i)] = skin_label(0, C::text, t, 70, 24, 500);
    dec.covers[size_t(i)] = Label{0, 0, t, 10, 48, 48};
    dec.titles[size_t(i)] = skin_label(0, C::text, t + 24, 70, 24, 500);
  }
  dec.captions[0] = skin_label(0, C::text, 10, 600, 44, 200, "20");
  dec.captions[1] = skin_label(0, C::text, 10, 810, 44, 120, "20");
  dec.back = skin_button("BACK", C::chart, 600, 900, 44, 110);
  dec.write().save(d / "decades2.ini");

  DecadesYearIni year;
  year.background = "\\images\\picker.bmp";
  for (int i = 0; i < 57; ++i)
    year.years[size_t(i)] = skin_button(std::to_string(1953 + i), C::chart, float(60 + (i / 10) * 60), float(20 + (i % 10) * 86), 50, 80);
  for (int i = 0; i < 6; ++i) year.decades[size_t(i)] = skin_label(0, C::text, 10, float(20 + i * 140), 30, 130);
  year.panel = Label{0, 0, 60, 60, 500, 900};
  year.back = skin_button("BACK", C::chart, 440, 780, 44, 100);
  year.write().save(d / "decades_year.ini");

  DecadesMonthIni month;
  month.background = "\\images\\picker.bmp";
  const char* mn[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  for (int i = 0; i < 12; ++i) month.months[size_t(i)] = skin_button(mn[i], C::chart, float(40 + (i / 4) * 80), float(40 + (i % 4) * 200), 60, 180);
  // Left 62 centres the 900 wide panel in the design: 62 + 900 + 62 = 1024.
  month.panel = Label{0, 0, 80, 62, 400, 900};
  month.back = skin_button("BACK", C::chart, 340, 780, 44, 100);
  month.write().save(d / "decades_month.ini");

  QueueIni q;
  q.scroll[0] = skin_button("UP", C::queue, 40, 900, 50, 110);
  q.scroll[1] = skin_button("DOWN", C::queue, 100, 900, 50, 110);
  const char* qa[] = {"MOVE UP", "MOVE DOWN", "REMOVE", "PLAY NOW", "CLEAR", "BURN CD", "SHUFFLE"};
  for (int i = 0; i < 7; ++i) q.actions[size_t(i)] = skin_button(qa[i], C::queue, 600, float(10 + i * 126), 44, 120);
  q.back = skin_button("BACK", C::queue, 540, 900, 44, 110);
  // The rows' own texts lie on the screen's backdrop colour; the artist's
  // back colour shows only on the chosen row.
  constexpr int32_t backdrop = 0x00183018;
  q.count = skin_label(backdrop, C::text, 575, 10, 30, 500);
  for (int i = 0; i < 5; ++i) {
    // Every row after the first is pushed down by 25 to make room for the second caption. Row 0
    // starts at 40 and its cover ends at 130, the caption takes 138 to 164, and row 1 starts at 40
    // + 105 + 25 = 170. Row 4 starts at 485 and ends at 575, exactly where the count line begins.
    const float t = float(40 + i * 105 + (i > 0 ? 25 : 0));
    q.covers[size_t(i)] = Label{0, 0, t, 60, 90, 90};
    q.artists[size_t(i)] = skin_label(C::label_back, C::text, t, 160, 28, 600);
    q.titles[size_t(i)] = skin_label(backdrop, C::text, t + 30, 160, 28, 600);
    q.albums[size_t(i)] = skin_label(backdrop, C::text, t + 60, 160, 28, 600);
    q.times[size_t(i)] = skin_label(backdrop, C::text, t, 770, 28, 100);
  }
  // Four numbers for five rows: number i stands beside row i + 1, and row 0 has none. The base 170
  // is the top of row 1, so it must move along with the row formula above.
  for (int i = 0; i < 4; ++i) q.numbers[size_t(i)] = skin_label(backdrop, C::text, float(170 + i * 105), 10, 40, 40, "16");
  q.captions[0] = skin_label(backdrop, C::text, 8, 160, 26, 300);
  q.captions[1] = skin_label(backdrop, C::text, 138, 160, 26, 300);
  q.write().save(d / "queue.ini");

  GenreIni g;
  g.background = "\\images\\screen.bmp";
  // Seven lines of four. The last label, i = 27, has top 20 + 6 * 76 = 476 and left 20 + 3 * 250 =
  // 770, and so ends at 536 and 1000.
  for (int i = 0; i < 28; ++i)
    g.genres[size_t(i)] = skin_label(C::genre, C::text, float(20 + (i / 4) * 76), float(20 + (i % 4) * 250), 60, 230, "14");
  g.next_page = skin_button("MORE >", C::genre, 600, 750, 44, 140);
  g.back = skin_button("BACK", C::genre, 600, 900, 44, 110);
  for (int i = 0; i < 3; ++i) g.artist_buttons[size_t(i)] = skin_button("ARTIST", C::genre, 600, float(10 + i * 130), 44, 120);
  g.previous_page = skin_button("< BACK", C::genre, 600, 600, 44, 140);
  g.write().save(d / "genre.ini");

  GenreBarIni gb;
  gb.mode = "0";
  gb.bar = Label{0, 0, 0, 0, 50, 1024};
  // Indexes 1 to 7 are genre buttons; 0 and 8 carry the arrows and 9 closes. The last one runs
  // from 914 to 1010.
  for (int i = 0; i < 10; ++i)
    gb.buttons[size_t(i)] = skin_button(i == 0 ? "<<" : i == 8 ? ">>" : i == 9 ? "CLOSE" : "Genre", C::genre, 5,
                                        float(5 + i * 101), 40, 96);
  gb.write().save(d / "genre_bar.ini");
}

// Every screen file of the player's skin, at the editor's full length, for a
// 1024 x 768 design, with a background per screen and button pictures.
inline void write_complete_skin(const files_fs::path& d) {
  using C = CompleteSkinColours;
  files_fs::create_directories(d / "images");
  bmp(d / "images" / "album.bmp", 1024, 664, 0xff203048);
  // The queue's backdrop colour has to match this fill. Red and blue are both 0x18, so the digits
  // read the same in either byte order; a new colour with unequal red and blue would need them
  // swapped there.
  bmp(d / "images" / "screen.bmp", 1024, 664, 0xff183018);
  bmp(d / "images" / "play.bmp", 32, 32, 0xffe0e0e0);
  bmp(d / "images" / "panel.bmp", 250, 200, 0xff502828);
  bmp(d / "images" / "menu.bmp", 1024, 50, 0xff101010);
  // The heights add up to the design: menu 50, screen 664 and player bar 54 make 768.
  bmp(d / "images" / "player.bmp", 1024, 54, 0xff282828);

  skin::ValueWriter ini;
  ini.text("Corvane Skins File V2.4").text("----------------------");
  // A name line and a value line per screen. Screen 0 gets an empty value, screen 9 album.bmp and
  // the rest screen.bmp.
  for (int i = 0; i < 14; ++i)
    ini.text("Screen " + std::to_string(i)).text(i == 9 ? "\\images\\album.bmp" : i == 0 ? "" : "\\images\\screen.bmp");
  // Three more pairs of name and value, with the values left empty. The lines still have to be
  // there, because the pairs are told apart by nothing but their order in the file.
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
    // The last of the nine buttons starts at 5 + 8 * 93 = 749 and ends at 837; 5 above and below
    // the 40 height fill the bar's 50.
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
    // Five tabs from 490 to 1010, level with the SPIN tab, which ends at 120 in spin.ini.
    b.height = 36, b.width = 100, b.top = 8, b.left = float(490 + i * 105);
  }
  nav.panels[0] = Label{0, 0, 60, 990, 500, 30};
  nav.panels[1] = Label{0, 0, 560, 100, 30, 800};
  // A thumb spans the narrow side of its panel: 30 wide in the upright panel 0, and 30 high in the
  // lying panel 1.
  nav.thumbs[0].top = 0, nav.thumbs[0].left = 0, nav.thumbs[0].height = 40, nav.thumbs[0].width = 30;
  nav.thumbs[1].top = 0, nav.thumbs[1].left = 0, nav.thumbs[1].height = 30, nav.thumbs[1].width = 40;
  nav.write().save(d / "nav.ini");

  TabIni tab;
  for (int i = 0; i < 5; ++i) {
    // The same captions as in nav.ini, so the tabs read alike whichever of the two files is
    // applied last.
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
    // Indexes 0 to 25 are letters, 26 is SPACE, 27 is DEL, and 28 to 37 are the digits 0 to 9.
    b.caption = i < 26 ? std::string(1, char('A' + i)) : i == 26 ? "SPACE" : i == 27 ? "DEL" : std::to_string(i - 28);
    b.back = C::key;
    b.fore = 0xFFFFFF;
    b.gradient = 0x00200020;
    // Digits go in the top row and the rest in rows of ten below. For DEL, i = 27, this gives row
    // 1 + 2 = 3 and column 7, so top 410 and left 682; for digit 9, i = 37, row 0 and column 9.
    // The lowest keys end at 470, above the buttons at 500.
    const int row = i < 28 ? 1 + i / 10 : 0, col = i < 28 ? i % 10 : i - 28;
    b.top = float(200 + row * 70), b.left = float(80 + col * 86), b.height = 60, b.width = 80;
  }
  search.search = Button{"SEARCH", 0, 1, C::key, 0xFFFFFF, 0, 1, 500, 80, 50, 200, ""};
  search.clear = Button{"CLEAR", 0, 1, C::key, 0xFFFFFF, 0, 1, 500, 300, 50, 200, ""};
  search.back = Button{"BACK", 0, 1, C::key, 0xFFFFFF, 0, 1, 500, 520, 50, 200, ""};
  search.typed = Label{0x00300000, C::text, 120, 80, 50, 860};
  // The last line ends at 40 + 60 + 18 = 118, just above the typed text at 120.
  for (int i = 0; i < 4; ++i) search.matches[size_t(i)] = Label{0, C::text, float(40 + i * 20), 80, 18, 600, "DejaVu Sans", "10"};
  search.write().save(d / "search.ini");

  NowPlayingIni np;
  np.boxes[0] = Label{0, 0, 40, 40, 300, 300};
  np.boxes[1] = Label{0, 0, 40, 360, 240, 320};
  np.boxes[2] = Label{0, 0, 30, 10, 120, 120};
  np.boxes[3] = Label{0, 0, 400, 40, 60, 60};
  // Box 2 and labels 0 to 2 keep within 250 x 200, the size of panel.bmp: the lowest label ends at
  // 195 and the widest reach 240.
  np.labels[0] = Label{0, C::text, 5, 10, 20, 200, "DejaVu Sans", "10"};
  np.labels[1] = Label{0, C::text, 155, 10, 20, 230, "DejaVu Sans", "10"};
  np.labels[2] = Label{0, C::text, 175, 10, 20, 230, "DejaVu Sans", "10"};
  np.labels[3] = Label{0, C::text, 300, 360, 40, 330, "DejaVu Sans", "22"};
  np.labels[4] = Label{0, C::text, 350, 360, 40, 330, "DejaVu Sans", "22"};
  np.full_screen = Button{"FULL", 0, 1, C::player, 0xFFFFFF, 0, 1, 290, 600, 36, 100, ""};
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
    // UP and DOWN stand one above the other at the right; the other eight form a line at 560. The
    // last, i = 9, starts at 10 + 7 * 122 = 864 and ends at 980.
    b.top = float(i < 2 ? 100 + i * 60 : 560), b.left = float(i < 2 ? 900 : 10 + (i - 2) * 122), b.height = 44, b.width = 116;
    if (i == 4) b.picture = "\\images\\play.bmp";
  }
  tl.cover = Label{0, 0, 20, 20, 200, 200};
  for (int i = 0; i < 3; ++i) tl.headings[size_t(i)] = Label{C::label_back, C::text, float(230 + i * 26), 20, 24, 300, "DejaVu Sans", "12"};
  // Two by two: i / 2 is whole-number division and picks the line, i % 2 the column. Cover 3 gets
  // top 430 and left 130 and ends at 530, above the jump buttons, which are as wide as the columns
  // and share their left edges.
  for (int i = 0; i < 4; ++i) tl.jump_covers[size_t(i)] = Label{0, 0, 320 + float(i / 2) * 110, 20 + float(i % 2) * 110, 100, 100};
  // Thirteen rows, though skin.ini asks for ten. Even the last one, from 500 to 534, stays above
  // the button line at 560.
  for (int i = 0; i < 13; ++i) {
    tl.titles[size_t(i)] = Label{C::label_back, C::text, float(20 + i * 40), 350, 34, 440, "DejaVu Sans", "14"};
    tl.times[size_t(i)] = Label{C::label_back, C::text, float(20 + i * 40), 800, 34, 80, "DejaVu Sans", "14"};
  }
  tl.jump_buttons[0] = Button{"<", 0, 1, C::track, 0xFFFFFF, 0, 1, 540, 20, 40, 100, ""};
  tl.jump_buttons[1] = Button{">", 0, 1, C::track, 0xFFFFFF, 0, 1, 540, 130, 40, 100, ""};
  tl.write().save(d / "tracklist.ini");

  // Comes after the pictures above, since the files written here name screen.bmp.
  write_complete_skin_screens(d);
}

}  // namespace skin_testing
