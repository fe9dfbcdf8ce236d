// One album page turn (twelve records, twelve covers of 500 x 500) beside
// a bare peer that reads the same twelve records from the album index and
// loads the same twelve covers with QImageReader, taking turns, with the
// ratio of the medians. Goal: at most 1.0 times the peer.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QImageReader>
#include <fstream>

#include "bench/paired_timing.h"
#include "bench/player_start.h"
#include "records/records.h"
#include "testing/temp_folder.h"

namespace {

constexpr int kAlbums = 1200;
constexpr int kCoverFolders = 120;  // each folder's cover shared by ten albums
constexpr int kPage = 12;

struct Library {
  testing_support::TempFolder dir;
  std::unique_ptr<player_bench::PagingPlayer> paging;
  std::vector<std::string> folders;
  Library() {
    for (int a = 0; a < kCoverFolders; ++a) {
      QImage cover(500, 500, QImage::Format_RGB32);
      cover.fill(QColor::fromHsv(a * 3 % 360, 200, 200));
      auto path = dir.path() / ("music/" + std::to_string(a) + "/Cover.jpg");
      std::filesystem::create_directories(path.parent_path());
      cover.save(QString::fromStdString(path.string()), "JPG");
    }
    std::string albums;
    for (int a = 0; a < kAlbums; ++a) {
      folders.push_back((dir.path() / ("music/" + std::to_string(a % kCoverFolders))).string() + "/");
      albums += records::encode_album({folders.back(), "Artist " + std::to_string(a / 10),
                                       "Album " + std::to_string(a), "2024-01-01"});
    }
    dir.write("records.cvr", albums);
    dir.make_program_folder();
    paging = std::make_unique<player_bench::PagingPlayer>();
  }
};

void BM_AlbumPageTurnVsReadsAndLoads(benchmark::State& state) {
  static Library lib;
  auto& f = lib.paging->form();
  const auto index = lib.dir.path() / "records.cvr";
  long start = 1;  // the page both sides work on, turned after each pair
  f.read_albums3();  // the file cache warmed
  bench_pair::Side ours{[&] {
                          f.st.page_drawn = false;
                          f.st.album_page_start[0] = start;
                        },
                        [&] {
                          f.read_albums3();
                          return f.st.page_drawn;
                        }};
  bench_pair::Side peer{[] {},
                        [&] {
                          std::ifstream in(index, std::ios::binary);
                          std::string record(records::kAlbumRecordLength, '\0');
                          int loaded = 0;
                          for (int i = 0; i < kPage; ++i) {
                            in.seekg(std::streamoff(start - 1 + i) * records::kAlbumRecordLength);
                            in.read(record.data(), std::streamsize(record.size()));
                            const auto album = records::decode_album(record);
                            QImageReader reader(QString::fromStdString(album.folder_path + "Cover.jpg"));
                            if (!reader.read().isNull()) ++loaded;
                          }
                          start = start + kPage > kAlbums ? 1 : start + kPage;
                          return loaded == kPage;
                        }};
  bench_pair::run(state, ours, peer);
}
BENCHMARK(BM_AlbumPageTurnVsReadsAndLoads)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
