/*
 * Checks files made of fixed-length records, numbered from 1. RecordFile reads single records or
 * runs of them, writes in place when opened for update, and ignores a partial record at the end.
 * put_text and get_text handle the padded fields inside a record, read_all_records and
 * write_all_records take a file whole, stamp tells whether a file is still the same one, and
 * MappedRecords gives the records of an open RecordFile through a mapping.
 */
#include "platform/files/record_file.h"

#include <gtest/gtest.h>

#include "platform/files/binary_file.h"
#include "platform/files/paths.h"
#include "testing/temp_folder.h"

using namespace platform;
using testing_support::TempFolder;

namespace {

// A 447-byte track record built by hand: path 255, artist 60, title 60,
// album 60, rating 16-bit little-endian, date 10.
std::string hand_track(const std::string& path, const std::string& artist, int16_t rating) {
  std::string r(447, ' ');
  r.replace(0, path.size(), path);
  r.replace(255, artist.size(), artist);
  // The low byte goes first: 3 is stored as 03 00 and -1 as FF FF.
  r[435] = static_cast<char>(rating & 0xFF);
  r[436] = static_cast<char>((rating >> 8) & 0xFF);
  r.replace(437, 10, "2026-12-15");
  return r;
}

}  // namespace

TEST(RecordFiles, CountsReadsAndWritesOfTrackAndAlbumSizes) {
  TempFolder t;
  for (int reclen : {447, 385}) {
    std::string a = reclen == 447 ? hand_track("/m/a.mp3", "Abba", 3) : std::string(385, 'x');
    std::string b = reclen == 447 ? hand_track("/m/b.mp3", "Blur", -1) : std::string(385, 'y');
    auto p = t.write("db" + std::to_string(reclen), a + b + "tail");  // a partial record at the end
    auto f = RecordFile::open_read(p, reclen);
    ASSERT_TRUE(f);
    // Two records of 447 bytes and the 4 bytes of "tail" make 898, and 898 / 447 gives 2 whole
    // records.
    EXPECT_EQ(f->count(), 2);
    std::string rec;
    ASSERT_TRUE(f->read(2, rec));
    EXPECT_EQ(rec, b);
    EXPECT_FALSE(f->read(3, rec));
    EXPECT_FALSE(f->read(0, rec));
    EXPECT_EQ(read_all_records(p, reclen).size(), 2u);
    // A run stops at the last whole record; none past the end or before 1.
    const std::pair<int64_t, int64_t> runs[] = {{1, 5}, {2, 1}, {3, 1}, {0, 2}, {1, 0}};
    const std::string want[] = {a + b, b, "", "", ""};
    for (size_t i = 0; i < std::size(runs); ++i) {
      // The return value counts records, not bytes: run {1, 5} finds 894 bytes, which is 2 records
      // of 447. A run that finds nothing returns 0 and must also empty rec, which still holds the
      // run before it.
      EXPECT_EQ(f->read_run(runs[i].first, runs[i].second, rec), int64_t(want[i].size()) / reclen) << i;
      EXPECT_EQ(rec, want[i]) << i;
    }
  }
  auto p = t.path() / "Records.rec";
  EXPECT_FALSE(RecordFile::open_read(p, 447));
  EXPECT_FALSE(std::filesystem::exists(p));
  {
    auto f = RecordFile::open_update(p, 447);
    ASSERT_TRUE(f);
    // Writing record 2 into an empty file leaves room for record 1, so the count is 2 and the
    // length 2 * 447 = 894.
    EXPECT_TRUE(f->write(2, hand_track("/m/c.mp3", "Cher", 5)));
    EXPECT_EQ(f->count(), 2);
    std::string rec;
    ASSERT_TRUE(f->read(2, rec));
    EXPECT_EQ(get_le16(rec, 435), 5);
    EXPECT_EQ(get_text(rec, 255, 60).substr(0, 4), "Cher");
  }
  EXPECT_EQ(file_length(p), 894);
}

TEST(RecordFiles, FixedWidthFieldsPadAndCut) {
  std::string rec;
  put_text(rec, 0, 5, "ab");
  put_text(rec, 5, 3, "toolong");
  EXPECT_EQ(rec, "ab   too");
  EXPECT_EQ(get_text(rec, 5, 3), "too");
  // Only two bytes are left from offset 6 of the 8, so a field that reaches past the end comes
  // back short.
  EXPECT_EQ(get_text(rec, 6, 10), "oo");
  EXPECT_EQ(get_text(rec, 99, 3), "");
  TempFolder t;
  auto p = t.path() / "x.cvr";
  ASSERT_TRUE(write_all_records(p, {std::string(10, 'a'), "short"}, 385));
  // Both texts are padded with spaces to 385 bytes, hence 770.
  EXPECT_EQ(file_length(p), 770);
  auto recs = read_all_records(p, 385);
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[1].substr(0, 6), "short ");
}

TEST(RecordFiles, StampTellsAnotherLengthOrAnotherFile) {
  TempFolder t;
  auto p = t.write("index.cvr", std::string(770, 'a'));
  // Opens the file anew each time, so the stamp is that of whatever file has the name now.
  auto stamp_now = [&] { return RecordFile::open_read(p, 385)->stamp(); };
  const auto first = stamp_now();
  ASSERT_TRUE(first);
  EXPECT_EQ(stamp_now(), first) << "the file as it was";
  t.write("index.cvr", std::string(385, 'a'));
  EXPECT_NE(stamp_now(), first) << "written shorter";
  // Another file renamed over it, as whole-file writers replace one.
  const auto before = stamp_now();
  // Same length and same bytes as the file it replaces, so a stamp of length or contents alone
  // could not tell them apart.
  auto other = t.write("other.cvr", std::string(385, 'a'));
  std::filesystem::rename(other, p);
  EXPECT_NE(stamp_now(), before) << "another file of the same length";
}

TEST(RecordFiles, MappedRecordsAreTheWholeRecordsAsRead) {
  TempFolder t;
  const std::string a(385, 'a'), b(385, 'b');
  auto p = t.write("albums", a + b + "partial");
  auto f = RecordFile::open_read(p, 385);
  ASSERT_TRUE(f);
  MappedRecords mapped(*f);
  ASSERT_TRUE(mapped.ok());
  EXPECT_EQ(mapped.record(1), a);
  EXPECT_EQ(mapped.record(2), b);
  // A file without a whole record has nothing to map: the caller reads it.
  auto empty = RecordFile::open_read(t.write("short", "partial"), 385);
  ASSERT_TRUE(empty);
  EXPECT_FALSE(MappedRecords(*empty).ok());
}
