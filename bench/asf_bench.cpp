// Reading the header of a 5 MB WMA file touches the header, not the audio.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "tags/info_tag.h"
#include "tags/tests/asf_fixture.h"
#include "testing/temp_folder.h"

// Times tags::InfoTag::Find_Header_Tags on generated WMA files, first on a single large file and
// then over a library of 200. The fixtures are written to a temporary folder before the timed
// loop, and each read starts from a fresh InfoTag.
static void BM_AsfHeaderOf5MBFile(benchmark::State& state) {
  testing_support::TempFolder folder;
  const size_t packets = 5 * 1024 * 1024;
  auto path = folder.write("big.wma", asf_fixture::typical_file({}, packets)).string();
  const double file_bytes = static_cast<double>(std::filesystem::file_size(path));
  int64_t bytes_read = 0;
  for (auto _ : state) {
    tags::InfoTag tag;
    bool ok = tag.Find_Header_Tags(path);
    benchmark::DoNotOptimize(ok);
    // Overwritten on each pass, not summed, so the counters give the bytes of one read however
    // many iterations run.
    bytes_read = tag.reader().BytesRead;
  }
  state.counters["file_bytes"] = file_bytes;
  state.counters["bytes_read"] = static_cast<double>(bytes_read);
  state.counters["share_read"] = static_cast<double>(bytes_read) / file_bytes;
}
BENCHMARK(BM_AsfHeaderOf5MBFile);

static void BM_AsfHeaderOfFfmpegLikeLibrary(benchmark::State& state) {
  // 200 small files of three minutes' worth of packets (128 kbit/s).
  testing_support::TempFolder folder;
  std::vector<std::string> paths;
  for (int i = 0; i < 200; ++i) {
    asf_fixture::Tag t;
    t.title = "Track " + std::to_string(i);
    t.track = static_cast<uint32_t>(i % 12 + 1);
    // 128 kbit/s is 16,000 bytes a second, so 180 seconds make 2,880,000 bytes.
    paths.push_back(folder.write("f" + std::to_string(i) + ".wma", asf_fixture::typical_file(t, 2880000)).string());
  }
  for (auto _ : state) {
    for (const auto& p : paths) {
      tags::InfoTag tag;
      benchmark::DoNotOptimize(tag.Find_Header_Tags(p));
    }
  }
  // Counts files, 200 a pass, so the reported rate is files per second.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paths.size()));
}
BENCHMARK(BM_AsfHeaderOfFfmpegLikeLibrary)->Unit(benchmark::kMillisecond);
