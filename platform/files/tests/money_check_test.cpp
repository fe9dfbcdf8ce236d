/*
 * Exercises the check that money text carries: with_check adds it, and take_check verifies it and
 * gives back a state and the text without it. The other tests go through real files.
 * write_money_file stores text with its check, Folder::read passes what read_kept_file returns to
 * checked_money_text, and a refused file is renamed with .damaged added and logged in one line.
 * Whether a file without a check is still taken depends on unchecked_money_allowed, which the
 * program's first checked write turns off, so the order of writes and reads matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/kept_file.h"
#include "platform/files/money_check.h"
#include "testing/temp_folder.h"

namespace {

using namespace platform;
using testing_support::TempFolder;
namespace fs = std::filesystem;

TEST(MoneyCheck, EveryByteChangedAnywhereIsCaught) {
  const std::string text = " 5 \r\n 0 \r\n0123456789abcdef-3\r\n";
  const std::string file = with_check(text);
  Checked good = take_check(file);
  EXPECT_EQ(good.state, CheckState::good);
  EXPECT_EQ(good.text, text);
  // Each byte, the check line's own included, changed to each other digit
  // or letter a hand edit could type.
  int caught = 0, tried = 0;
  for (size_t at = 0; at < file.size(); ++at)
    for (char c : std::string("0123456789abcdefx -")) {
      // Putting back the same byte changes nothing and would rightly pass, so it is not counted as
      // a try. The CR and LF bytes are left alone too.
      if (file[at] == c || file[at] == '\r' || file[at] == '\n') continue;
      std::string changed = file;
      changed[at] = c;
      ++tried;
      const Checked got = take_check(changed);
      if (got.state != CheckState::good)
        ++caught;
      else
        ADD_FAILURE() << "byte " << at << " changed to '" << c << "' passed";
    }
  EXPECT_EQ(caught, tried);
  // A line lost, doubled or the check line gone.
  EXPECT_EQ(take_check(file.substr(5)).state, CheckState::wrong);
  // " 5 \r\n" is five bytes, so the line above drops exactly the first line, and here the same
  // line stands twice.
  EXPECT_EQ(take_check(" 5 \r\n" + file).state, CheckState::wrong);
  EXPECT_EQ(take_check(text).state, CheckState::none);
  EXPECT_EQ(take_check(text).text, text);
  EXPECT_EQ(take_check("").state, CheckState::none);
}

struct Folder {
  TempFolder dir;
  std::vector<std::string> log;
  Folder() {
    dir.make_program_folder();
    set_kept_file_log([this](const std::string& line) { log.push_back(line); });
  }
  // The log callback holds this Folder's address, so it must be cleared before the Folder goes, or
  // a later log line would write into a dead object.
  ~Folder() { set_kept_file_log({}); }
  std::optional<std::string> read(const std::string& name) {
    auto p = dir.path() / name;
    return checked_money_text(p, read_kept_file(p, {.lines = 8}), "corvane",
                              "counting starts from 0");
  }
};

// A file from before checks is taken until the program first writes one
// with its check; after that, a file without one is not the program's.
TEST(MoneyCheck, AFileWithoutACheckIsTakenOnlyBeforeTheFirstCheckedWrite) {
  Folder f;
  f.dir.write("credits_left.dat", " 7 \r\n");
  EXPECT_EQ(f.read("credits_left.dat"), " 7 \r\n");
  EXPECT_EQ(f.read("credits_left.dat"), " 7 \r\n") << "until the program writes it";
  EXPECT_TRUE(f.log.empty());
  ASSERT_TRUE(write_money_file(f.dir.path() / "credits_left.dat", " 8 \r\n", "corvane"));
  EXPECT_EQ(f.read("credits_left.dat"), " 8 \r\n");
  EXPECT_FALSE(unchecked_money_allowed("corvane"));
  EXPECT_TRUE(unchecked_money_allowed("coinwatch")) << "each program upgrades its own files";

  // Emptied so that the size of 1 expected below counts the refusal alone.
  f.log.clear();
  f.dir.write("credits_left.dat", " 9 \r\n");
  EXPECT_EQ(f.read("credits_left.dat"), std::nullopt);
  EXPECT_FALSE(fs::exists(f.dir.path() / "credits_left.dat"));
  EXPECT_EQ(f.dir.read("credits_left.dat.damaged"), " 9 \r\n");
  ASSERT_EQ(f.log.size(), 1u);
  EXPECT_EQ(f.log[0],
            "credits_left.dat is damaged: set aside as credits_left.dat.damaged; it holds no check "
            "of the "
            "program's writing, so nothing of it is taken; counting starts from 0");
}

TEST(MoneyCheck, AFileWhoseCheckFailsIsSetAsideWithALineNamingIt) {
  Folder f;
  ASSERT_TRUE(write_money_file(f.dir.path() / "credits_left.dat", " 8 \r\n 0 \r\n", "corvane"));
  std::string bytes = f.dir.read("credits_left.dat");
  // Two lines of five bytes each: the money text comes first in the file as it was given, and the
  // check follows it.
  EXPECT_EQ(bytes.substr(0, 10), " 8 \r\n 0 \r\n");
  // Bytes 0 to 4 are the first line and byte 5 is the space before the second number, so byte 6 is
  // its digit 0.
  bytes[6] = '7';  // nothing can wait below the cap, yet a 7 reads as a count
  f.dir.write("credits_left.dat", bytes);
  EXPECT_EQ(f.read("credits_left.dat"), std::nullopt);
  EXPECT_EQ(f.dir.read("credits_left.dat.damaged"), bytes);
  ASSERT_EQ(f.log.size(), 1u);
  EXPECT_EQ(f.log[0],
            "credits_left.dat is damaged: set aside as credits_left.dat.damaged; its check does "
            "not match "
            "what it holds, so nothing of it is taken; counting starts from 0");
  // Written owner-only, as every money file.
  ASSERT_TRUE(write_money_file(f.dir.path() / "credits_left.dat", " 1 \r\n", "corvane"));
  EXPECT_EQ(fs::status(f.dir.path() / "credits_left.dat").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
