#pragma once
// The player's module-level state, shared by its windows: counters, flags
// and the current selection that the option controls do not hold.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "player/requests/paid_requests.h"
#include "player/settings/pin_record.h"

namespace player {

struct PlayerState {
  bool exit_flag = false;          // true once the player is really ending
  bool settings_loaded = false;
  double cover_scale = 1;
  bool page_drawn = false;
  int16_t chart_month = 1, chart_year = 2000;
  bool random_pick = false;
  int play_now_flag = 0, play_next_flag = 0;
  bool playback_paused = false;
  long idle_seconds = 0;
  int16_t credit_count = 0;
  // Credits taken beyond what the 16-bit count holds: kept, and moved into
  // the count as charges make room.
  int64_t credits_waiting = 0;
  // The last numbered batch of credits taken from the coin program
  // ("series-number"), kept with the count so that a batch resent after a
  // kill is not added twice; empty before the first.
  std::string credit_batch;
  int full_screen_active = 0;
  std::string current_skin;
  int show_album_details = 0;
  int animation_style = 0;
  int cover_animation_speed = 0;
  int attract_animation_speed = 0;
  int attract_animation_style = 0;
  int monitor_index = 1;
  bool random_mode = false;
  bool queue_read_only = false;
  int database_index = 0;
  // The library tab shown; exactly one is true.
  bool audio_tab = true, video_tab = false, karaoke_tab = false, new_tab = false, genre_tab = false;
  std::array<long, 5> album_page_start = {1, 1, 1, 1, 1};
  int skin_width = 0, skin_height = 0;
  int pin_target_screen = 4;
  PinRecord admin_pin, delegate_pin;
  // The screen the play options screen goes back to (its caller sets it).
  int return_screen = 9;
  // Set by the skin loader, read by the album page and the track list.
  int covers_per_page = 12;
  int tracks_per_page = 13;
  // Set around add_queue4 by a master queuing a terminal's request: the
  // terminal has charged it already.
  bool request_prepaid = false;

  // Each area below keeps its own state in its own section.
  // ==== area: requests ====
  // The track shown on the play options screen, and whether that showing
  // found it in the queue already.
  std::string play_options_path;
  bool already_queued = false;
  // The queue screen: the selected entry (-1 none), the path it held when
  // selected (so the selection follows its entry), and the scroll offset.
  int selected_queue_entry = -1;
  std::string selected_queue_path;
  int queue_page_start = 0;
  // Ticks the second monitor's "Added to Queue" message has been shown.
  int second_screen_message_ticks = 0;
  // Whether the last add_queue4 call took the request (paid, queued,
  // played or sent), for callers that act on its outcome.
  bool last_request_accepted = false;
  // A track of the "ADULT" genre the PIN was given for, until the request
  // for it is made or another track is chosen.
  std::string adult_pin_path;
  // The digits entered on the PIN pad; never logged or shown.
  std::string pin_entry;
  // The paid requests not yet started, oldest first, as
  // "\paid_requests.dat" keeps them: a queued one whose file has gone by
  // the time it reaches the head of the queue gets its price back.
  std::vector<requests::PaidEntry> paid_entries;
  // The last id given to a paid entry and its queue entry.
  long last_paid_id = 0;
  // ==== end area: requests ====
  // ==== area: playback ====
  // The folder of the track last started, up to and including its last separator.
  std::string now_playing_folder;
  // The picture file the now-playing covers show.
  std::string now_playing_cover;
  // -3 .. 3, changed only by the thumbs buttons.
  int track_rating = 0;
  // The video box's place before the full-size button enlarged it; none
  // until a click enlarges it (a skin's box may be as wide as the screen).
  bool video_box_remembered = false;
  float video_box_left = 0, video_box_top = 0, video_box_width = 0, video_box_height = 0;
  float video_button_left = 0, video_button_top = 0;  // the full-size button's own place
  // The missing second monitor the log has named, so that it is said once.
  int missing_monitor_logged = -1;
  // The playing track's length is still to come from the graph.
  bool play_time_from_graph = false;
  // Starts asked for while one is under way, run in turn after it.
  struct PendingStart {
    std::string path;
    bool random_pick = false;
  };
  std::vector<PendingStart> pending_starts;
  int play_track_depth = 0;
  // ==== end area: playback ====
  // ==== area: state timer ====
  // The day whose calendar was last applied, in days since 1970; -1 none yet.
  long calendar_date = -1;
  long attract_seconds = 0;
  int16_t silence_seconds = 0;
  int16_t jingle_counter = 0;
  bool facts_cycling = false;
  int16_t fact_index = 0, fact_seconds = 0, fact_step_seconds = 0;
  int16_t fact_row = 0;            // row of the fact list, from 1
  // The newest accepted random picks, newest first; kept for the run only.
  std::array<std::string, 11> recent_picks;
  // ==== end area: state timer ====
  // ==== area: keys ====
  // Keys whose action ran and that have not been seen up since: each acts
  // again only after its release, and a held key holds up nothing else.
  std::array<bool, 256> keys_held{};
  // Where every press is seen: the presses not yet acted on, one action
  // each, and whether a poll asked for the key in the last tick (a press
  // that nothing on the screen shown asked for is let go).
  std::array<int, 256> keys_pending{};
  std::array<bool, 256> keys_asked{};
  // The Top 20 and search state the keys reset; the Top 20 and search
  // screens read it when they are built.
  int top20_page_start = 1;
  long results_page_start = 0;
  std::array<std::array<std::string, 5>, 101> result_paths{};
  // ==== end area: keys ====
  // ==== area: browsing ====
  // Rows 1.. of the album page: album, artist text, folder, date added.
  std::array<std::array<std::string, 4>, 51> page_albums{};
  // page_slot, the builders' slot counter, is shared with the cover layout (skin section).
  int selected_slot = 0;
  long record_number = 1;  // records of the index last read, 1 when empty
  std::array<std::string, 4> album_buffer{};  // the album record last read: folder, artist, album, date
  std::string current_genre;  // file name of the genre index shown
  long track_page_start = 0;
  int highlighted_row = -1;
  // The highlighted row was chosen on the page shown (a time-label click or
  // UP and DOWN): only then does the key poll highlight it and offer the
  // row buttons. highlighted_row outlives page turns and button clicks.
  bool track_row_chosen = false;
  // The artist view's index: the tab it was opened from (0 audio .. 4 genre).
  int artist_tab = 0;
  // The album the track list shows: its folder (no final "/") and files.
  std::string track_folder;
  std::vector<std::string> track_files;
  bool compilation_page = false;
  std::array<std::string, 51> quick_jump_folders{};
  int quick_jump_offset = 0;
  // The page steps of the album and artist pages: set while one is drawn.
  bool paging_busy = false;
  // The grab point on a slider thumb, and the letter the sliders last
  // picked (1..26 "A".."Z", 0 "#").
  int16_t thumb_grab_x = 0, thumb_grab_y = 0;
  int slider_letter = 0;
  // The artist page: the album folders of each row, an empty entry ending it.
  std::array<std::array<std::string, 101>, 6> artist_album_folders{};
  // The genres screen's and the genre bar's first entries.
  long genre_page_start = 0, genre_bar_start = 0;
  // The skin's genre bar choice: below 1 the genres screen, else the bar.
  int genre_bar_mode = 0;
  // The newest history entry shown; 0 starts at the newest.
  long history_top_record = 0;
  // ==== end area: browsing ====
  // ==== area: charts ====
  // The Top 20 entry whose texts were clicked last.
  std::string top20_selected_path;
  // The file each Top 20 row shows, as the page was last drawn: a play
  // re-sorts the chart, and a click must request the row the patron sees.
  std::array<std::string, 10> top20_shown_paths{};
  // The paths of the decades chart's ten rows ("" not found): a table of
  // their own, so that a search never changes what a chart row plays.
  std::array<std::string, 10> chart_paths{};
  // The song database (database_index) the chart was last loaded for.
  int chart_database = -1;
  // ==== end area: charts ====
  // ==== area: search ====
  // The upper-cased keyboard text of the last live match, and the record
  // where the four match lines start (0 before the first match).
  std::string search_text;
  long match_start_record = 0;
  int search_type = 0;  // 0 title, 1 artist, 2 album
  int result_count = 0;
  int selected_result_row = 0;
  // ==== end area: search ====
  // ==== area: skin ====
  // Of the cover layout in force: a text-only list, reflections, frames.
  int cover_text_only_flag = 0;
  int cover_reflections_flag = 1, cover_frames_flag = 1;
  // The album page builder's slot counter and the Top 20 page's folder
  // offset; the cover layout shows the page count from them.
  long page_slot = 0, dir_page_start = 0;
  // The list file behind each list button of the second results screen.
  std::array<std::string, 4> list_files;
  // ==== end area: skin ====
};

}  // namespace player
