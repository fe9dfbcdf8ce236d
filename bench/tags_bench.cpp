// Tags and play time of 10,000 generated MP3 files from a warm cache: our
// readers (as the library builder and the player call them) and TagLib's
// FileRef with fast audio properties over the same files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tags/id3_module.h"
#include "tags/id3v1_reader.h"
#include "tags/id3v2_reader.h"
#include "tags/mpeg_info.h"
#include "tags/tests/id3_fixtures.h"

#ifdef ID3_BENCH_HAVE_TAGLIB
#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>
#endif

using namespace id3_fixtures;

namespace {

constexpr int kFiles = 10000;

// A realistic small file: an ID3v2.3 tag with padding, a first frame with
// its Xing header, a run of audio frames, and an ID3v1.1 block.
const std::vector<std::string>& library() {
  static const std::vector<std::string> paths = [] {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "corvane_tags_bench";
    std::filesystem::create_directories(dir);
    std::vector<std::string> out;
    std::string audio;
    for (int f = 0; f < 24; ++f) audio += mpeg_frame({0xFF, 0xFB, 0x90, 0x64}, 417);
    for (int i = 0; i < kFiles; ++i) {
      std::string n = std::to_string(i);
      std::string body = frame23("TIT2", text0("Title number " + n)) + frame23("TPE1", text0("Artist " + n)) +
                         frame23("TALB", text0("Album " + std::to_string(i / 12))) + frame23("TYER", text0("1999")) +
                         frame23("TCON", text0("(17)")) + frame23("TRCK", text0(std::to_string(i % 12 + 1) + "/12")) +
                         frame23("COMM", bytes({0}) + "eng" + bytes({0}) + "Generated");
      std::string file = tag(3, 0, body, 1024) + mpeg_frame({0xFF, 0xFB, 0x90, 0x64}, 36) +
                         xing("Xing", 3, 24 + static_cast<uint32_t>(i % 100) * 10, 417 * 24) + std::string(417 - 36 - 16, '\0') +
                         audio + id3v1("Title number " + n, "Artist " + n, "Album", "1999", "", i % 12 + 1, 17);
      std::string p = (dir / ("track" + n + ".mp3")).string();
      if (!std::filesystem::exists(p) || std::filesystem::file_size(p) != file.size())
        std::ofstream(p, std::ios::binary) << file;
      out.push_back(p);
    }
    return out;
  }();
  return paths;
}

// The library builder's and the player's MP3 intake: ID3v1, ID3v2, stream.
void BM_ModuleReaders(benchmark::State& state) {
  const auto& files = library();
  size_t sum = 0;
  for (auto _ : state) {
    for (const std::string& p : files) {
      tags::id3_info info;
      tags::ReadID3v1Tag(p, info);
      tags::ClearTagInfo(info);
      tags::ReadID3v2Tag(p, info);
      tags::mpeg_info h;
      tags::ReadMPEGHeader(p, h);
      sum += info.title.size() + static_cast<size_t>(h.seconds);
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(files.size()));
}
BENCHMARK(BM_ModuleReaders)->Unit(benchmark::kMillisecond);

// The two reader classes the player's media header class uses.
void BM_ReaderClasses(benchmark::State& state) {
  const auto& files = library();
  size_t sum = 0;
  for (auto _ : state) {
    for (const std::string& p : files) {
      tags::clsID3V111Reader v1;
      tags::clsID3V230Reader v2;
      v1.ReadID3V111Tag(p, false);
      v2.ReadID3V230Tag(p, false, false);
      sum += v2.SongTitle().size() + v1.SongTitle().size();
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(files.size()));
}
BENCHMARK(BM_ReaderClasses)->Unit(benchmark::kMillisecond);

#ifdef ID3_BENCH_HAVE_TAGLIB
void BM_TagLibFileRef(benchmark::State& state) {
  const auto& files = library();
  size_t sum = 0;
  for (auto _ : state) {
    for (const std::string& p : files) {
      TagLib::FileRef f(p.c_str(), true, TagLib::AudioProperties::Fast);
      if (!f.isNull() && f.tag()) sum += f.tag()->title().size();
      if (!f.isNull() && f.audioProperties()) sum += static_cast<size_t>(f.audioProperties()->lengthInSeconds());
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(files.size()));
}
BENCHMARK(BM_TagLibFileRef)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
