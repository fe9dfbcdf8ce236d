// The genre, genre bar, search choice, queue, play options, PIN pad and
// decades chooser files as one table: each writer's line count, a write
// then a read keeping every property the file holds, the shorter files
// that are complete for their reader, and files that break off or hold a
// bad number at any line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "files/decades_choosers_ini.h"
#include "files/genre_ini.h"
#include "files/pin_screen_ini.h"
#include "files/play_options_ini.h"
#include "files/queue_ini.h"
#include "files/search_choice_ini.h"
#include "files/skin_files.h"
#include "files/tests/screen_elements.h"
#include "platform/runtime/runtime.h"
#include "tests/editor_fixture.h"

namespace restyler {
namespace {

namespace fs = std::filesystem;
using testing::EditorFixture;
using testing::Elements;
using testing::lines_of;

struct FileCase {
  std::string file;
  int lines;
  // Shorter files the reader takes whole, each with the number of elements
  // (in the file's order) they set.
  std::vector<std::pair<int, int>> complete;
  // Lines the reader passes over (1-based).
  std::vector<int> dropped = {};
  // A missing file changes nothing (the PIN pad's is the one exception).
  bool missing_keeps_all = true;
  // Lines [first, last) inside a run of like 12-line button records, where
  // a cut at a record's first line and one in its middle stand for the rest.
  std::pair<int, int> like_records = {0, 0};
};

// The line counts as the files' layouts give them, not as the writers say.
const FileCase kFiles[] = {
    // background, 28 labels, 2 arrows | 3 choices | the last arrow
    {"genre.ini", 301, {{250, 31}, {289, 34}}, {1}},
    {"genre_bar.ini", 135, {}},
    // background, panel, 3 choices | label | cancel
    {"search_choice.ini", 65, {{44, 5}, {52, 6}}},
    {"queue.ini", 356, {}},
    {"play_options.ini", 125, {}},
    {"pin_screen.ini", 133, {}, {}, false},
    // background, 57 years, 6 labels | panel | back
    {"decades_year.ini",
     749,
     {{733, 64}, {737, 65}},
     {},
     true,
     {1 + 2 * 12, 1 + 53 * 12}},
    {"decades_month.ini", 161, {}},
    // background, panel, 6 boxes, 6 labels | button
    {"decades_selector.ini", 90, {{77, 14}}},
};

// The file's name stands for the case in test names.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.file; }

void write_lines(const fs::path& p, const std::vector<std::string>& lines, size_t count) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  for (size_t i = 0; i < count && i < lines.size(); ++i) out << lines[i] << "\r\n";
}

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct ChooserFiles : ::testing::TestWithParam<FileCase> {
  EditorFixture fx;
  Restyler* app = nullptr;
  fs::path path;
  Elements e;
  std::vector<std::string> file_values, own, lines;
  void SetUp() override {
    path = fx.start_on_skin("Blue") / GetParam().file;
    app = fx.app.get();
    e = testing::screen_elements_of(*app, GetParam().file);
  }
  const SkinFilePair& pair() const { return *skin_file_pair(GetParam().file); }
  // Writes the file from seed 1, then dresses the controls with seed 2.
  void write_then_redress() {
    testing::dress(e, 1);
    file_values = testing::looks(e);
    ASSERT_TRUE(pair().save(*app, path));
    lines = lines_of(path);
    testing::dress(e, 2);
    own = testing::looks(e);
  }
  // After a read that stopped, the elements before the stop have the
  // file's values, those after it keep their own, and at most the one the
  // stop fell in is mixed.
  void expect_stopped_in_order(const std::string& where) {
    const auto got = testing::looks(e);
    size_t first_not_read = 0;
    while (first_not_read < got.size() && got[first_not_read] == file_values[first_not_read]) ++first_not_read;
    for (size_t i = first_not_read + 1; i < got.size(); ++i)
      EXPECT_EQ(got[i], own[i]) << where << ": " << e.v[i].what << " took a value after the stop";
  }
};

TEST_P(ChooserFiles, WritesItsLineCountAndAWriteThenAReadKeepsEveryProperty) {
  ASSERT_FALSE(e.v.empty());
  write_then_redress();
  EXPECT_EQ(int(lines.size()), GetParam().lines);
  const std::string bytes = bytes_of(path);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), GetParam().lines);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), GetParam().lines);
  for (size_t i = 0; i < e.v.size(); ++i) ASSERT_NE(own[i], file_values[i]) << e.v[i].what << " is dressed alike";

  ASSERT_TRUE(pair().load(*app, path));
  const auto got = testing::looks(e);
  for (size_t i = 0; i < e.v.size(); ++i) EXPECT_EQ(got[i], file_values[i]) << e.v[i].what;
}

TEST_P(ChooserFiles, TheShorterCompleteFilesSetTheirElementsAndLeaveTheRest) {
  write_then_redress();
  for (auto [length, reached] : GetParam().complete) {
    write_lines(path, lines, size_t(length));
    testing::dress(e, 2);
    ASSERT_TRUE(pair().load(*app, path));
    const auto got = testing::looks(e);
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_EQ(got[i], int(i) < reached ? file_values[i] : own[i]) << length << " lines: " << e.v[i].what;
  }
}

TEST_P(ChooserFiles, AFileThatBreaksOffOrHoldsABadNumberStopsThereAndKeepsWhatItApplied) {
  write_then_redress();
  const auto& dropped = GetParam().dropped;
  const auto [first_like, last_like] = GetParam().like_records;
  for (size_t cut = 0; cut < lines.size(); ++cut) {
    if (int(cut) >= first_like && int(cut) < last_like && (int(cut) - first_like) % 12 != 0 &&
        (int(cut) - first_like) % 12 != 6)
      continue;
    write_lines(path, lines, cut);
    testing::dress(e, 2);
    EXPECT_TRUE(pair().load(*app, path));
    expect_stopped_in_order("cut after " + std::to_string(cut) + " lines");

    // A text where a number stands; a text line takes any text.
    if (lines[cut].empty() || !platform::val_reads_whole(lines[cut])) continue;
    auto bad = lines;
    bad[cut] = "x7";
    write_lines(path, bad, bad.size());
    testing::dress(e, 2);
    EXPECT_TRUE(pair().load(*app, path));
    const auto got = testing::looks(e);
    int differ = 0;
    for (size_t i = 0; i < got.size(); ++i) differ += got[i] != file_values[i];
    // A line passed over takes anything; a font size is the number its line
    // starts with (0 for none) and reading goes on; any other bad number
    // stops the reader there.
    if (std::find(dropped.begin(), dropped.end(), int(cut + 1)) != dropped.end()) {
      EXPECT_EQ(differ, 0) << "line " << cut + 1;
      continue;
    }
    EXPECT_GE(differ, 1) << "line " << cut + 1;
    if (differ > 1) expect_stopped_in_order("bad number on line " + std::to_string(cut + 1));
  }
}

// The PIN pad's file is left out: a skin without it empties the pad's
// pictures (tested with the other cases of that file).
struct MissingChooserFiles : ChooserFiles {};

TEST_P(MissingChooserFiles, AMissingFileChangesNothing) {
  testing::dress(e, 2);
  own = testing::looks(e);
  EXPECT_FALSE(pair().load(*app, path));
  EXPECT_EQ(testing::looks(e), own);
}

std::string case_name(const ::testing::TestParamInfo<FileCase>& info) {
  std::string name = info.param.file.substr(0, info.param.file.size() - 4);
  name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
  return name;
}

std::vector<FileCase> missing_keeps_all() {
  std::vector<FileCase> v;
  for (const auto& c : kFiles)
    if (c.missing_keeps_all) v.push_back(c);
  return v;
}

INSTANTIATE_TEST_SUITE_P(, ChooserFiles, ::testing::ValuesIn(kFiles), case_name);
INSTANTIATE_TEST_SUITE_P(, MissingChooserFiles, ::testing::ValuesIn(missing_keeps_all()), case_name);

}  // namespace
}  // namespace restyler
