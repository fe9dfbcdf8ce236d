// Whole skin files: a missing file changes nothing, a damaged one stops at
// its fault keeping what was applied, a save keeps the file's spelling.
#include <gtest/gtest.h>

#include "skin/records.h"
#include "skin/skin_file.h"
#include "skin/tests/fake_controls.h"
#include "testing/temp_folder.h"

namespace {

using namespace skin;

TEST(SkinFile, MissingDamagedAndWholeFiles) {
  testing_support::TempFolder dir;
  dir.write("Blue/Progress.INI", " 1 \r\n 2 \r\n 3 \r\n 4 \r\n");
  dir.write("Blue/label.ini", " 1 \r\n 2 \r\n 3 \r\nbig\r\n 5 \r\n");
  const auto folder = dir.path() / "Blue";
  // The results of both calls are dropped, because the reader itself remembers a fault and
  // read_skin_file() reports it in the outcome.
  auto read_two = [&](std::string_view name, skin_test::FakeBox& a, skin_test::FakeBox& b) {
    return read_skin_file(folder, name, [&](ItemReader& in) {
      apply_geometry(in, a);
      apply_geometry(in, b);
    });
  };

  skin_test::FakeBox a, b;
  a.top = 9;
  auto missing = read_two("\\gone.ini", a, b);
  EXPECT_EQ(missing.outcome, ReadResult::missing);
  EXPECT_TRUE(a.log.empty());
  // The path would lead back to the existing label.ini, yet it counts as missing because of its
  // "..".
  EXPECT_EQ(read_two("\\..\\Blue\\label.ini", a, b).outcome, ReadResult::missing) << "a refused name reads nothing";
  EXPECT_TRUE(a.log.empty());

  auto damaged = read_two("\\label.ini", a, b);
  EXPECT_EQ(damaged.outcome, ReadResult::stopped);
  EXPECT_NE(damaged.fault.find("line 4"), std::string::npos) << damaged.fault;
  EXPECT_EQ(a.log, (skin_test::Log{"Top=1", "Left=2", "Height=3"}));
  // The line after "big" is a valid 5, so b would get Top=5 if the reader went on. A fault holds
  // for the reads that follow it.
  EXPECT_TRUE(b.log.empty()) << "the record after the fault is left as it was";

  skin_test::FakeBox c, d;
  auto whole = read_two("\\progress.ini", c, d);  // found without regard to case
  EXPECT_EQ(whole.outcome, ReadResult::stopped) << "the second group runs past the end of the file";
  EXPECT_EQ(c.log, (skin_test::Log{"Top=1", "Left=2", "Height=3", "Width=4"}));
  skin_test::FakeBox e;
  // The same four lines serve a single group here, so nothing runs past the end and the outcome is
  // read instead of stopped.
  auto one = read_skin_file(folder, "progress.ini", [&](ItemReader& in) { apply_geometry(in, e); });
  EXPECT_EQ(one.outcome, ReadResult::read);
  EXPECT_EQ(one.fault, "");
}

TEST(SkinFile, SaveReplacesUnderTheExistingSpellingOrRefuses) {
  testing_support::TempFolder dir;
  dir.write("Blue/Progress.INI", "old\r\n");
  const auto folder = dir.path() / "Blue";
  ValueWriter out;
  out.single(157.5f);
  ASSERT_TRUE(save_skin_file(folder, "\\progress.ini", out));
  // The lower-case name with its backslash led to the existing Progress.INI, whose old line is
  // gone: saving replaces and does not append.
  EXPECT_EQ(dir.read("Blue/Progress.INI"), " 157.5 \r\n");
  // The writer's content is fine here and the name fails; with bad below it is the text, and the
  // file keeps its earlier content.
  EXPECT_FALSE(save_skin_file(folder, "\\..\\escape.ini", out));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape.ini"));
  ValueWriter bad;
  bad.text("\"a, b");  // a leading quote cannot read back whole
  EXPECT_FALSE(save_skin_file(folder, "\\progress.ini", bad));
  EXPECT_EQ(dir.read("Blue/Progress.INI"), " 157.5 \r\n");
}

}  // namespace
