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
  Label() {
    top = left = height = width = -100;
    back = fore = -1;
    font = "untouched";
    size = -1;
  }
};

struct Button : skin_test::FakeButton {
  Button() {
    top = left = height = width = -100;
    caption = "untouched";
    shape = style = back = fore = gradient = mode = picture_size = -1;
    picture = "untouched";
  }
  // The steps whose order matters: "shape N", "height", "picture", "refresh".
  std::vector<std::string> steps() const {
    std::vector<std::string> out;
    for (const auto& e : log) {
      if (e.rfind("ButtonShape=", 0) == 0) out.push_back("shape " + e.substr(12));
      else if (e.rfind("Height=", 0) == 0) out.push_back("height");
      else if (e.rfind("Picture=", 0) == 0) out.push_back("picture");
      else if (e == "Refresh") out.push_back("refresh");
    }
    return out;
  }
};

struct Shown : player::skin_readers::Shown {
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
  std::vector<Button> menu = std::vector<Button>(9);
  player::skin_readers::MenuTargets menu_targets() {
    player::skin_readers::MenuTargets t;
    t.bar = &menu_bar;
    for (auto& b : menu) t.buttons.push_back(&b);
    return t;
  }

  std::vector<Button> player = std::vector<Button>(5);
  Shown volume_down, volume_up, slider;
  Label slider_place;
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
  std::vector<int> panels_placed;
  player::skin_readers::NavTargets nav_targets() {
    player::skin_readers::NavTargets t;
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
  bool panel_border = true;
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

 private:
  static std::vector<skin::SkinButton*> pointers_of(std::vector<Button>& v) {
    std::vector<skin::SkinButton*> out;
    for (auto& b : v) out.push_back(&b);
    return out;
  }
};

}  // namespace skin_fakes
