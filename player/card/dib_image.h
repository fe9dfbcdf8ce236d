#pragma once
// An image of 1, 4, 8 or 24 bits a pixel with a surface of its own that
// others draw into or read from (its device context), a colour table below
// 24 bits, and new images made from it (grey, resampled, mirrored, rotated).
// 24-bit pixels lie in memory as blue, green, red; 1 and 8 bits as indexes;
// 4-bit images keep one index a byte, as the platform has no 4-bit surface.
#include <QImage>
#include <QVector>
#include <cstdint>
#include <memory>

#include "player/card/jpeg_encoder.h"

namespace player {

class cImage {
 public:
  cImage() = default;
  cImage(const cImage&) = delete;
  cImage& operator=(const cImage&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitCount() const { return bit_count_; }
  // None for an empty image.
  DeviceContext hDC() { return surface_.isNull() ? nullptr : &surface_; }
  uint8_t* DIBitsPtr() { return surface_.isNull() ? nullptr : surface_.bits(); }
  // The length of one row of a bitmap of this width and depth, in bytes.
  int BytesPerScanLine() const;

  // 1, 4, 8 or 24 bits; below 24 the colour table starts as a grey ramp.
  bool Create(int lWidth, int lHeight, int16_t iBitCount);
  // iBitCount 0 takes the picture's own depth (16 taken as 24) and hands it back.
  bool CopyStdPicture(const QImage& TheStdPicture, int16_t& iBitCount);
  bool CopyHDC(DeviceContext lHDC, int lWidth, int lHeight, int16_t iBitCount, int lSrcLeft, int lSrcTop);
  bool CopyPalletHDC(DeviceContext lHDC);
  // eRop: the raster operations SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, NOTSRCCOPY.
  void PaintHDC(DeviceContext lHDC, int lDestLeft, int lDestTop, int eRop);

  std::unique_ptr<cImage> Greyscale() const;
  std::unique_ptr<cImage> Resample(int lWidth, int lHeight) const;
  std::unique_ptr<cImage> Mirror(bool Vertical) const;
  // 90, 180 or 270 (taken modulo 360); any other angle gives none.
  std::unique_ptr<cImage> Rotate(int Degrees) const;

  // The colour table (up to 256 entries, 0x00RRGGBB as the platform keeps them).
  const QVector<QRgb>& colour_table() const { return colours_; }

  static constexpr int SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6,
                       SRCINVERT = 0x00660046, NOTSRCCOPY = 0x00330008;

  // The bits a pixel of a picture as loaded or drawn: 32 for a picture
  // with an alpha channel (what a true-colour screen gives).
  static int picture_bit_count(const QImage& picture);

 private:
  void DestroyImage();
  // Puts picture into the surface, converted to this image's format.
  void fill_from(const QImage& picture);
  std::unique_ptr<cImage> same_kind(int w, int h) const;
  std::unique_ptr<cImage> from_transformed(const QImage& picture) const;
  QImage as_rgb() const;

  QImage surface_;
  QVector<QRgb> colours_;
  int width_ = 0, height_ = 0, bit_count_ = 0;
};

}  // namespace player
