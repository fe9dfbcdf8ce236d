#pragma once
// The per-file readers of the player's screen skins, over the skin
// records' control interfaces, so that they know nothing of the window
// they dress (the main window binds its controls, the fuzz targets fakes).
//
// Each reader takes its file's values in order and applies each as soon
// as it is read. It returns false at the first value it cannot take; what
// it applied before stays applied. Picture names that would leave the
// skin folder are noted in Reading::refused and find no file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "skin/controls.h"
#include "skin/item_reader.h"
#include "skin/records.h"

namespace player {

// A picture name that names a place outside its skin folder (".." or an
// absolute or drive name).
bool picture_name_refused(const std::string& name);

}  // namespace player

namespace player::skin_readers {

namespace fs = std::filesystem;

// A control shown or hidden by a skin.
struct Shown {
  virtual ~Shown() = default;
  virtual bool Visible() const = 0;
  virtual void set_Visible(bool v) = 0;
};

// A group of labels that takes one alignment and colours (label.ini).
struct LabelStyle {
  virtual ~LabelStyle() = default;
  virtual void set_Alignment(int32_t a) = 0;
  virtual void set_BackColor(int32_t c) = 0;
  virtual void set_ForeColor(int32_t c) = 0;
};

// One file being read: its values, the skin folder that picture names are
// resolved under, and the refused picture names met so far.
struct Reading {
  Reading(skin::ItemReader& values, fs::path skin_folder);
  skin::ItemReader& in;
  fs::path folder;
  std::vector<std::string> refused;

  // A button record, its picture found under the skin folder.
  bool button(skin::SkinButton& b, const skin::ButtonForm& form);
  // A label record; with whole_line_size its FontSize is the number at the
  // start of its whole line, otherwise one value like the others.
  bool label(skin::SkinLabel& l, unsigned guard = skin::guard_none, bool whole_line_size = true);
  // A picture name line: the file it names, when it is there.
  bool picture(std::optional<fs::path>& file);
  // A background picture line: the panel takes the picture only when the
  // name finds a file, otherwise it keeps its own.
  bool background(const std::function<void(const fs::path&)>& set);

  // Whether a found file reads as a picture; empty: every file does.
  std::function<bool(const fs::path&)> loads_as_picture;
  // When set, a button picture whose file is there but does not read as a
  // picture stops the reader (after the record is applied).
  bool stop_at_unreadable_picture = false;
};

// A control the window does not have (yet): its values are read and kept
// here, so the file's later values stay in their places.
struct NoButton : skin::SkinButton {
  float top = 0, left = 0, height = 0, width = 0;
  std::string caption;
  int32_t shape = 0, style = 0, back = 0, fore = 0, gradient = 0, mode = 0;
  float Top() const override { return top; }
  float Left() const override { return left; }
  float Height() const override { return height; }
  float Width() const override { return width; }
  void set_Top(float v) override { top = v; }
  void set_Left(float v) override { left = v; }
  void set_Height(float v) override { height = v; }
  void set_Width(float v) override { width = v; }
  std::string Caption() const override { return caption; }
  int32_t ButtonShape() const override { return shape; }
  int32_t ButtonStyle() const override { return style; }
  int32_t BackColor() const override { return back; }
  int32_t ForeColor() const override { return fore; }
  int32_t GradientColor() const override { return gradient; }
  int32_t GradientMode() const override { return mode; }
  void set_Caption(const std::string& t) override { caption = t; }
  void set_ButtonShape(int32_t v) override { shape = v; }
  void set_ButtonStyle(int32_t v) override { style = v; }
  void set_BackColor(int32_t c) override { back = c; }
  void set_ForeColor(int32_t c) override { fore = c; }
  void set_GradientColor(int32_t c) override { gradient = c; }
  void set_GradientMode(int32_t v) override { mode = v; }
  void set_Picture(const std::optional<fs::path>&) override {}
  void Refresh() override {}
  void set_PictureSize(int32_t) override {}
};

struct NoLabel : skin::SkinLabel {
  float top = 0, left = 0, height = 0, width = 0, size = 0;
  int32_t back = 0, fore = 0;
  std::string font;
  float Top() const override { return top; }
  float Left() const override { return left; }
  float Height() const override { return height; }
  float Width() const override { return width; }
  void set_Top(float v) override { top = v; }
  void set_Left(float v) override { left = v; }
  void set_Height(float v) override { height = v; }
  void set_Width(float v) override { width = v; }
  int32_t BackColor() const override { return back; }
  int32_t ForeColor() const override { return fore; }
  void set_BackColor(int32_t c) override { back = c; }
  void set_ForeColor(int32_t c) override { fore = c; }
  std::string FontName() const override { return font; }
  float FontSize() const override { return size; }
  void set_FontName(const std::string& n) override { font = n; }
  void set_FontSize(float v) override { size = v; }
};

// ---- menu.ini and player.ini ----

struct MenuTargets {
  skin::SkinPlaced* bar = nullptr;               // the menu bar
  std::vector<skin::SkinButton*> buttons;        // the nine menu buttons
};
bool read_menu_ini(Reading& r, MenuTargets& t);

struct PlayerBarTargets {
  std::vector<skin::SkinButton*> buttons;        // restart, pause, stop, volume down, volume up
  Shown* volume_down = nullptr;
  Shown* volume_up = nullptr;
  Shown* slider = nullptr;
  skin::SkinPlaced* slider_place = nullptr;
  bool slider_ticked = false;                    // "Volume Slider"
  bool buttons_ticked = false;                   // "Volume Buttons"
};
bool read_player_ini(Reading& r, PlayerBarTargets& t);

// ---- font.ini, tab.ini, back.ini, label.ini ----

// The text colour goes to every label that takes it.
bool read_font_ini(Reading& r, const std::function<void(int32_t)>& text_colour);
// Record i goes to every button of tabs[i] (an album tab and the results
// screen's button of the same index, where there is one).
bool read_tab_ini(Reading& r, const std::vector<std::vector<skin::SkinButton*>>& tabs);
bool read_back_ini(Reading& r, skin::SkinBox& typed_text);
bool read_label_ini(Reading& r, LabelStyle& artists, LabelStyle& titles);

// ---- nav.ini ----

struct NavTargets {
  // Styles 0 to 3 (the visibility of the navigation's means); any other
  // style only hides the letter buttons.
  std::function<void(int)> style;
  std::function<void()> hide_letters;
  std::vector<skin::SkinButton*> nav;            // back, jump to letter, forward
  skin::SkinLabel* page_label = nullptr;
  std::vector<skin::SkinButton*> tabs;           // the five library tabs
  std::vector<skin::SkinBox*> panels;            // vertical and horizontal slider panels
  std::vector<skin::SkinButton*> thumbs;         // their thumbs
  // Once panel i is placed: no border, and the backdrop it covers drawn in.
  std::function<void(int)> panel_placed;
};
bool read_nav_ini(Reading& r, NavTargets& t);

// ---- search.ini ----

struct SearchTargets {
  std::vector<skin::SkinButton*> keys;           // the 38 keys
  skin::SkinButton* search = nullptr;
  skin::SkinButton* clear = nullptr;
  skin::SkinButton* back = nullptr;
  skin::SkinBox* typed_text = nullptr;
  std::vector<skin::SkinLabel*> matches;         // the four album matches
};
bool read_search_ini(Reading& r, SearchTargets& t);

// ---- now_playing.ini ----

struct NowPlayingTargets {
  // The playing cover, the video box, the next song's cover, the animation.
  std::vector<skin::SkinPlaced*> boxes;
  // "Next Song:", the next song's artist and title, the playing artist and title.
  std::vector<skin::SkinLabel*> labels;
  skin::SkinButton* full_screen = nullptr;
  skin::SkinPlaced* panel = nullptr;             // the next-song panel
  std::function<void()> panel_border_off;
  // The panel's picture, when its name finds a file (otherwise it keeps its own).
  std::function<void(const fs::path&)> panel_picture;
};
bool read_now_playing_ini(Reading& r, NowPlayingTargets& t);

// ---- tracklist.ini ----

struct TrackListTargets {
  // In the file's order: the page buttons, the album buttons (5, 6), the
  // track buttons (0 to 4), then BACK.
  std::vector<skin::SkinButton*> buttons;
  skin::SkinPlaced* cover = nullptr;
  std::vector<skin::SkinLabel*> headings;        // album, artist, year
  std::vector<skin::SkinPlaced*> jump_covers;    // the four quick-jump covers
  std::vector<skin::SkinLabel*> titles;          // 13 title rows
  std::vector<skin::SkinLabel*> times;           // 13 play-time rows
  std::vector<skin::SkinButton*> jump_buttons;   // quick-jump back and forward
};
bool read_tracklist_ini(Reading& r, TrackListTargets& t);

// ---- options.ini and pin_screen.ini ----

struct OptionsTargets {
  std::vector<skin::SkinButton*> tabs;           // the eight page tabs (they keep their captions)
  std::vector<skin::SkinButton*> commands;       // save, power down
  skin::SkinButton* back = nullptr;
  std::vector<skin::SkinBox*> pages;             // the eight pages: all take the first one's record
  skin::SkinLabel* version = nullptr;
};
bool read_options_ini(Reading& r, OptionsTargets& t);

struct PinPadTargets {
  std::function<void(const fs::path&)> background;
  skin::SkinPlaced* pad = nullptr;
  skin::SkinLabel* display = nullptr;
  std::vector<skin::SkinButton*> keys;           // the ten keys
};
bool read_pin_screen_ini(Reading& r, PinPadTargets& t);

// ---- play_options.ini and spin.ini ----

struct PlayOptionsTargets {
  skin::SkinPlaced* cover = nullptr;
  std::vector<skin::SkinLabel*> lines;           // the four text lines
  std::vector<skin::SkinButton*> buttons;        // play now, play next, add, download, leave
  std::vector<skin::SkinLabel*> prices;          // the three price lines
  std::function<void(const fs::path&)> background;
  skin::SkinPlaced* screen = nullptr;
};
bool read_play_options_ini(Reading& r, PlayOptionsTargets& t);
bool read_spin_ini(Reading& r, skin::SkinButton& spin_tab);

// ---- search_choice.ini, search_res.ini, search_tab.ini ----

struct SearchChoiceTargets {
  std::function<void(const fs::path&)> background;
  skin::SkinPlaced* screen = nullptr;
  std::vector<skin::SkinButton*> types;          // the three search types
};
bool read_search_choice_ini(Reading& r, SearchChoiceTargets& t);

struct SearchResultsTargets {
  std::function<void(const fs::path&)> background;
  // Seven rows each: result number, artist, title, the fourth label.
  std::vector<skin::SkinLabel*> numbers, artists, titles, fourth;
  skin::SkinLabel* count = nullptr;
  std::vector<skin::SkinButton*> actions;        // new search, add all, play now, play next, add
  std::vector<skin::SkinButton*> paging;         // previous, next
  skin::SkinButton* back = nullptr;
  std::vector<skin::SkinPlaced*> covers;         // the seven row covers
};
bool read_search_res_ini(Reading& r, SearchResultsTargets& t);
// The results screen's audio, video and karaoke tabs.
bool read_search_tab_ini(Reading& r, const std::vector<skin::SkinButton*>& tabs);

// ---- jumptoletter.ini and jumptoletter2.ini ----

struct AlphabetBarTargets {
  std::function<void(const fs::path&)> background;
  skin::SkinPlaced* bar = nullptr;
  std::vector<skin::SkinButton*> letters;        // "A" to "Z"
  std::vector<skin::SkinButton*> others;         // first page, close
};
bool read_jumptoletter_ini(Reading& r, AlphabetBarTargets& t);
// The album screen's letter bar: "A" to "Z" and its last button.
bool read_jumptoletter2_ini(Reading& r, const std::vector<skin::SkinButton*>& letters);

// ---- top20.ini and history.ini ----

struct Top20Targets {
  std::vector<skin::SkinButton*> pages;          // next ten, ten before
  std::vector<skin::SkinPlaced*> covers;         // ten rows
  std::vector<skin::SkinLabel*> positions;
  skin::SkinButton* back = nullptr;
  std::vector<skin::SkinButton*> queue;          // add, play next, play now
  // Read only when the file goes on after the queue buttons.
  std::vector<skin::SkinLabel*> artists, titles, counts;
};
bool read_top20_ini(Reading& r, Top20Targets& t);

struct HistoryTargets {
  std::vector<skin::SkinButton*> paging;         // one back, one on, nine back, nine on
  skin::SkinButton* back = nullptr;
  std::vector<skin::SkinBox*> frames;            // nine entry frames
  // The texts of each frame, which take its fore colour.
  std::vector<std::vector<skin::SkinBox*>> frame_texts;
  std::vector<skin::SkinLabel*> numbers;         // nine entry numbers
  skin::SkinLabel* total = nullptr;
};
bool read_history_ini(Reading& r, HistoryTargets& t);

// ---- decades2.ini, decades_year.ini, decades_month.ini ----

struct DecadesChartTargets {
  std::vector<skin::SkinButton*> steps;          // month back, month on, year back, year on
  std::vector<skin::SkinLabel*> rows;            // ten: position and artist
  std::vector<skin::SkinLabel*> captions;        // month, year
  std::vector<skin::SkinPlaced*> covers;         // ten
  // The chart picture of each row, set in its cover's lower left corner.
  std::vector<skin::SkinPlaced*> chart_pictures;
  std::vector<skin::SkinLabel*> titles;          // ten
  skin::SkinButton* back = nullptr;
};
bool read_decades2_ini(Reading& r, DecadesChartTargets& t);

struct YearPickerTargets {
  std::function<void(const fs::path&)> background;
  std::vector<skin::SkinButton*> years;          // 57, from 1953
  std::vector<skin::SkinLabel*> decades;         // six decade labels
  skin::SkinPlaced* panel = nullptr;             // sized only, never moved
  skin::SkinButton* back = nullptr;
};
bool read_decades_year_ini(Reading& r, YearPickerTargets& t);

struct MonthPickerTargets {
  std::function<void(const fs::path&)> background;
  std::vector<skin::SkinButton*> months;         // twelve
  skin::SkinPlaced* panel = nullptr;
  skin::SkinButton* back = nullptr;
};
bool read_decades_month_ini(Reading& r, MonthPickerTargets& t);

// ---- queue.ini ----

struct QueueTargets {
  std::vector<skin::SkinButton*> scroll;         // one entry back, one on
  std::vector<skin::SkinButton*> actions;        // seven
  skin::SkinButton* back = nullptr;
  skin::SkinLabel* count = nullptr;              // "... Song(s) Remaining In Queue"
  std::vector<skin::SkinPlaced*> covers;         // five rows
  std::vector<skin::SkinLabel*> numbers;         // four entry numbers
  std::vector<skin::SkinLabel*> captions;        // "Next Song...", "Followed By..."
  std::vector<skin::SkinLabel*> artists, titles, albums, times;  // five each
};
bool read_queue_ini(Reading& r, QueueTargets& t);

// ---- genre.ini and genre_bar.ini ----

struct GenreScreenTargets {
  std::function<void(const fs::path&)> background;
  std::vector<skin::SkinLabel*> genres;          // 28 genre labels
  skin::SkinButton* next_page = nullptr;
  skin::SkinButton* back = nullptr;
  // Read only when the file goes on: three artist-screen buttons, then
  // the previous-page button.
  std::vector<skin::SkinButton*> artist_buttons;
  skin::SkinButton* previous_page = nullptr;
};
bool read_genre_ini(Reading& r, GenreScreenTargets& t);

struct GenreBarTargets {
  // The genre style as the file gives it, in whole numbers (which keeps
  // the one test made of it): below 1 the genre screen, 1 or more the genre
  // bar. Text that is no number is not passed on.
  std::function<void(int)> mode;
  skin::SkinPlaced* bar = nullptr;
  // Ten: back seven, the seven genre buttons (which keep the genre names
  // they show), on seven, close.
  std::vector<skin::SkinButton*> buttons;
};
bool read_genre_bar_ini(Reading& r, GenreBarTargets& t);

}  // namespace player::skin_readers
