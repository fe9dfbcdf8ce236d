// Time to apply a complete skin to the player's main window: skin.ini with
// a 1024 x 768 background per screen, every one of the 33 skin files at
// the length the skin editor writes it, the bar and slider pictures, and
// its first cover layout of twelve slots. Every file that the player reads
// is a real one, as its reader takes it; the editor's own files (which the
// player does not read) are filler. Target: under 100 ms.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bench/player_bench_support.h"
#include "platform/ui/core.h"
#include "platform/ui/testing/scripted_responder.h"
#include "player/form1.h"
#include "player/skin/tests/skin_complete_skin.h"
#include "skin/value_writer.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Whole-number lines for the editor's own files: read by nothing in the
// player, but there, as in a real skin.
std::string filler(int lines) {
  std::string out;
  for (int i = 0; i < lines; ++i) out += " " + std::to_string(i % 200) + " \r\n";
  return out;
}

struct Skin {
  testing_support::TempFolder dir;
  Skin() {
    fs::path d = dir.path() / "skins" / "Bench";
    fs::create_directories(d / "images");
    skin_testing::write_complete_skin(d);
    for (int i = 0; i < 14; ++i) skin_testing::bmp(d / "images" / ("screen" + std::to_string(i) + ".bmp"), 1024, 768, 0xff102030 + i);
    skin_testing::bmp(d / "images" / "frame.bmp", 150, 150, 0xff808080);
    skin_testing::bmp(d / "images" / "controls.bmp", 1024, 60, 0xff202020);
    skin_testing::bmp(d / "images" / "menu.bmp", 1024, 60, 0xff303030);
    skin_testing::bmp(d / "images" / "player.bmp", 1024, 60, 0xff404040);
    skin_testing::bmp(d / "images" / "slider_back.bmp", 300, 20, 0xff505050);
    skin_testing::bmp(d / "images" / "slider_button.bmp", 20, 20, 0xff606060);

    skin::ValueWriter ini;
    ini.text("Corvane Skins File V2.4").text("----------------------");
    for (int i = 0; i < 14; ++i) ini.text("Screen").text("\\images\\screen" + std::to_string(i) + ".bmp");
    ini.text("Album Frame").text("\\images\\frame.bmp");
    ini.text("Player Contols").text("\\images\\controls.bmp");
    ini.text("Logo").text("");
    ini.text("Number of tracks shown").text("13");
    ini.save(d / "skin.ini");

    skin::ValueWriter main;
    for (int i = 0; i < 8 + 14; ++i) main.single(float(i)).single(float(i)).single(400).single(600);
    for (int i = 0; i < 8; ++i)
      main.colour(0).colour(0xFFFFFF).single(10).single(float(10 * i)).single(20).single(100).text("Arial").text("12");
    main.save(d / "main.ini");

    skin::ValueWriter res;
    res.text("Corvane Skins File V2").text("----------------------").text("Resolution").whole(1024).whole(768);
    res.save(d / "resolution.ini");

    skin::ValueWriter cov;
    cov.whole(0).whole(11).text("Album Covers");
    for (const char* group : {"", "Album Frames", "Album Title", "Artist Title"}) {
      if (*group) cov.text(group);
      for (int i = 0; i < 12; ++i) cov.whole(150).whole(150).whole(20 + (i % 6) * 165).whole(20 + (i / 6) * 300);
    }
    cov.whole(1).whole(1).whole(1);
    cov.save(d / "grid.cov");

    const std::vector<std::pair<const char*, int>> others = {
        {"genbut.ini", 40}, {"progress.ini", 12}, {"decades_selector.ini", 40}};
    for (const auto& [name, lines] : others) dir.write("skins/Bench/" + std::string(name), filler(lines));
    dir.make_program_folder();
  }
};

void BM_LoadCompleteSkin(benchmark::State& state) {
  static Skin skin;
  player::PlayerServices s = player_bench::quiet_services();
  player::Player p(std::move(s));
  auto& w = *p.form1;
  for (int i = 12; i <= 50; ++i) {
    w.Picture4.Load(i);
    w.Image1.Load(i);
    w.Image18.Load(i);
    w.Label1.Load(i);
    w.Label2.Load(i);
  }
  w.st.current_skin = "Bench";
  for (auto _ : state) {
    w.load_skin();
    w.load_cover_layout("Bench\\" + w.File6.List(0));
  }
  if (w.st.covers_per_page != 12 || w.st.skin_width != 1024 || w.nxButtons_H31[5].Caption() != "ADD ALBUM" ||
      w.nxButtons_H50[37].Caption() != "9" || w.nxButtons_H52[6].Caption() != "SHUFFLE" ||
      w.nxButtons_H25[1].Caption() != "< BACK" || w.nxButtons_H42[56].Caption() != "2009" ||
      w.nxButtons_H8[9].Caption() != "9" || w.nxButtons_H6[2].Caption() != "KARAOKE")
    state.SkipWithError("the skin did not apply");
  w.st.exit_flag = true;
}
// Wall time: the pictures of skin.ini are decoded on several threads.
BENCHMARK(BM_LoadCompleteSkin)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace
