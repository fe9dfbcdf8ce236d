/*
 * Builds small WAVE files in memory and alters a few bytes of real ASF fixtures, then checks what
 * header_length reports. The helpers nest: le() writes numbers, chunk() frames a body, fmt() and
 * riff() put a file together, so a case can misstate one field and keep the rest consistent. A
 * result without a value is often the expected one: the header does not settle the length, and
 * media_length() then goes on to GStreamer.
 */
#include "platform/media/header_length.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>

#include "media_fixtures.h"
#include "testing/temp_folder.h"

namespace {

// Lowest byte first, the order RIFF uses: le(8000, 4), that is 0x1F40, gives 40 1F 00 00.
std::string le(uint64_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xFF);
  return s;
}

// A size of -1 means the body's true length; a size of 0 or more is written as given, so the
// header can claim more than follows it.
std::string chunk(const std::string& id, const std::string& body, int64_t size = -1) {
  std::string c = id + le(size < 0 ? body.size() : uint64_t(size), 4) + body;
  // RIFF chunks start at even offsets, so an odd body gets a pad byte that the size leaves out:
  // "INFOabc" states 7 and takes up 8.
  if (body.size() % 2) c += '\0';
  return c;
}

std::string fmt(int tag, int channels, int rate, int bits) {
  // Whole bytes for one sample of every channel: 2 channels of 32 bits give 8, while 1 channel of
  // 4 bits rounds down to 0, and the byte rate with it.
  const int align = channels * bits / 8;
  return chunk("fmt ", le(tag, 2) + le(channels, 2) + le(rate, 4) + le(uint64_t(rate) * align, 4) + le(align, 2) +
                           le(bits, 2));
}

std::string riff(const std::string& chunks) { return "RIFF" + le(4 + chunks.size(), 4) + "WAVE" + chunks; }

// 8000 Hz mono 16-bit: 16000 bytes a second.
const std::string kFmt = fmt(1, 1, 8000, 16);

TEST(HeaderLength, WaveFilesByTheirHeaders) {
  testing_support::TempFolder dir;
  const std::string second(16000, '\x01');
  const struct {
    const char* name;
    std::string bytes;
    std::optional<double> seconds;
  } cases[] = {
      {"plain", riff(kFmt + chunk("data", second + second)), 2.0},
      {"other chunks first", riff(chunk("LIST", "INFOabc") + kFmt + chunk("fact", le(1, 4)) + chunk("data", second)), 1.0},
      {"size never filled in", riff(kFmt + chunk("data", second, 0xFFFFFFFF)), 1.0},
      {"size past the end", riff(kFmt + chunk("data", second, 48000)), 1.0},
      {"half a sample at the end", riff(kFmt + chunk("data", second + "\x01")), 1.0},
      {"float samples", riff(fmt(3, 2, 8000, 32) + chunk("data", std::string(64000, '\0'))), 1.0},
      {"compressed samples", riff(fmt(2, 1, 8000, 4) + chunk("data", second)), std::nullopt},
      {"byte rate at odds with the rate", riff(chunk("fmt ", le(1, 2) + le(1, 2) + le(8000, 4) + le(9999, 4) +
                                                                 le(2, 2) + le(16, 2)) + chunk("data", second)),
       std::nullopt},
      {"samples before their format", riff(chunk("data", second) + kFmt), std::nullopt},
      {"format cut short", riff(chunk("fmt ", le(1, 2) + le(1, 2))), std::nullopt},
      {"no samples", riff(kFmt), std::nullopt},
      {"torn chunk header", "RIFF\x24\x08\x00\x00WAVEfmt ", std::nullopt},
      {"not a wave", "RIFF" + le(100, 4) + "AVI " + std::string(100, '\0'), std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = platform::header_length(dir.write("case.wav", c.bytes).string());
    ASSERT_EQ(got.has_value(), c.seconds.has_value());
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.seconds);
    }
  }
}

// The ASF header of a real file, then the same with one field changed.
TEST(HeaderLength, AsfFilesByTheirFileProperties) {
  for (const char* name : {"tone.wma", "clip.wmv"}) {
    SCOPED_TRACE(name);
    const auto path = media_test::fixture(name);
    ASSERT_FALSE(path.empty());
    const auto seconds = platform::header_length(path.string());
    ASSERT_TRUE(seconds.has_value());
    EXPECT_NEAR(*seconds, 2.0, 0.15);

    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length 16 is spelled out because the bytes include a zero, where a plain C string would
    // end.
    const std::string props("\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65", 16);
    const size_t at = bytes.find(props);
    ASSERT_NE(at, std::string::npos);
    testing_support::TempFolder dir;
    std::string broadcast = bytes;
    broadcast[at + 88] = char(broadcast[at + 88] | 1);
    EXPECT_FALSE(platform::header_length(dir.write("broadcast.wma", broadcast).string()));
    std::string no_time = bytes;
    // The eight bytes from offset 64 hold the play time; zero there must read as no length rather
    // than as 0 seconds.
    for (int i = 64; i < 72; ++i) no_time[at + size_t(i)] = 0;
    EXPECT_FALSE(platform::header_length(dir.write("no_time.wma", no_time).string()));
    // Ends 50 bytes into the object, before the time field at 64.
    EXPECT_FALSE(platform::header_length(dir.write("cut.wma", bytes.substr(0, at + 50)).string()));
    std::string huge = bytes;
    // The object's own size field becomes the largest 64-bit value, so adding it to an offset
    // would wrap round.
    for (int i = 16; i < 24; ++i) huge[at + size_t(i)] = '\xFF';
    EXPECT_FALSE(platform::header_length(dir.write("huge.wma", huge).string()));
  }
}

// Files whose header gives no plain length are left to GStreamer.
TEST(HeaderLength, OtherKindsAreLeftToTheParse) {
  for (const char* name : {"tone.mp3", "clip.mpg", "clip.avi"}) {
    SCOPED_TRACE(name);
    const auto path = media_test::fixture(name);
    ASSERT_FALSE(path.empty());
    EXPECT_FALSE(platform::header_length(path.string()).has_value());
  }
  testing_support::TempFolder dir;
  EXPECT_FALSE(platform::header_length((dir.path() / "missing.wav").string()));
  EXPECT_FALSE(platform::header_length(dir.path().string()));
}

}  // namespace
