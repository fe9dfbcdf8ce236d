// The list tools of the builder's Edit Tools page, each run as its button
// runs it (files read and written in a program folder on disk, from a warm
// cache): comparing an album index of 10,000 albums with a compare list of
// 10,000 entries in another order (target under 50 ms), and the CSV dump
// of an index of 100,000 rows (target under 200 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>

#include "library_builder/list_exports.h"
#include "platform/files/binary_file.h"
#include "records/records.h"
#include "testing/temp_folder.h"

namespace {

std::vector<records::AlbumRecord> albums(int n) {
  std::vector<records::AlbumRecord> out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) {
    std::string artist = "Artist " + std::to_string(i / 10) + (i % 7 == 0 ? ", The" : "");
    std::string album = "Album \"" + std::to_string(i) + "\"";
    out.push_back({"/srv/music/" + artist + "/" + album + "/", artist, album, "2026-01-01"});
  }
  return out;
}

void BM_Compare10000Albums(benchmark::State& state) {
  testing_support::TempFolder home;
  home.make_program_folder();
  auto library = albums(10000);
  records::write_albums(home.path() / "Records.cvr", library);
  // The list in another order, in other case, one album in a hundred missing.
  std::mt19937 rng(7);
  std::shuffle(library.begin(), library.end(), rng);
  std::string cmp;
  for (size_t i = 0; i < library.size(); ++i) {
    if (i % 100 == 0) continue;
    cmp += library[i].artist + "\r\n" + library[i].album + "\r\n" + library[i].folder_path + "\r\n";
  }
  for (char& c : cmp) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  platform::write_file_atomic(home.path() / "theirs.cmp", cmp);
  setlister::Builder b;
  setlister::ListExports x(b);
  int64_t reported = 0;
  for (auto _ : state) {
    reported = x.compare("My_File", "Audio", "theirs.cmp");
    benchmark::DoNotOptimize(reported);
  }
  if (reported != 100) state.SkipWithError("wrong number of albums reported");
  state.counters["albums"] = 10000;
}
BENCHMARK(BM_Compare10000Albums)->Unit(benchmark::kMillisecond);

void BM_CsvDump100000Rows(benchmark::State& state) {
  testing_support::TempFolder home;
  home.make_program_folder();
  records::write_albums(home.path() / "Records.cvr", albums(100000));
  setlister::Builder b;
  setlister::ListExports x(b);
  for (auto _ : state) {
    if (!x.dump_csv("My_File", "Audio")) state.SkipWithError("dump failed");
  }
  state.counters["rows"] = 100000;
}
BENCHMARK(BM_CsvDump100000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
