// A kept file of the user's own that other users could write is taken only
// when it holds exactly what the program last wrote there, by a record no
// one else can write.
#include "platform/files/written_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/files/binary_file.h"
#include "platform/files/kept_file.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The records of a test kept in a folder of its own.
class WrittenRecords : public ::testing::Test {
 public:
  void SetUp() override {
    const char* before = std::getenv("XDG_STATE_HOME");
    if (before) saved_ = before;
    ::setenv("XDG_STATE_HOME", state.path().c_str(), 1);
    platform::clear_kept_file_notices();
  }
  void TearDown() override {
    if (saved_) ::setenv("XDG_STATE_HOME", saved_->c_str(), 1);
    else ::unsetenv("XDG_STATE_HOME");
  }
  // Written by the program, then left open to others' writes.
  fs::path written_then_opened(const std::string& name, const std::string& bytes) {
    const fs::path p = dir.path() / name;
    EXPECT_TRUE(platform::write_file_atomic(p, bytes, platform::NewFileAccess::owner_only));
    EXPECT_EQ(::chmod(p.c_str(), 0666), 0);
    return p;
  }
  static mode_t mode_of(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }
  static bool said(const std::string& text) {
    auto n = platform::kept_file_notices();
    return std::find(n.begin(), n.end(), text) != n.end();
  }
  testing_support::TempFolder state, dir;
  std::optional<std::string> saved_;
};

TEST(Sha256, KnownDigests) {
  struct Case {
    std::string bytes, hex;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::sha256_hex(c.bytes), c.hex) << c.bytes;
}

// What the program wrote, found 0666: taken as it is, and closed to
// others' writes again, with a word to the owner.
TEST_F(WrittenRecords, AFileOpenedToOthersThatHoldsWhatWasWrittenIsTakenAndClosedAgain) {
  const std::string bytes = " 37 \r\n";
  const auto p = written_then_opened("credits_left.dat", bytes);
  auto got = platform::read_kept_file(p);
  ASSERT_TRUE(got.taken());
  EXPECT_EQ(got.text, bytes);
  EXPECT_EQ(mode_of(p), 0644u);
  EXPECT_TRUE(said("credits_left.dat was writable by other users but holds what was last written to "
                   "it: taken, and made writable by its owner alone"))
      << testing::PrintToString(platform::kept_file_notices());
  EXPECT_FALSE(fs::exists(p.string() + ".refused"));
}

// Anything else left open to others' writes is refused as before: bytes
// changed (or an older write of the program's own put back), a file the
// program never wrote, a record others could forge.
TEST_F(WrittenRecords, WhatTheRecordDoesNotVouchForIsRefused) {
  const fs::path records = platform::written_records_folder();
  struct Case {
    const char* name;
    std::function<fs::path(WrittenRecords&)> make;
  } cases[] = {
      {"a digit changed",
       [](WrittenRecords& t) {
         auto p = t.written_then_opened("a.dat", " 10 \r\n");
         std::ofstream(p, std::ios::binary) << " 90 \r\n";
         return p;
       }},
      {"an older write put back",
       [](WrittenRecords& t) {
         const fs::path p = t.dir.path() / "b.dat";
         platform::write_file_atomic(p, " 10 \r\n", platform::NewFileAccess::owner_only);
         platform::write_file_atomic(p, " 2 \r\n", platform::NewFileAccess::owner_only);
         std::ofstream(p, std::ios::binary) << " 10 \r\n";
         ::chmod(p.c_str(), 0666);
         return p;
       }},
      {"never written by the program",
       [](WrittenRecords& t) {
         auto p = t.dir.write("c.dat", " 10 \r\n");
         ::chmod(p.c_str(), 0666);
         return p;
       }},
      {"a record others can write",
       [records](WrittenRecords& t) {
         auto p = t.written_then_opened("d.dat", " 10 \r\n");
         for (const auto& e : fs::directory_iterator(records)) ::chmod(e.path().c_str(), 0666);
         return p;
       }},
      {"a folder of records others can write",
       [records](WrittenRecords& t) {
         auto p = t.written_then_opened("e.dat", " 10 \r\n");
         ::chmod(records.c_str(), 0777);
         return p;
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path p = c.make(*this);
    auto got = platform::read_kept_file(p);
    EXPECT_EQ(got.state, platform::KeptState::refused);
    EXPECT_TRUE(fs::exists(p.string() + ".refused"));
    ::chmod(records.c_str(), 0700);
  }
}

// The record follows every write kept for the owner alone, and none of the
// shared ones; with no home to keep it in, the writes still land.
TEST_F(WrittenRecords, OnlyOwnerOnlyWritesAreRememberedAndNoHomeStopsNoWrite) {
  const fs::path p = dir.path() / "f.dat";
  ASSERT_TRUE(platform::write_file_atomic(p, "one\r\n", platform::NewFileAccess::owner_only));
  EXPECT_TRUE(platform::is_last_written(p, "one\r\n"));
  ASSERT_TRUE(platform::write_file_atomic(p, "two\r\n", platform::NewFileAccess::owner_only));
  EXPECT_FALSE(platform::is_last_written(p, "one\r\n"));
  EXPECT_TRUE(platform::is_last_written(p, "two\r\n"));
  // The same file named another way is the same record.
  EXPECT_TRUE(platform::is_last_written(dir.path() / "." / "f.dat", "two\r\n"));
  const fs::path shared = dir.path() / "g.dat";
  ASSERT_TRUE(platform::write_file_atomic(shared, "three\r\n"));
  EXPECT_FALSE(platform::is_last_written(shared, "three\r\n"));

  ::unsetenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  const std::string saved_home = home ? home : "";
  ::unsetenv("HOME");
  EXPECT_TRUE(platform::written_records_folder().empty());
  EXPECT_TRUE(platform::write_file_atomic(p, "four\r\n", platform::NewFileAccess::owner_only));
  EXPECT_FALSE(platform::is_last_written(p, "four\r\n"));
  if (!saved_home.empty()) ::setenv("HOME", saved_home.c_str(), 1);
}

}  // namespace
