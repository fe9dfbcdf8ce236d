// The one decision over an owner's settings file, on a small layout of its
// own: three lines, each a digit.
#include "platform/files/last_good.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

platform::SettingsLayout digits_layout() {
  platform::SettingsLayout l;
  l.kept = {.lines = 8, .line_bytes = 64, .program_writes = true};
  // Gives nullopt when the text cannot be taken as this layout at all, and otherwise the numbers,
  // from 1, of the lines that do not read. An empty list therefore means that the whole file
  // reads.
  l.unread = [](const std::string& text) -> std::optional<std::vector<int>> {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find("\r\n", at);
      // A last line without CR LF runs to the end of the text; at then passes the end and the loop
      // stops.
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    // "4\r\n" holds one line, so it is refused whole rather than having two lines filled in.
    if (lines.size() < 3) return std::nullopt;
    std::vector<int> bad;
    for (int i = 0; i < 3; ++i)
      if (lines[size_t(i)].size() != 1 || lines[size_t(i)][0] < '0' || lines[size_t(i)][0] > '9')
        bad.push_back(i + 1);
    return bad;
  };
  l.mend = [](const std::string& text, const std::vector<int>& lines, const std::string& from) {
    std::string out = text;
    for (int line : lines) out[size_t(line - 1) * 3] = from[size_t(line - 1) * 3];
    return out;
  };
  l.defaults_named = "the defaults";
  return l;
}

// Looks for a notice equal to the whole text, so a change of wording in the notices fails the
// tests too.
bool said(const std::string& text) {
  auto n = platform::kept_file_notices();
  return std::find(n.begin(), n.end(), text) != n.end();
}

// Runs one table of starting states through choose_settings_file. The copy holds 1, 2, 3 and the
// defaults 7, 8, 9, so each digit of the result shows where its line came from: "4, x, 6" with a
// copy gives 4, 2, 6, and "x, 5, y" without one gives 7, 5, 9.
TEST(LastGood, EachLineThatReadsIsTakenAndTheRestComeFromTheCopyOrTheDefaults) {
  const std::string copy = "1\r\n2\r\n3\r\n", defaults = "7\r\n8\r\n9\r\n";
  struct Case {
    const char* what;
    // The case with a NUL byte gives its length, 9, because a plain literal would be cut at the
    // NUL.
    std::string file;  // empty: missing
    bool with_copy;
    platform::SettingsFrom from;
    std::string text;
    // Line numbers from 1, as the layout's unread gives them. Empty when the file was taken whole
    // or not taken at all.
    std::vector<int> not_taken;
    const char* told;  // empty: nothing said
    // When false, the file is expected under the ".damaged" name instead, with its bytes
    // unchanged.
    bool left = true;  // the file stays as the owner wrote it
  } cases[] = {
      {"an edit of every line",
       "4\r\n5\r\n6\r\n",
       true,
       platform::SettingsFrom::file,
       "4\r\n5\r\n6\r\n",
       {},
       ""},
      {"one line that does not read",
       "4\r\nx\r\n6\r\n",
       true,
       platform::SettingsFrom::file,
       "4\r\n2\r\n6\r\n",
       {2},
       "f.dat: line 2 does not read, so its value comes from the settings last saved "
       "(f.dat.last-good)"},
      {"two, no copy",
       "x\r\n5\r\ny\r\n",
       false,
       platform::SettingsFrom::file,
       "7\r\n5\r\n9\r\n",
       {1, 3},
       "f.dat: lines 1 and 3 do not read, so their values come from the defaults"},
      {"missing, a copy",
       "",
       true,
       platform::SettingsFrom::last_good,
       copy,
       {},
       "f.dat is missing: the settings last saved (f.dat.last-good) are used"},
      {"missing, no copy: a first start", "", false, platform::SettingsFrom::defaults, "", {}, ""},
      {"lines missing", "4\r\n", true, platform::SettingsFrom::last_good, copy, {}, "", false},
      {"bytes that are no text",
       std::string("4\r\n\0\r\n6\r\n", 9),
       false,
       platform::SettingsFrom::defaults,
       "",
       {},
       "",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempFolder dir;
    // Notices outlast a call, so those of the case before are dropped; each case also has a folder
    // of its own, so no copy or set-aside file carries over.
    platform::clear_kept_file_notices();
    if (c.with_copy) dir.write("f.dat.last-good", copy);
    if (!c.file.empty()) dir.write("f.dat", c.file);
    auto got = platform::choose_settings_file(dir.path() / "f.dat", digits_layout(), defaults);
    EXPECT_EQ(got.from, c.from);
    EXPECT_EQ(got.text, c.text);
    EXPECT_EQ(got.not_taken, c.not_taken);
    if (*c.told) {
      EXPECT_TRUE(said(c.told)) << testing::PrintToString(platform::kept_file_notices());
    }
    // With no file to begin with there are no owner's bytes to compare.
    if (c.file.empty()) continue;
    if (c.left) {
      EXPECT_EQ(dir.read("f.dat"), c.file) << "the owner's file as written";
    } else {
      EXPECT_EQ(dir.read("f.dat.damaged"), c.file);
    }
  }
}

// A file the layout cannot read at all is set aside and the copy takes
// its place; an edit that reads whole becomes the copy.
TEST(LastGood, OnlyAFileTheLayoutCannotReadGivesWayWhole) {
  testing_support::TempFolder dir;
  dir.write("f.dat.last-good", "1\r\n2\r\n3\r\n");
  // One line where the layout needs three: unread gives nullopt, so no single line can be mended
  // and the copy is used whole.
  dir.write("f.dat", "4\r\n");
  auto got = platform::choose_settings_file(dir.path() / "f.dat", digits_layout());
  EXPECT_EQ(got.told, "f.dat is damaged: the settings last saved (f.dat.last-good) are used");
  EXPECT_EQ(dir.read("f.dat.damaged"), "4\r\n");
  // The copy's text is now in f.dat itself, so the next start finds a file that reads.
  EXPECT_EQ(dir.read("f.dat"), "1\r\n2\r\n3\r\n");
  dir.write("f.dat", "4\r\n5\r\n6\r\n");
  // The result is not looked at: what matters is that taking a file that reads whole also renews
  // the copy, checked on the next line.
  platform::choose_settings_file(dir.path() / "f.dat", digits_layout());
  EXPECT_EQ(dir.read("f.dat.last-good"), "4\r\n5\r\n6\r\n");
}

// One another user could write is never taken, however good it reads: the
// copy is used and put in its place, and the owner is told how to take it
// back.
TEST(LastGood, ARefusedFileIsTreatedAsOneThatCannotBeRead) {
  testing_support::TempFolder dir;
  dir.write("f.dat.last-good", "1\r\n2\r\n3\r\n");
  // Three digits that read well, so the refusal can come only from the file's mode.
  const auto file = dir.write("f.dat", "9\r\n9\r\n9\r\n");
  // Set after writing, since chmod is not subject to the umask. It is an ASSERT because the checks
  // below mean nothing if the mode was not changed.
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  platform::clear_kept_file_notices();
  auto got = platform::choose_settings_file(file, digits_layout());
  EXPECT_EQ(got.from, platform::SettingsFrom::last_good);
  EXPECT_EQ(got.text, "1\r\n2\r\n3\r\n");
  // A refused file goes under ".refused", apart from the ".damaged" of one that does not read, and
  // keeps its bytes so that the owner can take it back.
  EXPECT_EQ(dir.read("f.dat.refused"), "9\r\n9\r\n9\r\n");
  EXPECT_EQ(dir.read("f.dat"), "1\r\n2\r\n3\r\n");
  EXPECT_TRUE(
      said("f.dat refused (writable by other users): set aside as f.dat.refused; to take it back, "
           "make it "
           "its owner's alone (chmod 600 f.dat.refused) and rename it f.dat"))
      << testing::PrintToString(platform::kept_file_notices());
  // A second notice, apart from the one on the refusal: the first says what became of the file,
  // this one which settings are in use.
  EXPECT_TRUE(said("f.dat could not be used: the settings last saved (f.dat.last-good) are used"));
}

}  // namespace
