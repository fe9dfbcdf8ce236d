/*
 * Turns descriptions of buttons and labels into the text of skin files. Each file has a struct
 * whose defaults already make a complete file; the caller changes the fields it cares about and
 * calls write(), which fills a new ValueWriter through button(), label(), box() and geometry() and
 * returns it. The values carry no names, so the order of the calls in write() is the file's
 * layout. The lists' lengths belong to it as well: one element more or less shifts every line
 * behind it, and with it the line numbers that tests compute.
 */
#pragma once
// The screens' skin files as the skin editor lays them out, written value
// by value by the tests, the fuzz seeds and the benchmark from plain
// descriptions.
#include <filesystem>
#include <string>
#include <vector>

#include "skin/value_writer.h"

namespace skin_testing {

namespace files_fs = std::filesystem;

// The members stand as top, left, height, width, but the order in the file is chosen by Order when
// the record is written. Two buttons left at their defaults are identical, so a test that must
// tell records apart has to number them.
struct Button {
  std::string caption = "B";
  int shape = 0, style = 1;
  int32_t back = 255, fore = 0, gradient = 65280;
  int mode = 1;
  float top = 5, left = 6, height = 30, width = 80;
  std::string picture;
};

// Also describes boxes and bare places. box() leaves out font and size, and geometry() leaves out
// the colours too, so setting those has no effect there. The braces used further down fill the
// members in this order: Label{0, 0, 100, 300, 400, 300} is top 100, left 300, height 400, width
// 300.
struct Label {
  int32_t back = 0, fore = 16777215;
  float top = 1, left = 2, height = 20, width = 100;
  std::string font = "DejaVu Sans";
  // Text and not a number, so that a test can write sizes such as "22 pt", "none" or an empty
  // line.
  std::string size = "12";  // as its line holds it
};

// The first two give four geometry lines, size_only gives two. A full record is thus 12 lines, 13
// with a caption line, and 11 for size_only with one.
enum class Order { place_first, size_first, size_only };

// A button record; caption_prefix null: no caption line.
inline void button(skin::ValueWriter& w, const Button& b, Order order, const char* caption_prefix,
                   bool picture_line = true) {
  // The caption then appears twice, first behind the prefix and then alone: "Menu Button C3",
  // "C3". Changing a button's caption changes both lines.
  if (caption_prefix) w.text(std::string(caption_prefix) + b.caption);
  w.text(b.caption).whole(b.shape).whole(b.style).colour(b.back).colour(b.fore).colour(b.gradient).whole(b.mode);
  if (order == Order::place_first) w.single(b.top).single(b.left).single(b.height).single(b.width);
  if (order == Order::size_first) w.single(b.height).single(b.width).single(b.top).single(b.left);
  if (order == Order::size_only) w.single(b.height).single(b.width);
  // An empty picture still takes up its line, which keeps the records equally long.
  if (picture_line) w.text(b.picture);
}

// Eight lines, the size written as text whatever it holds.
inline void label(skin::ValueWriter& w, const Label& l) {
  w.colour(l.back).colour(l.fore).single(l.top).single(l.left).single(l.height).single(l.width);
  w.text(l.font).text(l.size);
}

// Colours and place of a box (a label without its font).
inline void box(skin::ValueWriter& w, const Label& l) {
  w.colour(l.back).colour(l.fore).single(l.top).single(l.left).single(l.height).single(l.width);
}

struct MenuIni {
  std::string version = "2";
  float bar_height = 50, bar_width = 1000;
  std::vector<Button> buttons = std::vector<Button>(9);
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    w.text("INI Version").text(version);
    // The exact text decides, so "2.5" or an empty version gives the other layout: no bar lines
    // and no top and left, 101 lines instead of 121.
    const bool v2 = version == "2";
    if (v2) w.single(bar_height).single(bar_width);
    for (const auto& b : buttons) button(w, b, v2 ? Order::size_first : Order::size_only, "Menu Button ");
    return w;
  }
};

struct PlayerIni {
  std::string volume_mode = "0";
  std::vector<Button> buttons = std::vector<Button>(5);
  // Changes two things together: the words in front of all five captions and the four slider lines
  // at the end. To get one without the other, a test has to edit the written text.
  bool version2 = true;
  float slider_height = 20, slider_width = 200, slider_top = 10, slider_left = 500;
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    w.text(volume_mode);
    for (const auto& b : buttons)
      button(w, b, Order::size_first, version2 ? "Version 2 Player Button " : "Player Button ");
    if (version2) w.single(slider_height).single(slider_width).single(slider_top).single(slider_left);
    return w;
  }
};

struct NavIni {
  std::string style = "0";
  std::vector<Button> nav = std::vector<Button>(3);
  Label page;
  std::vector<Button> tabs = std::vector<Button>(5);
  Label panels[2];
  Button thumbs[2];
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    w.text(style);
    for (const auto& b : nav) button(w, b, Order::size_first, "Nav Button ");
    w.empty().text("Current Position Label");
    // The page label's size is one value of its own line.
    w.colour(page.back).colour(page.fore).single(page.top).single(page.left).single(page.height).single(page.width);
    w.text(page.font).text(page.size);
    for (const auto& b : tabs) button(w, b, Order::size_first, "Tab Button ");
    // Each slider is a caption line, the panel's six values and the thumb's 12-line record, which
    // has no caption line of its own: 19 lines per slider, panel and thumb by turns.
    for (int i = 0; i < 2; ++i) {
      w.text("Slider Config");
      box(w, panels[i]);
      button(w, thumbs[i], Order::size_first, nullptr);
    }
    return w;
  }
};

struct TabIni {
  std::vector<Button> tabs = std::vector<Button>(5);
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    for (const auto& b : tabs) {
      // Eight lines that begin like a button record with a caption line but end after the mode. As
      // geometry and picture are absent, button() cannot write them.
      w.text("Menu Button " + b.caption).text(b.caption).whole(b.shape).whole(b.style);
      w.colour(b.back).colour(b.fore).colour(b.gradient).whole(b.mode);
    }
    return w;
  }
};

// A file of just two lines, the back colour first; the tests use it for both font.ini and
// back.ini.
inline skin::ValueWriter two_colours(int32_t back, int32_t fore) {
  skin::ValueWriter w;
  w.colour(back).colour(fore);
  return w;
}

struct LabelIni {
  int show_background = 1;
  int artist_alignment = 2, title_alignment = 1;
  int32_t artist_back = 100, artist_fore = 200, title_back = 300, title_fore = 400;
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    w.whole(show_background).text("Album Label 0").whole(artist_alignment).colour(artist_back).colour(artist_fore);
    w.text("Album Label 1").whole(title_alignment).colour(title_back).colour(title_fore);
    return w;
  }
};

struct SearchIni {
  std::vector<Button> keys = std::vector<Button>(38);
  Button search, editor_only[2], clear, back;
  Label typed;
  std::vector<Label> matches = std::vector<Label>(4);
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    // The keys are split: 28 here, in 364 lines, and the last ten behind the matches. Both loops
    // count by index, so the list must hold at least 38 keys. Only the keys have caption lines;
    // the five buttons between do not.
    for (int i = 0; i < 28; ++i) button(w, keys[size_t(i)], Order::place_first, "search Buttons ");
    button(w, search, Order::place_first, nullptr);
    for (const auto& b : editor_only) button(w, b, Order::place_first, nullptr);
    button(w, clear, Order::place_first, nullptr);
    button(w, back, Order::place_first, nullptr);
    box(w, typed);
    for (const auto& m : matches) label(w, m);
    for (int i = 28; i < 38; ++i) button(w, keys[size_t(i)], Order::place_first, "search Buttons ");
    return w;
  }
};

struct NowPlayingIni {
  std::vector<Label> boxes = std::vector<Label>(4);   // cover, video, next cover, animation
  std::vector<Label> labels = std::vector<Label>(5);  // "Next Song:", next artist, next title, artist, title
  Button full_screen;
  bool with_panel = true;
  float panel_top = 300, panel_left = 700, panel_height = 200, panel_width = 250;
  std::string panel_picture;
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    for (const auto& b : boxes) box(w, b);
    for (const auto& l : labels) label(w, l);
    button(w, full_screen, Order::size_first, nullptr);
    // The panel's place comes before its size, the other way round from the button just above it.
    // Without the panel the file ends after that button, at 76 lines instead of 81.
    if (with_panel) w.single(panel_top).single(panel_left).single(panel_height).single(panel_width).text(panel_picture);
    return w;
  }
};

struct TrackListIni {
  // Page buttons, album buttons 5 and 6, track buttons 0 to 4, BACK.
  std::vector<Button> buttons = std::vector<Button>(10);
  Label cover;
  std::vector<Label> headings = std::vector<Label>(3);
  std::vector<Label> jump_covers = std::vector<Label>(4);
  std::vector<Label> titles = std::vector<Label>(13);
  std::vector<Label> times = std::vector<Label>(13);
  std::vector<Button> jump_buttons = std::vector<Button>(2);
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    for (const auto& b : buttons) button(w, b, Order::place_first, nullptr);
    // Writes only place and size. A local helper, since the function of the same name is declared
    // after this struct.
    auto geometry = [&](const Label& l) { w.single(l.top).single(l.left).single(l.height).single(l.width); };
    geometry(cover);
    for (const auto& l : headings) label(w, l);
    for (const auto& l : jump_covers) geometry(l);
    for (const auto& l : titles) label(w, l);
    for (const auto& l : times) label(w, l);
    for (const auto& b : jump_buttons) button(w, b, Order::place_first, nullptr);
    return w;
  }
};

inline void geometry(skin::ValueWriter& w, const Label& l) {
  w.single(l.top).single(l.left).single(l.height).single(l.width);
}

// Eleven buttons of 12 lines, then the page with colours and place only and the version label with
// its font: 146 lines.
struct OptionsIni {
  std::vector<Button> tabs = std::vector<Button>(8);
  std::vector<Button> commands = std::vector<Button>(2);  // save, power down
  Button back;
  Label page;
  Label version;
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    for (const auto& b : tabs) button(w, b, Order::place_first, nullptr);
    for (const auto& b : commands) button(w, b, Order::place_first, nullptr);
    button(w, back, Order::place_first, nullptr);
    box(w, page);
    label(w, version);
    return w;
  }
};

struct PinScreenIni {
  std::string background;
  // Only the last four values reach the file, because geometry() writes it; the two zeros are
  // colours that fill the first members.
  Label pad{0, 0, 100, 300, 400, 300};
  Label display;
  std::vector<Button> keys = std::vector<Button>(10);
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    w.text(background);
    geometry(w, pad);
    label(w, display);
    for (const auto& b : keys) button(w, b, Order::place_first, nullptr);
    return w;
  }
};

struct PlayOptionsIni {
  Label cover{0, 0, 20, 20, 200, 200};
  std::vector<Label> lines = std::vector<Label>(4);
  std::vector<Button> buttons = std::vector<Button>(5);
  std::vector<Label> prices = std::vector<Label>(3);
  std::string background;
  Label screen{0, 0, 50, 0, 600, 1024};
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    geometry(w, cover);
    for (const auto& l : lines) label(w, l);
    for (const auto& b : buttons) button(w, b, Order::place_first, nullptr);
    for (const auto& l : prices) label(w, l);
    // The background stands near the end, behind the prices, and not on the first line as in
    // several other files. Lines counted from the top up to here do not include it.
    w.text(background);
    geometry(w, screen);
    return w;
  }
};

// A single 12-line button record and nothing else.
struct SpinIni {
  Button tab;
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    button(w, tab, Order::place_first, nullptr);
    return w;
  }
};

struct SearchChoiceIni {
  std::string background;
  Label screen{0, 0, 60, 100, 500, 800};
  std::vector<Button> types = std::vector<Button>(3);
  // What the editor writes behind the player's part.
  Label editor_label;
  Button editor_button;
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    w.text(background);
    geometry(w, screen);
    for (const auto& b : types) button(w, b, Order::place_first, "search Buttons ");
    // The player's part ends after 44 lines: the background, four numbers and three records of 13.
    // What follows adds 21 lines that a reader of that part leaves unread.
    label(w, editor_label);
    button(w, editor_button, Order::place_first, "search Buttons ");
    return w;
  }
};

struct SearchResIni {
  std::string background;
  std::vector<Label> numbers = std::vector<Label>(7), artists = std::vector<Label>(7),
                     titles = std::vector<Label>(7), fourth = std::vector<Label>(7);
  Label count;
  std::vector<Button> actions = std::vector<Button>(5);
  std::vector<Button> paging = std::vector<Button>(2);
  Button back;
  std::vector<Label> covers = std::vector<Label>(7);
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    w.text(background);
    // Written column by column and not row by row: all seven numbers, then all artists, and so on.
    // The artist belonging to a number is thus 56 lines further on, seven labels of eight lines.
    for (const auto* rows : {&numbers, &artists, &titles, &fourth})
      for (const auto& l : *rows) label(w, l);
    label(w, count);
    for (const auto& b : actions) button(w, b, Order::place_first, "search Results Buttons ");
    for (const auto& b : paging) button(w, b, Order::place_first, "search Results Buttons ");
    button(w, back, Order::place_first, "search Results Buttons ");
    for (const auto& c : covers) box(w, c);
    return w;
  }
};

// Three records of 13 lines, with no background in front.
struct SearchTabIni {
  std::vector<Button> tabs = std::vector<Button>(3);
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    for (const auto& b : tabs) button(w, b, Order::place_first, "Seachtab ");
    return w;
  }
};

struct JumpToLetterIni {
  std::string background;
  Label bar{0, 0, 200, 50, 300, 900};
  std::vector<Button> letters = std::vector<Button>(26);
  std::vector<Button> others = std::vector<Button>(2);
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    w.text(background);
    geometry(w, bar);
    // The 26 letters and the two other buttons share one prefix and one record layout, so only
    // their position tells them apart.
    for (const auto& b : letters) button(w, b, Order::place_first, "Jump To Letter Buttons ");
    for (const auto& b : others) button(w, b, Order::place_first, "Jump To Letter Buttons ");
    return w;
  }
};

struct JumpToLetter2Ini {
  std::vector<Button> letters = std::vector<Button>(27);
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    for (const auto& b : letters) button(w, b, Order::place_first, "Jump To Letter Buttons ");
    return w;
  }
};

struct Top20Ini {
  std::vector<Button> pages = std::vector<Button>(2);
  std::vector<Label> covers = std::vector<Label>(10);
  std::vector<Label> positions = std::vector<Label>(10);
  Button back;
  std::vector<Button> queue = std::vector<Button>(3);
  // Decides whether the 30 row labels are written at all: 212 lines without them, 452 with them.
  // Filling the three lists has no effect while this is false.
  bool with_rows = true;
  std::vector<Label> artists = std::vector<Label>(10), titles = std::vector<Label>(10),
                     counts = std::vector<Label>(10);
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    for (const auto& b : pages) button(w, b, Order::place_first, nullptr);
    for (const auto& c : covers) box(w, c);
    for (const auto& l : positions) label(w, l);
    button(w, back, Order::place_first, nullptr);
    for (const auto& b : queue) button(w, b, Order::place_first, nullptr);
    if (with_rows)
      for (const auto* rows : {&artists, &titles, &counts})
        for (const auto& l : *rows) label(w, l);
    return w;
  }
};

struct HistoryIni {
  std::vector<Button> paging = std::vector<Button>(4);
  Button back;
  std::vector<Label> frames = std::vector<Label>(9);
  std::vector<Label> numbers = std::vector<Label>(9);
  Label total;
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    for (const auto& b : paging) button(w, b, Order::place_first, "History Buttons ");
    button(w, back, Order::place_first, "History Buttons ");
    // The nine frames come as a block before the nine numbers; a frame has colours but no font,
    // six lines against eight.
    for (const auto& f : frames) box(w, f);
    for (const auto& l : numbers) label(w, l);
    label(w, total);
    return w;
  }
};

struct Decades2Ini {
  // Two ordinary text lines here: changing the version does not change the layout that follows,
  // unlike in MenuIni.
  std::string header[2] = {"INI Version", "1"};
  std::vector<Button> steps = std::vector<Button>(4);
  std::vector<Label> rows = std::vector<Label>(10);
  std::vector<Label> captions = std::vector<Label>(2);
  std::vector<Label> covers = std::vector<Label>(10);
  std::vector<Label> titles = std::vector<Label>(10);
  Button back;
  Label editor_label;
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    w.text(header[0]).text(header[1]);
    // The index becomes part of the caption line, and the caption follows it without a space:
    // button 0 with the default caption gives "Add queue Button (0)B".
    for (size_t i = 0; i < steps.size(); ++i)
      button(w, steps[i], Order::size_first, ("Add queue Button (" + std::to_string(i) + ")").c_str());
    for (const auto& l : rows) label(w, l);
    for (const auto& l : captions) label(w, l);
    // The covers have place and size only, in the order top, left, height, width, while the
    // buttons of this file put their size first.
    for (const auto& c : covers) geometry(w, c);
    for (const auto& l : titles) label(w, l);
    button(w, back, Order::size_first, "BACK Button (8)");
    label(w, editor_label);
    return w;
  }
};

struct DecadesYearIni {
  std::string background;
  std::vector<Button> years = std::vector<Button>(57);
  std::vector<Label> decades = std::vector<Label>(6);
  Label panel{0, 0, 0, 0, 500, 900};
  Button back;
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    w.text(background);
    for (const auto& b : years) button(w, b, Order::size_first, nullptr);
    for (const auto& l : decades) label(w, l);
    geometry(w, panel);
    button(w, back, Order::size_first, nullptr);
    return w;
  }
};

// Laid out like the year file but with 12 buttons and no decade labels between them and the panel,
// 161 lines in all.
struct DecadesMonthIni {
  std::string background;
  std::vector<Button> months = std::vector<Button>(12);
  Label panel{0, 0, 0, 0, 500, 900};
  Button back;
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    w.text(background);
    for (const auto& b : months) button(w, b, Order::size_first, nullptr);
    geometry(w, panel);
    button(w, back, Order::size_first, nullptr);
    return w;
  }
};

struct QueueIni {
  std::vector<Button> scroll = std::vector<Button>(2);
  std::vector<Button> actions = std::vector<Button>(7);
  Button back;
  Label count;
  std::vector<Label> covers = std::vector<Label>(5);
  // Four numbers against five of each of the other rows, so an index into the artists does not fit
  // this list at its end.
  std::vector<Label> numbers = std::vector<Label>(4);
  std::vector<Label> captions = std::vector<Label>(2);
  std::vector<Label> artists = std::vector<Label>(5), titles = std::vector<Label>(5),
                     albums = std::vector<Label>(5), times = std::vector<Label>(5);
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    for (const auto& b : scroll) button(w, b, Order::place_first, nullptr);
    for (const auto& b : actions) button(w, b, Order::place_first, nullptr);
    button(w, back, Order::place_first, nullptr);
    label(w, count);
    for (const auto& c : covers) geometry(w, c);
    // Each list is written out completely before the next. The order in the braces is the order in
    // the file, so swapping two names here swaps whole blocks.
    for (const auto* rows : {&numbers, &captions, &artists, &titles, &albums, &times})
      for (const auto& l : *rows) label(w, l);
    return w;
  }
};

struct GenreIni {
  std::string style = "0";
  std::string background;
  std::vector<Label> genres = std::vector<Label>(28);
  Button next_page, back;
  std::vector<Button> artist_buttons = std::vector<Button>(3);
  Button previous_page;
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    w.text(style).text(background);
    for (const auto& l : genres) label(w, l);
    // Of the six buttons only the three artist buttons have caption lines. The previous page
    // button is the very last record, apart from the next page button here.
    button(w, next_page, Order::place_first, nullptr);
    button(w, back, Order::place_first, nullptr);
    for (const auto& b : artist_buttons) button(w, b, Order::place_first, "Genre Buttons ");
    button(w, previous_page, Order::place_first, nullptr);
    return w;
  }
};

struct GenreBarIni {
  // Text, so that a test can put something other than a number on the first line.
  std::string mode = "1";
  Label bar{0, 0, 0, 0, 50, 1024};
  std::vector<Button> buttons = std::vector<Button>(10);
  skin::ValueWriter write() const {
    skin::ValueWriter w;
    w.text(mode);
    geometry(w, bar);
    // Ten records of 13 lines after the mode and the bar's four numbers, 135 lines in all.
    for (const auto& b : buttons) button(w, b, Order::place_first, "Genre Bar Buttons ");
    return w;
  }
};

}  // namespace skin_testing
