// The DIB image: its sizes and depths, the picture copy the card uses, and
// the images made from an image.
#include "player/card/dib_image.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

using player::cImage;

// Each row takes whole groups of four bytes: 242 pixels of 24 bits need 726 bytes and take 728, 33
// pixels of 1 bit need 5 and take 8, while 32 fit exactly in 4.
TEST(DibImage, BytesPerScanLine) {
  struct Case {
    int width, bits, bytes;
  } cases[] = {{242, 24, 728}, {33, 1, 8}, {32, 1, 4}, {1, 1, 4}, {9, 4, 8}, {8, 4, 4}, {5, 8, 8}, {1, 24, 4}};
  for (auto c : cases) {
    cImage img;
    ASSERT_TRUE(img.Create(c.width, 3, int16_t(c.bits)));
    EXPECT_EQ(img.BytesPerScanLine(), c.bytes) << c.width << " at " << c.bits;
  }
}

// The two failures leave different numbers behind. A refused depth drops the bitmap but leaves the
// width and depth of the last good call, here 4 and 8; an impossible size such as 0 by 5 has its
// own numbers stored, though there is no bitmap either. So hDC(), not Width(), tells whether there
// is an image.
TEST(DibImage, CreateRefusesOtherDepthsAndKeepsWhatItHad) {
  cImage img;
  for (int16_t bits : {16, 32, 0, 2}) {
    EXPECT_FALSE(img.Create(10, 10, bits));
    EXPECT_EQ(img.hDC(), nullptr);
    EXPECT_EQ(img.Width(), 0);
    EXPECT_EQ(img.BitCount(), 0);
  }
  ASSERT_TRUE(img.Create(4, 3, 8));
  EXPECT_FALSE(img.Create(10, 10, 16));
  EXPECT_EQ(img.hDC(), nullptr) << "the old bitmap is gone";
  EXPECT_EQ(img.DIBitsPtr(), nullptr);
  EXPECT_EQ(img.Width(), 4);
  EXPECT_EQ(img.BitCount(), 8);
  // A bitmap that cannot be made: the requested size is kept.
  EXPECT_FALSE(img.Create(0, 5, 24));
  EXPECT_EQ(img.hDC(), nullptr);
  EXPECT_EQ(img.Height(), 5);
  EXPECT_EQ(img.BitCount(), 24);
}

// The ramp spreads black to white evenly over 2^bits entries, so the step is 255 / (2^bits - 1):
// 255 for one bit, 17 for four, 1 for eight.
TEST(DibImage, GreyRampBelowTwentyFourBits) {
  struct Case {
    int16_t bits;
    std::vector<int> some;  // the first entries' grey levels
  } cases[] = {{1, {0, 255}}, {4, {0, 17, 34}}, {8, {0, 1, 2, 3}}};
  for (auto& c : cases) {
    cImage img;
    ASSERT_TRUE(img.Create(2, 2, c.bits));
    ASSERT_EQ(img.colour_table().size(), 1 << c.bits);
    for (size_t i = 0; i < c.some.size(); ++i) EXPECT_EQ(qRed(img.colour_table()[int(i)]), c.some[i]);
    EXPECT_EQ(qBlue(img.colour_table().back()), 255);
  }
}

TEST(DibImage, CopyStdPictureTakesThePicturesDepth) {
  QImage rgb16(5, 4, QImage::Format_RGB16);
  rgb16.fill(QColor(255, 0, 0));
  QImage rgb24(5, 4, QImage::Format_RGB32);
  rgb24.fill(QColor(10, 200, 30));
  QImage argb(5, 4, QImage::Format_ARGB32);
  argb.fill(Qt::white);
  QImage indexed(5, 4, QImage::Format_Indexed8);
  QVector<QRgb> table;
  for (int i = 0; i < 40; ++i) table.push_back(qRgb(i * 6, 0, 255 - i * 6));
  indexed.setColorTable(table);
  indexed.fill(7);
  struct Case {
    const char* name;
    const QImage& picture;
    bool ok;
    int bits;
  } cases[] = {{"16-bit", rgb16, true, 24}, {"24-bit", rgb24, true, 24}, {"32-bit", argb, false, 32},
               {"8-bit", indexed, true, 8}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    cImage img;
    // The depth goes in and out: 0 asks for the picture's own, and the one found is written back
    // even when the copy is refused, as the 32 of the ARGB picture shows. 16 bits are widened to
    // 24.
    int16_t bits = 0;
    EXPECT_EQ(img.CopyStdPicture(c.picture, bits), c.ok);
    EXPECT_EQ(bits, c.bits) << "handed back to the caller";
    if (!c.ok) {
      EXPECT_EQ(img.hDC(), nullptr);
      continue;
    }
    EXPECT_EQ(img.BitCount(), c.bits);
    EXPECT_EQ(img.hDC()->pixel(2, 1), c.picture.pixel(2, 1) | 0xFF000000u);
  }
  cImage img;
  int16_t bits = 0;
  ASSERT_TRUE(img.CopyStdPicture(indexed, bits));
  EXPECT_EQ(img.colour_table()[7], table[7] | 0xFF000000u) << "the picture's own colours";
  EXPECT_EQ(img.hDC()->pixelIndex(0, 0), 7);
  // A depth asked for: the picture is mapped onto the grey ramp.
  bits = 8;
  ASSERT_TRUE(img.CopyStdPicture(rgb24, bits));
  EXPECT_EQ(qRed(img.colour_table()[1]), 1);
}

TEST(DibImage, CopyHdcAndItsColourTable) {
  QImage mono(9, 2, QImage::Format_Mono);
  mono.setColorTable({qRgb(0, 0, 80), qRgb(255, 255, 0)});
  mono.fill(0);
  mono.setPixel(8, 1, 1);
  cImage img;
  // The copy starts at source column 5, so the one pixel set at (8, 1) lands at (3, 1), the last
  // of the four columns.
  ASSERT_TRUE(img.CopyHDC(&mono, 4, 2, 0, 5, 0));
  EXPECT_EQ(img.BitCount(), 1) << "two colours give one bit";
  EXPECT_EQ(img.hDC()->pixelIndex(3, 1), 1);
  EXPECT_EQ(img.colour_table()[1], qRgb(255, 255, 0));
  QImage rgb(4, 4, QImage::Format_RGB32);
  rgb.fill(Qt::green);
  ASSERT_TRUE(img.CopyHDC(&rgb, 4, 4, 0, 0, 0));
  EXPECT_EQ(img.BitCount(), 24);
  EXPECT_FALSE(img.CopyPalletHDC(&mono)) << "a 24-bit image keeps no colour table";
  cImage grey;
  ASSERT_TRUE(grey.Create(2, 2, 8));
  EXPECT_TRUE(grey.CopyPalletHDC(&mono));
  EXPECT_EQ(grey.colour_table()[0], qRgb(0, 0, 80));
  EXPECT_FALSE(grey.CopyPalletHDC(&rgb)) << "a source without a table";
}

// A 3x2 picture with a colour of its own in each pixel.
cImage& numbered(cImage& img) {
  img.Create(3, 2, 24);
  // Red tells the column and green the row, so a pixel found after a turn names the place it came
  // from: (2, 1) is qRgb(160, 200, 7).
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) img.hDC()->setPixel(x, y, qRgb(x * 80, y * 200, 7));
  return img;
}
// The expected colour comes from the coordinates by the formula of numbered(), so the two must
// change together. The image is not read: the answer holds for pictures filled by numbered()
// alone.
QRgb at(const cImage& src_unused, int x, int y) { (void)src_unused; return qRgb(x * 80, y * 200, 7); }

TEST(DibImage, RotateAndMirror) {
  cImage src;
  numbered(src);
  auto r90 = src.Rotate(90), r270 = src.Rotate(270), minus90 = src.Rotate(-90), r180 = src.Rotate(180);
  ASSERT_TRUE(r90 && r270 && minus90 && r180);
  EXPECT_EQ(r90->Width(), 2);
  EXPECT_EQ(r90->Height(), 3);
  // A quarter to the left: the top-left corner goes to the bottom-left.
  EXPECT_EQ(r90->hDC()->pixel(0, 2), at(src, 0, 0));
  EXPECT_EQ(r90->hDC()->pixel(0, 0), at(src, 2, 0));
  EXPECT_EQ(r270->hDC()->pixel(1, 0), at(src, 0, 0));
  EXPECT_EQ(r270->hDC()->pixel(1, 2), at(src, 2, 0));
  EXPECT_EQ(*minus90->hDC(), *r270->hDC());
  EXPECT_EQ(r180->hDC()->pixel(2, 1), at(src, 0, 0));
  // 0 and 360 give null just as 45 does, not a plain copy, so a caller must test the pointer
  // before using it.
  EXPECT_EQ(src.Rotate(45), nullptr);
  EXPECT_EQ(src.Rotate(360), nullptr);
  EXPECT_EQ(src.Rotate(0), nullptr);
  auto v = src.Mirror(true), h = src.Mirror(false);
  EXPECT_EQ(v->hDC()->pixel(0, 0), at(src, 0, 1)) << "top and bottom exchanged";
  EXPECT_EQ(h->hDC()->pixel(0, 0), at(src, 2, 0)) << "left and right exchanged";
}

TEST(DibImage, GreyscaleAndResample) {
  cImage src;
  ASSERT_TRUE(src.Create(4, 4, 24));
  // Greyscale takes the plain mean, (200 + 100 + 30) / 3 = 110; weights of 0.299, 0.587 and 0.114
  // would give 122, so this colour tells the two apart.
  src.hDC()->fill(QColor(200, 100, 30));  // mean 110
  auto grey = src.Greyscale();
  EXPECT_EQ(grey->BitCount(), 8);
  EXPECT_EQ(grey->hDC()->pixelIndex(1, 1), 110);
  auto same = src.Resample(4, 4), half = src.Resample(2, 3);
  EXPECT_EQ(*same->hDC(), *src.hDC());
  EXPECT_EQ(half->Width(), 2);
  EXPECT_EQ(half->Height(), 3);
  EXPECT_EQ(half->hDC()->pixel(1, 1), qRgb(200, 100, 30));
  auto grey_half = grey->Resample(2, 2);
  EXPECT_EQ(grey_half->BitCount(), 8);
  EXPECT_EQ(grey_half->hDC()->pixelIndex(0, 0), 110);
}

TEST(DibImage, PaintHdcWithRasterOperations) {
  cImage src;
  ASSERT_TRUE(src.Create(2, 2, 24));
  src.hDC()->fill(QColor(0x0F, 0xF0, 0x33));
  // Red carries the test: 0x80 and 0x0F share no bit, so OR and XOR both give 0x8F and AND gives
  // 0. Green and blue meet 0 in the target.
  const std::pair<int, QRgb> cases[] = {{cImage::SRCCOPY, qRgb(0x0F, 0xF0, 0x33)},
                                        {cImage::SRCPAINT, qRgb(0x8F, 0xF0, 0x33)},
                                        {cImage::SRCAND, qRgb(0x00, 0x00, 0x00)},
                                        {cImage::SRCINVERT, qRgb(0x8F, 0xF0, 0x33)}};
  for (auto [rop, want] : cases) {
    QImage dest(4, 4, QImage::Format_RGB32);
    dest.fill(qRgb(0x80, 0x00, 0x00));
    // Painted at (1, 1), the 2x2 image covers (1, 1) to (2, 2); (2, 2) shows its last pixel and
    // (0, 0) must keep the old red.
    src.PaintHDC(&dest, 1, 1, rop);
    EXPECT_EQ(dest.pixel(2, 2), want) << std::hex << rop;
    EXPECT_EQ(dest.pixel(0, 0), qRgb(0x80, 0, 0)) << "outside the image";
  }
}

}  // namespace
