// One album page turn (the page builder with its twelve cover pictures) on
// an index of 10,000 albums, the cover files already in the file cache.
// Target: under 50 ms a page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>

#include "bench/player_start.h"
#include "platform/ui/core.h"
#include "platform/ui/testing/scripted_responder.h"
#include "player/form1.h"
#include "records/records.h"
#include "testing/temp_folder.h"

namespace {

constexpr int kAlbums = 10000;
constexpr int kCoverFolders = 240;  // covers shared in turn, so the folder stays small

struct Library {
  testing_support::TempFolder dir;
  std::unique_ptr<player_bench::PagingPlayer> paging;
  Library() {
    std::string albums;
    albums.reserve(size_t(kAlbums) * records::kAlbumRecordLength);
    for (int a = 0; a < kCoverFolders; ++a) {
      QImage cover(300, 300, QImage::Format_RGB32);
      cover.fill(QColor::fromHsv(a % 360, 200, 200));
      auto path = dir.path() / ("music/" + std::to_string(a) + "/Cover.jpg");
      std::filesystem::create_directories(path.parent_path());
      cover.save(QString::fromStdString(path.string()), "JPG");
    }
    for (int a = 0; a < kAlbums; ++a) {
      std::string folder = (dir.path() / ("music/" + std::to_string(a % kCoverFolders))).string() + "/";
      albums += records::encode_album({folder, "Artist " + std::to_string(a / 10), "Album " + std::to_string(a),
                                       "2024-01-01"});
    }
    dir.write("records.cvr", albums);
    dir.make_program_folder();
    paging = std::make_unique<player_bench::PagingPlayer>();
  }
};

void BM_AlbumPageTurn(benchmark::State& state) {
  static Library lib;
  auto& f = lib.paging->form();
  long start = 1;
  f.read_albums3();  // warms the file cache
  for (auto _ : state) {
    start += 12;
    if (start > kAlbums) start = 1;
    f.st.page_drawn = false;
    f.st.album_page_start[0] = start;
    f.read_albums3();
    if (!f.st.page_drawn) state.SkipWithError("page not drawn");
  }
}
BENCHMARK(BM_AlbumPageTurn)->Unit(benchmark::kMillisecond);

}  // namespace
