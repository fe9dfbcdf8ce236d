/*
 * Runs the skin's per-file readers and reports the files that stop them. The table pairs each ini
 * file with a Form1 method; such a method, as load_main_ini shows, calls read_skin_values with a
 * callback that applies the values in file order. A stop is turned into one debug log line and
 * never undoes what was already applied.
 */
#include "player/skin/skin_loader.h"

#include "platform/files/paths.h"
#include "platform/runtime/runtime.h"
#include "player/debug_log.h"
#include "player/form1.h"
#include "skin/skin_file.h"

namespace player {

const std::vector<SkinReaderEntry>& skin_reader_table() {
  // Built once, on the first call. Order matters where two files dress the same control: main.ini
  // stretches both decade pickers over their screen, so it must run before the files that place
  // them, and search_tab.ini must follow tab.ini to win on the results tabs.
  static const std::vector<SkinReaderEntry> table = {
      {"main.ini", "load_main_ini", [](Form1& f) { f.load_main_ini(); }},
      {"menu.ini", "load_menu_ini", [](Form1& f) { f.load_menu_ini(); }},
      {"player.ini", "load_player_ini", [](Form1& f) { f.load_player_ini(); }},
      {"nav.ini", "load_nav_ini", [](Form1& f) { f.load_nav_ini(); }},
      {"tab.ini", "load_tab_ini", [](Form1& f) { f.load_tab_ini(); }},
      {"font.ini", "load_font_ini", [](Form1& f) { f.load_font_ini(); }},
      {"back.ini", "load_back_ini", [](Form1& f) { f.load_back_ini(); }},
      {"decades2.ini", "load_decades2_ini", [](Form1& f) { f.load_decades2_ini(); }},
      {"decades_year.ini", "load_decades_year_ini", [](Form1& f) { f.load_decades_year_ini(); }},
      {"decades_month.ini", "load_decades_month_ini", [](Form1& f) { f.load_decades_month_ini(); }},
      {"search.ini", "load_search_ini", [](Form1& f) { f.load_search_ini(); }},
      {"search_choice.ini", "load_search_choice_ini", [](Form1& f) { f.load_search_choice_ini(); }},
      {"now_playing.ini", "load_now_playing_ini", [](Form1& f) { f.load_now_playing_ini(); }},
      {"tracklist.ini", "load_tracklist_ini", [](Form1& f) { f.load_tracklist_ini(); }},
      {"top20.ini", "load_top20_ini", [](Form1& f) { f.load_top20_ini(); }},
      {"history.ini", "load_history_ini", [](Form1& f) { f.load_history_ini(); }},
      {"label.ini", "load_label_ini", [](Form1& f) { f.load_label_ini(); }},
      {"search_res.ini", "load_search_res_ini", [](Form1& f) { f.load_search_res_ini(); }},
      {"jumptoletter.ini", "load_jumptoletter_ini", [](Form1& f) { f.load_jumptoletter_ini(); }},
      {"resolution.ini", "load_resolution_ini", [](Form1& f) { f.load_resolution_ini(); }},
      {"options.ini", "load_options_ini", [](Form1& f) { f.load_options_ini(); }},
      {"genre.ini", "load_genre_ini", [](Form1& f) { f.load_genre_ini(); }},
      {"genre_bar.ini", "load_genre_bar_ini", [](Form1& f) { f.load_genre_bar_ini(); }},
      {"queue.ini", "load_queue_ini", [](Form1& f) { f.load_queue_ini(); }},
      {"play_options.ini", "load_play_options_ini", [](Form1& f) { f.load_play_options_ini(); }},
      {"jumptoletter2.ini", "load_jumptoletter2_ini", [](Form1& f) { f.load_jumptoletter2_ini(); }},
      {"spin.ini", "load_spin_ini", [](Form1& f) { f.load_spin_ini(); }},
      {"search_tab.ini", "load_search_tab_ini", [](Form1& f) { f.load_search_tab_ini(); }},
      {"pin_screen.ini", "load_pin_screen_ini", [](Form1& f) { f.load_pin_screen_ini(); }},
  };
  return table;
}

std::string skin_fault_line(std::string_view file, std::string_view why) {
  // The options screen's reader has always logged its fault bare.
  if (platform::lcase(std::string(file)) == "options.ini") return "OPTIONS.INI is corrupt";
  // A width of 9000 in resolution.ini gives a line that starts "RESOLUTION.INI is corrupt, " and
  // ends "a screen size of 9000".
  return platform::ucase(std::string(file)) + " is corrupt, " + std::string(why);
}

bool read_skin_values(const std::filesystem::path& folder, std::string_view file,
                      const std::function<bool(skin::ItemReader& in, std::string& why)>& apply) {
  std::string why;
  bool stopped = false;
  auto r = skin::read_skin_file(folder, file, [&](skin::ItemReader& in) {
    if (!apply(in, why)) stopped = true;
    // Asked here because the reader is at hand only inside the callback. If it reports no fault of
    // its own, apply refused a value that had been read.
    if (stopped && why.empty()) why = in.ok() ? "a value it cannot take" : in.fault();
  });
  if (r.outcome == skin::ReadResult::missing) return false;
  // r.fault fills in when why is still empty, as when the read stops although apply returned true.
  if (stopped || r.outcome == skin::ReadResult::stopped)
    debug_log(skin_fault_line(file, why.empty() ? r.fault : why));
  // True means only that the file was there, even after a stop; load_resolution_ini therefore
  // keeps its own complete flag before it switches the display.
  return true;
}

std::filesystem::path skins_root() {
  // When resolve finds nothing, the plain joined path is returned, so callers get a path either
  // way.
  auto root = platform::resolve(platform::program_folder(), "\\skins");
  return root ? *root : platform::program_folder() / "skins";
}

}  // namespace player
