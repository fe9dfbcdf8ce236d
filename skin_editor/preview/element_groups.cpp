/*
 * Describes the preview's panels, pictures and labels as groups that shared handlers can work on.
 * make_element_groups lists the controls with their click steps, sample texts and extras; group_of
 * wraps either a control array or a single control behind the same member and bind functions. The
 * handlers are attached later through bind, and get -1 as the index when the control stands alone.
 * The groups refer to the form's controls without owning them, so the form must outlive them.
 */
#include "preview/element_groups.h"

#include <stdexcept>

#include "platform/runtime/runtime.h"
#include "preview/element_kinds.h"
#include "preview/form1.h"

namespace restyler {

namespace ui = platform::ui;

// The number brings its own leading space, so Sample::track with index 3 gives "Track" and 3 with
// two spaces between, and row_number gives " 3.".
std::string sample_text(Sample s, int index) {
  const std::string n = platform::str((long long)index);  // " 3"
  switch (s) {
    case Sample::none: return "";
    case Sample::text_example: return "TEXT EXAMPLE";
    case Sample::text_exmaple: return "Text Exmaple";
    case Sample::track_listing: return "Track Listing " + n;
    case Sample::track: return "Track " + n;
    case Sample::row_number: return n + ".";
    case Sample::artist_row: return "Artist " + n;
    case Sample::track_row: return "Track " + n;
    case Sample::time_row: return "Time " + n;
    case Sample::songs_in_history: return "Songs In History";
  }
  return "";
}

namespace {

// Filled by position in the list below: steps, click sample, press sample, repainted panel, extra.
// To give a later one, those before it must be written out as none or nullptr.
struct Options {
  std::string steps;
  Sample click = Sample::none, press = Sample::none;
  ui::Control* repaints = nullptr;
  Extra extra = Extra::none;
};

// For an array, bind sets the handlers on the array itself, and they already take the index as
// their first argument.
template <class T>
ElementGroup group_of(const char* name, ui::ControlArray<T>& a) {
  ElementGroup g;
  g.name = name;
  g.is_array = true;
  g.member = [&a](int i) -> ui::Control& { return a[i]; };
  // Empty handlers are skipped, so binding a partial set leaves whatever was on the other events.
  g.bind = [&a](const ElementEvents& e) {
    if (e.click) a.Click = e.click;
    if (e.down) a.MouseDown = e.down;
    if (e.move) a.MouseMove = e.move;
    if (e.up) a.MouseUp = e.up;
  };
  return g;
}

// A single control's events carry no index, so bind wraps each handler to add -1. That lets one
// routine serve both sorts of group.
ElementGroup group_of(const char* name, ui::Control& c) {
  ElementGroup g;
  g.name = name;
  g.member = [&c](int) -> ui::Control& { return c; };
  g.bind = [&c](const ElementEvents& e) {
    if (e.click) c.Click = [h = e.click] { h(-1); };
    // The handler is copied into the wrapper, because the events passed to bind may be gone by the
    // time the mouse moves.
    auto mouse = [](auto h) { return [h](int b, int s, float x, float y) { h(-1, b, s, x, y); }; };
    if (e.down) c.MouseDown = mouse(e.down);
    if (e.move) c.MouseMove = mouse(e.move);
    if (e.up) c.MouseUp = mouse(e.up);
  };
  return g;
}

}  // namespace

std::vector<ElementGroup> make_element_groups(Form1& f) {
  std::vector<ElementGroup> groups;
  // The type of the control picks the group_of overload, so the list below reads the same for
  // arrays and single controls.
  auto add = [&](const char* name, auto& controls, Options o) {
    ElementGroup g = group_of(name, controls);
    g.click_steps = std::move(o.steps);
    g.click_sample = o.click;
    g.press_sample = o.press;
    g.repaints = o.repaints;
    g.extra = o.extra;
    // No click steps means the element cannot be selected, so it needs no code and keeps 0.
    if (!g.click_steps.empty()) {
      const ElementKind* kind = element_kind(KindForm::Preview, name);
      // A selectable element without a code stops the building of the table here, rather than
      // sharing the 0 that marks elements never selected.
      if (!kind) throw std::logic_error(std::string("no element code for ") + name);
      g.code = kind->code;
    }
    groups.push_back(std::move(g));
  };
  using enum Sample;
  // These values are named one by one because Extra also has a none, which would clash with the
  // one brought in from Sample.
  constexpr Extra screen_panel = Extra::screen_panel, slider_panel = Extra::slider_panel,
                  cover_slot = Extra::cover_slot, opaque_pressed = Extra::opaque_pressed,
                  picture_frame = Extra::picture_frame;
  // The groups keep the addresses of these panels to repaint them during a drag, so the panels
  // must not be replaced while the groups are in use.
  auto& track_list = f.Picture1[track_list_screen];
  auto& now_playing = f.Picture1[now_playing_screen];

  // ---- the form itself and the album view ----
  add("Picture1", f.Picture1, {"HW", none, none, nullptr, screen_panel});
  add("Picture2", f.Picture2, {"HWP"});
  add("Picture6", f.Picture6, {"HW"});
  // Empty braces leave the steps empty: this one can be dragged but has no code and no click
  // steps.
  add("Picture12", f.Picture12, {});
  add("Picture18", f.Picture18, {"HW"});
  add("Picture13", f.Picture13, {"HW", none, none, nullptr, slider_panel});
  add("Image1", f.Image1, {"HW", none, none, nullptr, cover_slot});
  add("Image2", f.Image2, {"HW", none, none, nullptr, cover_slot});
  add("Label9", f.Label9, {"HW"});
  add("Label10", f.Label10, {"HW"});
  add("Label5", f.Label5, {"HWF"});
  // The letters run from left to right, so here the sample caption is set before the size and font
  // boxes are filled.
  add("Label4", f.Label4, {"CHWF", text_example, text_example});
  // Only a click puts the sample on this label; the press has none, and its extra changes the
  // background instead.
  add("Label27", f.Label27, {"CHWF", text_example, none, nullptr, opaque_pressed});
  add("Label41", f.Label41, {"HWF", none, none, nullptr, opaque_pressed});

  // ---- track listing, now playing, search, search results ----
  add("Label1", f.Label1, {"CHWF", track_listing, track_listing});
  add("Label3", f.Label3, {"CHWF", track, track});
  // Here the height and width boxes come before the sample caption, unlike Label1 and Label3, so
  // the order of the letters matters.
  add("Label2", f.Label2, {"HWCF", text_example, text_example});
  // Each step of a drag repaints the track-list panel, as it does for Picture14 below.
  add("Picture8", f.Picture8, {"HW", none, none, &track_list});
  add("Picture14", f.Picture14, {"HW", none, none, &track_list});
  // The one group with picture_frame, so a right press on it chooses a picture.
  add("Picture17", f.Picture17, {"HW", none, none, &now_playing, picture_frame});
  add("Picture3", f.Picture3, {"HW", none, none, &now_playing});
  add("Label7", f.Label7, {"HWFC", text_example});
  add("Label6", f.Label6, {"HWFC", text_example});
  add("Label32", f.Label32, {"HWC", text_example, text_example});
  add("Label19", f.Label19, {"CHWF", text_example, text_example});
  add("Label14", f.Label14, {"CHWF", text_example, text_example});
  add("Label15", f.Label15, {"CHWF", text_example, text_example});
  add("Label16", f.Label16, {"CHWF", text_example, text_example});
  add("Label17", f.Label17, {"CHWF", text_example, text_example});
  add("Label18", f.Label18, {"CHWF", text_example, text_example});
  add("Picture7", f.Picture7, {"HW"});

  // ---- Top 20, decades, history ----
  add("Picture11", f.Picture11, {"HWP", none, none, &f.Picture1[top20_screen]});
  add("Label8", f.Label8, {"HWFC", row_number});
  add("Label35", f.Label35, {"HWFC", artist_row});
  add("Label36", f.Label36, {"HWFC", track_row});
  add("Label37", f.Label37, {"HWFC", time_row});
  add("Picture15", f.Picture15, {"HW"});
  add("Label42", f.Label42, {"HWF"});
  add("Label28", f.Label28, {"HWF"});
  add("Label30", f.Label30, {"HWF"});
  add("Label31", f.Label31, {"HWF"});
  add("Label40", f.Label40, {"HWF"});
  add("Picture16", f.Picture16, {"HW"});
  add("Label43", f.Label43, {"CHWF", text_example});
  add("Picture5", f.Picture5, {"HW"});
  // The click shows the row's number while the press shows a fixed text, so the two samples differ
  // on purpose of the table, not by index.
  add("Label11", f.Label11, {"CHWF", row_number, text_exmaple});
  add("Label12", f.Label12, {"CHWF", songs_in_history, text_exmaple});

  // ---- queue, options, genres, search choice, play options, PIN ----
  add("Label13", f.Label13, {"HWF"});
  add("Label20", f.Label20, {"CHWF", text_example, text_example});
  add("Label21", f.Label21, {"HWF"});
  add("Label22", f.Label22, {"HWF"});
  add("Label23", f.Label23, {"HWF"});
  add("Label24", f.Label24, {"HWF"});
  add("Label25", f.Label25, {"HWF"});
  add("Label26", f.Label26, {"HWF"});
  add("Picture10", f.Picture10, {"HW"});
  add("Picture9", f.Picture9, {});
  add("Label29", f.Label29, {});
  add("Label33", f.Label33, {"CHWF", text_example});
  add("Label34", f.Label34, {"CHWF", text_example});
  add("Picture4", f.Picture4, {"HWP"});
  add("Label39", f.Label39, {"HWF"});
  add("Label38", f.Label38, {"HWF"});
  return groups;
}

}  // namespace restyler
