// MPEG stream information over generated frame headers.
#include "tags/mpeg_info.h"

#include <gtest/gtest.h>

#include "tags/tests/id3_fixtures.h"
#include "testing/temp_folder.h"

using namespace id3_fixtures;
using tags::mpeg_info;

namespace {

// The tables below fill this by position, so the order of the fields must not change. The bit rate
// is in kbit/s.
struct Want {
  bool found;
  std::string version_layer;
  int32_t bitrate, sample_rate, seconds;
  bool vbr;
  std::string channel_mode;
  bool crc;
};

}  // namespace

TEST(MpegHeader, DecodesHeadersAndPlayTimes) {
  struct Case {
    const char* name;
    std::string file;
    Want want;
  };
  // A stereo MPEG-1 frame keeps its Xing header 36 bytes in; mono 21.
  std::string stereo = mpeg_frame({0xFF, 0xFB, 0x90, 0x00}, 36) + xing("Xing", 3, 10000, 10000 * 522);
  // Flags 3 announce both counts, and these replace the header's 128 kbit/s. 522 bytes a frame x 8
  // x 44100 / 1152 is about 159,863 bit/s, so 160; 10000 x 1152 / 44100 is about 261 seconds.
  std::string mono = mpeg_frame({0xFF, 0xFB, 0x90, 0xC0}, 21) + xing("Info", 3, 10000, 10000 * 522);
  // With only one of the two counts flagged, here and in the next line, no average can be formed.
  // Both cases expect the frame header's own 128 kbit/s and vbr false.
  std::string only_frames = mpeg_frame({0xFF, 0xFB, 0x90, 0x00}, 36) + xing("Xing", 1, 10000, 0);
  std::string only_bytes = mpeg_frame({0xFF, 0xFB, 0x90, 0x00}, 36) + xing("Xing", 2, 10000, 4000000);
  // Here the byte count comes before the frame count. 5000 x 1152 / 44100 is 130.6 seconds,
  // expected as 131, so the play time is rounded and not cut off.
  std::string vbri = mpeg_frame({0xFF, 0xFB, 0x90, 0x00}, 36) + "VBRI" + std::string(6, '\0') + be32(5000 * 400) + be32(5000);
  // Play time at a constant rate comes from the file size: 4,000,000 x 8 / 128,000 = 250 seconds.
  std::string cbr_4m = mpeg_frame({0xFF, 0xFB, 0x90, 0x00}, 4000000);
  std::string no_crc_bit = mpeg_frame({0xFF, 0xFA, 0x90, 0x00}, 1000);
  // The small files show the same sum: 8000 bytes at 64 kbit/s give 1 second, 1000 bytes at 128
  // kbit/s give 0. A reserved layer fails but leaves the version text already set. A reserved
  // sample rate still counts as found, with rate, bit rate and time all 0, even with Xing counts
  // that would otherwise be divided by it.
  const Case cases[] = {
      {"MPEG-1 Layer III CBR, 4,000,000 bytes", cbr_4m, {true, "version 1 layer 3", 128, 44100, 250, false, "Stereo", false}},
      {"protection bit 0 means a CRC", no_crc_bit, {true, "version 1 layer 3", 128, 44100, 0, false, "Stereo", true}},
      {"MPEG-2 Layer III", mpeg_frame({0xFF, 0xF3, 0x80, 0x40}, 8000), {true, "version 2 layer 3", 64, 22050, 1, false, "Joint stereo", false}},
      {"MPEG-2.5 Layer III", mpeg_frame({0xFF, 0xE3, 0x80, 0x80}, 8000), {true, "version 2.5 layer 3", 64, 11025, 1, false, "Dual channel", false}},
      {"MPEG-1 Layer II", mpeg_frame({0xFF, 0xFD, 0xE4, 0xC0}, 1000), {true, "version 1 layer 2", 384, 48000, 0, false, "Mono", false}},
      {"MPEG-2 Layer I", mpeg_frame({0xFF, 0xF7, 0xE8, 0x00}, 1000), {true, "version 2 layer 1", 256, 16000, 0, false, "Stereo", false}},
      {"Xing in a stereo frame", stereo, {true, "version 1 layer 3", 160, 44100, 261, true, "Stereo", false}},
      {"Info in a mono frame", mono, {true, "version 1 layer 3", 160, 44100, 261, true, "Mono", false}},
      {"Xing with the frame count alone is CBR", only_frames, {true, "version 1 layer 3", 128, 44100, 0, false, "Stereo", false}},
      {"Xing with the byte flag alone reads neither", only_bytes, {true, "version 1 layer 3", 128, 44100, 0, false, "Stereo", false}},
      // 400 bytes a frame: 122.5 kbit/s, rounded half to even.
      {"VBRI", vbri, {true, "version 1 layer 3", 122, 44100, 131, true, "Stereo", false}},
      {"free format bitrate", mpeg_frame({0xFF, 0xFB, 0x00, 0x00}, 1000), {true, "version 1 layer 3", 0, 44100, 0, false, "Stereo", false}},
      {"reserved version", mpeg_frame({0xFF, 0xEB, 0x90, 0x00}, 1000), {false, "", 0, 0, 0, false, "", false}},
      {"reserved layer", mpeg_frame({0xFF, 0xF9, 0x90, 0x00}, 1000), {false, "version 1", 0, 0, 0, false, "", false}},
      {"reserved sample rate with a Xing header",
       mpeg_frame({0xFF, 0xFB, 0x9C, 0x00}, 36) + xing("Xing", 3, 100, 100000), {true, "version 1 layer 3", 0, 0, 0, false, "Stereo", false}},
      {"no sync at all", std::string(5000, '\x11'), {false, "", 0, 0, 0, false, "", false}},
  };
  testing_support::TempFolder dir;
  int n = 0;
  for (const Case& c : cases) {
    mpeg_info h;
    auto p = dir.write("m" + std::to_string(n++) + ".mp3", c.file);
    // The fields are compared for failed searches as well, since a failure does not mean an
    // untouched struct: the file size is set even when no sync is found.
    EXPECT_EQ(tags::ReadMPEGHeader(p, h), c.want.found) << c.name;
    EXPECT_EQ(h.version_layer, c.want.version_layer) << c.name;
    EXPECT_EQ(h.bitrate, c.want.bitrate) << c.name;
    EXPECT_EQ(h.sample_rate, c.want.sample_rate) << c.name;
    EXPECT_EQ(h.seconds, c.want.seconds) << c.name;
    EXPECT_EQ(h.vbr, c.want.vbr) << c.name;
    EXPECT_EQ(h.channel_mode, c.want.channel_mode) << c.name;
    EXPECT_EQ(h.crc_protected, c.want.crc) << c.name;
    EXPECT_EQ(h.file_size, static_cast<int64_t>(c.file.size())) << c.name;
  }
}

TEST(MpegHeader, SearchStartsBehindTheFirstTag) {
  // A sync-like pair inside the tag body must not be taken.
  std::string body = frame23("PRIV", bytes({0xFF, 0xFB, 0x10, 0x00}));
  std::string v3 = tag(3, 0, body, 10);
  // Flag 0x10 announces a footer of 10 bytes, which the size in the tag header does not count. The
  // search has to skip header, body and footer.
  std::string v4 = "ID3" + bytes({4, 0, 0x10}) + syncsafe(body.size()) + body + footer24(0x10, body.size());
  // Differs from the decoy in the tag in two ways: 0x90 gives 128 kbit/s where the decoy's 0x10
  // would give 32, and 0x04 sets the original bit, which the decoy lacks.
  std::string frame = mpeg_frame({0xFF, 0xFB, 0x90, 0x04}, 2000);
  testing_support::TempFolder dir;
  for (const std::string& t : {v3, v4}) {
    mpeg_info h;
    ASSERT_TRUE(tags::ReadMPEGHeader(dir.write("t.mp3", t + frame), h));
    EXPECT_EQ(h.bitrate, 128);
    EXPECT_TRUE(h.is_original);
    // Byte 3 of an ID3v2 tag is its major version, so 3 and 4 are expected in turn.
    EXPECT_EQ(h.id3v2_version, static_cast<unsigned char>(t[3]));
  }
}

TEST(MpegHeader, NotesTheTagVersions) {
  struct Case {
    std::string file;
    // -1 means no such tag. For v1, 1 means a block with a track number and 0 one without; v2
    // holds the major version.
    int v1, v2;
  };
  std::string frame = mpeg_frame({0xFF, 0xFB, 0x90, 0x00}, 500);
  const Case cases[] = {
      {frame + id3v1("t", "a", "l", "y", "c", 3, 0), 1, -1},
      {frame + id3v1("t", "a", "l", "y", "c", -1, 0), 0, -1},
      {tag(3, 0, frame23("TIT2", text0("x"))) + frame, -1, 3},
      {std::string(60, '\0') + id3v1("t", "", "", "", "", 1, 0), 1, -1},  // no frame: still noted
  };
  testing_support::TempFolder dir;
  for (const Case& c : cases) {
    mpeg_info h;
    // The result is left unchecked on purpose: the last case has no frame and still has to report
    // its tag.
    tags::ReadMPEGHeader(dir.write("v.mp3", c.file), h);
    EXPECT_EQ(h.id3v1_version, c.v1);
    EXPECT_EQ(h.id3v2_version, c.v2);
  }
  mpeg_info untouched;
  untouched.seconds = 9;
  // Three bytes cannot hold a four-byte frame header. Unlike a longer file without a sync, this
  // one leaves the struct alone, so file_size stays 0 as well.
  EXPECT_FALSE(tags::ReadMPEGHeader(dir.write("short.mp3", "\xFF\xFB\x90"), untouched));
  EXPECT_FALSE(tags::ReadMPEGHeader(dir.path() / "missing.mp3", untouched));
  EXPECT_EQ(untouched.seconds, 9);
  EXPECT_EQ(untouched.file_size, 0);
}
