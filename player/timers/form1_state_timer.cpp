// The main window's one-second state timer: the day's calendar, the second
// monitor's message, the artist facts, idle time and the attract show, the
// clock, the timed exit, and the playback sequencer.
#include <algorithm>
#include <cmath>

#include "controls/window/reveal.h"
#include "platform/files/binary_file.h"
#include "platform/files/line_file.h"
#include "platform/files/paths.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/pictures.h"
#include "player/debug_log.h"
#include "player/form1.h"
#include "player/options/calendar_days.h"
#include "player/timers/random_play.h"

namespace player {

namespace {

long draw(long n) { return long(platform::int_part(platform::rnd() * double(n))); }

}  // namespace

void Form1::set_up_state_timer() {
  StateTimer.set_Interval(1000);
  StateTimer.Tick = [this] {
    // Qt gives a timer no timeout inside its own handler, even in a loop
    // the handler opens (a track's start yields, and a box opened there
    // runs its own): started afresh, it ticks in those loops too.
    if (StateTimer.Enabled()) StateTimer.set_Enabled(true);
    StateTimer_Timer();
  };
  // The calendar's three boxes in the third column of the side-devices page.
  constexpr float kPx = 15, kColumn = 252 * kPx;
  const char* captions[] = {"LED Sign Path:", "Jingles Path:", "Random Play Database:"};
  for (int i = 0; i < 3; ++i) {
    Text18[i].Move(10 * kPx + 2 * kColumn, 10 * kPx + float(i) * 300, kColumn - 120, 270);
    Text18[i].set_ToolTipText(captions[i]);
    Text18[i].set_Text("");
  }
}

void Form1::StateTimer_Timer() {
  // Money counted while the disk refused it is written once it has room,
  // and the clock goes on, even while an earlier tick or a track's start
  // waits in a loop of its own (the start yields, and a click there opens a
  // box): so the timer is left running through both, and a tick within
  // them does only these two.
  keep_money_again();
  if (in_state_tick || st.play_track_depth > 0) {
    show_clock();
    return;
  }
  in_state_tick = true;
  apply_calendar();
  step_second_screen_message();
  step_artist_facts();
  step_idle_and_attract();
  show_clock();
  if (step_timed_exit()) {
    StateTimer.set_Enabled(false);
    in_state_tick = false;
    return;
  }
  step_end_of_track();
  step_what_plays_next();
  if (List1.List(0).empty()) Picture18.set_Visible(false);
  StateTimer.set_Enabled(true);
  in_state_tick = false;
}

// ---- the calendar ---------------------------------------------------------


void Form1::apply_calendar() {
  platform::DateTime today = platform::today();
  long day = today.days_since_epoch();
  if (st.calendar_date == day) return;
  st.calendar_date = day;
  auto file = platform::resolve_existing(platform::program_folder(), calendar_file_name(today));
  auto content = file ? platform::read_whole_file(*file) : std::nullopt;
  if (content) {
    // Read as the options frame reads it, so the day applied is the day shown.
    const CalendarDay day = read_calendar_day(*content);
    // A folder that is not there is not applied; the rest of the file is.
    const std::string& attract = day.attract_folder;
    if (!attract.empty() && platform::folder_exists(attract)) Dir2.set_Path(attract);
    else if (!attract.empty()) debug_log("Calendar attract folder not found: " + attract);
    const std::string& skin = day.holiday_skin;
    // One plain folder name under the skins folder, and one that is there.
    bool plain = !skin.empty() && skin.find_first_of("/\\") == std::string::npos && skin != "." && skin != "..";
    if (plain && platform::resolve_existing(platform::program_folder(), "\\skins\\" + skin)) {
      // One the screen cannot show whole is logged and left off.
      if (skin_fits_screen(skin, false)) {
        Combo1[1].set_Text(skin);
        st.current_skin = skin;
        apply_skin_and_first_layout();
      }
    } else if (!skin.empty()) {
      debug_log("Calendar skin not found: " + skin);
    }
    Text18[0].set_Text(day.sign_path);
    Text18[1].set_Text(day.jingles_path);
    Text18[2].set_Text(day.database_path);
    return;
  }
  // No calendar today: the selected skin comes back. No selection (a skin
  // the list does not hold) keeps the skin in force.
  std::string selected = Combo1[0].Text();
  if (!selected.empty() && selected != st.current_skin) {
    st.current_skin = selected;
    apply_skin_and_first_layout();
  }
  for (int i = 0; i < 3; ++i) Text18[i].set_Text("");
}

// ---- the second monitor's message and the artist facts --------------------

void Form1::step_second_screen_message() {
  if (!ticked(Check20) || !p.form3.Picture1.Visible()) return;
  auto& ticks = st.second_screen_message_ticks;
  ++ticks;
  if (ticks >= 10) {
    p.form3.Picture1.set_Visible(false);
    ticks = 0;
  }
}

void Form1::send_now_playing_to_sign() {
  if (!ticked(Check34)) return;
  const std::string artist = p.form2.txtArtist.Text(), title = p.form2.txtTitle.Text();
  if (Combo10.ListIndex() == 1) p.hooks.send_sign_message(artist, title);
  else p.hooks.send_sign_message(artist + " - " + title, "");
}

void Form1::step_artist_facts() {
  auto hide_facts = [this] {
    p.form3.Picture2.set_Visible(false);
    Picture11.set_Visible(false);
  };
  if (!st.facts_cycling) {
    hide_facts();
    return;
  }
  ++st.fact_step_seconds;
  ++st.fact_seconds;
  if ((p.form3.Picture2.Visible() || Picture11.Visible()) && st.fact_seconds > 12) {
    hide_facts();
    st.fact_seconds = 0;
    send_now_playing_to_sign();
  }
  // A track of no known length has no fifths: its first fact stays alone.
  const double fifth = p.media->get_media_duration() / 5;
  if (fifth <= 0 || st.fact_step_seconds < fifth) return;
  if (st.fact_index >= 4) {
    hide_facts();
    st.facts_cycling = false;
    send_now_playing_to_sign();
  } else {
    ++st.fact_index;
    auto& lv = p.form2.ListView2;
    std::string fact;
    if (st.fact_row >= 1 && st.fact_row <= lv.ListItems_Count()) fact = lv.ListItems(st.fact_row).SubItems(st.fact_index + 2);
    if (!fact.empty()) {
      p.form3.Label2.set_Caption(fact);
      Label6.set_Caption(fact);
      p.form3.Picture2.set_Visible(true);
      Picture11.set_Visible(true);
      if (ticked(Check34)) p.hooks.send_sign_message(fact, "");
    }
  }
  st.fact_step_seconds = 0;
  st.fact_seconds = 0;
}

// ---- idle time and the attract show ----------------------------------------

void Form1::step_idle_and_attract() {
  long limit = platform::fix_to<long>(platform::val(Text8[0].Text()));
  if (Picture1[options_screen].Visible() || st.idle_seconds <= limit) {
    ++st.idle_seconds;
    return;
  }
  auto& np = Picture1[now_playing_screen];
  bool playing = p.media->is_media_playing();
  if (playing && !np.Visible()) {
    hide_screens();
    np.set_Visible(true);
  } else {
    if (!np.Visible()) {
      hide_screens();
      np.set_Visible(true);
    }
    if (ticked(Check19) &&
        (!playing || double(st.attract_seconds) > platform::val(Text14[0].Text()))) {
      // Rounded to a whole count; below one step a transition would leave a
      // screen concealed by an earlier one as it was, so it takes one.
      int steps = std::max<int>(1, platform::cint(platform::val(Text14[1].Text())));
      auto animate = [&](ui::Control& c, int reveal) {
        // The animation shows the panel's window; the control's own flag follows.
        c.set_Visible(true);
        controls::animate_window(c.widget(), reveal, st.attract_animation_style, st.attract_animation_speed,
                                 steps, st.page_drawn);
      };
      if (Picture5.Visible()) {
        animate(Picture5, 0);
        animate(np, 1);
        Picture5.set_Visible(false);
      } else {
        auto& pictures = p.form2.File2[4];
        if (pictures.ListCount() > 0) {
          std::string name = pictures.List(int(draw(pictures.ListCount())));
          QImage pic = ui::LoadPicture((platform::fs::path(Dir2.Path()) / name).string());
          // A picture removed since the folder was listed leaves the last one up.
          if (!pic.isNull()) Picture5.set_Picture(pic);
        }
        animate(np, 0);
        animate(Picture5, 1);
        np.set_Visible(false);
      }
      st.attract_seconds = 0;
    }
  }
  ++st.attract_seconds;
}

// ---- the clock and the timed exit -------------------------------------------

void Form1::show_clock() {
  if (!ticked(Check26[8])) return;
  platform::DateTime now = platform::now();
  Label25.set_Caption(platform::short_date_text(now) + " " + platform::long_time_text(now));
}

bool Form1::step_timed_exit() {
  if (!ticked(Check32)) return false;
  // Compared as numbers, whatever the system's time text looks like.
  std::string at = platform::trim(Combo12.Text());
  auto colon = at.find(':');
  if (colon == std::string::npos) return false;
  platform::DateTime now = platform::now();
  if (platform::fix_to<long>(platform::val(at.substr(0, colon))) != now.hour ||
      platform::fix_to<long>(platform::val(at.substr(colon + 1))) != now.minute)
    return false;
  timed_exit();
  return true;
}

void Form1::timed_exit() {
  p.services.show_taskbar();
  p.services.restore_display_mode();
  if (ticked(Check1[0])) p.hooks.save_queue();
  if (!Text11.Text().empty()) p.services.start_command_line(Text11.Text());
  st.exit_flag = true;
  Unload();
  p.form2.Unload();
  p.form3.Unload();
  p.services.end_process(0);
}

// ---- the playback sequencer ---------------------------------------------------

void Form1::step_end_of_track() {
  double d = p.media->get_media_duration(), pos = p.media->get_media_position();
  // The stored duration is rounded to hundredths: a file of 200.996 s keeps
  // 201.00 and its position never reaches second 201, so a position within
  // a hundredth of the duration ends it too.
  bool at_end = std::floor(pos) >= std::floor(d) || pos + 0.01 >= d;
  // A length the graph cannot tell yet says nothing: only the end of the
  // stream ends such a file.
  if (!p.media->is_media_length_known()) at_end = p.media->is_media_at_end();
  // A stream that fails while it plays stands still short of its length.
  else if (p.media->is_media_playing() && p.media->is_media_at_end()) at_end = true;
  if (at_end && !st.playback_paused) p.media->stop_media();
}

void Form1::play_jingle() {
  std::string folder = platform::trim(Text15.Text());
  if (folder.empty() || !platform::folder_exists(folder)) return;
  auto files = platform::list_folder(folder, kRandomMediaPattern);
  // An empty folder has nothing to play.
  if (files.empty()) return;
  std::string path = (platform::fs::path(folder) / files[size_t(draw(long(files.size())))]).string();
  st.random_pick = true;
  st.play_now_flag = 1;
  if (jingle_request) jingle_request(path);
  else add_queue4(path);
  st.play_now_flag = 0;
  st.random_pick = false;
}

void Form1::step_what_plays_next() {
  if (st.playback_paused || p.media->is_media_playing()) {
    double pos = platform::int_part(p.media->get_media_position() * 100) / 100;
    Label16[1].set_Caption(format_seconds(platform::round_even_to<long>(pos)));
    if (st.play_time_from_graph) {
      const double length = p.media->get_media_duration();
      if (p.media->is_media_length_known()) {
        st.play_time_from_graph = false;
        Label16[0].set_Caption(format_seconds(platform::round_even_to<long>(length)));
      }
    }
    return;
  }
  const bool random_on = Check9.Enabled() && ticked(Check9);
  if (!List1.List(0).empty() && st.play_now_flag == 0) {
    // Out of the lists before it starts: a request that comes in while the
    // track opens is never taken for the one just started.
    std::string path = List1.List(0), cover = List2.List(0);
    const long entry = List1.ItemData(0);
    List1.RemoveItem(0);
    if (List2.ListCount() > 0) List2.RemoveItem(0);
    if (drop_missing_entry(path, entry)) {
      // Nothing starts: the next entry follows at the next tick.
      follow_queue_on_screen();
      p.hooks.show_next();
      return;
    }
    p.hooks.Play_track3(path);
    QImage pic;
    if (!cover.empty() && platform::file_exists(cover)) pic = ui::LoadPicture(cover);
    if (pic.isNull()) {
      if (auto nf = platform::resolve_existing(platform::program_folder(),
                                               "\\skins\\" + st.current_skin + "\\images\\ImageNotFound.jpg"))
        pic = ui::LoadPicture(nf->string());
    }
    Image13.set_Picture(pic);
    Image4.set_Picture(pic);
    if (ticked(Check8[0])) {
      shuffle_queue();
      Update_queue2();
    } else {
      follow_queue_on_screen();
    }
    p.hooks.show_next();
  } else if (random_on && st.random_mode && st.play_now_flag == 0) {
    ++st.silence_seconds;
    if (platform::val(Text16.Text()) > st.silence_seconds) {
      if (Label16[2].Caption() != "No Song Playing") clear_playing_info();
      return;
    }
    ++st.jingle_counter;
    if (st.jingle_counter < Combo5.ListIndex() + 2 || !ticked(Check36)) {
      Random_Play();
    } else {
      // The counter starts again even when there is no jingle to play.
      st.jingle_counter = 0;
      play_jingle();
    }
    st.silence_seconds = 0;
  } else if (!ticked(Check9) && st.play_now_flag == 0 &&
             Label16[2].Caption() != "No Song Playing") {
    clear_playing_info();
  }
}

}  // namespace player
