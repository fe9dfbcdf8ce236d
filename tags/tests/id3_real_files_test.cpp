// Real files made here by sox, lame and ffmpeg: the readers give the texts
// and play times those tools wrote. Skipped where a tool is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tags/id3_module.h"
#include "tags/id3v1_reader.h"
#include "tags/id3v2_reader.h"
#include "tags/m4a_items.h"
#include "tags/mpeg_info.h"
#include "tags/wma_text_scan.h"
#include "testing/temp_folder.h"

namespace {

// The shell's own "command -v" looks a tool up without running it. Exit status 0 means it was
// found, and both output streams are thrown away to keep the test log readable.
bool have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// The files are made once for the suite and shared by the tests, so the folder and the flag are
// static. SetUpTestSuite fills them, SetUp checks the flag before each test, and TearDownTestSuite
// removes the folder.
class RealFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testing_support::TempFolder;
    // Leaving here keeps made_ false, which makes SetUp skip the tests.
    if (!have("sox") || !have("lame") || !have("ffmpeg")) return;
    const std::string d = dir_->path().string();
    // The input has its full path and the trailing blank lets output options follow. With -nostdin
    // ffmpeg leaves the terminal alone, and -y overwrites without asking.
    const std::string ff = "ffmpeg -nostdin -loglevel error -y -i '" + d + "/s.wav' ";
    // Joined with &&, the chain stops at the first failure. s.wav has to come first, since the
    // later commands encode it: 3 seconds of a 440 Hz tone, two channels at 44100 Hz, the length
    // and rate Mp3PlayTimes expects. vbr.mp3 gets an ID3v1 tag and no ID3v2 one.
    const std::string cmd =
        "cd '" + d + "' && sox -n -r 44100 -c 2 s.wav synth 3 sine 440 && "
        "lame --quiet -b 128 --tt 'Cbr Title' --ta 'Cbr Artist' --tl 'Cbr Album' --ty 2003 --tc 'A comment' --tn 5 "
        "--add-id3v2 s.wav cbr.mp3 && "
        "lame --quiet -V 2 --tt 'Vbr Title' --ta 'Vbr Artist' --id3v1-only s.wav vbr.mp3 && " +
        ff + "-c:a libmp3lame -b:a 96k -metadata title='Ff Title' -metadata artist='Ff Artist' -metadata date=2010 ff.mp3 && " +
        ff + "-c:a libmp3lame -b:a 96k -id3v2_version 3 -metadata title='Ff3 Title' ff3.mp3 && " +
        ff + "-c:a aac -metadata title='M Title' -metadata artist='M Artist' -metadata album='M Album' -metadata date=2011 a.m4a && " +
        ff + "-c:a aac -movflags faststart -metadata title='M Title' -metadata artist='M Artist' -metadata album='M Album' "
             "-metadata date=2011 a_fast.m4a && " +
        ff + "-c:a wmav2 -b:a 128k -metadata title='W Title' -metadata artist='W Artist' -metadata album='W Album' "
             "-metadata WM/Year=2012 w.wma";
    // One failed command, such as an encoder this ffmpeg was built without, also skips the whole
    // suite instead of failing it.
    made_ = std::system(cmd.c_str()) == 0;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    if (!made_) GTEST_SKIP() << "sox, lame or ffmpeg missing";
  }
  static std::string path(const char* name) { return (dir_->path() / name).string(); }

  static inline testing_support::TempFolder* dir_ = nullptr;
  static inline bool made_ = false;
};

}  // namespace

TEST_F(RealFiles, Mp3TagsThroughTheModule) {
  struct Case {
    const char* file;
    bool v2;
    std::string title, artist, year, comments, track;
  };
  // ff.mp3 has ffmpeg's default ID3v2.4 tag and ff3.mp3 asks for ID3v2.3, so ReadID3v2Tag meets
  // both versions.
  const Case cases[] = {
      {"cbr.mp3", true, "Cbr Title", "Cbr Artist", "2003", "A comment", "5"},
      {"vbr.mp3", false, "Vbr Title", "Vbr Artist", "", "", ""},
      {"ff.mp3", true, "Ff Title", "Ff Artist", "2010", "", ""},
      {"ff3.mp3", true, "Ff3 Title", "", "", "", ""},
  };
  for (const Case& c : cases) {
    // A new struct per file keeps texts of the last file from passing for this one's. For vbr.mp3
    // the ID3v2 call returns false and the ID3v1 call then fills the same struct.
    tags::id3_info info;
    EXPECT_EQ(tags::ReadID3v2Tag(path(c.file), info), c.v2) << c.file;
    if (!c.v2) {
      ASSERT_TRUE(tags::ReadID3v1Tag(path(c.file), info)) << c.file;
    }
    EXPECT_EQ(info.title, c.title) << c.file;
    EXPECT_EQ(info.artist, c.artist) << c.file;
    EXPECT_EQ(info.year, c.year) << c.file;
    EXPECT_EQ(info.comments, c.comments) << c.file;
    EXPECT_EQ(info.track, c.track) << c.file;
  }
}

TEST_F(RealFiles, Mp3PlayTimes) {
  struct Case {
    const char* file;
    // True for the constant-rate files too: h.vbr is expected wherever a Xing or Info header
    // stands, so it does not tell whether the rate varies.
    bool vbr_header;
    // Both bounds are inclusive, in kbps. A -V 2 file has no set rate, so vbr.mp3 gets the full
    // Layer III range of 32 to 320.
    int bitrate_low, bitrate_high;
  };
  // lame writes an Info header into CBR files and a Xing header into VBR ones.
  // Their averages come from the counts there, so they sit near the set rate.
  const Case cases[] = {{"cbr.mp3", true, 127, 130}, {"vbr.mp3", true, 32, 320}, {"ff.mp3", true, 95, 98}};
  for (const Case& c : cases) {
    tags::mpeg_info h;
    ASSERT_TRUE(tags::ReadMPEGHeader(path(c.file), h)) << c.file;
    EXPECT_EQ(h.seconds, 3) << c.file;
    EXPECT_EQ(h.vbr, c.vbr_header) << c.file;
    EXPECT_GE(h.bitrate, c.bitrate_low) << c.file;
    EXPECT_LE(h.bitrate, c.bitrate_high) << c.file;
    EXPECT_EQ(h.sample_rate, 44100) << c.file;
    EXPECT_EQ(h.version_layer, "version 1 layer 3") << c.file;
  }
  tags::mpeg_info cbr;
  // The result needs no check, as the loop above has already asserted it for this file.
  tags::ReadMPEGHeader(path("cbr.mp3"), cbr);
  EXPECT_EQ(cbr.id3v1_version, 1);
  EXPECT_EQ(cbr.id3v2_version, 3);
}

TEST_F(RealFiles, Mp3TagsThroughTheClasses) {
  tags::clsID3V230Reader v2;
  v2.ReadID3V230Tag(path("cbr.mp3"), false, false);
  EXPECT_TRUE(v2.TagPresent());
  EXPECT_EQ(v2.SongTitle(), "Cbr Title");  // lame writes UTF-16 with a mark
  EXPECT_EQ(v2.artist(), "Cbr Artist");
  EXPECT_EQ(v2.Comment(), "A comment");
  // The class gives the track as a number, where ReadID3v2Tag gave the text "5".
  EXPECT_EQ(v2.Track(), 5);
  tags::clsID3V111Reader v1;
  v1.ReadID3V111Tag(path("vbr.mp3"), false);
  EXPECT_TRUE(v1.TagPresent());
  EXPECT_EQ(v1.SongTitle(), "Vbr Title");
}

TEST_F(RealFiles, M4aItemsWithAndWithoutFaststart) {
  // With faststart the moov box, which holds the tags, stands before the audio; without it, after.
  // The reader has to find it in both places.
  for (const char* f : {"a.m4a", "a_fast.m4a"}) {
    tags::m4a_items items;
    ASSERT_TRUE(tags::ReadM4AItems(path(f), items)) << f;
    EXPECT_EQ(items.title, "M Title") << f;
    EXPECT_EQ(items.artist, "M Artist") << f;
    EXPECT_EQ(items.album, "M Album") << f;
    EXPECT_EQ(items.year, "2011") << f;
  }
}

TEST_F(RealFiles, WmaTextScan) {
  tags::wma_text_values v;
  ASSERT_TRUE(tags::Get_WMA_Header(path("w.wma"), v));
  EXPECT_EQ(v.Title, "W Title");
  EXPECT_EQ(v.artist, "W Artist");
  EXPECT_EQ(v.album, "W Album");
  EXPECT_EQ(v.Year, "2012");
  EXPECT_EQ(v.Bitrate, 0);  // this writer puts no "kbps" text in the header
  EXPECT_EQ(v.FileSize, std::to_string(std::filesystem::file_size(path("w.wma"))));
}
