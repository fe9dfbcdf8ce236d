// libFuzzer target of one family of the screens' skin readers, chosen when
// it is built (SKIN_FUZZ_FAMILY): the input is the file's text, read over
// fake controls with a skin folder holding one picture.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "player/skin/tests/skin_reader_fakes.h"

namespace {

namespace fs = std::filesystem;
namespace sr = player::skin_readers;

const fs::path& skin_folder() {
  static const fs::path folder = [] {
    fs::path d = fs::temp_directory_path() / ("skin_fuzz_" + std::to_string(getpid()));
    fs::create_directories(d / "images");
    std::ofstream(d / "images" / "play.bmp") << "BM";
    return d;
  }();
  return folder;
}

void read_family(sr::Reading& r, skin_fakes::Screens& s) {
  const std::string family = SKIN_FUZZ_FAMILY;
  if (family == "bars") {
    auto m = s.menu_targets();
    sr::read_menu_ini(r, m);
    auto p = s.player_targets(true, true);
    sr::read_player_ini(r, p);
  } else if (family == "styles") {
    sr::read_font_ini(r, [&](int32_t c) { s.font_colour_sink.set_ForeColor(c); });
    sr::read_tab_ini(r, s.tab_targets());
    sr::read_back_ini(r, s.back_ini_text);
    sr::read_label_ini(r, s.artists, s.album_titles);
  } else if (family == "nav") {
    auto t = s.nav_targets();
    sr::read_nav_ini(r, t);
  } else if (family == "search") {
    auto t = s.search_targets();
    sr::read_search_ini(r, t);
  } else if (family == "now_playing") {
    auto t = s.now_playing_targets();
    sr::read_now_playing_ini(r, t);
  } else if (family == "tracklist") {
    auto t = s.tracklist_targets();
    sr::read_tracklist_ini(r, t);
  } else if (family == "operator") {
    auto o = s.options_targets();
    // Every third file is no picture, as a damaged skin may hold.
    r.loads_as_picture = [](const fs::path& f) { return f.filename().string().size() % 3 != 0; };
    sr::read_options_ini(r, o);
    auto p = s.pin_targets();
    sr::read_pin_screen_ini(r, p);
  } else if (family == "play") {
    auto t = s.play_options_targets();
    sr::read_play_options_ini(r, t);
    sr::read_spin_ini(r, s.spin_tab);
  } else if (family == "search_screens") {
    auto c = s.search_choice_targets();
    sr::read_search_choice_ini(r, c);
    auto res = s.search_res_targets();
    sr::read_search_res_ini(r, res);
    sr::read_search_tab_ini(r, s.search_tab_targets());
  } else if (family == "letters") {
    auto t = s.alphabet_targets();
    sr::read_jumptoletter_ini(r, t);
    std::vector<skin::SkinButton*> bar;
    for (auto& b : s.letter_bar) bar.push_back(&b);
    sr::read_jumptoletter2_ini(r, bar);
  } else if (family == "charts") {
    auto t = s.top20_targets();
    sr::read_top20_ini(r, t);
    auto h = s.history_targets();
    sr::read_history_ini(r, h);
  } else if (family == "decades") {
    auto d = s.decades2_targets();
    sr::read_decades2_ini(r, d);
    auto y = s.year_targets();
    sr::read_decades_year_ini(r, y);
    auto m = s.month_targets();
    sr::read_decades_month_ini(r, m);
  } else if (family == "queue") {
    auto t = s.queue_targets();
    sr::read_queue_ini(r, t);
  } else if (family == "genres") {
    auto g = s.genre_targets();
    sr::read_genre_ini(r, g);
    auto b = s.genre_bar_targets();
    sr::read_genre_bar_ini(r, b);
  } else {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The player's rule and the strict one: both must hold on any input.
  for (bool val_numbers : {true, false}) {
    skin::ItemReader in(text);
    in.set_val_numbers(val_numbers);
    sr::Reading r(in, skin_folder());
    skin_fakes::Screens s;
    // A family of several files reads them one after the other from the
    // same text, so a fuzzed input reaches every reader of it.
    read_family(r, s);
  }
  return 0;
}
