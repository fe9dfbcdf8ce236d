// The WMA header text scan over generated ASF header bytes.
#include "tags/wma_text_scan.h"

#include <gtest/gtest.h>

#include "tags/tests/id3_fixtures.h"
#include "testing/temp_folder.h"

using namespace id3_fixtures;

namespace {

// Puts a zero byte after each character, which is little-endian UTF-16 for plain ASCII only. The
// terminator adds two more zero bytes.
std::string utf16(std::string_view s, bool terminator = true) {
  std::string o;
  for (char c : s) o += std::string{c, '\0'};
  if (terminator) o += std::string(2, '\0');
  return o;
}
std::string le16(int v) { return bytes({v & 0xFF, v >> 8}); }

const std::string kContentGuid = bytes({0x33, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C});
const std::string kExtendedGuid = bytes({0x40, 0xA4, 0xD0, 0xD2, 0x07, 0xE3, 0xD2, 0x11, 0x97, 0xF0, 0x00, 0xA0, 0xC9, 0x5E, 0xA8, 0x50});

std::string content(std::string_view title, std::string_view author, std::string_view copyright) {
  std::string t = utf16(title), a = utf16(author), c = copyright.empty() ? "" : utf16(copyright);
  std::string body = le16(static_cast<int>(t.size())) + le16(static_cast<int>(a.size())) + le16(static_cast<int>(c.size())) +
                     le16(0) + le16(0) + t + a + c;
  // The size counts the 16-byte GUID and its own 8 bytes: "Song" and "Band" give 10 + 10 + 10 + 24
  // = 54. Only the lowest byte is filled in, so longer texts must keep the total below 256.
  return kContentGuid + bytes({static_cast<int>(body.size() + 24), 0, 0, 0, 0, 0, 0, 0}) + body;
}

// Both lengths are in bytes and include the terminator, so "WM/Year" counts 16. The 0 between name
// and value marks a text value.
std::string descriptor(std::string_view name, std::string_view value) {
  std::string n = utf16(name), v = utf16(value);
  return le16(static_cast<int>(n.size())) + n + le16(0) + le16(static_cast<int>(v.size())) + v;
}

std::string header(std::string_view codec_text, std::string_view copyright = "") {
  std::string ext = descriptor("WM/AlbumTitle", "Disc") + descriptor("WM/Year", "1997") +
                    descriptor("WM/Composer", "Comp") + descriptor("WM/Genre", "Pop");
  // Built by hand because its value is a number: 30 is the byte length of the 14-character name
  // with its terminator, type 3 a 32-bit value, 4 its length, and 9 the track, low byte first.
  std::string track = le16(30) + utf16("WM/TrackNumber") + le16(3) + le16(4) + bytes({9, 0, 0, 0});
  // The count of 5 is the four text descriptors plus the track, so it has to change with them. The
  // codec text follows as bare UTF-16, with no object around it.
  return std::string(30, '\x01') + content("Song", "Band", copyright) + kExtendedGuid +
         bytes({0x70, 1, 0, 0, 0, 0, 0, 0}) + le16(5) + ext + track + utf16(codec_text);
}

}  // namespace

TEST(WmaTextScan, BuilderForm) {
  testing_support::TempFolder dir;
  std::string h = header("128 kbps, 44 kHz, stereo 1-pass CBR");
  // The zeros change only the file size, from which the play time is worked out. They come after
  // all the texts.
  h.resize(3000000, '\0');
  tags::wma_text_values v;
  ASSERT_TRUE(tags::Get_WMA_Header(dir.write("a.wma", h), v));
  EXPECT_EQ(v.Title, "Song");
  EXPECT_EQ(v.artist, "Band");
  EXPECT_FALSE(v.IsCopyright);
  EXPECT_EQ(v.album, "Disc");
  EXPECT_EQ(v.Year, "1997");
  EXPECT_EQ(v.Composer, "Comp");
  EXPECT_EQ(v.Genre, "Pop");
  EXPECT_EQ(v.TrackNumber, 9);
  EXPECT_EQ(v.Bitrate, 128);
  EXPECT_EQ(v.Length, 186);  // (3,000,000 x 8 - 217,480) / 128,000
  EXPECT_EQ(v.Duration, " 3:06");
  // Taken from the words "44 kHz", hence 44000 and not 44100.
  EXPECT_EQ(v.Frequency, 44000);
  EXPECT_EQ(v.Mode, "Stereo");
  EXPECT_FALSE(v.IsLicensed);
  EXPECT_EQ(v.FileSize, "3000000");
  EXPECT_EQ(v.FullHeader.size(), 0x3000u);
  // The header text stops where the file's non-zero bytes run out.
  EXPECT_EQ(v.Header.substr(0, 20), std::string(20, '\x01'));
  EXPECT_LT(v.Header.size(), 5000u);
  // The zero halves of the UTF-16 characters are dropped, so the texts can be searched as plain
  // characters.
  EXPECT_EQ(v.Header.find('\0'), std::string::npos);
}

TEST(WmaTextScan, PlayerFormAndCopyright) {
  testing_support::TempFolder dir;
  tags::wma_text_values v;
  // This form fills fewer fields. The same header carries a composer and a track number, yet
  // these, the duration and the full header keep their defaults.
  ASSERT_TRUE(tags::Get_WMA_Header(dir.write("p.wma", header("64 kbps, 22 kHz, mono", "(c) Us")), v, tags::WmaScanForm::player));
  EXPECT_EQ(v.Title, "Song");
  EXPECT_EQ(v.artist, "Band");
  EXPECT_TRUE(v.IsCopyright);
  EXPECT_EQ(v.album, "Disc");
  EXPECT_EQ(v.Bitrate, 64);
  EXPECT_EQ(v.Mode, "Mono");
  EXPECT_EQ(v.Composer, "");
  EXPECT_EQ(v.Duration, "");
  EXPECT_EQ(v.TrackNumber, 0);
  EXPECT_EQ(v.FullHeader, "");
}

TEST(WmaTextScan, WordsAroundTheBitRate) {
  struct Case {
    const char* name;
    std::string text;
    int32_t bitrate, length;
    std::string mode;
  };
  // The number has to stand directly before KBPS as a word of its own, so "x64" does not count.
  // When both channel words occur, Mono wins.
  const Case cases[] = {
      {"no KBPS leaves the play time", "44 kHz", 0, 77, ""},
      {"a letter before the number", "x64 kbps", 0, 77, ""},
      {"KBPS at the very start", "kbps", 0, 77, ""},
      {"both Stereo and Mono", "Stereo then Mono 96 kbps", 96, -2, "Mono"},  // a tiny file: (58 x 8 - 217,480) / 96,000
  };
  testing_support::TempFolder dir;
  for (const Case& c : cases) {
    tags::wma_text_values v;
    // A marker value: without a bit rate there is nothing to divide by, so the length passed in
    // has to survive. Only the last case replaces it.
    v.Length = 77;
    // True in every case, since the result says that the file could be read and not that a bit
    // rate was found.
    ASSERT_TRUE(tags::Get_WMA_Header(dir.write("w.wma", std::string(10, '\x02') + utf16(c.text)), v)) << c.name;
    EXPECT_EQ(v.Bitrate, c.bitrate) << c.name;
    EXPECT_EQ(v.Length, c.length) << c.name;
    EXPECT_EQ(v.Mode, c.mode) << c.name;
  }
  tags::wma_text_values v;
  EXPECT_FALSE(tags::Get_WMA_Header(dir.path() / "missing.wma", v));
  EXPECT_TRUE(tags::Get_WMA_Header(dir.write("e.wma", ""), v));  // empty: nothing found, nothing read past
}

TEST(WmaTextScan, PlayTimeTexts) {
  // Below an hour the minutes are padded with a space; from 3600 on all three parts have two
  // digits: 3725 = 1 x 3600 + 2 x 60 + 5 gives "01:02:05".
  const std::pair<int, const char*> cases[] = {{0, " 0:00"}, {59, " 0:59"}, {185, " 3:05"}, {600, "10:00"},
                                               {725, "12:05"}, {3600, "01:00:00"}, {3725, "01:02:05"}};
  for (auto [s, want] : cases) EXPECT_EQ(tags::fTime(s), want) << s;
  EXPECT_EQ(tags::Double_digits(7), "07");
  EXPECT_EQ(tags::Double_digits(12), "12");
  // Already two characters long with its sign, so no zero is put in front.
  EXPECT_EQ(tags::Double_digits(-5), "-5");
}
