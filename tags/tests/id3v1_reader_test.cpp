// The ID3v1.1 reader class over generated 128-byte blocks.
#include "tags/id3v1_reader.h"

#include <gtest/gtest.h>

#include "tags/tests/id3_fixtures.h"
#include "testing/temp_folder.h"

using namespace id3_fixtures;
using tags::clsID3V111Reader;

// Each case is a whole file, read by a new object, and all the properties are compared even when
// no tag is expected. An absent tag has to leave the texts empty and the track 0.
TEST(Id3v1Reader, ReadsTheV11Layout) {
  struct Case {
    const char* name;
    std::string file;
    bool present;
    std::string title, comment, genre;
    int track;
  };
  // Exactly fills the 30-byte title field, so no NUL or blank marks its end.
  std::string c30 = "123456789012345678901234567890";
  // In the 30-byte comment case the v1.1 layout takes bytes 1 to 28 as the comment and byte 30 as
  // the track. That byte is the character '0', so the track is 48. Genre 147 has a name, while 148
  // and 255 give an empty text.
  const Case cases[] = {
      {"exactly 128 bytes", id3v1("Song", "A", "B", "2000", "hi", 5, 0), true, "Song", "hi", "Blues", 5},
      {"127 bytes", id3v1("Song", "A", "B", "2000", "hi", 5, 0).substr(1), false, "", "", "", 0},
      {"lower-case marker", "tag" + id3v1("Song", "A", "B", "2000", "hi", 5, 0).substr(3), false, "", "", "", 0},
      {"mixed-case marker", "TAg" + id3v1("Song", "A", "B", "2000", "hi", 5, 0).substr(3), false, "", "", "", 0},
      {"blank padding kept", std::string(300, 'x') + id3v1("Song  ", "A", "B", "2000", "", 0, 147), true, "Song  ", "", "SynthPop", 0},
      {"thirty characters whole", id3v1(c30, "A", "B", "2000", "", 0, 148), true, c30, "", "", 0},
      {"30-byte comment read as v1.1", id3v1("S", "A", "B", "2000", c30, -1, 255), true, "S", c30.substr(0, 28), "", '0'},
      {"class spellings", id3v1("S", "A", "B", "2000", "", 0, 81), true, "S", "", "Folk/Rock", 0},
  };
  testing_support::TempFolder dir;
  int n = 0;
  for (const Case& c : cases) {
    clsID3V111Reader r;
    r.ReadID3V111Tag(dir.write("a" + std::to_string(n++) + ".mp3", c.file).string(), false);
    EXPECT_EQ(r.TagPresent(), c.present) << c.name;
    EXPECT_EQ(r.SongTitle(), c.title) << c.name;
    EXPECT_EQ(r.Comment(), c.comment) << c.name;
    EXPECT_EQ(r.Genre(), c.genre) << c.name;
    EXPECT_EQ(r.Track(), c.track) << c.name;
  }
}

// The exact text counts, hyphens and case included: 84 has to give "Fast-fusion" and 146 "JPop".
TEST(Id3v1Reader, GenreSpellingsOfTheClass) {
  const std::pair<int, const char*> names[] = {{40, "AlternRock"},  {82, "National folk"}, {84, "Fast-fusion"},
                                               {123, "A Capella"},  {128, "Club House"},   {133, "NegerPunk"},
                                               {136, "Christian Gangsta"}, {146, "JPop"}};
  for (auto [g, name] : names) EXPECT_EQ(clsID3V111Reader::GenreName(g), name) << g;
}

// One object goes through all the reads, so their order matters: each step checks what the read
// before it left behind.
TEST(Id3v1Reader, StateAcrossReads) {
  testing_support::TempFolder dir;
  // The 200 bytes in front make the reader look for the block at the end of the file, not at its
  // start.
  auto tagged = dir.write("t.mp3", std::string(200, 'x') + id3v1("Song", "Band", "Disc", "1990", "c", 2, 17)).string();
  auto untagged = dir.write("u.mp3", std::string(400, 'x')).string();
  auto tiny = dir.write("tiny.mp3", "abc").string();

  clsID3V111Reader r;
  // With true the reader tells whether a tag is there but leaves the fields empty.
  r.ReadID3V111Tag(tagged, true);
  EXPECT_TRUE(r.TagPresent());
  EXPECT_EQ(r.SongTitle(), "");
  EXPECT_EQ(r.Track(), 0);

  r.ReadID3V111Tag(tagged, false);
  EXPECT_EQ(r.artist(), "Band");
  r.ReadID3V111Tag((dir.path() / "missing.mp3").string(), false);  // nothing changes
  EXPECT_TRUE(r.TagPresent());
  EXPECT_EQ(r.artist(), "Band");
  r.ReadID3V111Tag(tiny, false);  // too short: not present, fields kept
  EXPECT_FALSE(r.TagPresent());
  EXPECT_EQ(r.artist(), "Band");
  // 400 bytes could hold a block but carry no marker, so the fields are cleared as well, unlike
  // after the 3-byte file.
  r.ReadID3V111Tag(untagged, false);
  EXPECT_FALSE(r.TagPresent());
  EXPECT_EQ(r.artist(), "");
  EXPECT_EQ(r.Genre(), "");
}
