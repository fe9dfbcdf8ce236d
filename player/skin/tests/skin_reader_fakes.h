/*
 * Gives a skin reader controls to write to and keeps what it wrote, so a test can compare the
 * fields, the logged setter calls and the callback results with the file's values. A test makes a
 * Screens, asks it for the targets of one skin file, passes them to the reader and then looks at
 * the Screens members. The targets hold raw pointers to those members and callbacks that capture
 * the Screens, so the Screens has to outlive them and stay at its address, and its vectors must
 * keep their length meanwhile. Target lists follow the vectors' order, which ties a record's
 * position in the file to a control.
 */
#pragma once
// The screens' controls made of the skin records' fakes for the per-file
// skin readers, so the readers run without a window: the table tests and
// the fuzz targets.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "player/skin/skin_readers.h"
#include "skin/tests/fake_controls.h"

namespace skin_fakes {

namespace fs = std::filesystem;

// The shared fake controls, starting from values no skin file holds, so a
// test tells what a reader set from what it left alone.
struct Label : skin_test::FakeLabel {
  // The fields are assigned directly, which leaves the inherited log empty; the tests take an
  // empty log to mean that no reader wrote to the label. Places start at -100 and not at -1
  // because a file may hold -1 for a place that is to be kept, and a test must then see the old
  // value survive.
  Label() {
    top = left = height = width = -100;
    back = fore = -1;
    font = "untouched";
    size = -1;
  }
};

struct Button : skin_test::FakeButton {
  // A picture_size of -1 marks a button whose styling did not get to its end: the tests expect 3
  // there once a reader has applied the whole record.
  Button() {
    top = left = height = width = -100;
    caption = "untouched";
    shape = style = back = fore = gradient = mode = picture_size = -1;
    picture = "untouched";
  }
  // The steps whose order matters: "shape N", "height", "picture", "refresh".
  std::vector<std::string> steps() const {
    // Reduces the log to the entries whose order the tests check and drops the rest, such as
    // colours and captions. A width entry would be dropped as well, so "height" alone marks the
    // point where the size is set.
    std::vector<std::string> out;
    for (const auto& e : log) {
      // rfind with start 0 can match only at the beginning, so this is a prefix test.
      // "ButtonShape=" is 12 characters long, so "ButtonShape=7" gives "shape 7". The number stays
      // in the step because a reader may set the shape twice with different values.
      if (e.rfind("ButtonShape=", 0) == 0) out.push_back("shape " + e.substr(12));
      else if (e.rfind("Height=", 0) == 0) out.push_back("height");
      else if (e.rfind("Picture=", 0) == 0) out.push_back("picture");
      else if (e == "Refresh") out.push_back("refresh");
    }
    return out;
  }
};

struct Shown : player::skin_readers::Shown {
  // Starts shown, so a reader that hides the control leaves a visible change.
  bool visible = true;
  bool Visible() const override { return visible; }
  void set_Visible(bool v) override { visible = v; }
};

struct LabelStyle : player::skin_readers::LabelStyle {
  int32_t alignment = -1, back = -1, fore = -1;
  void set_Alignment(int32_t a) override { alignment = a; }
  void set_BackColor(int32_t c) override { back = c; }
  void set_ForeColor(int32_t c) override { fore = c; }
};

// Every screen's controls, wired to the readers' targets.
struct Screens {
  Label menu_bar;
  // A default member initializer cannot use parentheses, so the count is given through a
  // constructed vector. The nine buttons exist before targets are made and nothing here adds to
  // them later, which keeps the pointers handed out valid.
  std::vector<Button> menu = std::vector<Button>(9);
  player::skin_readers::MenuTargets menu_targets() {
    player::skin_readers::MenuTargets t;
    t.bar = &menu_bar;
    // The loop variable has to be a reference: with a copy, the stored address would be dead after
    // each pass.
    for (auto& b : menu) t.buttons.push_back(&b);
    return t;
  }

  std::vector<Button> player = std::vector<Button>(5);
  Shown volume_down, volume_up, slider;
  Label slider_place;
  // The two ticks are the caller's choice and go into the targets unchanged, so a test can run the
  // reader under each setting over the same fakes.
  player::skin_readers::PlayerBarTargets player_targets(bool slider_ticked, bool buttons_ticked) {
    player::skin_readers::PlayerBarTargets t;
    for (auto& b : player) t.buttons.push_back(&b);
    t.volume_down = &volume_down;
    t.volume_up = &volume_up;
    t.slider = &slider;
    t.slider_place = &slider_place;
    t.slider_ticked = slider_ticked;
    t.buttons_ticked = buttons_ticked;
    return t;
  }

  int style = -1;
  bool letters_hidden = false;
  std::vector<Button> nav = std::vector<Button>(3);
  Label page_label;
  std::vector<Button> library_tabs = std::vector<Button>(5);
  std::vector<Label> panels = std::vector<Label>(2);
  std::vector<Button> thumbs = std::vector<Button>(2);
  // Collects the index of each panel_placed call in call order, so a repeated or missing call
  // shows as well as a wrong index.
  std::vector<int> panels_placed;
  player::skin_readers::NavTargets nav_targets() {
    player::skin_readers::NavTargets t;
    // The style and the hidden letters are not controls here, so they are reported through
    // callbacks. Each writes into this Screens through the captured pointer and must not be called
    // after the Screens is gone.
    t.style = [this](int s) { style = s; };
    t.hide_letters = [this] { letters_hidden = true; };
    t.nav = pointers_of(nav);
    t.page_label = &page_label;
    t.tabs = pointers_of(library_tabs);
    for (auto& p : panels) t.panels.push_back(&p);
    t.thumbs = pointers_of(thumbs);
    t.panel_placed = [this](int i) { panels_placed.push_back(i); };
    return t;
  }

  std::vector<Button> album_tabs = std::vector<Button>(5);
  std::vector<Button> result_tabs = std::vector<Button>(5);
  std::vector<std::vector<skin::SkinButton*>> tab_targets() {
    std::vector<std::vector<skin::SkinButton*>> t(5);
    // One tab record serves two buttons: entry 3 is album_tabs[3] with result_tabs[3]. A value
    // that reached just one of the pair would show as a difference between the two vectors.
    for (size_t i = 0; i < 5; ++i) t[i] = {&album_tabs[i], &result_tabs[i]};
    return t;
  }

  Label typed_text;
  std::vector<Button> keys = std::vector<Button>(38);
  Button search, clear, back;
  std::vector<Label> matches = std::vector<Label>(4);
  player::skin_readers::SearchTargets search_targets() {
    player::skin_readers::SearchTargets t;
    t.keys = pointers_of(keys);
    t.search = &search;
    t.clear = &clear;
    t.back = &back;
    t.typed_text = &typed_text;
    for (auto& l : matches) t.matches.push_back(&l);
    return t;
  }

  std::vector<Label> np_boxes = std::vector<Label>(4);
  std::vector<Label> np_labels = std::vector<Label>(5);
  Button full_screen;
  Label panel;
  // Starts true because the callback can only turn the border off.
  bool panel_border = true;
  // Stays empty until the callback hands over a picture file, so a test can tell "no picture
  // given" from any path. The background members further down work in the same way.
  std::optional<fs::path> panel_picture;
  player::skin_readers::NowPlayingTargets now_playing_targets() {
    player::skin_readers::NowPlayingTargets t;
    for (auto& b : np_boxes) t.boxes.push_back(&b);
    for (auto& l : np_labels) t.labels.push_back(&l);
    t.full_screen = &full_screen;
    t.panel = &panel;
    t.panel_border_off = [this] { panel_border = false; };
    t.panel_picture = [this](const fs::path& f) { panel_picture = f; };
    return t;
  }

  // In the file's order: page buttons, album buttons 5 and 6, track
  // buttons 0 to 4, BACK.
  std::vector<Button> tl_buttons = std::vector<Button>(10);
  Label tl_cover;
  std::vector<Label> headings = std::vector<Label>(3);
  std::vector<Label> jump_covers = std::vector<Label>(4);
  std::vector<Label> titles = std::vector<Label>(13);
  std::vector<Label> times = std::vector<Label>(13);
  std::vector<Button> jump_buttons = std::vector<Button>(2);
  player::skin_readers::TrackListTargets tracklist_targets() {
    player::skin_readers::TrackListTargets t;
    // One list of ten for four kinds of button: two page buttons, two album buttons, five track
    // buttons and BACK. A test that looks for track button 0 therefore has to use index 4.
    t.buttons = pointers_of(tl_buttons);
    t.cover = &tl_cover;
    for (auto& l : headings) t.headings.push_back(&l);
    for (auto& l : jump_covers) t.jump_covers.push_back(&l);
    for (auto& l : titles) t.titles.push_back(&l);
    for (auto& l : times) t.times.push_back(&l);
    t.jump_buttons = pointers_of(jump_buttons);
    return t;
  }

  Label font_colour_sink;
  LabelStyle artists, album_titles;
  Label back_ini_text;

  // ---- options.ini, pin_screen.ini ----
  std::vector<Button> option_tabs = std::vector<Button>(8);
  std::vector<Button> option_commands = std::vector<Button>(2);
  Button options_back;
  // Eight controls but a single page record in the file: the reader applies that record to each of
  // these pages.
  std::vector<Label> option_pages = std::vector<Label>(8);
  Label version;
  player::skin_readers::OptionsTargets options_targets() {
    player::skin_readers::OptionsTargets t;
    t.tabs = pointers_of(option_tabs);
    t.commands = pointers_of(option_commands);
    t.back = &options_back;
    for (auto& p : option_pages) t.pages.push_back(&p);
    t.version = &version;
    return t;
  }

  std::optional<fs::path> pad_background;
  Label pad, pad_display;
  std::vector<Button> pad_keys = std::vector<Button>(10);
  player::skin_readers::PinPadTargets pin_targets() {
    player::skin_readers::PinPadTargets t;
    t.background = [this](const fs::path& f) { pad_background = f; };
    t.pad = &pad;
    t.display = &pad_display;
    t.keys = pointers_of(pad_keys);
    return t;
  }

  // ---- play_options.ini, spin.ini ----
  Label po_cover, po_screen;
  std::vector<Label> po_lines = std::vector<Label>(4);
  std::vector<Button> po_buttons = std::vector<Button>(5);
  std::vector<Label> po_prices = std::vector<Label>(3);
  std::optional<fs::path> po_background;
  player::skin_readers::PlayOptionsTargets play_options_targets() {
    player::skin_readers::PlayOptionsTargets t;
    t.cover = &po_cover;
    t.lines = labels(po_lines);
    t.buttons = pointers_of(po_buttons);
    t.prices = labels(po_prices);
    t.background = [this](const fs::path& f) { po_background = f; };
    t.screen = &po_screen;
    return t;
  }
  Button spin_tab;

  // ---- search_choice.ini, search_res.ini, search_tab.ini ----
  std::optional<fs::path> choice_background, results_background;
  Label choice_screen;
  std::vector<Button> search_types = std::vector<Button>(3);
  player::skin_readers::SearchChoiceTargets search_choice_targets() {
    player::skin_readers::SearchChoiceTargets t;
    t.background = [this](const fs::path& f) { choice_background = f; };
    t.screen = &choice_screen;
    t.types = pointers_of(search_types);
    return t;
  }
  // Parallel lists: result row i is made of entry i of the four label lists together with
  // res_covers[i], so the lists need the same length.
  std::vector<Label> res_numbers = std::vector<Label>(7), res_artists = std::vector<Label>(7),
                     res_titles = std::vector<Label>(7), res_fourth = std::vector<Label>(7);
  Label res_count;
  std::vector<Button> res_actions = std::vector<Button>(5), res_paging = std::vector<Button>(2);
  Button res_back;
  std::vector<Label> res_covers = std::vector<Label>(7);
  player::skin_readers::SearchResultsTargets search_res_targets() {
    player::skin_readers::SearchResultsTargets t;
    t.background = [this](const fs::path& f) { results_background = f; };
    t.numbers = labels(res_numbers);
    t.artists = labels(res_artists);
    t.titles = labels(res_titles);
    t.fourth = labels(res_fourth);
    t.count = &res_count;
    t.actions = pointers_of(res_actions);
    t.paging = pointers_of(res_paging);
    t.back = &res_back;
    for (auto& c : res_covers) t.covers.push_back(&c);
    return t;
  }
  // Hands out the first three result tabs, the same objects that tab_targets() pairs with the
  // album tabs. Running the tab.ini reader first and the search_tab.ini reader after it on one
  // Screens shows which values the second file overrides and which remain.
  std::vector<skin::SkinButton*> search_tab_targets() {
    std::vector<skin::SkinButton*> t;
    for (size_t i = 0; i < 3; ++i) t.push_back(&result_tabs[i]);
    return t;
  }

  // ---- jumptoletter.ini, jumptoletter2.ini ----
  std::optional<fs::path> alphabet_background;
  Label alphabet_bar;
  std::vector<Button> alphabet_letters = std::vector<Button>(26), alphabet_others = std::vector<Button>(2);
  player::skin_readers::AlphabetBarTargets alphabet_targets() {
    player::skin_readers::AlphabetBarTargets t;
    t.background = [this](const fs::path& f) { alphabet_background = f; };
    t.bar = &alphabet_bar;
    t.letters = pointers_of(alphabet_letters);
    t.others = pointers_of(alphabet_others);
    return t;
  }
  // Has no function that makes targets: its reader takes a plain list of button pointers, which
  // the tests build themselves because pointers_of() is private.
  std::vector<Button> letter_bar = std::vector<Button>(27);

  // ---- top20.ini, history.ini ----
  std::vector<Button> top_pages = std::vector<Button>(2), top_queue = std::vector<Button>(3);
  std::vector<Label> top_covers = std::vector<Label>(10), top_positions = std::vector<Label>(10),
                     top_artists = std::vector<Label>(10), top_titles = std::vector<Label>(10),
                     top_counts = std::vector<Label>(10);
  Button top_back;
  player::skin_readers::Top20Targets top20_targets() {
    player::skin_readers::Top20Targets t;
    t.pages = pointers_of(top_pages);
    for (auto& c : top_covers) t.covers.push_back(&c);
    t.positions = labels(top_positions);
    t.back = &top_back;
    t.queue = pointers_of(top_queue);
    t.artists = labels(top_artists);
    t.titles = labels(top_titles);
    t.counts = labels(top_counts);
    return t;
  }
  std::vector<Button> history_paging = std::vector<Button>(4);
  Button history_back;
  std::vector<Label> history_frames = std::vector<Label>(9);
  // Nine frames of six texts. The inner vectors get their full length here too, as the targets
  // point straight at their labels.
  std::vector<std::vector<Label>> history_texts = std::vector<std::vector<Label>>(9, std::vector<Label>(6));
  std::vector<Label> history_numbers = std::vector<Label>(9);
  Label history_total;
  player::skin_readers::HistoryTargets history_targets() {
    player::skin_readers::HistoryTargets t;
    t.paging = pointers_of(history_paging);
    t.back = &history_back;
    for (auto& f : history_frames) t.frames.push_back(&f);
    for (auto& texts : history_texts) {
      // Opens an empty list for this frame, which back() then refers to while the frame's texts go
      // in. Keeping one list per frame lets the reader colour the texts of a frame together with
      // it.
      t.frame_texts.emplace_back();
      for (auto& l : texts) t.frame_texts.back().push_back(&l);
    }
    t.numbers = labels(history_numbers);
    t.total = &history_total;
    return t;
  }

  // ---- decades2.ini, decades_year.ini, decades_month.ini ----
  std::vector<Button> chart_steps = std::vector<Button>(4);
  // The chart pictures get a position but no size from the reader, which works out their top from
  // the cover's place and the picture's own height. A test has to give them a height before it
  // runs the reader.
  std::vector<Label> chart_rows = std::vector<Label>(10), chart_captions = std::vector<Label>(2),
                     chart_covers = std::vector<Label>(10), chart_pictures = std::vector<Label>(10),
                     chart_titles = std::vector<Label>(10);
  Button chart_back;
  player::skin_readers::DecadesChartTargets decades2_targets() {
    player::skin_readers::DecadesChartTargets t;
    t.steps = pointers_of(chart_steps);
    t.rows = labels(chart_rows);
    t.captions = labels(chart_captions);
    for (auto& c : chart_covers) t.covers.push_back(&c);
    for (auto& c : chart_pictures) t.chart_pictures.push_back(&c);
    t.titles = labels(chart_titles);
    t.back = &chart_back;
    return t;
  }
  std::optional<fs::path> year_background, month_background;
  std::vector<Button> years = std::vector<Button>(57), months = std::vector<Button>(12);
  std::vector<Label> decade_labels = std::vector<Label>(6);
  Label year_panel, month_panel;
  Button year_back, month_back;
  player::skin_readers::YearPickerTargets year_targets() {
    player::skin_readers::YearPickerTargets t;
    t.background = [this](const fs::path& f) { year_background = f; };
    t.years = pointers_of(years);
    t.decades = labels(decade_labels);
    t.panel = &year_panel;
    t.back = &year_back;
    return t;
  }
  player::skin_readers::MonthPickerTargets month_targets() {
    player::skin_readers::MonthPickerTargets t;
    t.background = [this](const fs::path& f) { month_background = f; };
    t.months = pointers_of(months);
    t.panel = &month_panel;
    t.back = &month_back;
    return t;
  }

  // ---- queue.ini ----
  std::vector<Button> queue_scroll = std::vector<Button>(2), queue_actions = std::vector<Button>(7);
  Button queue_back;
  Label queue_count;
  // There are four number labels against five covers, artists, titles, albums and times, so a loop
  // over the five rows must not index queue_numbers.
  std::vector<Label> queue_covers = std::vector<Label>(5), queue_numbers = std::vector<Label>(4),
                     queue_captions = std::vector<Label>(2), queue_artists = std::vector<Label>(5),
                     queue_titles = std::vector<Label>(5), queue_albums = std::vector<Label>(5),
                     queue_times = std::vector<Label>(5);
  player::skin_readers::QueueTargets queue_targets() {
    player::skin_readers::QueueTargets t;
    t.scroll = pointers_of(queue_scroll);
    t.actions = pointers_of(queue_actions);
    t.back = &queue_back;
    t.count = &queue_count;
    for (auto& c : queue_covers) t.covers.push_back(&c);
    t.numbers = labels(queue_numbers);
    t.captions = labels(queue_captions);
    t.artists = labels(queue_artists);
    t.titles = labels(queue_titles);
    t.albums = labels(queue_albums);
    t.times = labels(queue_times);
    return t;
  }

  // ---- genre.ini, genre_bar.ini ----
  std::optional<fs::path> genre_background;
  std::vector<Label> genres = std::vector<Label>(28);
  Button genre_next, genre_back, genre_previous;
  std::vector<Button> artist_buttons = std::vector<Button>(3);
  player::skin_readers::GenreScreenTargets genre_targets() {
    player::skin_readers::GenreScreenTargets t;
    t.background = [this](const fs::path& f) { genre_background = f; };
    t.genres = labels(genres);
    t.next_page = &genre_next;
    t.back = &genre_back;
    t.artist_buttons = pointers_of(artist_buttons);
    t.previous_page = &genre_previous;
    return t;
  }
  // An optional and not a plain int with a marker value, because 0 and -1 are both modes the
  // reader can pass on. It stays empty when the mode line holds text and the callback is not
  // called.
  std::optional<int> genre_mode;
  Label genre_bar;
  std::vector<Button> genre_bar_buttons = std::vector<Button>(10);
  player::skin_readers::GenreBarTargets genre_bar_targets() {
    player::skin_readers::GenreBarTargets t;
    t.mode = [this](int m) { genre_mode = m; };
    t.bar = &genre_bar;
    t.buttons = pointers_of(genre_bar_buttons);
    return t;
  }

 private:
  // Converts the address of each fake to a base pointer; a vector of Label pointers would not
  // convert as a whole. The parameter is a non-const reference, so the results point at the
  // caller's own labels, and growing that vector afterwards would leave them dangling. Where
  // targets fill a list with a loop instead, each push_back converts to whatever pointer type that
  // list holds.
  static std::vector<skin::SkinLabel*> labels(std::vector<Label>& v) {
    std::vector<skin::SkinLabel*> out;
    for (auto& l : v) out.push_back(&l);
    return out;
  }
  // The same conversion for buttons. Order and length carry over unchanged, and an empty vector
  // gives an empty list.
  static std::vector<skin::SkinButton*> pointers_of(std::vector<Button>& v) {
    std::vector<skin::SkinButton*> out;
    for (auto& b : v) out.push_back(&b);
    return out;
  }
};

}  // namespace skin_fakes
