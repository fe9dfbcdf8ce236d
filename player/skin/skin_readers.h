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

}  // namespace player::skin_readers
