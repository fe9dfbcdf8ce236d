// The main window: the 10 ms poll timer (a master's request intake, the
// credit display, the mapped keys) and the key map on options page 5.
#include <filesystem>
#include <iterator>
#include <system_error>

#include "platform/files/binary_file.h"
#include "platform/files/last_good.h"
#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/system/key_state.h"
#include "platform/ui/keys.h"
#include "player/debug_log.h"
#include "player/form1.h"
#include "player/keys/key_map.h"
#include "player/keys/keys_request.h"

namespace player {

namespace fs = std::filesystem;

namespace {

constexpr int kEscape = 27;
constexpr int kVolumeStep = 30;
constexpr int kTrackRows = 13;

void hand_over(Form1& f, const std::string& path) {
  if (f.keys_queue) f.keys_queue(path);
  else f.add_queue4(path);
}

void swap_colours(ui::Label& l) {
  int32_t back = l.BackColor();
  l.set_BackColor(l.ForeColor());
  l.set_ForeColor(back);
}

}  // namespace

void Form1::set_up_keys() {
  // Start-up starts the timer as its last step.
  Timer1.set_Enabled(false);
  Timer1.set_Interval(10);
  Timer1.Tick = [this] { Timer1_Timer(); };
  // Page 5: three columns of twelve, each combo under its action's caption,
  // so that the page keeps the width of the other pages.
  const auto& captions = key_action_captions();
  constexpr float px = 15, col = 200 * px, row = 43 * px;
  for (int i = 0; i < kKeyActions; ++i) {
    float x = 10 * px + (i / 12) * col, y = 10 * px + (i % 12) * row;
    Label5[i].set_Caption(captions[i]);
    Label5[i].Move(x, y, col - 8 * px, 16 * px);
    Combo9[i].Move(x, y + 17 * px, col - 8 * px, 24 * px);
    // Chosen from the list, never typed: a typed text selects no entry and
    // would save the action without a key.
    Combo9[i].set_Style(ui::vbComboDropdownList);
  }
}

int Form1::mapped_key(int action) const { return Combo9[action].ListIndex(); }

bool Form1::key_pressed(int code) {
  if (code < 0 || code >= int(st.keys_held.size())) return false;
  if (platform::key_presses_counted()) {
    st.keys_asked[code] = true;
    if (st.keys_pending[code] <= 0) return false;
    // One action a press; presses that came together act at the ticks
    // that follow, one a tick.
    --st.keys_pending[code];
    return !typing_into_box_;
  }
  // A press since the last tick counts even when the key is up again, and
  // even when an earlier press of it has not been seen let go.
  const bool fresh = platform::key_pressed_in_round(code);
  if (st.keys_held[code] && !fresh) return false;
  if (!fresh && platform::async_key_state(code) >= 0) return false;
  st.keys_held[code] = true;
  // Held until it is up, so a key still down when the box loses the focus
  // does not act either.
  return !typing_into_box_;
}

void Form1::Timer1_Timer() {
  Timer1.set_Enabled(false);
  if (Option2[0].Value()) take_terminal_request();
  if (Check7.Value() == ui::vbChecked) {
    std::string text = "CREDITS: " + platform::str((long long)st.credit_count);
    if (Label11[0].Caption() != text) Label11[0].set_Caption(text);
  }
  poll_keys();
  // A power-off key ends the player inside the tick: nothing more may run.
  if (!st.exit_flag) Timer1.set_Enabled(true);
}

// ---- a master's request intake -------------------------------------------

void Form1::take_terminal_request() {
  auto& inbox = p.form2.File2[5];
  inbox.Refresh();
  std::string name;
  for (int i = 0; i < inbox.ListCount() && name.empty(); ++i) {
    std::string n = inbox.List(i);
    bool skip = false;
    for (const auto& s : requests_left_alone) skip = skip || s == n;
    if (!skip) name = n;
  }
  if (name.empty()) return;
  fs::path file = platform::program_folder() / name;
  RequestParse r;
  if (is_request_file_name(name)) r = read_terminal_request(file);
  else r.fault = "its name is not a request's";
  std::error_code ec;
  if (!r.request) {
    // Moved aside, not deleted, so that the operator can see what came.
    fs::rename(file, set_aside_name(file), ec);
    if (ec) {
      requests_left_alone.push_back(name);
      debug_log("Request " + loggable(name) + " refused (" + r.fault + "), could not be moved aside");
    } else {
      debug_log("Request " + loggable(name) + " refused (" + r.fault + "), renamed .bad");
    }
    return;
  }
  // Gone before it is queued: a file that stayed would be queued again at
  // every tick.
  if (!fs::remove(file, ec) || ec) {
    requests_left_alone.push_back(name);
    debug_log("Request " + loggable(name) + " not taken: it cannot be deleted");
    return;
  }
  st.play_now_flag = r.request->play_now_flag;
  st.play_next_flag = r.request->play_next_flag;
  // The terminal has charged it.
  st.request_prepaid = true;
  hand_over(*this, r.request->path);
  st.request_prepaid = false;
  st.play_now_flag = 0;
  st.play_next_flag = 0;
}

// ---- the mapped keys -------------------------------------------------------

void Form1::poll_keys() {
  // A press that began and ended since the last tick counts too.
  platform::begin_key_poll();
  if (platform::key_presses_counted()) {
    // Counted from the key events alone: a press that both began and ended
    // between two ticks counts, a press seen down at one tick is not seen
    // again at the next, and two presses between ticks count twice.
    for (int code = 0; code < int(st.keys_pending.size()); ++code) {
      if (!st.keys_asked[code]) st.keys_pending[code] = 0;
      st.keys_asked[code] = false;
      st.keys_pending[code] += platform::key_presses_in_round(code);
    }
  } else {
    // A held key is asked about again at every tick until it is up; then
    // its next press counts.
    for (int code = 0; code < int(st.keys_held.size()); ++code)
      if (st.keys_held[code] && platform::async_key_state(code) >= 0) st.keys_held[code] = false;
  }
  // The key state is global: what the operator types into a box, an open
  // list, a message or the PIN pad is down there too, and must not run the
  // player's shortcuts.
  typing_into_box_ = ui::focus_takes_typing() || Picture21.Visible();

  if (Check29.Value() == ui::vbChecked) {
    if (key_pressed(kEscape)) {
      st.idle_seconds = 0;
      hide_screens();
      Label53.set_Caption("");
      if (Check13.Value() == ui::vbChecked) {
        st.pin_target_screen = options_screen;
        open_pin_pad();
      } else {
        Picture21.set_Visible(false);
        Picture1[options_screen].set_Visible(true);
        show_kept_file_notices();
      }
    }
    return;
  }
  if (Picture1[tracklist_screen].Visible()) poll_tracklist_keys();
  if (Picture1[album_screen].Visible()) poll_album_keys();
  poll_screen_keys();
}

void Form1::poll_tracklist_keys() {
  st.idle_seconds = 0;
  auto& row = st.highlighted_row;
  if (row >= 0 && row < kTrackRows) {
    Label63[int(row)].set_BackStyle(ui::vbTransparent);
    Label54[int(row)].set_BackStyle(ui::vbTransparent);
  }
  // A key press chooses a row; a row named only by an earlier page, a
  // button already used or a title click is not shown as chosen.
  if (key_pressed(mapped_key(act_up))) {
    st.track_row_chosen = true;
    if (row > 0) row -= 1;
  }
  if (key_pressed(mapped_key(act_down))) {
    st.track_row_chosen = true;
    if (row < kTrackRows - 1) row += 1;
  }
  bool track_on_row = st.track_row_chosen && row >= 0 && row < kTrackRows && !Label63[int(row)].Caption().empty();
  if (st.track_row_chosen && row >= 0 && row < kTrackRows) {
    if (track_on_row) {
      Label63[int(row)].set_BackStyle(ui::vbOpaque);
      Label54[int(row)].set_BackStyle(ui::vbOpaque);
      if (Check31.Value() == ui::vbChecked) {
        nxButtons_H31[5].set_Visible(false);
        nxButtons_H31[6].set_Visible(false);
      }
      nxButtons_H31[2].set_Visible(Check26[0].Value() == ui::vbChecked);
      nxButtons_H31[1].set_Visible(Check26[1].Value() == ui::vbChecked);
      nxButtons_H31[0].set_Visible(Check26[2].Value() == ui::vbChecked);
    } else {
      for (int i = 0; i < 3; ++i) nxButtons_H31[i].set_Visible(false);
    }
  }
  if (key_pressed(mapped_key(act_select))) {
    st.idle_seconds = 0;
    std::string path;
    if (track_on_row) {
      auto& files = p.form2.File1;
      std::string entry = files.List(int(st.track_page_start + row));
      if (!entry.empty()) path = (fs::path(files.Path()) / entry).string();
    }
    st.track_page_start = 0;
    st.track_row_chosen = false;
    Picture1[tracklist_screen].set_Visible(false);
    Picture1[album_screen].set_Visible(true);
    st.play_now_flag = 0;
    st.play_next_flag = 0;
    if (!path.empty()) hand_over(*this, path);
  }
}

void Form1::poll_album_keys() {
  auto& slot = st.selected_slot;
  int slot_count = Label1.Count();
  auto slot_ok = [&] { return slot >= 0 && slot < slot_count && slot < Label2.Count(); };
  auto move = [&](int step) {
    if (slot_ok()) {
      swap_colours(Label1[int(slot)]);
      swap_colours(Label2[int(slot)]);
    }
    if (step < 0 && slot > 0) slot -= 1;
    if (step > 0 && slot < st.covers_per_page - 1) slot += 1;
    if (slot_ok()) {
      swap_colours(Label1[int(slot)]);
      swap_colours(Label2[int(slot)]);
    }
  };
  if (key_pressed(mapped_key(act_left))) move(-1);
  if (key_pressed(mapped_key(act_right))) move(+1);
  if (key_pressed(mapped_key(act_select))) {
    st.idle_seconds = 0;
    st.track_page_start = 0;
    st.highlighted_row = -1;
    auto& rows = st.page_albums;
    std::string folder;
    if (slot >= 0 && size_t(slot) + 1 < std::size(rows)) folder = rows[size_t(slot) + 1][2];
    track_List2(folder);
    Picture1[tracklist_screen].set_Visible(true);
    Picture1[album_screen].set_Visible(false);
    Picture1[tracklist_screen].ZOrder(ui::vbBringToFront);
  }
}

void Form1::step_album_page(int direction) {
  int tab = st.audio_tab ? 0 : st.video_tab ? 1 : st.karaoke_tab ? 2 : st.new_tab ? 3 : 4;
  long old = st.album_page_start[tab];
  st.page_drawn = false;
  st.album_page_start[tab] = old + direction * st.covers_per_page;
  p.hooks.read_albums3();
  // The page builder refused the start (before the first or past the last
  // page): the page stays where it was.
  if (!st.page_drawn) st.album_page_start[tab] = old;
}

void Form1::show_options_or_pin() {
  if (Check13.Value() == ui::vbChecked) {
    st.pin_target_screen = options_screen;
    hide_screens();
    open_pin_pad();
  } else {
    Picture21.set_Visible(false);
    hide_screens();
    Picture1[options_screen].set_Visible(true);
    Picture1[options_screen].ZOrder(ui::vbBringToFront);
    show_kept_file_notices();
  }
}

bool Form1::poll_screen_keys() {
  auto show_only = [this](int screen) {
    hide_screens();
    Picture1[screen].set_Visible(true);
  };
  if (key_pressed(mapped_key(act_browse_back))) {
    st.idle_seconds = 0;
    step_album_page(-1);
  }
  if (key_pressed(mapped_key(act_browse_forward))) {
    st.idle_seconds = 0;
    step_album_page(+1);
  }
  if (key_pressed(mapped_key(act_restart_track))) {
    st.idle_seconds = 0;
    if (!st.playback_paused) {
      p.media->stop_media();
      p.media->resume_media();
    }
  }
  if (key_pressed(mapped_key(act_pause))) {
    st.idle_seconds = 0;
    toggle_pause(true);
  }
  if (key_pressed(mapped_key(act_next_track))) {
    st.idle_seconds = 0;
    if (!st.playback_paused) p.media->stop_media();
  }
  // A higher value is a louder sound; a step that would reach or pass the
  // end of the range does nothing.
  if (key_pressed(mapped_key(act_volume_up))) {
    st.idle_seconds = 0;
    if (Slider3.Value() + kVolumeStep < Slider3.Max()) {
      Slider3.set_Value(Slider3.Value() + kVolumeStep);
      p.media->set_media_volume(Slider3.Value());
    }
  }
  if (key_pressed(mapped_key(act_volume_down))) {
    st.idle_seconds = 0;
    if (Slider3.Value() - kVolumeStep > Slider3.Min()) {
      Slider3.set_Value(Slider3.Value() - kVolumeStep);
      p.media->set_media_volume(Slider3.Value());
    }
  }
  if (key_pressed(mapped_key(act_album_view))) {
    st.idle_seconds = 0;
    show_only(album_screen);
  }
  if (key_pressed(mapped_key(act_history))) {
    st.idle_seconds = 0;
    history_show2();
    show_only(history_screen);
  }
  if (key_pressed(mapped_key(act_top20))) {
    st.idle_seconds = 0;
    st.top20_page_start = 1;
    // The Top 20 screen hides its buttons and the keyboard screen empties
    // its text when those screens are built.
    Top20_show3();
    show_only(top20_screen);
  }
  if (key_pressed(mapped_key(act_search))) {
    st.idle_seconds = 0;
    auto& results = st.result_paths;
    if (std::size(results) > 1 && !results[1][1].empty()) {
      st.results_page_start = 0;
      search_show();
    }
    Label31.set_Caption("");
    show_only(keyboard_screen);
  }
  if (key_pressed(mapped_key(act_show_queue))) {
    st.idle_seconds = 0;
    open_queue_screen();
  }
  if (key_pressed(mapped_key(act_options))) {
    st.idle_seconds = 0;
    show_options_or_pin();
  }
  if (key_pressed(mapped_key(act_decades))) {
    st.idle_seconds = 0;
    show_only(decades_screen);
    match_chart_to_shown_tab();
  }
  if (key_pressed(mapped_key(act_carousel))) {
    st.idle_seconds = 0;
    Carousel_show();
    show_only(carousel_screen);
  }
  if (key_pressed(mapped_key(act_random))) {
    st.idle_seconds = 0;
    if (!st.random_mode) {
      Check9.set_Value(ui::vbChecked);
      st.random_mode = true;
    } else {
      Check9.set_Value(ui::vbUnchecked);
      st.random_mode = false;
    }
  }
  if (key_pressed(mapped_key(act_power_off))) {
    st.idle_seconds = 0;
    if (Check28[9].Value() == ui::vbChecked) {
      // "Require PIN To Shutdown": the PIN opens the options screen, whose
      // power button shuts down.
      Label53.set_Caption("");
      st.pin_target_screen = options_screen;
      hide_screens();
      Picture21.set_Visible(true);
      Picture21.ZOrder(ui::vbBringToFront);
    } else {
      power_down();
      return false;
    }
  }
  return true;
}

// ---- keyboard.dat ----------------------------------------------------------

void Form1::save_keymap() {
  KeyCodes codes;
  for (int i = 0; i < kKeyActions; ++i) codes[i] = mapped_key(i);
  auto file = platform::resolve("\\keyboard.dat");
  if (!file || !platform::write_file_atomic(*file, format_keyboard_dat(codes)))
    debug_log("keyboard.dat could not be written");
}

void Form1::load_keymap() {
  auto file = platform::resolve_existing(platform::program_folder(), "\\keyboard.dat");
  if (!file || !platform::file_exists(*file)) return;
  std::optional<std::string> content;
  if (platform::file_length(*file) <= 64 * 1024) content = platform::read_whole_file(*file);
  KeyMapRead r = parse_keyboard_dat(content ? *content : std::string());
  for (int i = 0; i < kKeyActions; ++i) Combo9[i].set_ListIndex(r.codes[i]);
  if (!r.unread.empty())
    platform::kept_file_log("keyboard.dat: " + platform::lines_named(r.unread) +
                            (r.unread.size() == 1 ? " does not read, so its key has none"
                                                  : " do not read, so their keys have none"));
}

}  // namespace player
