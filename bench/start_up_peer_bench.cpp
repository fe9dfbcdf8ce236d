// The player's start-up on a program folder to the shown album screen with
// random play loaded, beside a bare Qt peer that decodes the same skin
// pictures (every picture file of the current skin's images folder) and
// the first page's twelve covers and shows them on one full-screen window,
// taking turns, with the ratio of the medians. The program folder is the
// one CORVANE_BENCH_DEMO names (a demo folder made by scripts/make-demo,
// copied so that nothing in it changes). Goal: at most 1.0 times the peer.
#include <benchmark/benchmark.h>

#include <QImageReader>
#include <QPainter>
#include <QWidget>
#include <cstdlib>
#include <filesystem>

#include "bench/paired_timing.h"
#include "bench/player_start.h"
#include "platform/ui/core.h"
#include "player/form1.h"
#include "records/records.h"
#include "testing/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct DemoFolder {
  testing_support::TempFolder dir;
  bool ok = false;
  std::vector<QString> pictures;  // the skin's, then the covers
  DemoFolder() {
    const char* demo = std::getenv("CORVANE_BENCH_DEMO");
    if (!demo || !*demo) return;
    fs::copy(demo, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove(dir.path() / "startup.mp3");  // not heard, not timed
    dir.make_program_folder();
    for (const auto& e : fs::directory_iterator(dir.path() / "skins" / "default" / "images"))
      pictures.push_back(QString::fromStdString(e.path().string()));
    const auto albums = records::read_albums(dir.path() / "Records.cvr");
    for (size_t i = 0; i < albums.size() && i < 12; ++i)
      pictures.push_back(QString::fromStdString(albums[i].folder_path + "Cover.jpg"));
    ok = pictures.size() >= 26 + 12;
  }
};

using player_bench::end_started;
using player_bench::start_up;

// The peer: each picture decoded and drawn, tiled, on a full-screen window.
class Wall : public QWidget {
 public:
  std::vector<QImage> images;
  bool painted = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int n = int(images.size()), cols = 8;
    const int w = width() / cols, h = height() / ((n + cols - 1) / cols);
    for (int i = 0; i < n; ++i) p.drawImage(QRect(i % cols * w, i / cols * h, w, h), images[size_t(i)]);
    painted = true;
  }
};

std::unique_ptr<Wall> wall;

bool start_peer(const std::vector<QString>& pictures) {
  wall = std::make_unique<Wall>();
  for (const auto& path : pictures) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    wall->images.push_back(reader.read());
    if (wall->images.back().isNull()) return false;
  }
  wall->showFullScreen();
  platform::ui::do_events();
  if (!wall->painted) wall->repaint();
  return wall->painted;
}

void BM_StartUpVsBareQtPictures(benchmark::State& state) {
  static DemoFolder folder;
  if (!folder.ok) return state.SkipWithError("CORVANE_BENCH_DEMO names no demo folder");
  auto fresh = [&] {
    end_started();
    wall.reset();
    fs::remove(folder.dir.path() / "debug.log");
  };
  bench_pair::Side ours{fresh, start_up};
  bench_pair::Side peer{fresh, [&] { return start_peer(folder.pictures); }};
  bench_pair::run(state, ours, peer);
  fresh();
}
BENCHMARK(BM_StartUpVsBareQtPictures)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
