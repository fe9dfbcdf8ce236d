// The JPEG encoder and its file writer, checked against libjpeg-turbo's
// djpeg (every file must decode, near its source) and cjpeg (quality and
// size at the same setting).
#include "player/card/jpeg_encoder.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "player/card/tests/jpeg_tools.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace card_testing;
using Bytes = std::vector<uint8_t>;

// A macro because GTEST_SKIP returns from the function it stands in: inside a helper it would
// leave the helper and the test would run on.
#define NEED_DJPEG() \
  if (!have_tool("djpeg")) GTEST_SKIP() << "djpeg (libjpeg-turbo-progs) missing"

// K.1 in zig-zag order.
const uint8_t kK1Zigzag[64] = {16, 11, 12, 14, 12, 10, 16, 14, 13, 14, 18, 17, 16, 19, 24, 40,
                               26, 24, 22, 22, 24, 49, 35, 37, 29, 40, 58, 51, 61, 60, 57, 51,
                               56, 55, 64, 72, 92, 78, 64, 68, 87, 69, 55, 56, 80, 109, 81, 87,
                               95, 98, 103, 104, 103, 62, 77, 113, 121, 112, 100, 120, 92, 101, 103, 99};

// The sampling numbers are pairs, across then down, for Y, Cb and Cr. encode() does not look at
// them when grey is set, so a grey case may leave them as {}.
struct Setting {
  int quality = 75;
  bool grey = false;
  int sampling[6] = {2, 2, 1, 1, 1, 1};
};

// The picture comes by value because SampleHDC takes a pointer to a non-const image. The check is
// an EXPECT since ASSERT cannot be used in a function that returns a value. Zeros for both colour
// components are the way to ask for a grey file.
Bytes encode(QImage picture, const Setting& s = {}) {
  player::cJpeg j;
  j.set_Quality(s.quality);
  if (s.grey) j.SetSamplingFrequencies(1, 1, 0, 0, 0, 0);
  else j.SetSamplingFrequencies(s.sampling[0], s.sampling[1], s.sampling[2], s.sampling[3], s.sampling[4], s.sampling[5]);
  EXPECT_EQ(j.SampleHDC(&picture, picture.width(), picture.height(), 0, 0), 0);
  return j.encode();
}

fs::path save(const testing_support::TempFolder& dir, const std::string& name, const Bytes& b) {
  fs::path p = dir.path() / name;
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the path reaches djpeg.
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), long(b.size()));
  return p;
}

// A kind that is missing gives an empty list; the callers' at(0) then throws and fails the test
// rather than reading past the end.
std::vector<Segment> of_kind(const Bytes& file, uint8_t marker) {
  std::vector<Segment> out;
  for (auto& s : segments(file))
    if (s.marker == marker) out.push_back(s);
  return out;
}

// The 64 entries of each DQT segment, in file order.
std::vector<Bytes> tables(const Bytes& file) {
  std::vector<Bytes> out;
  // Five bytes come before the entries: two of marker, two of length, one of precision and slot.
  // This counts on one table in each segment.
  for (auto& s : of_kind(file, 0xDB)) out.emplace_back(s.bytes.begin() + 5, s.bytes.end());
  return out;
}

// Pixels that alternate both ways are the highest frequency an 8x8 block can hold, which puts
// weight on its very last coefficient.
QImage checkerboard(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  return img;
}

TEST(JpegEncoder, DjpegDecodesEverySizeQualityAndKindNearItsSource) {
  NEED_DJPEG();
  testing_support::TempFolder dir;
  const QSize sizes[] = {{1, 1}, {7, 9}, {242, 87}, {1024, 768}};
  const std::pair<int, double> qualities[] = {{1, 10}, {50, 26}, {75, 28}, {100, 32}};
  for (QSize size : sizes)
    for (auto [q, least_psnr] : qualities)
      for (bool grey : {false, true}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()) + " q" +
                     std::to_string(q) + (grey ? " grey" : " colour"));
        QImage src = photo(size.width(), size.height(), unsigned(q));
        player::cJpeg j;
        j.set_Quality(q);
        if (grey) j.SetSamplingFrequencies(1, 1, 0, 0, 0, 0);
        ASSERT_EQ(j.SampleHDC(&src, size.width(), size.height(), 0, 0), 0);
        fs::path file = dir.path() / "out.jpg";
        // The rounds share one name, so the old file goes first: a save that wrote nothing would
        // otherwise leave the last round's picture to be decoded.
        fs::remove(file);
        ASSERT_EQ(j.SaveFile(file.string()), 0);
        Decoded d = djpeg(file);
        ASSERT_FALSE(d.image.isNull()) << d.errors;
        EXPECT_EQ(d.image.size(), size);
        // A 1x1 picture of grain has nothing to keep at quality 1.
        // A 1x1 picture of grain has nothing to keep at quality 1; at 7x9
        // the colour planes hold 4x5 samples of a picture changing at every pixel.
        if (size.width() > 1) {
          // The 7x9 colour picture is held to 18 dB at most, so quality 75 asks 18 there instead
          // of 28, while quality 1 still asks 10. A 1x1 picture must just decode at the right
          // size.
          EXPECT_GE(psnr(src, d.image, grey), size.width() < 8 && !grey ? std::min(18.0, least_psnr) : least_psnr);
        }
      }
}

TEST(JpegEncoder, OddCasesDecode) {
  NEED_DJPEG();
  testing_support::TempFolder dir;
  struct Case {
    const char* name;
    QImage picture;
    Setting setting;
    double least_psnr;
  } cases[] = {
      // Coefficient 63 is not zero in every block: blocks end without EOB.
      {"checkerboard q100 grey", checkerboard(16, 16), {100, true, {}}, 30},
      {"checkerboard q100 colour 1x1", checkerboard(24, 8), {100, false, {1, 1, 1, 1, 1, 1}}, 30},
      // Y alone, then Cb and Cr interleaved.
      {"4x4 luminance", photo(100, 70), {75, false, {4, 4, 1, 1, 1, 1}}, 24},
      {"2x1 colour", photo(37, 23), {75, false, {2, 1, 1, 1, 1, 1}}, 24},
      {"flat drawing", drawing(320, 200), {75, false, {2, 2, 1, 1, 1, 1}}, 24},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case overwrites the same file; opening it for writing cuts the old contents, so a
    // shorter JPEG keeps no tail of a longer one.
    Decoded d = djpeg(save(dir, "odd.jpg", encode(c.picture, c.setting)));
    ASSERT_FALSE(d.image.isNull()) << d.errors;
    EXPECT_GE(psnr(c.picture, d.image, c.setting.grey), c.least_psnr);
  }
}

TEST(JpegEncoder, TheCardsSegmentsAreExact) {
  Bytes f = encode(photo(242, 87));
  std::vector<uint8_t> order;
  for (auto& s : segments(f)) order.push_back(s.marker);
  EXPECT_EQ(order, (std::vector<uint8_t>{0xD8, 0xE0, 0xFE, 0xDB, 0xDB, 0xC0, 0xC4, 0xC4, 0xC4, 0xC4, 0xDA, 0xD9}));
  EXPECT_EQ(of_kind(f, 0xE0).at(0).bytes, (Bytes{0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x01,
                                                 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00}));
  // Height comes before width: 0x0057 is 87 and 0x00F2 is 242. Then three components follow as id,
  // sampling and table slot; 0x22 is luminance at 2x2, and both colours share slot 1.
  EXPECT_EQ(of_kind(f, 0xC0).at(0).bytes, (Bytes{0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x57, 0x00, 0xF2, 0x03, 0x01,
                                                 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01}));
  // After the component count come pairs of id and Huffman slots, DC in the high half and AC in
  // the low, so 0x11 is slot 1 for both. The last three bytes are the baseline range 0 to 63 with
  // no bit shift.
  EXPECT_EQ(of_kind(f, 0xDA).at(0).bytes,
            (Bytes{0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3F, 0x00}));
  auto dqt = of_kind(f, 0xDB);
  ASSERT_EQ(dqt.size(), 2u);
  // The length 0x43 is 67: two bytes for itself, one for precision and slot, 64 entries. The
  // entries are the standard table at the default quality of 75, so the leading 16 has become 8.
  Bytes luminance = {0xFF, 0xDB, 0x00, 0x43, 0x00, 8,  6,  6,  8,  6,  6,  8,  8,  7,  8,  10, 9,  8,  10, 12,
                     20,   14,   12,   12,   12,   12, 25, 18, 19, 15, 20, 30, 26, 31, 30, 29, 26, 28, 28, 32, 36,
                     46,   40,   32,   34,   44,   35, 28, 28, 40, 55, 41, 44, 48, 50, 52, 52, 52, 32, 39, 57, 61,
                     56,   50,   60,   46,   51,   52, 50};
  Bytes chrominance = {0xFF, 0xDB, 0x00, 0x43, 0x01, 9, 10, 10, 12, 11, 12, 24, 14, 14, 24, 50, 34, 28, 34};
  // The 14 entries written out are followed by 50 more that are all 50, the scaled form of the
  // standard table's 99.
  chrominance.resize(5 + 64, 50);
  EXPECT_EQ(dqt[0].bytes, luminance);
  EXPECT_EQ(dqt[1].bytes, chrominance);
  // DC tables as classes 0, AC as 0x10; luminance slot 0, colour slot 1.
  auto dht = of_kind(f, 0xC4);
  const uint8_t classes[] = {0x00, 0x10, 0x01, 0x11};
  for (int i = 0; i < 4; ++i) {
    const Bytes& b = dht[size_t(i)].bytes;
    EXPECT_EQ(b[4], classes[i]);
    // The sixteen bytes after the class byte say how many codes there are of each length from 1 to
    // 16, so their sum is the number of symbols that follow. The size adds 2 for the marker and 19
    // for length, class and counts.
    int count = 0;
    for (int k = 5; k < 21; ++k) count += b[size_t(k)];
    EXPECT_EQ(b.size(), size_t(2 + 19 + count)) << "length 19 + symbols";
  }
  // With no comment set, the file still has one comment segment, the credit; its text starts after
  // the marker and length.
  const Bytes com = of_kind(f, 0xFE).at(0).bytes;
  std::string credit(com.begin() + 4, com.end());
  EXPECT_EQ(credit, player::cJpeg::kCredit);
}

TEST(JpegEncoder, QuantisationTablesAtEachQuality) {
  QImage src = photo(16, 16);
  Bytes k1(std::begin(kK1Zigzag), std::end(kK1Zigzag));
  Bytes q50 = k1;
  for (auto& v : q50) v += v % 2;  // the odd entries one higher
  struct Case {
    int quality;
    Bytes table0;
  } cases[] = {{1, Bytes(64, 255)}, {50, q50}, {100, Bytes(64, 1)}};
  // The ends are clamped to what a baseline table can hold: no entry above 255 at quality 1, and
  // none below 1 at quality 100, where a 0 could not be divided by. At 50 the colour table's odd
  // entries go up by one too, 17 to 18 and 47 to 48.
  for (auto& c : cases) {
    SCOPED_TRACE(c.quality);
    auto t = tables(encode(src, {c.quality, false, {2, 2, 1, 1, 1, 1}}));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0], c.table0);
    if (c.quality != 50) EXPECT_EQ(t[1], c.table0);
    else EXPECT_EQ(Bytes(t[1].begin(), t[1].begin() + 8), (Bytes{18, 18, 18, 24, 22, 24, 48, 26}));
  }
}

// A bad value is dropped, not clamped: after 40, setting 101 leaves 40 and not 100. The tables are
// compared as well, so the getter and the encoded file must agree.
TEST(JpegEncoder, QualityOutsideOneToHundredIsIgnored) {
  QImage src = photo(16, 16);
  for (int bad : {0, 101, -5}) {
    player::cJpeg j;
    j.set_Quality(40);
    j.set_Quality(bad);
    EXPECT_EQ(j.Quality(), 40);
    ASSERT_EQ(j.SampleHDC(&src, 16, 16, 0, 0), 0);
    EXPECT_EQ(tables(j.encode()), tables(encode(src, {40, false, {2, 2, 1, 1, 1, 1}})));
  }
}

TEST(JpegEncoder, BadSamplingIsRefusedAndChangesNothing) {
  QImage src = photo(16, 16);
  player::cJpeg j;
  // Grey is set first because it differs from the colour default: a refused call that had reset or
  // half changed the factors would show up in the frame header below.
  j.SetSamplingFrequencies(1, 1, 0, 0, 0, 0);
  // Factors run from 1 to 4. Zeros are taken for the colours when all four are zero, as in the
  // grey call above, but one zero among them is refused, and so is a zero for luminance.
  const int bad[][6] = {{2, 2, 0, 1, 1, 1}, {0, 1, 1, 1, 1, 1}, {5, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 5}};
  for (auto& b : bad) {
    try {
      j.SetSamplingFrequencies(b[0], b[1], b[2], b[3], b[4], b[5]);
      ADD_FAILURE() << "accepted";
    } catch (const player::JpegError& e) {
      EXPECT_EQ(e.number(), 1);
      EXPECT_STREQ(e.what(), "Invalid Sampling Value");
    }
  }
  ASSERT_EQ(j.SampleHDC(&src, 16, 16, 0, 0), 0);
  auto sof = of_kind(j.encode(), 0xC0).at(0).bytes;
  // Nine bytes of marker, length, precision and size are skipped; what is left is a count of one
  // component and its three bytes.
  EXPECT_EQ(Bytes(sof.begin() + 9, sof.end()), (Bytes{0x01, 0x01, 0x11, 0x00})) << "still grey";
}

TEST(JpegEncoder, GreyFileHasOneTableOneComponentOneScan) {
  Bytes f = encode(photo(20, 10), {75, true, {}});
  EXPECT_EQ(of_kind(f, 0xDB).size(), 1u);
  // One DC and one AC table, both for luminance; the colour pair is left out along with the colour
  // quantisation table.
  EXPECT_EQ(of_kind(f, 0xC4).size(), 2u);
  auto sof = of_kind(f, 0xC0).at(0).bytes;
  EXPECT_EQ(Bytes(sof.end() - 3, sof.end()), (Bytes{0x01, 0x11, 0x00}));
  auto sos = of_kind(f, 0xDA);
  ASSERT_EQ(sos.size(), 1u);
  EXPECT_EQ(sos[0].bytes, (Bytes{0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00}));
}

TEST(JpegEncoder, WideLuminanceGivesItsOwnScanThenAnInterleavedOne) {
  // An interleaved scan may hold at most 10 blocks in one unit. 4x4 luminance with two colours
  // would need 16 + 1 + 1 = 18, so luminance goes alone and the colours share the second scan; the
  // usual 2x2 needs 6 and stays in one.
  auto sos = of_kind(encode(photo(64, 64), {75, false, {4, 4, 1, 1, 1, 1}}), 0xDA);
  ASSERT_EQ(sos.size(), 2u);
  EXPECT_EQ(sos[0].bytes, (Bytes{0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00}));
  EXPECT_EQ(sos[1].bytes, (Bytes{0xFF, 0xDA, 0x00, 0x0A, 0x02, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3F, 0x00}));
}

TEST(JpegEncoder, CommentsAndTheirLimit) {
  QImage src = photo(8, 8);
  player::cJpeg j;
  ASSERT_EQ(j.SampleHDC(&src, 8, 8, 0, 0), 0);
  j.set_Comment("Side A");
  // The segment's 16-bit length counts its own two bytes, so 65535 - 2 = 65533 characters are the
  // most that fit. One more throws and leaves the earlier comment in place.
  EXPECT_THROW(j.set_Comment(std::string(65534, 'x')), player::JpegError);
  EXPECT_EQ(j.Comment(), "Side A");
  j.set_Comment(std::string(65533, 'x'));  // the longest that fits a segment
  j.set_Comment("Side A");
  auto com = of_kind(j.encode(), 0xFE);
  // The credit is still written, so there are two segments, and the caller's text is the first.
  // Its length 8 is 2 + 6 characters.
  ASSERT_EQ(com.size(), 2u);
  EXPECT_EQ(com[0].bytes, (Bytes{0xFF, 0xFE, 0x00, 0x08, 'S', 'i', 'd', 'e', ' ', 'A'}));
}

TEST(JpegEncoder, SaveFileRefusalsTouchNothing) {
  testing_support::TempFolder dir;
  QImage src = photo(8, 8);
  player::cJpeg j;
  // Nothing sampled yet: no file is made.
  fs::path fresh = dir.path() / "fresh.jpg";
  // A missing picture is thrown as error 9, while a bad name or an unwritable file comes back as a
  // return code, so a caller has to handle both.
  try {
    j.SaveFile(fresh.string());
    ADD_FAILURE() << "saved without a picture";
  } catch (const player::JpegError& e) {
    EXPECT_EQ(e.number(), 9);
  }
  EXPECT_FALSE(fs::exists(fresh));
  // A picture must be sampled before the next checks, so that the refusals are about the file name
  // and the file, not about the missing picture.
  ASSERT_EQ(j.SampleHDC(&src, 8, 8, 0, 0), 0);
  EXPECT_EQ(j.SaveFile(""), 1);
  fs::path old = save(dir, "old.jpg", Bytes{'o', 'l', 'd'});
  fs::permissions(old, fs::perms::owner_read);
  EXPECT_EQ(j.SaveFile(old.string()), 2);
  EXPECT_EQ(read_bytes(old), (Bytes{'o', 'l', 'd'}));
  // A surface without pixels cannot be sampled; the last picture stays.
  QImage empty;
  EXPECT_EQ(j.SampleHDC(&empty, 8, 8, 0, 0), 1);
  EXPECT_EQ(j.SampleHDC(nullptr, 8, 8, 0, 0), 1);
  EXPECT_EQ(j.SampleHDC(&src, 0, 8, 0, 0), 1);
}

TEST(JpegEncoder, SavingTwiceGivesTheSameBytes) {
  testing_support::TempFolder dir;
  QImage src = photo(242, 87);
  // Quality and sampling are left alone here, so the last comparison also ties the encoder's own
  // defaults to those of Setting: 75 and 2x2.
  player::cJpeg j;
  ASSERT_EQ(j.SampleHDC(&src, 242, 87, 0, 0), 0);
  fs::path a = dir.path() / "a.jpg", b = dir.path() / "b.jpg";
  ASSERT_EQ(j.SaveFile(a.string()), 0);
  // Encoding must leave the sampled picture and the tables as they were; anything used up by the
  // first save would change the second file.
  ASSERT_EQ(j.SaveFile(b.string()), 0);
  EXPECT_EQ(read_bytes(a), read_bytes(b));
  EXPECT_EQ(read_bytes(a), encode(src)) << "a new encoder on the same picture agrees";
}

// The pixels are read in place for some byte layouts and through a
// converted copy for the rest: every road gives the same file, for the
// whole surface and for a rectangle inside it. A rectangle that reaches
// past the surface is read as black there.
TEST(JpegEncoder, EveryPixelLayoutGivesTheSameFile) {
  const QImage base = photo(53, 29, 5);
  // The picture sits at (9, 6) in a green frame, so a wrong offset or row length would bring green
  // into the file. At three bytes a pixel its 53 columns take 159 bytes and rows are padded to
  // 160, which catches code that takes them as packed.
  QImage framed(71, 40, QImage::Format_RGB888);
  framed.fill(Qt::green);
  QPainter(&framed).drawImage(9, 6, base);
  auto encode_rect = [](const QImage& img, int w, int h, int left, int top) {
    player::cJpeg j;
    EXPECT_EQ(j.SampleHDC(const_cast<QImage*>(&img), w, h, left, top), 0);
    return j.encode();
  };
  const Bytes whole = encode(base);
  for (QImage::Format f : {QImage::Format_RGB888, QImage::Format_BGR888, QImage::Format_RGB32,
                           QImage::Format_ARGB32, QImage::Format_RGB16}) {
    SCOPED_TRACE(int(f));
    const QImage exact = base.convertToFormat(f);
    // 16 bits cannot hold all of the photo's colours, so this layout is compared with its own
    // widened copy instead of the original.
    if (f == QImage::Format_RGB16) {
      EXPECT_EQ(encode(exact), encode(exact.convertToFormat(QImage::Format_RGB888)));
      continue;
    }
    EXPECT_EQ(encode(exact), whole);
    EXPECT_EQ(encode_rect(framed.convertToFormat(f), 53, 29, 9, 6), whole);
  }
  QImage black_edge(20, 10, QImage::Format_RGB888);
  black_edge.fill(Qt::black);
  // From (40, 20) the 53x29 picture has 13 columns and 9 rows left, so the 20x10 rectangle gets 7
  // black columns at the right and one black row at the bottom.
  QPainter(&black_edge).drawImage(0, 0, base.copy(40, 20, 13, 9));
  EXPECT_EQ(encode_rect(base, 20, 10, 40, 20), encode(black_edge));
}

TEST(JpegEncoder, SourceRectangleIsTaken) {
  NEED_DJPEG();
  testing_support::TempFolder dir;
  QImage big(64, 64, QImage::Format_RGB32);
  big.fill(Qt::blue);
  QPainter(&big).fillRect(QRect(16, 24, 32, 16), Qt::red);
  player::cJpeg j;
  // The rectangle is exactly the red area. If the offset were ignored, the pixel read below would
  // come from (16, 8) of the large picture, which is blue.
  ASSERT_EQ(j.SampleHDC(&big, 32, 16, 16, 24), 0);
  fs::path p = dir.path() / "rect.jpg";
  ASSERT_EQ(j.SaveFile(p.string()), 0);
  Decoded d = djpeg(p);
  ASSERT_FALSE(d.image.isNull()) << d.errors;
  QColor c = d.image.pixelColor(16, 8);
  // Limits rather than an exact red, since the compression and the colour conversion both round.
  EXPECT_GT(c.red(), 200);
  EXPECT_LT(c.blue(), 60);
}

// Beside cjpeg at the same quality with its standard tables: printed as a
// table, and held to 0.5 dB and 5 % larger at most. The colour planes are
// the means of the pixels each sample covers, so a sharp drawing of odd
// height (87 rows to 44) keeps up at 90 too.
TEST(JpegEncoder, BesideCjpeg) {
  if (!have_tool("cjpeg") || !have_tool("djpeg")) GTEST_SKIP() << "libjpeg-turbo-progs missing";
  testing_support::TempFolder dir;
  struct Picture {
    const char* name;
    QImage image;
  } pictures[] = {{"photo 640x480", photo(640, 480, 7)}, {"photo 242x87", photo(242, 87, 3)},
                  {"drawing 640x480", drawing(640, 480)}, {"drawing 242x87", drawing(242, 87)}};
  std::printf("%-18s %4s %5s | %9s %9s | %9s %9s | %7s %7s\n", "picture", "q", "kind", "ours dB", "cjpeg dB",
              "ours B", "cjpeg B", "dB diff", "size %");
  for (auto& p : pictures)
    for (int q : {50, 75, 90})
      for (bool grey : {false, true}) {
        SCOPED_TRACE(std::string(p.name) + " q" + std::to_string(q) + (grey ? " grey" : ""));
        Bytes ours = encode(p.image, {q, grey, {2, 2, 1, 1, 1, 1}});
        fs::path ours_file = save(dir, "ours.jpg", ours), theirs_file = dir.path() / "theirs.jpg";
        ASSERT_TRUE(cjpeg(p.image, q, grey, theirs_file));
        Decoded a = djpeg(ours_file), b = djpeg(theirs_file);
        ASSERT_FALSE(a.image.isNull()) << a.errors;
        ASSERT_FALSE(b.image.isNull()) << b.errors;
        double pa = psnr(p.image, a.image, grey), pb = psnr(p.image, b.image, grey);
        double sa = double(ours.size()), sb = double(fs::file_size(theirs_file));
        std::printf("%-18s %4d %5s | %9.2f %9.2f | %9.0f %9.0f | %+7.2f %+7.1f\n", p.name, q, grey ? "grey" : "YCC",
                    pa, pb, sa, sb, pa - pb, 100 * (sa - sb) / sb);
        // The two limits work together: quality could be bought with a larger file and a small
        // size with a worse picture, so neither says enough alone.
        EXPECT_GE(pa, pb - 0.5);
        EXPECT_LE(sa, sb * 1.05);
      }
}

}  // namespace
