// The record layouts are checked against bytes laid out here by hand, so a
// shifted offset or a wrong byte order in the code cannot hide behind a
// round trip through the same code.
#include "records/records.h"

#include <gtest/gtest.h>

#include <cstring>

#include "testing/temp_folder.h"

namespace {

using records::AlbumRecord;
using records::NameRules;
using records::TrackRecord;

// Checks the fixed-record files from three sides: the exact bytes of one record, the handling of
// whole files and their backups, and the names, folders and dates derived from texts. Expected
// bytes come from small helpers that cut or blank-fill each field to its width; they are compared
// with what the encoders and writers give, or fed to the decoders and readers. The tests that
// touch the disk each make their own temporary folder, so they share no files and need no order.
std::string padded(std::string_view s, size_t width) {
  std::string out(s.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// A track record as the file holds it, built field by field.
std::string track_bytes(std::string_view path, std::string_view artist, std::string_view title,
                        std::string_view album, unsigned char rating_lo, unsigned char rating_hi,
                        std::string_view date) {
  std::string b = padded(path, 255) + padded(artist, 60) + padded(title, 60) + padded(album, 60);
  // The rating takes two bytes, low byte first, at offsets 435 and 436 (255 + 3 * 60 = 435). The
  // date then starts at 437 and ends the record at 447.
  b += static_cast<char>(rating_lo);
  b += static_cast<char>(rating_hi);
  b += padded(date, 10);
  return b;
}

std::string album_bytes(std::string_view folder, std::string_view artist, std::string_view album,
                        std::string_view date) {
  // An album record has neither title nor rating, so its date starts at 255 + 2 * 60 = 375 and the
  // record ends at 385.
  return padded(folder, 255) + padded(artist, 60) + padded(album, 60) + padded(date, 10);
}

TEST(TrackRecordLayout, EncodesEachFieldAtItsOffset) {
  // The rating -2 is 0xFFFE in 16 bits, so the file must hold FE before FF. The two bytes differ,
  // which makes a swapped order visible.
  TrackRecord r{"/srv/music/Abba/Gold/01 Intro.mp3", "Abba", "Intro", "Gold", -2, "2026-12-15"};
  std::string expect = track_bytes(r.path, "Abba", "Intro", "Gold", 0xFE, 0xFF, "2026-12-15");
  ASSERT_EQ(expect.size(), 447u);
  EXPECT_EQ(records::encode_track(r), expect);
}

TEST(TrackRecordLayout, DecodesAndTrimsHandMadeBytes) {
  // 0x2C + 0x01 * 256 = 44 + 256 = 300, a rating that needs both bytes. The path and artist carry
  // leading blanks to show that trimming works at the front as well as on the padding. The date
  // comes back as the stored text and is not turned into ISO form.
  std::string b = track_bytes("  /m/a.mp3", " The Who ", "Baba", "", 0x2C, 0x01, "12/1/2007");
  TrackRecord r = records::decode_track(b);
  EXPECT_EQ(r.path, "/m/a.mp3");
  EXPECT_EQ(r.artist, "The Who");
  EXPECT_EQ(r.title, "Baba");
  EXPECT_EQ(r.album, "");
  EXPECT_EQ(r.rating, 300);
  EXPECT_EQ(r.date_added, "12/1/2007");
}

TEST(AlbumRecordLayout, EncodesAndDecodesHandMadeBytes) {
  AlbumRecord a{"/srv/music/Abba/Gold/", "Abba", "Gold", "2026-12-01"};
  std::string expect = album_bytes(a.folder_path, "Abba", "Gold", "2026-12-01");
  ASSERT_EQ(expect.size(), 385u);
  EXPECT_EQ(records::encode_album(a), expect);
  EXPECT_EQ(records::decode_album(album_bytes(" /x/ ", "Various Artists ", "Now 12", "")),
            (AlbumRecord{"/x/", "Various Artists", "Now 12", ""}));
}

TEST(LibraryRecordFields, TextsAreCutOrFilledToTheirWidth) {
  // The 61st byte is a different letter, so an artist field written one byte too wide would show a
  // Z where the title should start.
  std::string artist61(60, 'a');
  artist61 += 'Z';
  TrackRecord r{std::string(300, 'p'), artist61, "Seven77", "", 0, "2026-12-15-extra"};
  std::string b = records::encode_track(r);
  ASSERT_EQ(b.size(), 447u);
  EXPECT_EQ(b.substr(0, 255), std::string(255, 'p'));
  EXPECT_EQ(b.substr(255, 60), std::string(60, 'a'));
  // The title starts at 255 + 60 = 315; its 7 bytes are followed by 53 blanks to fill the 60.
  EXPECT_EQ(b.substr(315, 60), "Seven77" + std::string(53, ' '));
  EXPECT_EQ(b.substr(437, 10), "2026-12-15");
  TrackRecord back = records::decode_track(b);
  EXPECT_EQ(back.artist, std::string(60, 'a'));
  EXPECT_EQ(back.title, "Seven77");
}

TEST(LibraryRecordFiles, CountWholeRecordsOnly) {
  testing_support::TempFolder t;
  std::string one = track_bytes("/m/1.mp3", "A", "T1", "L", 0, 0, "2026-01-01");
  std::string two = track_bytes("/m/2.mp3", "B", "T2", "L", 5, 0, "2026-01-02");
  // The sizes sit around the record length: 446 bytes is one short of a record and counts as none,
  // while 900 / 447 leaves two records and a tail of 6 bytes.
  struct Case {
    const char* name;
    std::string bytes;
    int64_t tracks;
  } cases[] = {
      {"empty.rec", "", 0},
      {"short.rec", one.substr(0, 446), 0},
      {"two.rec", one + two, 2},                 // 894 bytes
      {"two_and_tail.rec", one + two + "XXXXXX", 2},  // 900 bytes
  };
  for (const auto& c : cases) {
    auto p = t.write(c.name, c.bytes);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(records::track_count(p), c.tracks);
    auto all = records::read_tracks(p);
    ASSERT_EQ(static_cast<int64_t>(all.size()), c.tracks);
    if (c.tracks == 2) {
      EXPECT_EQ(all[0].path, "/m/1.mp3");
      EXPECT_EQ(all[1].title, "T2");
      EXPECT_EQ(all[1].rating, 5);
      auto f = records::TrackFile::open(p);
      ASSERT_TRUE(f);
      EXPECT_EQ(f->count(), 2);
      EXPECT_EQ(f->read(2)->date_added, "2026-01-02");
      EXPECT_FALSE(f->read(3));  // the 6-byte tail is no record
    }
  }
  EXPECT_EQ(records::track_count(t.path() / "missing.rec"), 0);
  EXPECT_TRUE(records::read_tracks(t.path() / "missing.rec").empty());
  EXPECT_FALSE(records::TrackFile::open(t.path() / "missing.rec"));
  // Looking for a missing file must not create it, as opening a stream for writing would.
  EXPECT_FALSE(std::filesystem::exists(t.path() / "missing.rec"));
  // 1156 bytes divided by 385 gives 3 with one byte left over, so the album count ignores a tail
  // too.
  EXPECT_EQ(records::album_count(t.write("a.cvr", std::string(385 * 3 + 1, ' '))), 3);
}

TEST(LibraryRecordFiles, WritersProduceTheHandMadeBytes) {
  testing_support::TempFolder t;
  std::vector<TrackRecord> tracks{{"/m/1.mp3", "A", "T1", "L", 0, "2026-01-01"},
                                  {"/m/2.mp3", "B", "T2", "L", 5, "2026-01-02"}};
  auto p = t.path() / "x.rec";
  ASSERT_TRUE(records::write_tracks(p, tracks));
  EXPECT_EQ(t.read("x.rec"), track_bytes("/m/1.mp3", "A", "T1", "L", 0, 0, "2026-01-01") +
                                 track_bytes("/m/2.mp3", "B", "T2", "L", 5, 0, "2026-01-02"));
  // An empty list is still written: the file stays, with no bytes, and the two earlier records are
  // gone.
  ASSERT_TRUE(records::write_tracks(p, {}));
  EXPECT_EQ(std::filesystem::file_size(p), 0u);

  // Appending keeps whole records and drops a torn tail.
  auto c = t.write("g.cvr", album_bytes("/a/", "A", "X", "") + "torn");
  // If the four torn bytes stayed, the new record would start at offset 389 instead of 385 and its
  // fields would be read four bytes out of place.
  ASSERT_TRUE(records::append_albums(c, {{"/b/", "B", "Y", "2026-02-02"}}));
  EXPECT_EQ(t.read("g.cvr"), album_bytes("/a/", "A", "X", "") + album_bytes("/b/", "B", "Y", "2026-02-02"));
  ASSERT_TRUE(records::append_albums(t.path() / "new_file.cvr", {{"/c/", "C", "Z", ""}}));
  EXPECT_EQ(t.read("new_file.cvr"), album_bytes("/c/", "C", "Z", ""));
}

TEST(LibraryRecordFiles, AlbumFileRewritesOneRecordInPlace) {
  testing_support::TempFolder t;
  auto p = t.write("r.cvr", album_bytes("/a/", "A", "X", "") + album_bytes("/b/", "B", "Y", ""));
  auto f = records::AlbumFile::open(p);
  ASSERT_TRUE(f);
  ASSERT_TRUE(f->write(2, {"/b/", "Bee", "Why", "2026-03-03"}));
  // Record 3 would be the next one after the end, yet writing does not extend the file; the
  // comparison below shows it still holds two records.
  EXPECT_FALSE(f->write(3, {"/c/", "C", "Z", ""}));
  // The file is read while f is still open, so a rewritten record must have reached it by the time
  // write returns, not only on closing.
  EXPECT_EQ(t.read("r.cvr"), album_bytes("/a/", "A", "X", "") + album_bytes("/b/", "Bee", "Why", "2026-03-03"));
  EXPECT_FALSE(records::AlbumFile::open(t.path() / "none.cvr"));
  EXPECT_FALSE(std::filesystem::exists(t.path() / "none.cvr"));
}

// A damaged tag's genre never makes a file name that cannot be written.
TEST(LibraryIndexNames, ControlCharactersOfAGenreAreDropped) {
  // Texts with a NUL inside are given with their length, since a string made from a plain literal
  // ends at the first NUL. A text with nothing left after the dropping gets the same name as an
  // empty one.
  struct Case { std::string text, name; } cases[] = {
      {std::string("\0", 1), "No-Genre"},
      {std::string("Ro\0ck", 5), "Rock"},
      {"\tJazz\r\n", "Jazz"},
      {"\x01\x1f\x7f", "No-Genre"},
      {"Pop/\x02Rock", "Pop-Rock"},
      {"Caf\xe9", "Caf\xe9"},  // a Windows-1252 letter is no control character
  };
  for (const auto& c : cases)
    for (auto rules : {NameRules::Generate, NameRules::Update})
      EXPECT_EQ(records::genre_index_name(c.text, rules), c.name) << c.text;
}

// Each row holds one text and its four expected names. Both slashes become "-" in all four
// columns, but the colon becomes a dot, a blank, a blank, or stays. The star, question mark and
// double quote stay for a generated genre and an updated artist and are replaced for the other
// two. So one tag can have different file names after a rebuild and after an update, and a caller
// must pass the rules that match the file it looks for.
TEST(LibraryIndexNames, BothRuleSets) {
  struct Case {
    std::string text;
    std::string genre_generate, genre_update, artist_generate, artist_update;
  } cases[] = {
      {"", "No-Genre", "No-Genre", "No-tag", "No-tag"},
      {"Rock/Pop: Live", "Rock-Pop. Live", "Rock-Pop  Live", "Rock-Pop  Live", "Rock-Pop: Live"},
      {"AC/DC", "AC-DC", "AC-DC", "AC-DC", "AC-DC"},
      {"a\\b", "a-b", "a-b", "a-b", "a-b"},
      {"Who*?\"", "Who*?\"", "Who  '", "Who  '", "Who*?\""},
      {"R&B", "R&B", "R&B", "R&B", "R&B"},
      {" Mixed Case ", " Mixed Case ", " Mixed Case ", " Mixed Case ", " Mixed Case "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(records::genre_index_name(c.text, NameRules::Generate), c.genre_generate);
    EXPECT_EQ(records::genre_index_name(c.text, NameRules::Update), c.genre_update);
    EXPECT_EQ(records::artist_index_name(c.text, NameRules::Generate), c.artist_generate);
    EXPECT_EQ(records::artist_index_name(c.text, NameRules::Update), c.artist_update);
  }
  // The length limits: at the limit the text keeps its own name.
  for (auto rules : {NameRules::Generate, NameRules::Update}) {
    EXPECT_EQ(records::genre_index_name(std::string(100, 'g'), rules), std::string(100, 'g'));
    // One byte over the limit replaces the whole name with a fixed one instead of cutting it. The
    // limit is 100 for genres and 200 for artists.
    EXPECT_EQ(records::genre_index_name(std::string(101, 'g'), rules), "Bad-Genre");
    EXPECT_EQ(records::artist_index_name(std::string(200, 'a'), rules), std::string(200, 'a'));
    EXPECT_EQ(records::artist_index_name(std::string(201, 'a'), rules), "Bad-Tag");
  }
}

TEST(LibraryBackups, KeepThePreviousFileByteForByte) {
  testing_support::TempFolder t;
  auto rec = t.path() / "Records.rec";
  auto bak = t.path() / records::track_backup_name("Records");
  EXPECT_EQ(bak.filename(), "Records.bak");
  EXPECT_EQ(records::album_index_backup_name("Records"), "Records.cvr.bak");

  // No file: nothing to keep, an old backup stays.
  t.write("Records.bak", "older");
  // Having no file to back up counts as success, so a first build can go on.
  ASSERT_TRUE(records::backup_file(rec, bak));
  EXPECT_EQ(t.read("Records.bak"), "older");

  std::string first = track_bytes("/m/1.mp3", "A", "T", "L", 0, 0, "2026-01-01");
  t.write("Records.rec", first);
  ASSERT_TRUE(records::backup_file(rec, bak));
  EXPECT_EQ(t.read("Records.bak"), first);
  EXPECT_EQ(t.read("Records.rec"), first);  // in place until its writer replaces it

  // The writer's atomic replace leaves the backup holding the old bytes.
  ASSERT_TRUE(records::write_tracks(rec, {{"/m/2.mp3", "B", "U", "M", 1, "2026-01-02"}}));
  // This holds even for a backup that shares its data with the file, as a hard link does, because
  // the replace puts a new file under the old name. Rewriting the file in place would change such
  // a backup too.
  EXPECT_EQ(t.read("Records.bak"), first);
  EXPECT_EQ(records::read_tracks(rec).at(0).path, "/m/2.mp3");
  EXPECT_FALSE(std::filesystem::exists(t.path() / "Records.bak.link"));
}

TEST(LibraryRecordPaths, AlbumFolderAndDates) {
  EXPECT_EQ(records::album_folder_of("/srv/music/Abba/Gold/01 Intro.mp3"), "/srv/music/Abba/Gold/");
  // The only slash is also the last one, so the folder is the root itself; a path without a slash
  // has no folder and gives an empty text.
  EXPECT_EQ(records::album_folder_of("/x.mp3"), "/");
  EXPECT_EQ(records::album_folder_of("x.mp3"), "");
  EXPECT_EQ(records::date_text({2026, 3, 4}), "2026-03-04");
  auto iso = records::parse_date_text("2026-03-04");
  // The month comes first: a day-first reading would give 3 April and fail the comparison of day
  // numbers below. The blank at the end stands for the padding a stored field can carry.
  auto us = records::parse_date_text("3/4/2026 ");
  ASSERT_TRUE(iso && us);
  EXPECT_EQ(iso->days_since_epoch(), us->days_since_epoch());
  EXPECT_FALSE(records::parse_date_text("soon"));
}

}  // namespace
