// The whole album click over indexes of 100, 10,000 and 30,000 albums,
// beside a bare peer doing the same click's work, taking turns, with the
// ratio of the medians.
//
// The library: the shown album is record 1 of the audio index, a real
// folder of ten tagged MP3s (our own fixture writer) and a 500 x 500
// "Cover.jpg". Its artist has two other albums, with covers of their own,
// in the middle and at the very end of the index, so the strip's scan reads
// to the end and finds the same two albums at every size; every other
// record is another artist's.
//
// Ours: the patron's click on the album's cover on the album page
// (`album_slot_Click`), to the track list shown with its rows, headers,
// cover and quick-jump strip filled.
// The peer: the same work done the bare way: the folder listed with
// std::filesystem (the track list's file types, sorted without regard to
// case), the tags of the page's files read with our tag readers (ID3v1,
// ID3v2, the MPEG header, one open a file), the album's cover and the strip's covers loaded
// with QImageReader, and the strip's albums found by an in-place scan of
// the same index (bench/in_place_scan.h).
// Reference: ours again on an index of 100 albums (the video tab's index,
// the same page shown), in the same turns, so "growth" is ours at this
// size over ours at 100.
// Ours once the index's artist keys are kept (the clicks after the first
// on an index left as it is); beside them, medians of nine single clicks:
// "keys_made_ms", the first click on an index, which reads it whole to make
// its keys, and "index_changed_ms", a click within seconds of the index
// being written (as a library build does), which reads it whole and keeps
// nothing.
// Goals: ratio at most 1.1 and growth at most 1.2 at 10,000 and 30,000.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "bench/in_place_scan.h"
#include "bench/paired_timing.h"
#include "bench/player_start.h"
#include "platform/files/binary_file.h"
#include "platform/runtime/runtime.h"
#include "player/browsing/tests/browsing_fixtures.h"
#include "records/records.h"
#include "tags/id3_module.h"
#include "tags/mpeg_info.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTracks = 10;
constexpr int kReferenceAlbums = 100;
const std::string kArtist = "Few Albums";

struct Library {
  testing_support::TempFolder dir;
  std::unique_ptr<player_bench::PagingPlayer> paging;
  std::string shown, index_path;
  std::vector<std::string> others;

  explicit Library(int albums) {
    shown = folder("shown");
    for (int t = 1; t <= kTracks; ++t) {
      char name[16];
      std::snprintf(name, sizeof name, "%02d Song.mp3", t);
      dir.write("music/shown/" + std::string(name),
                browsing_testing::mp3_bytes("Song " + std::to_string(t), kArtist, "Shown", "2001", 30, t));
    }
    for (const char* other : {"middle", "last"}) others.push_back(folder(other));
    for (size_t c = 0; c < 3; ++c) {
      QImage cover(500, 500, QImage::Format_RGB32);
      cover.fill(QColor::fromHsv(int(c) * 100, 200, 200));
      cover.save(QString::fromStdString((c == 0 ? shown : others[c - 1]) + "Cover.jpg"), "JPG");
    }
    dir.write("Records.cvr", index_of(albums));
    dir.write("videos.cvr", index_of(kReferenceAlbums));
    index_path = (dir.path() / "Records.cvr").string();
    dir.make_program_folder();
    // Keys are kept only for an index left unchanged for a few seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(3200));
    paging = std::make_unique<player_bench::PagingPlayer>();
    auto& f = paging->form();
    f.st.album_page_start = {};
    f.st.album_page_start[0] = f.st.album_page_start[1] = 1;
    f.read_albums3();
  }

  std::string folder(const std::string& name) {
    fs::create_directories(dir.path() / "music" / name);
    return (dir.path() / "music" / name).string() + "/";
  }

  std::string index_of(int albums) const {
    std::string bytes;
    bytes.reserve(size_t(albums) * records::kAlbumRecordLength);
    for (int a = 1; a <= albums; ++a) {
      records::AlbumRecord r{"/music/" + std::to_string(a) + "/", "Artist " + std::to_string(a / 3),
                             "Album " + std::to_string(a), "2024-01-01"};
      if (a == 1) r = {shown, kArtist, "Shown", "2024-01-01"};
      if (a == albums / 2) r = {others[0], kArtist, "Middle", "2024-01-01"};
      if (a == albums) r = {others[1], kArtist, "Last", "2024-01-01"};
      bytes += records::encode_album(r);
    }
    return bytes;
  }
};

// The track list's file types, as its hidden file list is given them.
bool track_list_type(const fs::path& p) {
  static const char* kTypes[] = {".mp3", ".mpg", ".mpeg", ".avi", ".wmv", ".wma", ".wav", ".aac", ".m4a", ".m4p"};
  const std::string ext = platform::lcase(p.extension().string());
  return std::any_of(std::begin(kTypes), std::end(kTypes), [&](const char* t) { return ext == t; });
}

bool bare_click(const Library& lib, int rows) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(lib.shown))
    if (e.is_regular_file() && e.path().filename().string()[0] != '.' && track_list_type(e.path()))
      names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return platform::lcase(a) < platform::lcase(b); });
  std::string artist;  // the last row's, as the track list's header takes it
  for (size_t k = 0; k < names.size() && k < size_t(rows); ++k) {
    const platform::BinaryFile file(fs::path(lib.shown + names[k]));
    tags::id3_info v1, v2;
    tags::ReadID3v1Tag(file, v1);
    artist = tags::ReadID3v2Tag(file, v2) ? v2.artist : v1.artist;
    tags::mpeg_info header;
    tags::ReadMPEGHeader(file, header);
    if (header.seconds <= 0) return false;
  }
  int covers = !QImageReader(QString::fromStdString(lib.shown + "Cover.jpg")).read().isNull();
  const auto strip = bench_scan::in_place_scan(lib.index_path, platform::ucase(artist), lib.shown);
  for (size_t i = 0; i < strip.size() && i < 4; ++i)
    covers += !QImageReader(QString::fromStdString(strip[i] + "Cover.jpg")).read().isNull();
  return covers == 3 && strip.size() == 2;
}

void BM_AlbumClickVsBareWork(benchmark::State& state) {
  Library lib(int(state.range(0)));
  auto& f = lib.paging->form();
  auto on_index = [&f](bool audio) {
    f.st.audio_tab = audio;
    f.st.video_tab = !audio;
    f.st.karaoke_tab = f.st.new_tab = f.st.genre_tab = false;
    f.Picture1[player::tracklist_screen].set_Visible(false);
  };
  auto click = [&f] {
    f.album_slot_Click(0);
    return f.Picture1[player::tracklist_screen].Visible() && f.Image3[0].Visible() && f.Image3[1].Visible() &&
           !f.Image3[2].Visible() && f.Label63[kTracks - 1].Visible() && !f.Label63[kTracks].Visible();
  };
  bench_pair::Side ours{[&] { on_index(true); }, click};
  bench_pair::Side peer{[] {}, [&] { return bare_click(lib, f.st.tracks_per_page); }};
  bench_pair::Side reference{[&] { on_index(false); }, click};
  bench_pair::run_with_reference(state, ours, peer, reference);
  // Two clicks that find no keys kept: the first on an index whose keys
  // have not been made yet (it makes them), and one on an index written a
  // moment ago (it reads the index whole and keeps nothing).
  auto median_click = [&](const std::function<void()>& before) {
    std::vector<double> ms;
    for (int i = 0; i < 9 && !state.error_occurred(); ++i) {
      before();
      on_index(true);
      const auto t0 = std::chrono::steady_clock::now();
      if (!click()) state.SkipWithError("a click did not show the album");
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return bench_pair::median(ms);
  };
  state.counters["keys_made_ms"] = median_click([&] { f.quick_jump_keys = player::browsing::ArtistKeys(); });
  const std::string bytes = lib.dir.read("Records.cvr");
  state.counters["index_changed_ms"] = median_click([&] { lib.dir.write("Records.cvr", bytes); });
  if (f.st.quick_jump_folders[0] != lib.others[0] || f.st.quick_jump_folders[1] != lib.others[1])
    state.SkipWithError("the strip does not hold the artist's other albums");
}
BENCHMARK(BM_AlbumClickVsBareWork)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(30000)
    ->ArgName("albums")
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
