// Writes the seed inputs of the skin readers' fuzz targets: each family's
// files whole, as the tests write them.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "player/skin/tests/skin_screen_files.h"

namespace fs = std::filesystem;
using namespace skin_testing;

namespace {

// The family picks the folder and should be spelled as read_family compares it: family "bars" with
// name "v2" gives corpus_bars/seed_v2 under out. A seed of the same name is overwritten.
void seed(const fs::path& out, const std::string& family, const std::string& name, const std::string& text) {
  fs::create_directories(out / ("corpus_" + family));
  // Binary mode keeps the line ends exactly as the text holds them.
  std::ofstream(out / ("corpus_" + family) / ("seed_" + name), std::ios::binary) << text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: skin_fuzz_seeds <out dir>\n";
    return 2;
  }
  const fs::path out = argv[1];
  MenuIni menu;
  // Names the one picture that skin_folder creates, so picture lookups have a file to find.
  menu.buttons[0].picture = "\\images\\play.bmp";
  MenuIni menu1 = menu;
  // Any version but 2 sends read_menu_ini past the bar's size and to size_only buttons.
  menu1.version = "1";
  PlayerIni player;
  // The order is read_family's: both readers share one ItemReader, so the player's text must start
  // where the menu's ends.
  seed(out, "bars", "v2", menu.write().contents() + player.write().contents());
  seed(out, "bars", "v1", menu1.write().contents() + player.write().contents());
  seed(out, "styles", "all",
       two_colours(0, 255).contents() + TabIni{}.write().contents() + two_colours(1, 2).contents() +
           LabelIni{}.write().contents());
  NavIni nav;
  nav.nav[0].picture = "\\images\\play.bmp";
  seed(out, "nav", "style0", nav.write().contents());
  nav.style = "3";
  seed(out, "nav", "style3", nav.write().contents());
  seed(out, "search", "whole", SearchIni{}.write().contents());
  NowPlayingIni np;
  np.panel_picture = "\\images\\play.bmp";
  seed(out, "now_playing", "81", np.write().contents());
  // Aims at read_now_playing_ini's early return, taken when the text ends after the full-screen
  // button.
  np.with_panel = false;
  seed(out, "now_playing", "76", np.write().contents());
  seed(out, "tracklist", "whole", TrackListIni{}.write().contents());

  OptionsIni options;
  // The operator family refuses pictures whose file name length divides by 3; "play.bmp" has 8
  // characters, 8 % 3 is 2, so it loads.
  options.commands[0].picture = "\\images\\play.bmp";
  seed(out, "operator", "whole", options.write().contents() + PinScreenIni{}.write().contents());
  PlayOptionsIni play;
  play.background = "\\images\\play.bmp";
  seed(out, "play", "whole", play.write().contents() + SpinIni{}.write().contents());
  seed(out, "search_screens", "whole",
       SearchChoiceIni{}.write().contents() + SearchResIni{}.write().contents() + SearchTabIni{}.write().contents());
  seed(out, "letters", "whole", JumpToLetterIni{}.write().contents() + JumpToLetter2Ini{}.write().contents());
  Top20Ini older;
  older.with_rows = false;
  seed(out, "charts", "whole", Top20Ini{}.write().contents() + HistoryIni{}.write().contents());
  // No history text follows here, so read_history_ini gets only what read_top20_ini leaves.
  seed(out, "charts", "older", older.write().contents());
  seed(out, "decades", "whole",
       Decades2Ini{}.write().contents() + DecadesYearIni{}.write().contents() + DecadesMonthIni{}.write().contents());
  seed(out, "queue", "whole", QueueIni{}.write().contents());
  seed(out, "genres", "whole", GenreIni{}.write().contents() + GenreBarIni{}.write().contents());
  return 0;
}
