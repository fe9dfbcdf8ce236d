#pragma once
// Controls made of plain values for the per-file skin readers, so the
// readers run without a window: the table tests and the fuzz targets.
// Buttons note the order of their shape, picture and refresh steps.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "player/skin/skin_readers.h"

namespace skin_fakes {

namespace fs = std::filesystem;

struct Label : skin::SkinLabel {
  float top = -100, left = -100, height = -100, width = -100;
  int32_t back = -1, fore = -1;
  std::string font = "untouched";
  float size = -1;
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
  void set_FontSize(float p) override { size = p; }
};

struct Button : skin::SkinButton {
  float top = -100, left = -100, height = -100, width = -100;
  std::string caption = "untouched";
  int32_t shape = -1, style = -1, back = -1, fore = -1, gradient = -1, mode = -1, picture_size = -1;
  // "shown" (a file), "none" (cleared) or "untouched".
  std::string picture = "untouched";
  std::optional<fs::path> picture_file;
  std::vector<std::string> steps;  // "shape N", "picture", "refresh", "size H W"
  float Top() const override { return top; }
  float Left() const override { return left; }
  float Height() const override { return height; }
  float Width() const override { return width; }
  void set_Top(float v) override { top = v; }
  void set_Left(float v) override { left = v; }
  void set_Height(float v) override {
    height = v;
    steps.push_back("height");
  }
  void set_Width(float v) override { width = v; }
  std::string Caption() const override { return caption; }
  int32_t ButtonShape() const override { return shape; }
  int32_t ButtonStyle() const override { return style; }
  int32_t BackColor() const override { return back; }
  int32_t ForeColor() const override { return fore; }
  int32_t GradientColor() const override { return gradient; }
  int32_t GradientMode() const override { return mode; }
  void set_Caption(const std::string& t) override { caption = t; }
  void set_ButtonShape(int32_t v) override {
    shape = v;
    steps.push_back("shape " + std::to_string(v));
  }
  void set_ButtonStyle(int32_t v) override { style = v; }
  void set_BackColor(int32_t c) override { back = c; }
  void set_ForeColor(int32_t c) override { fore = c; }
  void set_GradientColor(int32_t c) override { gradient = c; }
  void set_GradientMode(int32_t v) override { mode = v; }
  void set_Picture(const std::optional<fs::path>& f) override {
    picture_file = f;
    picture = f ? "shown" : "none";
    steps.push_back("picture");
  }
  void Refresh() override { steps.push_back("refresh"); }
  void set_PictureSize(int32_t v) override { picture_size = v; }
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
