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
