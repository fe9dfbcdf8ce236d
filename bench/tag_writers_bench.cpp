// Files per second for the ID3v2.3 writer over 1,000 MP3 files of 4 MB:
// a tag that outgrows the old one (the file is rewritten beside itself) and
// one that fits the old tag's space (written in place: the bytes written
// per file are the tag's alone, not the audio). Then an ASF header save.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "tags/id3v2_writer.h"
#include "tags/info_tag.h"
#include "tags/tests/asf_fixture.h"
#include "tags/tests/id3_fixtures.h"

using namespace id3_fixtures;

namespace {

constexpr int kFiles = 1000;
constexpr size_t kFileBytes = 4u << 20;
constexpr size_t kOldPadding = 2048;

std::filesystem::path bench_dir() { return std::filesystem::temp_directory_path() / "corvane_tag_writers_bench"; }

// Fresh copies of one 4 MB file (10-frame tag with padding, audio frames,
// ID3v1) for every run, so each benchmark starts from the same tags.
const std::vector<std::string>& library() {
  static const std::vector<std::string> paths = [] {
    std::filesystem::create_directories(bench_dir());
    std::string body;
    for (const char* id : {"TIT2", "TPE1", "TALB", "TYER", "TRCK", "TCON", "TCOM", "TOPE", "TCOP", "TENC"})
      body += frame23(id, text0(std::string("Old ") + id));
    std::string file = tag(3, 0, body, kOldPadding);
    const std::string frame = mpeg_frame({0xFF, 0xFB, 0x90, 0x64}, 417);
    while (file.size() + frame.size() + 128 <= kFileBytes) file += frame;
    file += id3v1("Old", "Old", "Old", "1999", "", 1, 17);
    const auto model = bench_dir() / "model.mp3";
    std::ofstream(model, std::ios::binary) << file;
    std::vector<std::string> out;
    for (int i = 0; i < kFiles; ++i) {
      auto p = bench_dir() / ("track" + std::to_string(i) + ".mp3");
      std::filesystem::copy_file(model, p, std::filesystem::copy_options::overwrite_existing);
      out.push_back(p.string());
    }
    return out;
  }();
  return paths;
}

// The bytes this process has written so far (its I/O account).
int64_t bytes_written() {
  std::ifstream io("/proc/self/io");
  std::string key;
  int64_t v = 0;
  while (io >> key >> v)
    if (key == "wchar:") return v;
  return 0;
}

void ten_frames(tags::clsID3V230Writer& w, const std::string& title) {
  w.SongTitle(title);
  w.artist("Artist");
  w.album("Album");
  w.Year("2004");
  w.Track("3/12");
  w.Genre("Blues");
  w.Comment("Comment");
  w.Composer("Composer");
  w.Copyright("Copyright");
  w.EncodedBy("Encoder");
}

void run(benchmark::State& state, const std::function<std::string(int64_t)>& title) {
  const auto& files = library();
  int64_t round = 0, written = 0;
  for (auto _ : state) {
    tags::clsID3V230Writer w;
    ten_frames(w, title(round++));
    int64_t before = bytes_written();
    for (const auto& p : files)
      if (!w.WriteID3V230Tag(p)) state.SkipWithError("a write failed");
    written += bytes_written() - before;
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
  state.counters["bytes_written_per_file"] =
      benchmark::Counter(static_cast<double>(written) / static_cast<double>(state.iterations() * kFiles));
}

// Each round's title is longer than the room the last round left.
void BM_Id3RewriteWhole(benchmark::State& state) {
  run(state, [](int64_t round) { return std::string(kOldPadding + 1000 + static_cast<size_t>(round), 't'); });
}

// Ten short frames fit the old tag's padding.
void BM_Id3FitsThePadding(benchmark::State& state) {
  run(state, [](int64_t round) { return "Title " + std::to_string(round); });
}

BENCHMARK(BM_Id3FitsThePadding)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Id3RewriteWhole)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// An ASF file of 4 MB: read, change the tag, save.
void BM_AsfSave(benchmark::State& state) {
  std::filesystem::create_directories(bench_dir());
  const auto p = bench_dir() / "song.wma";
  std::ofstream(p, std::ios::binary) << asf_fixture::typical_file({}, kFileBytes);
  tags::set_report_handler([](const tags::Report&) { return tags::vbOK; });
  int64_t round = 0;
  for (auto _ : state) {
    tags::InfoTag tag;
    tag.Find_Header_Tags(p.string());
    tag.set_Title("Title " + std::to_string(round++ % 10));
    tag.Save_Header_Tags(p.string());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AsfSave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
