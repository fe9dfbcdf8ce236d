// Each reader's tag boxes for one file of each kind, read after a file
// that filled every box, so that a box carried over from it shows.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "library_builder/builder.h"
#include "records/records.h"
#include "testing/temp_folder.h"

namespace {

using setlister::TagBoxes;
using setlister_test::Id3;

TagBoxes boxes(std::string track, std::string title, std::string artist, std::string album, std::string year,
               std::string genre, std::string comments, std::string composer, std::string mp3time) {
  TagBoxes b;
  b.txtTrack = track;
  b.txtTitle = title;
  b.txtArtist = artist;
  b.txtAlbum = album;
  b.txtYear = year;
  b.txtGenre = genre;
  b.txtComments = comments;
  b.txtComposer = composer;
  b.mp3time = mp3time;
  return b;
}

void expect_boxes(const TagBoxes& got, const TagBoxes& want) {
  EXPECT_EQ(got.txtTrack, want.txtTrack);
  EXPECT_EQ(got.txtTitle, want.txtTitle);
  EXPECT_EQ(got.txtArtist, want.txtArtist);
  EXPECT_EQ(got.txtAlbum, want.txtAlbum);
  EXPECT_EQ(got.txtYear, want.txtYear);
  EXPECT_EQ(got.txtGenre, want.txtGenre);
  EXPECT_EQ(got.txtComments, want.txtComments);
  EXPECT_EQ(got.txtComposer, want.txtComposer);
  EXPECT_EQ(got.txtOrigArtist, want.txtOrigArtist);
  EXPECT_EQ(got.txtCopyright, want.txtCopyright);
  EXPECT_EQ(got.txtURL, want.txtURL);
  EXPECT_EQ(got.txtEncodedBy, want.txtEncodedBy);
  EXPECT_EQ(got.mp3time, want.mp3time);
}

class SetlisterIntake : public ::testing::Test {
 protected:
  void SetUp() override {
    Id3 full{"Full Title", "Full Artist", "Full Album", "1999", "Full comment", "Full Genre", "9"};
    full_ = dir_.path() / "full.mp3";
    setlister_test::write_file(full_, setlister_test::mp3_bytes(full, full, 2));
  }
  // Reads the full file first, then `path` through the row builder's choice.
  TagBoxes read(const std::filesystem::path& path) {
    b_.Readtag(full_.string());
    EXPECT_EQ(b_.tags.txtGenre, "Full Genre");
    std::string p = path.string();
    std::string kind = platform_kind(p);
    if (kind == "MP3") b_.Readtag(p);
    else if (kind == "M4A" || kind == "M4P") b_.Readtag2(p);
    else b_.Readtag3(p);
    return b_.tags;
  }
  static std::string platform_kind(const std::string& p) {
    std::string k = p.substr(p.size() - 3);
    for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
  }
  testing_support::TempFolder dir_;
  std::filesystem::path full_;
  setlister::Builder b_;
};

TEST_F(SetlisterIntake, Mp3TagsByKind) {
  Id3 v1{"One Title", "One Artist", "One Album", "1981", "one comment", "", "3"};
  Id3 v2{"Two Title", "Two Artist", "", "2002", "two comment", "R&B", "4/12"};
  Id3 big = v2;
  big.comments = std::string(40000, 'c');
  struct Case {
    const char* name;
    std::optional<Id3> v1, v2;
    int seconds;
    TagBoxes want;
  } cases[] = {
      {"both.mp3", v1, v2, 75, boxes("4/12", "Two Title", "Two Artist", "", "2002", "R&B", "two comment", "", "1:15")},
      {"v1.mp3", v1, {}, 9, boxes("3", "One Title", "One Artist", "One Album", "1981", "", "one comment", "", "0:09")},
      {"v2.mp3", {}, v2, 1, boxes("4/12", "Two Title", "Two Artist", "", "2002", "R&B", "two comment", "", "0:01")},
      {"none.mp3", {}, {}, 1, boxes("", "", "", "", "", "", "", "", "0:01")},
      // A tag longer than the head read at once: its body and the first
      // frame behind it are read where they lie.
      {"big tag.mp3", v1, big, 3, boxes("4/12", "Two Title", "Two Artist", "", "2002", "R&B", big.comments, "", "0:03")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = dir_.path() / c.name;
    setlister_test::write_file(p, setlister_test::mp3_bytes(c.v1, c.v2, c.seconds));
    expect_boxes(read(p), c.want);
  }
  // A file that is not an MP3 at all: empty texts and no play time.
  auto junk = dir_.path() / "junk.mp3";
  setlister_test::write_file(junk, "not audio");
  expect_boxes(read(junk), boxes("", "", "", "", "", "", "", "", "0:00"));
}

// The item list is found by its boxes wherever it lies: behind a large
// media box, near the start, in an M4P; a file without one gives empty
// texts, and item names keep their case.
TEST_F(SetlisterIntake, M4aItemsAreFoundWhereverTheirBoxesLie) {
  TagBoxes found = boxes("", "Song", "Singer", "Record", "2010", "", "", "", "");
  struct Case {
    const char* name;
    std::string bytes;
    TagBoxes want;
  } cases[] = {
      {"start.m4a", setlister_test::m4a_bytes("Song", "Singer", "Record", "2010", 0, 50000), found},
      {"end.m4a", setlister_test::m4a_bytes("Song", "Singer", "Record", "2010", 80000), found},
      {"mid.M4P", setlister_test::m4a_bytes("P Song", "P Singer", "P Record", "2011", 29000, 1000),
       boxes("", "P Song", "P Singer", "P Record", "2011", "", "", "", "")},
      {"nomoov.m4a", std::string(40000, 'x'), boxes("", "", "", "", "", "", "", "", "")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = dir_.path() / c.name;
    setlister_test::write_file(p, c.bytes);
    expect_boxes(read(p), c.want);
  }
  std::string upper = setlister_test::m4a_bytes("Song", "Singer", "Record", "2010");
  size_t k = upper.find("\xA9nam");
  upper.replace(k + 1, 3, "NAM");
  auto p = dir_.path() / "upper.m4a";
  setlister_test::write_file(p, upper);
  TagBoxes got = read(p);
  EXPECT_EQ(got.txtTitle, "");
  EXPECT_EQ(got.txtArtist, "Singer");
}

// What ffmpeg writes, with its "moov" at the end and moved to the front:
// the texts reach the tag boxes and the track database.
TEST(SetlisterM4a, FfmpegFilesWithAndWithoutFaststartReachTheTrackDatabase) {
  testing_support::TempFolder program, music;
  program.make_program_folder();
  for (bool faststart : {false, true}) {
    SCOPED_TRACE(faststart ? "faststart" : "moov at the end");
    std::string name = faststart ? "fast" : "plain";
    auto p = music.path() / ("Band " + name) / "Album" / (name + ".m4a");
    ASSERT_TRUE(setlister_test::make_m4a(p, "Title " + name, "Band " + name, "Album " + name, "2007", faststart));
    setlister::Builder b;
    b.Readtag2(p.string());
    EXPECT_EQ(b.tags.txtTitle, "Title " + name);
    EXPECT_EQ(b.tags.txtArtist, "Band " + name);
    EXPECT_EQ(b.tags.txtAlbum, "Album " + name);
    EXPECT_EQ(b.tags.txtYear, "2007");
    EXPECT_EQ(b.tags.txtGenre, "");
  }
  setlister::Builder b;
  b.command_line_mode = true;
  b.command_args[0] = "/NEW Records";
  b.options.root = music.path();
  ASSERT_EQ(b.Generate_DB(), setlister::BuildResult::Finished);
  auto tracks = records::read_tracks(program.path() / "records.rec");
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_EQ(tracks[0].artist, "Band fast");
  EXPECT_EQ(tracks[0].title, "Title fast");
  EXPECT_EQ(tracks[0].album, "Album fast");
  EXPECT_EQ(tracks[1].artist, "Band plain");
  EXPECT_EQ(tracks[1].title, "Title plain");
  EXPECT_EQ(tracks[1].album, "Album plain");
}

// The M4A genre item and the WMA "WM/Genre" attribute reach the genre box,
// so those albums land in their genre index; a file without one leaves it
// empty, not holding the last file's genre.
TEST_F(SetlisterIntake, M4aAndWmaGenreOrEmpty) {
  struct Case {
    const char* name;
    const char* genre;
  } cases[] = {{"jazz.m4a", "Jazz"}, {"plain.m4a", ""}, {"blues.wma", "Blues"}, {"plain.wma", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = dir_.path() / c.name;
    if (platform_kind(c.name) == "M4A")
      ASSERT_TRUE(setlister_test::make_m4a(p, "Title", "Band", "Album", "2008", true, c.genre));
    else
      ASSERT_TRUE(setlister_test::make_wma(p, "Title", "Band", "Album", "2008", c.genre));
    TagBoxes got = read(p);
    EXPECT_EQ(got.txtGenre, c.genre);
    EXPECT_EQ(got.txtTitle, "Title");
  }
}

TEST_F(SetlisterIntake, OtherFilesReadTheirSideFileOrSayNoTag) {
  auto clip = dir_.path() / "clip.avi";
  setlister_test::write_file(clip, "RIFF....AVI ");
  std::string side = setlister_test::tag_file("ABBA", "Waterloo", "Hits", "The Band", "2", "1974", "Pop", "a note");
  // Blanks before an opening or after a closing element tag change nothing.
  size_t k = side.find("</Artist>");
  side.insert(k + 9, "   ");
  setlister_test::write_file(dir_.path() / "clip.avi.tag", side);
  TagBoxes want = boxes("2", "Waterloo", "ABBA", "Hits", "1974", "Pop", "a note", "The Band", "");
  // What a side file does not give stays empty rather than the last file's.
  expect_boxes(read(clip), want);

  auto bare = dir_.path() / "bare.mpeg";
  setlister_test::write_file(bare, "mpeg");
  TagBoxes none;
  none.set_all_texts("No Tag");
  expect_boxes(read(bare), none);

  // A side file cut short gives empty values, not a crash.
  auto short_clip = dir_.path() / "short.wav";
  setlister_test::write_file(short_clip, "RIFF");
  setlister_test::write_file(dir_.path() / "short.wav.tag", "<NonMP3Tag>\r\n   <Artist>X</Artist>\r\n   <Ti");
  TagBoxes s = read(short_clip);
  EXPECT_EQ(s.txtArtist, "X");
  EXPECT_EQ(s.txtTitle, "");
  EXPECT_EQ(s.txtGenre, "");
}

TEST_F(SetlisterIntake, WmaHeaderTextsAndPlayTime) {
  auto wma = dir_.path() / "song.wma";
  ASSERT_TRUE(setlister_test::make_wma(wma, "Wma Title", "Wma Artist", "Wma Album", "2004"));
  TagBoxes got = read(wma);
  EXPECT_EQ(got.txtTitle, "Wma Title");
  EXPECT_EQ(got.txtArtist, "Wma Artist");
  EXPECT_EQ(got.txtAlbum, "Wma Album");
  EXPECT_EQ(got.txtYear, "2004");
  EXPECT_EQ(got.txtComments, "");
  EXPECT_EQ(got.txtGenre, "");  // not the full file's genre
  int64_t size = static_cast<int64_t>(std::filesystem::file_size(wma));
  int64_t s = size * 8 / 64000;
  EXPECT_EQ(got.mp3time, std::to_string(s / 60) + "m " + std::to_string(s % 60) + "s");

  // A file named .wma that holds no ASF header writes no box.
  auto fake = dir_.path() / "fake.wma";
  setlister_test::write_file(fake, "not a header");
  expect_boxes(read(fake), TagBoxes{});
}

}  // namespace
