// The player's media header classes over generated MP3 and WMA files.
#include "player/playback/infotag.h"

#include <gtest/gtest.h>

#include "tags/tests/id3_fixtures.h"
#include "testing/temp_folder.h"

using namespace id3_fixtures;
using player_lib::Infotag;

namespace {

// Album, year and comment are fixed and end in 2, while the ID3v1 block of the test below ends its
// texts in 1, so a text taken from the wrong tag shows at once.
std::string v23(std::string_view title, std::string_view artist) {
  return tag(3, 0, frame23("TIT2", text0(title)) + frame23("TPE1", text0(artist)) + frame23("TALB", text0("Alb2")) +
                       frame23("TYER", text0("2002")) + frame23("COMM", bytes({0}) + "eng" + bytes({0}) + "Com2"),
             16);
}

}  // namespace

TEST(Infotag, TagTextsComeFromTheRightReader) {
  struct Case {
    const char* name;
    std::string file;
    std::string title, artist, album, year, comments;
  };
  std::string frame = mpeg_frame({0xFF, 0xFB, 0x90, 0x64}, 2000);
  std::string v1 = id3v1("Title1", "Artist1", "Alb1", "2001", "Com1", 3, 17);
  const Case cases[] = {
      {"both tags: ID3v2", v23("Title2", "Artist2") + frame + v1, "Title2", "Artist2", "Alb2", "2002", "Com2"},
      {"ID3v1.1 only", frame + v1, "Title1", "Artist1", "Alb1", "2001", "Com1"},
      {"ID3v2.4 is not read by the class: ID3v1.1", tag(4, 0, frame24("TIT2", text0("T4"))) + frame + v1, "Title1", "Artist1",
       "Alb1", "2001", "Com1"},
      {"neither", frame, "", "", "", "", ""},
  };
  testing_support::TempFolder dir;
  for (const Case& c : cases) {
    // The values read are shared by all Infotag objects, so a new one does not start empty: the
    // "neither" row also proves that the texts of the row before it are cleared.
    Infotag t;
    // True is expected even for the file without tags, so the result does not tell whether a tag
    // was found.
    EXPECT_TRUE(t.Find_Header_Tags(dir.write("s.mp3", c.file).string())) << c.name;
    EXPECT_EQ(t.Title(), c.title) << c.name;
    EXPECT_EQ(t.artist(), c.artist) << c.name;
    EXPECT_EQ(t.album(), c.album) << c.name;
    EXPECT_EQ(t.Year(), c.year) << c.name;
    EXPECT_EQ(t.Comments(), c.comments) << c.name;
  }
}

TEST(Infotag, DecodesTheFirstFrameHeader) {
  struct Case {
    const char* name;
    std::string file;
    int16_t bitrate;
    std::string frequency, mode;
    bool is_protected, copyright;
    int32_t length;
  };
  std::string tag4106 = tag(3, 0, frame23("TIT2", text0("x")), 4096 - 17);  // 4,106 bytes with its header
  // The frame fills the file up to 4,000,000 bytes in all, and 4,000,000 x 8 / 128,000 gives the
  // 250 seconds expected below.
  std::string big = tag4106 + mpeg_frame({0xFF, 0xFB, 0x90, 0x64}, 4000000 - tag4106.size());
  // A tag whose last byte is 0xFF: that byte starts the frame.
  std::string ff_end = tag(3, 0, frame23("PRIV", std::string(8, 'p') + "\xFF")) + bytes({0xF3, 0x80, 0x4C}) + std::string(100, '\0');
  const Case cases[] = {
      // IsProtected is the header's protection bit as it stands.
      {"FF FB 90 64", mpeg_frame({0xFF, 0xFB, 0x90, 0x64}, 16000), 128, "44100", "Joint Stereo", true, false, 1},
      {"protection bit 0", mpeg_frame({0xFF, 0xFA, 0x90, 0xC8}, 16000), 128, "44100", "Mono", false, true, 1},
      {"MPEG-2 Layer III index 1000", mpeg_frame({0xFF, 0xF3, 0x80, 0x00}, 8000), 64, "22050", "Stereo", true, false, 1},
      {"4,000,000 bytes behind a 4,106-byte tag", big, 128, "44100", "Joint Stereo", true, false, 250},
      {"tag ending in 0xFF", ff_end, 64, "22050", "Joint Stereo", true, true, 0},
      {"free format", mpeg_frame({0xFF, 0xFB, 0x00, 0x00}, 1000), 0, "44100", "Stereo", true, false, 0},
      {"no 0xFF behind the tag", std::string(500, 'a'), 0, "0", "", false, false, 0},
  };
  testing_support::TempFolder dir;
  for (const Case& c : cases) {
    Infotag t;
    auto p = dir.write("f.mp3", c.file);
    // ASSERT rather than EXPECT: without a successful read the checks below would say nothing
    // about this file.
    ASSERT_TRUE(t.Find_Header_Tags(p.string())) << c.name;
    EXPECT_EQ(t.Bitrate(), c.bitrate) << c.name;
    EXPECT_EQ(t.Frequency(), c.frequency) << c.name;
    EXPECT_EQ(t.Mode(), c.mode) << c.name;
    EXPECT_EQ(t.IsProtected(), c.is_protected) << c.name;
    EXPECT_EQ(t.IsCopyright(), c.copyright) << c.name;
    EXPECT_EQ(t.Length(), c.length) << c.name;
    // The size is decimal text and counts the whole file, tag included.
    EXPECT_EQ(t.FileSize(), std::to_string(c.file.size())) << c.name;
    EXPECT_EQ(t.Layer(), 0) << c.name;
  }
  EXPECT_EQ(player_lib::header_values().layer, 0);  // the last case found no frame
}

TEST(Infotag, ExtensionsAndLifetime) {
  testing_support::TempFolder dir;
  // The mixed-case extension checks that the type is matched without regard to case.
  auto mp3 = dir.write("Song.Mp3", mpeg_frame({0xFF, 0xFB, 0x90, 0x64}, 16000) + id3v1("T", "A", "L", "Y", "", 0, 0)).string();
  {
    Infotag t;
    EXPECT_TRUE(t.Find_Header_Tags(mp3));
  }
  EXPECT_EQ(Infotag().Title(), "T");  // the values outlive the object that read them
  Infotag t;
  // A type the class does not handle gives false and also wipes the shared values, which still
  // held "T" from the read above.
  EXPECT_FALSE(t.Find_Header_Tags((dir.path() / "README").string()));
  EXPECT_EQ(t.Title(), "");
  EXPECT_EQ(t.Bitrate(), 0);
  EXPECT_EQ(t.FileSize(), "");
  EXPECT_FALSE(t.Find_Header_Tags(mp3 + ".ogg"));
  // A missing file with a handled extension still gives true; the empty FileSize is what tells it
  // apart from one that was read.
  EXPECT_TRUE(t.Find_Header_Tags((dir.path() / "missing.mp3").string()));
  EXPECT_EQ(t.FileSize(), "");

  // WMA: the player's copy of the header text scan.
  std::string text;
  // Each character is followed by a zero byte, as in UTF-16 little-endian text, so the 15
  // characters take 30 bytes.
  for (char c : std::string("Stereo 160 kbps")) text += std::string{c, '\0'};
  // 10 + 30 + 200,000 bytes make the 200,040 used in the length below.
  auto wma = dir.write("a.WMA", std::string(10, '\x01') + text + std::string(200000, '\0')).string();
  EXPECT_TRUE(t.Find_Header_Tags(wma));
  EXPECT_EQ(t.Bitrate(), 160);
  EXPECT_EQ(t.Mode(), "Stereo");
  // The division gives 8.64, so the expected 9 also pins rounding to the nearest second rather
  // than cutting off.
  EXPECT_EQ(t.Length(), 9);  // (200,040 x 8 - 217,480) / 160,000
  EXPECT_EQ(t.Header(), "Stereo 160 kbps");
}
