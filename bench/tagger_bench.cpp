// "Populate ALL From Filename" in the tag editor's window over 1,000 short
// WAV files named "Artist - Title", with "Calculate Track Legnth" ticked:
// each file is taken in, its length measured, its fields cut from the name
// and its side file written. The target is under 2 s for the folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "records/tag_side_file.h"
#include "tagger/form1.h"
#include "testing/temp_folder.h"

namespace fs = std::filesystem;

namespace {

void BM_PopulateAllWithLengths(benchmark::State& state) {
  const int files = int(state.range(0));
  testing_support::TempFolder home;
  home.make_program_folder();
  const fs::path folder = home.path() / "videos";
  fs::create_directories(folder);
  const fs::path first = folder / "first.wav";
  const std::string make = "sox -n -r 22050 -c 1 -b 16 '" + first.string() + "' synth 2 sine 440";
  if (std::system(make.c_str()) != 0) {
    state.SkipWithError("sox could not make the WAV file");
    return;
  }
  for (int i = 0; i < files; ++i)
    fs::copy_file(first, folder / ("Artist " + std::to_string(i % 97) + " - Title " + std::to_string(i) + ".wav"));
  fs::remove(first);

  tagger::Form1 window;
  window.Load();
  window.Check2.set_Value(1);
  window.Dir1.set_Path(folder.string());
  if (window.File1.ListCount() != files) {
    state.SkipWithError("the folder is not listed whole");
    return;
  }
  for (auto _ : state) {
    window.Command4.raise_Click();
  }
  const std::string last = window.Text1.Text();
  const auto tag = records::read_side_file(records::side_file_name(last));
  if (!tag || tag->duration != "0:02" || tag->artist.empty()) state.SkipWithError("the side files are not as expected");
  state.SetItemsProcessed(state.iterations() * files);
  state.counters["files"] = files;
}
BENCHMARK(BM_PopulateAllWithLengths)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
